#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

// The picture a paged control slides while its page changes: the old and the new page side by side in
// one bitmap twice the control's width, moved across the control in steps, instead of the live controls.
class TVXPageCover : public QWidget {
    Q_OBJECT
public:
    explicit TVXPageCover(QWidget* parent);

    // Pictures of the old and the new page (both the control's size). Going forward the old page is on
    // the left and the cover moves from 0 to -width; going back it is on the right and the cover moves
    // from -width to 0. `aoTerminar` runs on the main thread when the cover reaches its end.
    void Deslizar(const QPixmap& antiga, const QPixmap& nova, bool avancar, std::function<void()> aoTerminar);
    bool Deslizando() const { return FTimer.isActive(); }

    static constexpr int IntervaloPasso = 10; // ms between steps
    static constexpr int Passos = 20;         // the distance over 0.2 s

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void passo();

    QPixmap FImagem;
    qreal FX = 0;
    qreal FFim = 0;
    qreal FPasso = 0;
    QTimer FTimer;
    std::function<void()> FAoTerminar;
};

// Renders a widget (visible or not) into a pixmap at scene scale.
QPixmap CapturarPagina(QWidget* w);
// The scene scale of a widget: its screen's pixel ratio, or 2 when it is not on a window yet.
qreal EscalaCena(const QWidget* w);
