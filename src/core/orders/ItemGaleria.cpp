/*
 * Builds an order item from a variant ticked in the gallery, and counts or removes the items of a
 * variant. A new item is filled in while it is still outside the order and only then handed over.
 * Items are matched by product and variant code together, so two that differ only in brand or
 * quantities count as the same variant.
 */
#include "ItemGaleria.h"

#include "OrderModule.h"
#include "Padronizacao.h"
#include "Precos.h"
#include "uPedido.h"

TListaCompraItem& CriarItemListaCompra(TPedido& pedido, const TDadosItemGaleria& d) {
    OrderModule& dm = pedido.dm();
    auto item = std::make_unique<TListaCompraItem>(dm);
    item->Referencia = d.Referencia;
    item->Padronizacao = d.Pad;
    item->Cor = d.Cor;
    item->setUnitarioBruto(d.UnitarioBruto);
    item->TravarGrade = TravarGrade(dm, d.Referencia);
    item->Grade = d.Grade;
    item->CxColet = d.CxColet;
    // The setting is tested first; with it on, BuscarGPadrao is not asked. The units per set
    // become the sum of the grid: sizes with 2, 3 and 1 give 6.
    const bool padrao = dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("BUSCAR_GPADRAO"),
                                           QStringLiteral("N")) == QLatin1String("S") ||
                        BuscarGPadrao(dm, d.Referencia);
    if (padrao) {
        int pares = 0;
        for (const TNumero& n : item->Grade)
            pares += n.Quantidade;
        item->setPares(pares);
    }
    // The code alone decides the source, and code and description are taken together so that they
    // do not mix two brands.
    if (!pedido.CodigoMarca.isEmpty()) {
        item->CodigoMarca = pedido.CodigoMarca;
        item->Marca = pedido.Marca;
    } else if (!pedido.Cliente.Marca.Codigo.isEmpty()) {
        item->CodigoMarca = pedido.Cliente.Marca.Codigo;
        item->Marca = pedido.Cliente.Marca.Descricao;
    } else {
        item->CodigoMarca = d.MarcaCodigo;
        item->Marca = d.Marca;
    }
    item->setDescontoPedido(pedido.Desconto());
    item->setDescontoTabelaPedido(pedido.DescontoTabela());
    if (pedido.PrevisaoEntrega().isValid()) item->DataEntrega = pedido.PrevisaoEntrega();
    // Both limits start at 0 and keep it when no price table is chosen; the unit price is then the
    // one the gallery gave.
    item->PrecoMin = 0;
    item->PrecoMax = 0;
    if (pedido.TabelaPreco.Codigo() > 0) AtualizarPrecos(pedido, *item);
    if (const auto pad = PadronizacaoPorProduto(dm, d.Referencia, d.Pad)) {
        item->Personalizavel = pad->Personalizavel;
        item->Personalizacoes = LerPersonalizacoes(pad->Personalizacoes);
    }
    item->PersonalizacaoConfirmada = d.PersonConfirmada;
    // The local pointer is empty after the move, so callers go on with the reference returned
    // here.
    return pedido.AdicionarItem(std::move(item));
}

TListaCompraItem& AddItemListaCompra(TPedido& pedido, const QString& produto, const QString& padroniz,
                                     const QString& descricao, const QString& cxColet, const QString& marca,
                                     const QString& marcaCodigo) {
    // UnitarioBruto keeps its 0 here, so the price has to come from the order's price table.
    TDadosItemGaleria d;
    d.Referencia = produto;
    d.Pad = padroniz;
    d.Cor = descricao;
    d.CxColet = cxColet;
    d.Marca = marca;
    d.MarcaCodigo = marcaCodigo;
    d.Grade = GradePadronizacao(pedido.dm(), produto, padroniz, false, false);
    return CriarItemListaCompra(pedido, d);
}

int OcorrenciasPadronizacao(const TPedido& pedido, const QString& produto, const QString& padroniz) {
    int n = 0;
    for (const auto& item : pedido.ListaCompra())
        if (item->Referencia == produto && item->Padronizacao == padroniz) ++n;
    return n;
}

int RemoverPadronizacao(TPedido& pedido, const QString& produto, const QString& padroniz, bool todas) {
    int removidos = 0;
    TListaCompra& lista = pedido.ListaCompra();
    for (int i = 0; i < lista.Count();) {
        const TListaCompraItem& item = lista.getItem(i);
        if (item.Referencia == produto && item.Padronizacao == padroniz) {
            // The next item moves into position i, so i stays. With todas set and two matches
            // followed by another variant, both are removed at 0, i then goes to 1 and 2 is
            // returned.
            lista.Remove(i);
            ++removidos;
            if (!todas) break;
        } else {
            ++i;
        }
    }
    return removidos;
}
