#pragma once

#include "toolkit/uPadrao.h"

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

    // Rows follow the order's items.
    void AtualizarLinhas();
    // Discounts, totals, units, the labels and the restoration cache.
    void Recalcular();
    void EditItem(int indice);
    void Avancar();
    void EscolherTabelaPreco();
    void EscolherPrazoPagamento();
    void ReprocessarPrecos();

    QAction *acAvancar, *acTabelaPreco, *acPrazoPagamento, *acReprocessarPrecos, *acVoltar;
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

    TPedido& FPedido;
    TVXScrollBox* FLista;
    TVXSpeedButton* FAlterarTabela;
    TVXSpeedButton* FAlterarPrazo;
    QList<TResumoLinha*> FLinhas;
    TPopupResumoItem* FEditor = nullptr; // made on first use, freed with the screen
};
