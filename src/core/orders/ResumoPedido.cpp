/*
 * Carries out the choices made on an order as a whole: price table, payment term, brand, copied
 * grids and totals. Changing the table or term drops the installments, and only some of these
 * functions reprice the items, so the caller picks the one that fits. The totals are worked out
 * separately, and RecalcularResumo also refreshes the restoration entry.
 */
#include "ResumoPedido.h"

#include "Caixas.h"
#include "ItemGaleria.h"
#include "OrderModule.h"
#include "Precos.h"
#include "RestauracaoPedido.h"
#include "uPedido.h"

// The table comes first because setting the term opens its row for the table then current. Term 0
// also clears the installments; item prices are not touched here.
void EscolherTabelaPreco(TPedido& pedido, int tabela) {
    pedido.TabelaPreco.setCodigo(tabela);
    pedido.PrazoPagamento.setCodigo(0);
}

namespace {
// Sets the term only when the pricing accepts its surcharge; a refused one leaves the order's term and
// installments as they were, and the refusal goes on to the screen.
void trocarPrazo(TPedido& pedido, int prazo) {
    const int anterior = pedido.PrazoPagamento.Codigo();
    // A copy is needed, since setting the term empties the order's own list.
    const TParcelas parcelas = pedido.Parcelas();
    // Set before the check because AcrescimoPrazo reads the surcharge row this call opens.
    pedido.PrazoPagamento.setCodigo(prazo);
    try {
        AcrescimoPrazo(pedido);
    } catch (...) {
        // The old code goes back first: it reopens the old rows but clears the installments again,
        // so these can only be restored afterwards.
        pedido.PrazoPagamento.setCodigo(anterior);
        pedido.Parcelas() = parcelas;
        throw;
    }
}
} // namespace

// Changes the term without repricing items or resetting discounts and commissions, unlike
// EscolherPrazoPagamento.
void EscolherPrazoCatalogo(TPedido& pedido, int prazo) {
    trocarPrazo(pedido, prazo);
}

// Reprices the items with the table's own discounts and drops the order's discounts. The result is
// true when the term's ValidacaoParcelas is "M".
bool EscolherPrazoPagamento(TPedido& pedido, int prazo) {
    trocarPrazo(pedido, prazo);
    for (const auto& item : pedido.ListaCompra())
        AtualizarPrecos(pedido, *item);
    pedido.setDesconto(0);
    pedido.setDescontoTabela(0);
    // A table with AlterarComissao set keeps the order's commissions; otherwise the user's
    // standard ones return, plus the sub-agent's when a sub-agent is logged in.
    if (!pedido.TabelaPreco.AlterarComissao) {
        const LoggedInPerson& usuario = pedido.dm().usuario();
        pedido.setComissFat(usuario.ComissFat);
        pedido.setComissRec(usuario.ComissRec);
        if (usuario.EhPreposto()) {
            pedido.setComisFatP(pedido.dm().Preposto().ComissFat);
            pedido.setComisRecP(pedido.dm().Preposto().ComissRec);
        }
    }
    return pedido.dm().PrazoPagamento().ValidacaoParcelas == QLatin1String("M");
}

// For prices that must be renewed while discounts given on the items stay.
void ReprocessarPrecos(TPedido& pedido) {
    for (const auto& item : pedido.ListaCompra())
        ReprocessarUnitario(pedido, *item);
}

void CalcularResumo(TPedido& pedido) {
    pedido.CalcularDesconto();
    pedido.CalculaTotal();
    pedido.CalcularQuantidade();
}

void RecalcularResumo(TPedido& pedido) {
    CalcularResumo(pedido);
    // Cached after the calculation, so the entry holds the new totals.
    AtualizarCacheRestauracao(pedido);
}

void CopiarGradeItens(const TListaCompraItem& origem, const std::vector<TListaCompraItem*>& destinos) {
    const QString codigo = CodigoGrade(origem.Grade);
    for (TListaCompraItem* item : destinos) {
        // Quantities are copied only between grids with the same code; the source itself is
        // skipped.
        if (item == &origem || CodigoGrade(item->Grade) != codigo) continue;
        item->setPares(CopiarGrade(origem.Grade, item->Grade));
    }
}

// Only product, variant, colour, box and brand are passed on; the source's quantities and
// discounts are not.
TListaCompraItem& CopiarProduto(TPedido& pedido, const TListaCompraItem& origem) {
    // The item is priced before it joins the order, so a refused term adds nothing.
    TListaCompraItem& copia = AddItemListaCompra(pedido, origem.Referencia, origem.Padronizacao, origem.Cor,
                                                 origem.CxColet, origem.Marca, origem.CodigoMarca);
    copia.CodigoMarca = origem.CodigoMarca;
    copia.Marca = origem.Marca;
    return copia;
}

// Returns list positions in ascending order, the given one included. They hold only until items
// are added or removed.
QList<int> ItensDaMesmaGrade(const TPedido& pedido, int indice) {
    const QString codigo = CodigoGrade(pedido.ListaCompra().getItem(indice).Grade);
    QList<int> iguais;
    int i = 0;
    for (const auto& item : pedido.ListaCompra()) {
        if (CodigoGrade(item->Grade) == codigo) iguais << i;
        ++i;
    }
    return iguais;
}

// Order and items change together, so MARCA_PV and each MARCA_IT agree in the document; brands set
// on single items are overwritten.
void AlterarMarcaItens(TPedido& pedido, const QString& codigo, const QString& descricao) {
    pedido.CodigoMarca = codigo;
    pedido.Marca = descricao;
    for (const auto& item : pedido.ListaCompra()) {
        item->CodigoMarca = codigo;
        item->Marca = descricao;
    }
}
