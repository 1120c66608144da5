#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;
class RectangleWidget;
class TVXLabel;

// The main menu's notice bars: failed and accepted uploads (with the unread-notifications line above
// them) and orders waiting to be sent, each shown only while its count is above zero; a tap on a bar
// runs what the menu gave it.
class TBarrasAviso : public QObject {
public:
    TBarrasAviso(QWidget* area, std::function<void()> falhas, std::function<void()> sucessos,
                 std::function<void()> sincronizar);

    // Recount from the open factory database; the menu lays the bars out again afterwards.
    void TotalizaNotificacoes();
    void TotalizaAvisos();
    // Stacks the bars shown at the bottom of `area` (failures, executed, waiting the lowest).
    void Dispor(const QRect& area);

    RectangleWidget* rectFalhas;
    RectangleWidget* rectSucessos;
    RectangleWidget* rectSincronizar;
    TVXLabel* lblNotificacoes;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    RectangleWidget* barra(QWidget* area, const QString& nome, QRgb cor, std::function<void()> toque);

    QHash<QObject*, std::function<void()>> FToques; // what tapping each bar does
};
