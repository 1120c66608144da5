/*
 * Turns chosen stock lots into order items. AdicionarLotes filters out lots the order already
 * holds and passes the others to CriarItemEstoque, which has the gallery code create the item and
 * then overwrites the fields that differ for stock goods.
 */
#include "ItemEstoque.h"

#include "EstoquePronto.h"
#include "orders/ItemGaleria.h"
#include "orders/uPedido.h"

TListaCompraItem& CriarItemEstoque(TPedido& pedido, const TLoteEstoque& lote) {
    TDadosItemGaleria dados;
    dados.Referencia = lote.Referencia;
    dados.Pad = lote.CodPad;
    dados.Cor = lote.Padroniz;
    dados.Grade = lote.Numeracao;
    TListaCompraItem& item = CriarItemListaCompra(pedido, dados);
    item.Grade = lote.Numeracao;
    item.Situacao = QStringLiteral("R");
    item.CodEstoque = lote.CodEstoque;
    item.EstoqueAvulso = lote.EstoqueAvulso;
    // Starts at one box; a lot with Caixas 5 gets an upper limit of 5.
    item.Mult = 1;
    item.MultMax = lote.Caixas;
    item.Marca = lote.Marca;
    item.CodigoMarca = lote.CodigoMarca;
    item.CxColet.clear();
    // Goods already made: nothing left to personalise.
    item.Personalizavel = false;
    item.Personalizacoes.clear();
    item.setPares(lote.Pares());
    return item;
}

std::vector<TListaCompraItem*> AdicionarLotes(TPedido& pedido,
                                              const std::vector<const TLoteEstoque*>& lotes) {
    std::vector<TListaCompraItem*> novos;
    // The order is asked again for each lot, so one listed twice is added once. The pointers
    // returned refer to items inside the order, not to copies.
    for (const TLoteEstoque* lote : lotes)
        if (!pedido.ListaCompra().Exist(lote->Referencia, lote->CodPad, lote->CodEstoque))
            novos.push_back(&CriarItemEstoque(pedido, *lote));
    return novos;
}
