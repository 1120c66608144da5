#pragma once

#include "toolkit/uPadrao.h"

#include <QHash>
#include <QList>
#include <functional>

class TListaCompraItem;
class TPedido;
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
    // Told after items were deleted here, so the gallery can mark its variants again.
    std::function<void()> AoExcluirItens;

    // Rows follow the order's items.
    void AtualizarLinhas();
    // Discounts, totals, units, the labels and the restoration cache.
    void Recalcular();
    void EditItem(int indice);
    void Avancar();
    void EscolherTabelaPreco();
    void EscolherPrazoPagamento();
    void ReprocessarPrecos();
    // Selection mode: the first row selected leads the grid copy.
    void Selecionar(int indice);
    void CancelarSelecao();
    void Excluir();
    void CopiarGrade();
    bool ModoSelecao() const { return !FSelecao.isEmpty(); }

    QAction *acAvancar, *acTabelaPreco, *acPrazoPagamento, *acReprocessarPrecos, *acVoltar, *acExcluir,
        *acCancelarSelecao, *acCopiarGrade;
    TVXLabel *lblTabela, *lblPrazo, *lblReferencias, *lblPares, *lblTotalLiquido, *lblTotalBruto,
        *lblDescontos;
    QList<TResumoLinha*> Linhas() const { return FLinhas; }
    TPopupResumoItem* Editor() const { return FEditor; }

    void AfterOrientation() override { dispor(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* novaAcao(const QString& nome, const QString& texto, std::function<void()> executar);
    TVXSpeedButton* botaoRodape(QAction* acao);
    void dispor();
    QAction* acaoDaBarra(const QString& nome, const QString& texto, std::function<void()> executar);
    void mostrarBarra();

    TPedido& FPedido;
    TVXScrollBox* FLista;
    TVXSpeedButton* FAlterarTabela;
    TVXSpeedButton* FAlterarPrazo;
    QList<TResumoLinha*> FLinhas;
    QList<int> FSelecao;
    QHash<QAction*, TVXSpeedButton*> FBotoesBarra;
    TPopupResumoItem* FEditor = nullptr; // made on first use, freed with the screen
};
