#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QTimer;
class TListaCompraItem;

// One item of the summary: the variant's thumbnail, reference and description, brand, its sizes with their
// quantities, multiplier, units per set ("Pares", as in the item editor), units ordered, net unit price and
// total. A tap opens the item editor.
class TResumoLinha : public QWidget {
    Q_OBJECT
public:
    // `descricao`: the product's name or the variant's, as the factory names items.
    TResumoLinha(TListaCompraItem& item, const QString& descricao, const QImage& miniatura,
                 QWidget* parent = nullptr);
    const QString& Descricao() const { return FDescricao; }
    bool TemMiniatura() const { return !FMiniatura.isNull(); }
    // The figures on the right, label and value: "Mult", "Pares" (units per set), "Qtde" (units ordered),
    // "Unit. líq." and "Total".
    QList<QPair<QString, QString>> Figuras() const;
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
    QString FDescricao;
    QImage FMiniatura;
    QTimer* FToqueLongo;
    bool FSelecionada = false;
    bool FTocadoLongo = false;
};
