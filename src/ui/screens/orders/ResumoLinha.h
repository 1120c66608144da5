#pragma once

#include <QWidget>
#include <functional>

class QTimer;
class TListaCompraItem;

// One item of the summary: reference and description, its sizes with their quantities, multiplier,
// units, net unit price and total. A tap opens the item editor.
class TResumoLinha : public QWidget {
    Q_OBJECT
public:
    TResumoLinha(TListaCompraItem& item, QWidget* parent = nullptr);
    TListaCompraItem& Item() const { return *FItem; }
    std::function<void(TResumoLinha* Sender)> OnClick;
    // A long press, or a click with the control key on the desktop.
    std::function<void(TResumoLinha* Sender)> OnSelecionar;
    bool Selecionada() const { return FSelecionada; }
    void setSelecionada(bool valor);
    static constexpr int Altura = 96;
    static constexpr int ToqueLongo = 600; // ms

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TListaCompraItem* FItem;
    QTimer* FToqueLongo;
    bool FSelecionada = false;
    bool FTocadoLongo = false;
};
