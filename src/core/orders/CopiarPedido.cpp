/*
 * Builds orders out of saved ones in two ways: CopiarPedido saves a duplicate for each chosen
 * customer, and CopiarItensDoPedido brings another order's contents into the one being entered,
 * without saving it. Both load the source with CarregarPedido and set item and installment keys to
 * 0 so that these count as new. The module's open table, term and customer are shared state, which
 * is why a failed item copy has to put them back.
 */
#include "CopiarPedido.h"

#include "BloqueioCliente.h"
#include "CarregarPedido.h"
#include "GravarPedido.h"
#include "OrderModule.h"
#include "Precos.h"
#include "ResumoPedido.h"
#include "app/AppError.h"

namespace {
// Needed before each save, since CopiarPedido reuses one object: after a save it carries the key
// of the copy just made, and the next save must start from 0 again.
void tornarNovo(TPedido& pedido) {
    pedido.Codigo = 0;
    pedido.Numero.clear();
    pedido.Emissao = pedido.dm().hoje();
    pedido.Situacao = QStringLiteral("A");
    pedido.ProntaEntrega = 0;
    for (const auto& item : pedido.ListaCompra())
        item->Codigo = 0;
    for (int i = 0; i < pedido.Parcelas().Count(); ++i)
        pedido.Parcelas().getItem(i).Codigo = 0;
}
// The module prices the order being entered again: its table, term and customer.
void reabrir(OrderModule& dm, const TPedido& pedido) {
    dm.AbrirTabelaPreco(pedido.TabelaPreco.Codigo());
    dm.AbrirPrazoPagamento(pedido.PrazoPagamento.Codigo());
    dm.AbrirTabelaPrazo(pedido.TabelaPreco.Codigo(), pedido.PrazoPagamento.Codigo());
    dm.AbrirCliente(pedido.Cliente.Codigo);
}
} // namespace

std::unique_ptr<TPedido> CopiarItensDoPedido(const TPedido& atual, int origem) {
    if (origem <= 0) throw AppError(QStringLiteral("É necessário selecionar um pedido para continuar."));
    OrderModule& dm = atual.dm();
    std::unique_ptr<TPedido> copia;
    try {
        copia = CarregarPedido(dm, origem, true);
        // A source that was not found comes back with key 0. This must be tested before Codigo is
        // overwritten with the current order's key below.
        if (copia->Codigo == 0)
            throw AppError(QStringLiteral("É necessário selecionar um pedido para continuar."));
        copia->Cliente.Load(atual.Cliente.Codigo);
        copia->Situacao = atual.Situacao;
        copia->Codigo = atual.Codigo;
        copia->Numero = atual.Numero;
        copia->Emissao = atual.Emissao;
        copia->ProntaEntrega = atual.ProntaEntrega;
        for (const auto& item : copia->ListaCompra())
            item->Codigo = 0;
        for (int i = 0; i < copia->Parcelas().Count(); ++i)
            copia->Parcelas().getItem(i).Codigo = 0;
        // Pricing runs once the copy has the current customer and header. A refusal from either
        // call lands in the catch below.
        AcrescimoPrazo(*copia);
        ReprocessarPrecos(*copia);
    } catch (...) {
        // The current order itself was never touched, so only the module needs restoring; the bare
        // throw keeps the type of the error.
        reabrir(dm, atual);
        throw;
    }
    return copia;
}

TResultadoCopia CopiarPedido(OrderModule& dm, int codigoPedido, const QList<int>& clientes) {
    if (codigoPedido <= 0)
        throw AppError(QStringLiteral("É necessário selecionar um pedido para continuar."));
    if (clientes.isEmpty())
        throw AppError(QStringLiteral("É necessário selecionar um cliente para continuar."));
    const std::unique_ptr<TPedido> pedido = CarregarPedido(dm, codigoPedido, true);
    if (pedido->Codigo == 0)
        throw AppError(QStringLiteral("É necessário selecionar um pedido para continuar."));
    TResultadoCopia resultado;
    for (int cliente : clientes) {
        pedido->Cliente.Load(cliente);
        const QString nome = pedido->Cliente.Nome;
        // The customer is loaded first, because this test is given the module's customer.
        switch (SituacaoBloqueioCliente(dm, dm.Cliente())) {
        case TSituacaoBloqueio::Bloqueado:
            resultado.Mensagens
                << QStringLiteral("O cliente %1 está bloqueado. O pedido não foi copiado para este cliente.")
                       .arg(nome);
            // Moves on to the next customer without saving; the break in the other cases only
            // leaves the switch, so the copy is still made.
            continue;
        case TSituacaoBloqueio::Avisar:
            resultado.Mensagens << QStringLiteral("O cliente %1 está bloqueado.").arg(nome);
            break;
        case TSituacaoBloqueio::Liberado:
            break;
        }
        tornarNovo(*pedido);
        GravarPedido(*pedido);
        // Read after the save, which replaces the 0 set by tornarNovo with the new key.
        resultado.Pedidos << pedido->Codigo;
    }
    return resultado;
}
