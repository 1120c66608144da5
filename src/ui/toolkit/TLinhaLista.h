#pragma once

#include <QWidget>

class QColor;
class RectangleWidget;
class TVXLabel;

// A row of a touch list, 62 high: a background with a grey line at the bottom, the row's pictures and
// texts laid on it. The row takes every tap, its children let them through, so a tap anywhere on the row
// counts once and `Tocada` runs when the finger is lifted inside it.
class TLinhaLista : public QWidget {
    Q_OBJECT
public:
    TLinhaLista(QWidget* parent, const QColor& fundo);

    static constexpr int Altura = 62;

    RectangleWidget* Fundo;

protected:
    // A one-line text of the row in `tamanho` points, cut with an ellipsis when it does not fit.
    TVXLabel* CriarRotulo(const QString& nome, int tamanho, const QColor& cor);
    // Makes a picture or control of the row let taps through to the row.
    static void DeixarPassarToques(QWidget* filho);
    virtual void Tocada() = 0;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
