#include "OrderEntry.h"
#include "orders/uPedido.h"
#include "screens/gallery/uGaleria.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Telas.h"
#include "uConcluir.h"
#include "uDesistir.h"
#include "uResumo.h"

OrderEntry::OrderEntry(TfrmGaleria& galeria, OrderContext contexto, int representanteVisita)
    : QObject(&galeria)
    , Pausa(Aguardar)
    , FGaleria(galeria)
    , FContexto(std::move(contexto))
    , FRepresentanteVisita(representanteVisita) {
    galeria.OnResumo = [this](TfrmGaleria&) { abrirResumo(); };
    galeria.OnDesistir = [this](TfrmGaleria&) { abrirDesistencia(); };
    // The summary and the conclusion work on the order they were made for; a copied order gets new ones.
    galeria.AoTrocarPedido = [this] {
        delete FConclusao;
        delete FResumo;
    };
}

OrderEntry::~OrderEntry() {
    // These screens hold the gallery's order or this road's context; none may outlive them.
    delete FEstoque;
    delete FDesistencia;
    delete FConclusao;
    delete FResumo;
}

TfrmResumo* OrderEntry::Resumo() const {
    return FResumo;
}

TfrmConcluir* OrderEntry::Conclusao() const {
    return FConclusao;
}

TfrmDesistir* OrderEntry::Desistencia() const {
    return FDesistencia;
}

TfrmProntaEntregaPedido* OrderEntry::Estoque() const {
    return FEstoque;
}

void OrderEntry::abrirResumo() {
    if (!FResumo) {
        FResumo = new TfrmResumo(FGaleria.Pedido());
        FResumo->AbrirConclusao = [this](TPedido& pedido) { abrirConclusao(pedido); };
        FResumo->AoAlterarItens = [this] { FGaleria.RecarregarPadronizacao(); };
        FResumo->AdicionarProntaEntrega = [this] { abrirEstoque(); };
        // Giving up a ready-delivery order leaves the gallery too: it was never shown for it.
        FResumo->AoAbandonar = [this] { FGaleria.Voltar(); };
        FResumo->AoRecalcular = [this] { FGaleria.AtualizaUnitario(); };
    }
    FResumo->AtualizarLinhas();
    FResumo->AtualizarTotais();
    ExibirTela(FResumo);
}

void OrderEntry::abrirEstoque() {
    if (!FEstoque) FEstoque = new TfrmProntaEntregaPedido(FGaleria.Modulo(), ConsultarEstoque);
    FEstoque->Exibir(FGaleria.Pedido(), [this](const std::vector<TListaCompraItem*>&) {
        if (!FResumo) return;
        FResumo->AtualizarLinhas();
        FResumo->Recalcular();
    });
}

void OrderEntry::abrirConclusao(TPedido& pedido) {
    if (!FConclusao) {
        FConclusao = new TfrmConcluir(pedido, FContexto);
        FConclusao->Pausa = Pausa;
        FConclusao->EnviarProntaEntrega = EnviarProntaEntrega;
        FConclusao->AoConcluir = [this] { encerrarPedido(); };
        FConclusao->AoAlterarDescontos = [this] {
            if (!FResumo) return;
            FResumo->AtualizarLinhas();
            FResumo->Recalcular();
        };
    }
    FConclusao->Exibir();
}

void OrderEntry::abrirDesistencia() {
    if (!FDesistencia) {
        FDesistencia = new TfrmDesistir(FContexto, FRepresentanteVisita);
        FDesistencia->Pausa = Pausa;
        FDesistencia->AoGravar = [this] { FGaleria.Concluir(); };
    }
    FDesistencia->Exibir(FGaleria.Pedido().Cliente.Codigo);
}

// The order is saved: the summary closes and the gallery ends the order.
void OrderEntry::encerrarPedido() {
    if (FResumo) FResumo->Close(false);
    FGaleria.PedidoConclusao();
}
