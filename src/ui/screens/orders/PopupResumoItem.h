#pragma once

#include "orders/EdicaoItem.h"
#include "toolkit/uDialogs.h"

#include <QList>
#include <functional>
#include <optional>

class TAbaPersonalizacoes;
class TGradeColuna;
class TListaCompraItem;
class TPedido;
class TResumoCaixa;
class TVXLabel;
class TVXNumberEdit;
class TVXScrollBox;
class TVXSpeedButton;

// "Resumo do item": one item's sizes, multiplier, boxes and own discounts and, for a personalisable item,
// a second tab with its personalisations. Nothing reaches the item until OK passes every check.
class TPopupResumoItem : public TPopDialog {
    Q_OBJECT
public:
    TPopupResumoItem(QWidget* area, TPedido& pedido);

    // Opens the editor on an item of the order; `AoConfirmar` runs after the item took the changes.
    void Editar(TListaCompraItem& item, std::function<void()> AoConfirmar);

    QList<TGradeColuna*> Colunas() const { return FColunas; }
    TGradeColuna* ColunaMult() const { return FMult; }
    TResumoCaixa* Caixas() const { return FCaixas; }
    TVXNumberEdit* edtDesconto;
    TVXNumberEdit* edtUnitarioLiquido;
    TVXLabel* lblProduto;
    TVXLabel* lblValores;
    // The variant's picture beside the product.
    TVXLabel* imgProduto;
    // Shows the item's brand ("Nenhuma" without one); opens the brand picker where the brand may change.
    TVXSpeedButton* btnMarca;
    void EscolherMarca();
    TVXSpeedButton* btnAbaResumo;
    TVXSpeedButton* btnAbaPersonalizacoes;
    TAbaPersonalizacoes* Personalizacoes() const { return FAbaPersonalizacoes; }
    // 0: the item summary, 1: the personalisations.
    void MostrarAba(int aba);

    // Checks the item and, when it passes, writes it and closes.
    void Confirmar();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void montarColunas();
    void dispor();
    void mostrarValores();
    void mostrarMarca();
    void preencherColunas();
    bool comAbas() const;

    TPedido& FPedido;
    TListaCompraItem* FItem = nullptr;
    std::optional<TEdicaoItem> FEdicao;
    std::function<void()> FAoConfirmar;
    TVXScrollBox* FRolagem;
    QList<TGradeColuna*> FColunas;
    TGradeColuna* FMult;
    TResumoCaixa* FCaixas;
    TVXLabel* lblDesconto;
    TVXLabel* lblUnitario;
    TAbaPersonalizacoes* FAbaPersonalizacoes;
};
