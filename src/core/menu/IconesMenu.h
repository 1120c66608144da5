#pragma once

#include <QImage>
#include <QList>
#include <QObject>

// The main menu's group icons: the untinted pictures the menu supplies and the copies tinted with the open
// factory's icon colour, which the menu shows.
class TIconesMenu : public QObject {
    Q_OBJECT
public:
    static constexpr QRgb CorPadraoIcones = 0xFF7B9959;

    QList<QImage> FImagesPrincipal;
    QList<QImage> imgPrincipal;
    // Tints the icons with `Color` (white: untinted) and tells the menu.
    void ReloadImageList(QRgb Color);

Q_SIGNALS:
    // The icon tint changed; the main menu recolours its group frames.
    void corIconesAlterada(QRgb cor);
};
