#pragma once

#include "toolkit/uDialogs.h"

#include <QList>
#include <functional>

class TParcelaItem;
class TPedido;
class TVXLabel;
class TVXNumberEdit;
class TVXScrollBox;
class TVXSpeedButton;

// "Parcelas": the order's installments as days after issue. "Gerar" spreads a number of installments a
// fixed interval apart around the payment term's average; OK takes the rows into the order once they pass
// the term's check.
class TPopParcelas : public TPopDialog {
    Q_OBJECT
public:
    TPopParcelas(QWidget* area, TPedido& pedido);

    // Opens on the order's installments; `AoConfirmar` runs after the order took the rows.
    void Abrir(std::function<void()> AoConfirmar);

    TVXNumberEdit* edtQuantidade;
    TVXNumberEdit* edtIntervalo;
    TVXSpeedButton* btnGerar;
    QList<TParcelaItem*> Itens() const { return FItens; }
    QList<int> Dias() const;

    // "Gerar": asks before replacing the rows listed.
    void Gerar();
    void Confirmar();
    // Refused while the order has no installment.
    void Cancelar();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void gerarLinhas();
    void mostrarLinhas(const QList<int>& dias);
    void dispor();

    TPedido& FPedido;
    std::function<void()> FAoConfirmar;
    TVXLabel* lblQuantidade;
    TVXLabel* lblIntervalo;
    TVXScrollBox* FLista;
    QList<TParcelaItem*> FItens;
};
