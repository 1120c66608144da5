#pragma once

#include "toolkit/uPadrao.h"

#include <QHash>
#include <QList>
#include <functional>

class TListaCompraItem;
class TMenuPreco;
class TPedido;
class TPopParcelas;
class TPrecosPrazos;
class TPopupResumoItem;
class TResumoLinha;
class TVXLabel;
class TVXScrollBox;
class TVXSpeedButton;

// "Resumo": the items of the order being entered with their grids and totals, the price table and
// payment term, and the way on to the conclusion. Works on the order its gallery owns.
class TfrmResumo : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmResumo(TPedido& pedido, QWidget* parent = nullptr);

    // Opens the conclusion for the order once every check passed.
    std::function<void(TPedido& Pedido)> AbrirConclusao;
    // Told after items were added or deleted here, so the gallery can mark its variants again.
    std::function<void()> AoAlterarItens;
    // A ready-delivery order: opens the stock screen, and ends the order when Voltar is confirmed.
    std::function<void()> AdicionarProntaEntrega;
    std::function<void()> AoAbandonar;
    // Told after every recalculation, so the gallery's unit price follows the table and term.
    std::function<void()> AoRecalcular;

    // Rows follow the order's items; none is selected afterwards.
    void AtualizarLinhas();
    // Discounts, totals, units and the labels, for an order only looked at.
    void AtualizarTotais();
    // The same after the order changed, and the restoration cache.
    void Recalcular();
    void EditItem(int indice);
    void Avancar();
    // The price menu: price table, payment term, cheaper terms and, for a term whose installments are
    // typed, the installments.
    void AbrirMenuPreco();
    void AbrirParcelas();
    void ReprocessarPrecos();
    // Selection mode: the first row selected leads the grid copy, the product copy and the same-grid
    // selection. Leaving the screen ends it; the actions touch only rows shown selected.
    void Selecionar(int indice);
    void CancelarSelecao();
    void Excluir();
    void CopiarGrade();
    // The selected row's variant once more, with its default grid.
    void CopiarProduto();
    // Selects every row with the selected row's grid code.
    void GradeIgual();
    // The brand picker: the chosen brand becomes the order's and every item's.
    void AlterarMarca();
    // Positions of the rows shown selected, the first selected first.
    QList<int> Selecionadas() const;
    // Leaves the summary; a ready-delivery order is given up after the user confirms.
    void Voltar();
    bool ModoSelecao() const { return !FSelecao.isEmpty(); }

    QAction *acAvancar, *acTabelaPreco, *acReprocessarPrecos, *acVoltar, *acExcluir, *acCancelarSelecao,
        *acCopiarGrade, *acCopiarProduto, *acGradeIgual, *acAlterarMarca, *acAddProntaEntrega;
    // The price menu's entries; their texts show the current choices.
    QAction *acTabela, *acPrazoPagamento, *acOutrosPrazos, *acParcelas;
    TVXLabel *lblTabela, *lblPrazo, *lblReferencias, *lblPares, *lblTotalLiquido, *lblTotalBruto,
        *lblDescontos;
    QList<TResumoLinha*> Linhas() const { return FLinhas; }
    TVXSpeedButton* BotaoAdicionarEstoque() const { return FAdicionarEstoque; }
    TPopupResumoItem* Editor() const { return FEditor; }
    TMenuPreco* MenuPreco() const;
    TPopParcelas* Parcelas() const;

    void AfterOrientation() override { dispor(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Leaving the screen ends the selection: the order may change before it shows again.
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The device's back key closes the item editor or an open price picker, else leaves the screen.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QAction* novaAcao(const QString& nome, const QString& texto, std::function<void()> executar);
    TVXSpeedButton* botaoRodape(QAction* acao);
    void dispor();
    QAction* acaoDaBarra(const QString& nome, const QString& texto, std::function<void()> executar);
    void mostrarBarra();
    void limparSelecao();
    void mostrarTotais();
    void itensAlterados();
    bool ligado(const char* parametro) const;

    TPedido& FPedido;
    TVXScrollBox* FLista;
    TVXSpeedButton* FAlterarTabela;
    TVXSpeedButton* FAlterarPrazo;
    TVXSpeedButton* FAdicionarEstoque;
    QList<TResumoLinha*> FLinhas;
    QList<TResumoLinha*> FSelecao;
    QHash<QAction*, TVXSpeedButton*> FBotoesBarra;
    TPopupResumoItem* FEditor = nullptr; // made on first use, freed with the screen
    TPrecosPrazos* FPrecos;
};
