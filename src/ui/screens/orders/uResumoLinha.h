#pragma once

#include <QWidget>
#include <functional>

class TListaCompraItem;

// One item of the summary: reference and description, its sizes with their quantities, multiplier,
// units, net unit price and total. A tap opens the item editor.
class TResumoLinha : public QWidget {
    Q_OBJECT
public:
    TResumoLinha(TListaCompraItem& item, QWidget* parent = nullptr);
    TListaCompraItem& Item() const { return *FItem; }
    std::function<void(TResumoLinha* Sender)> OnClick;
    static constexpr int Altura = 96;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TListaCompraItem* FItem;
};
