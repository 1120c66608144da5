/*
 * Builds an order in memory from the database or from a JSON document. Both paths close the price
 * table, fill the header, reset the base of the commissions, then add items and installments. The
 * header comes first because later steps use it: the order's key selects the database rows, and
 * the Preposto code takes part in the base commissions. Each lerItem copies the values its source
 * holds and hands the item to completarItem, which adds the catalogue facts and passes ownership
 * to the order. An item whose variant is not found is still loaded, without the variant's facts.
 */
#include "CarregarPedido.h"

#include "OrderModule.h"
#include "Padronizacao.h"
#include "Precos.h"
#include "SqlValues.h"
#include "store/Database.h"
#include "json/JsonReader.h"

#include <QHash>

namespace {

// A stored personalisation choice, put back into the variant's slot with the same identification.
struct EscolhaSlot {
    QString identif;
    int material = 0;
    QString cor;
};

// What a load adds to an item besides its stored values: the catalogue facts of its variant, its size
// grid with the stored quantities, and its sequence number.
void completarItem(TPedido& pedido, std::unique_ptr<TListaCompraItem> item,
                   const std::optional<TPadronizacaoInfo>& variante, const QList<EscolhaSlot>& escolhas,
                   const QHash<QString, int>& quantidades) {
    const OrderModule& dm = pedido.dm();
    // Referencia and Padronizacao must be set before this point: the price limits, the grid lock
    // and the size grid are looked up by one or both of them.
    const TPrecoItem limites = buscaPrecoMinMax(dm, item->Referencia, item->Padronizacao);
    item->PrecoMin = limites.PrecoMin;
    item->PrecoMax = limites.PrecoMax;
    item->Personalizavel = variante && variante->Personalizavel;
    item->Personalizacoes =
        variante ? LerPersonalizacoes(variante->Personalizacoes) : std::vector<TPersonalizacao>{};
    // The slots come from the catalogue and the stored choices only fill them: a choice whose
    // identification the variant lacks is dropped, and a slot without a choice stays as
    // LerPersonalizacoes gave it. The inner loop does not stop at a match, so of several choices
    // for one slot the last in the list wins.
    for (TPersonalizacao& slot : item->Personalizacoes) {
        for (const EscolhaSlot& e : escolhas) {
            if (e.identif == slot.Identif) {
                slot.Material = e.material;
                slot.Cor = e.cor;
            }
        }
    }
    item->TravarGrade = TravarGrade(dm, item->Referencia);
    item->PersonalizacaoConfirmada = true;
    item->Grade = GradePadronizacao(dm, item->Referencia, item->Padronizacao, true, false);
    // The catalogue grid decides which sizes exist: a stored size it lacks is dropped, and a size
    // without a stored quantity keeps the one the grid came with. With 37 and 38 in the grid at 1
    // each, and 38 stored with 5 and 45 with 2, the result is 1 and 5.
    for (TNumero& n : item->Grade)
        n.Quantidade = quantidades.value(n.Numero, n.Quantidade);
    pedido.AdicionarItem(std::move(item));
}

// --- from the database ---

const QString kSqlPedido = QStringLiteral(
    "select p.*, m.descricao as marca_descricao, c.nome as cliente_nome, c.codigofabrica as cliente_fabrica, "
    "c.marca as cliente_marca, mc.descricao as cliente_marcaDescricao, c.regiao as cliente_regiao, "
    "c.cnpj as cliente_cnpj from pedido p "
    "left outer join marca m on (m.codigo = p.marca) "
    "left outer join cliente c on (c.codigo = p.cliente) "
    "left outer join marca mc on (mc.codigo = c.marca) "
    "where p.codigo = :codigo");

void lerCabecalho(TPedido& p, const SqlQuery& q) {
    // Columns are read by name, as the row begins with p.*; the joined ones have aliases so that
    // they do not clash with the order's own, such as marca (the code) beside marca_descricao. The
    // left joins give NULL for a missing customer or brand, which reads as 0 or an empty text.
    auto v = [&](const char* coluna) { return q.value(QLatin1String(coluna)); };
    p.Codigo = v("codigo").toInt();
    p.Numero = v("numero").toString();
    p.Emissao = LerData(v("emissao"));
    p.Digitacao = LerDataHora(v("digitacao"));
    p.setPrevisaoEntrega(LerData(v("previsaoentrega")));
    p.Cliente.Codigo = v("cliente").toInt();
    p.Cliente.Nome = v("cliente_nome").toString();
    p.Cliente.CodigoFabrica = v("cliente_fabrica").toInt();
    p.Cliente.Marca.Codigo = v("cliente_marca").toString();
    p.Cliente.Marca.Descricao = v("cliente_marcaDescricao").toString();
    p.Cliente.Regiao = v("cliente_regiao").toString();
    p.Cliente.CNPJ = v("cliente_cnpj").toString();
    p.TipoPedido = v("tipo").toString();
    p.setDesconto(v("desconto").toDouble());
    p.setDescontoTabela(v("descontotabela").toDouble());
    p.setComissFat(v("comissfat").toDouble());
    p.setComissRec(v("comissrec").toDouble());
    p.setComisFatP(v("comisfatp").toDouble());
    p.setComisRecP(v("comisrecp").toDouble());
    p.Observacoes = v("observacoes").toString();
    p.TipoFrete = v("tipofrete").toString();
    p.Representante.setCodigo(v("representante").toInt());
    p.Preposto.setCodigo(v("preposto").toInt());
    p.TabelaPreco.setCodigo(v("tabelapreco").toInt());
    p.PrazoPagamento.setCodigo(v("prazopagamento").toInt());
    p.QuantidadeTotal = v("quantidadetotal").toInt();
    p.ValorTotal = v("valortotal").toDouble();
    p.Situacao = v("situacao").toString();
    p.NumeroCliente = v("numerocliente").toString();
    p.Latitude = v("latitude").toDouble();
    p.Longitude = v("longitude").toDouble();
    p.Transportadora.setCodigo(v("transportadora").toInt());
    p.NFTriangular.setCodigo(v("nftriangular").toInt());
    p.CodigoMarca = v("marca").toString();
    p.Marca = v("marca_descricao").toString();
    p.Prioridade = v("prioridade").toString();
    // A ready-delivery order read back for its upload must still say so.
    p.ProntaEntrega = v("prontaentrega").toInt();
}

// The sizes and personalisations of every item of the order, read at once: the tables have no index
// by item, so one query per item would read them whole for every item.
struct DetalhesGravados {
    QHash<int, QHash<QString, int>> quantidades;
    QHash<int, QList<EscolhaSlot>> escolhas;
};

// Two queries serve the whole order, whatever its number of items; the rows are spread over maps
// keyed by the item's key. An item without rows has no entry, and value() later gives an empty map
// or list for it.
DetalhesGravados detalhesGravados(const OrderModule& dm, int pedido) {
    DetalhesGravados d;
    SqlQuery g(dm.db(), QStringLiteral(
                            "select g.pedidoitem, g.numero, g.quantidade from pedidoitemgrade g "
                            "where g.pedidoitem in (select codigo from pedidoitem where pedido = :pedido)"));
    g.bind(QStringLiteral("pedido"), pedido).exec();
    while (g.next())
        d.quantidades[g.value(0).toInt()].insert(g.value(1).toString(), g.value(2).toInt());
    // Sorting by codigo matters: completarItem lets the last choice for a slot win, which is then
    // the one with the highest key.
    SqlQuery p(dm.db(), QStringLiteral("select item, identificacao, material, cor from pedidopersonalizacoes "
                                       "where item in (select codigo from pedidoitem where pedido = :pedido) "
                                       "order by codigo"));
    p.bind(QStringLiteral("pedido"), pedido).exec();
    while (p.next())
        d.escolhas[p.value(0).toInt()].append(
            {p.value(1).toString(), p.value(2).toInt(), p.value(3).toString()});
    return d;
}

void lerItem(TPedido& pedido, const SqlQuery& q, const DetalhesGravados& detalhes) {
    OrderModule& dm = pedido.dm();
    auto v = [&](const char* coluna) { return q.value(QLatin1String(coluna)); };
    // When no variant is found, Padronizacao, Cor and CxColet stay empty and completarItem gives
    // the item no personalisation slots.
    const auto variante = PadronizacaoPorCodigo(dm, v("padronizacao").toInt());
    auto item = std::make_unique<TListaCompraItem>(dm);
    item->Codigo = v("codigo").toInt();
    item->Padronizacao = variante ? variante->Padroniz : QString();
    item->Referencia = v("referencia").toString();
    item->ProdCli = v("prodcli").toString();
    item->PComis = v("pcomis").toDouble();
    item->VrComis = v("vrcomis").toDouble();
    item->TpComis = v("tpcomis").toString();
    item->Unitario = v("unitario").toDouble();
    item->setUnitarioBruto(v("unitariobruto").toDouble());
    item->UnitarioDesconto = v("unitariodesconto").toDouble();
    item->Mult = v("mult").toInt();
    item->setPares(v("pares").toInt());
    item->Total = v("total").toDouble();
    item->Obs = v("obs").toString();
    item->ObsProduto = v("obsproduto").toString();
    item->CodigoMarca = v("marca").toString();
    item->Marca = v("marca_descricao").toString();
    item->Situacao = v("situacao").toString();
    item->DataEntrega = LerData(v("dataentrega"));
    item->setVrAbatimento(v("vrabatimento").toDouble());
    item->setVrDesconto(v("vrdesconto").toDouble());
    item->setPDesconto(v("pdesconto").toDouble());
    item->setDescontoPromocional(v("descontopromocional").toDouble());
    item->setDesctoPromoProd(v("desctopromoprod").toDouble());
    item->setDescontoPedido(v("descontopedido").toDouble());
    item->setDescontoTabelaPedido(v("descontotabelapedido").toDouble());
    item->Cor = variante ? variante->Descricao : QString();
    item->CxColet = variante ? variante->CxColet : QString();
    item->CodEstoque = v("codestoque").toInt();
    item->EstoqueAvulso = v("estoqueavulso").toString();
    // Copied before the call below: the arguments of a call are evaluated in no fixed order, so
    // item could already be moved from when its key is read.
    const int codigo = item->Codigo;
    completarItem(pedido, std::move(item), variante, detalhes.escolhas.value(codigo),
                  detalhes.quantidades.value(codigo));
}

// Needs pedido.Codigo, which lerCabecalho sets. Items are added in the order of their keys, and
// their sizes and choices are fetched before the loop so that lerItem only looks them up.
void lerItens(TPedido& pedido) {
    pedido.NumUltItem = 0;
    SqlQuery q(
        pedido.dm().db(),
        QStringLiteral("select pedidoitem.*,marca.descricao as marca_descricao from pedidoitem "
                       "left outer join marca on (marca.codigo = pedidoitem.marca) where pedido=:PEDIDO "
                       "order by pedidoitem.codigo"));
    q.bind(QStringLiteral("PEDIDO"), pedido.Codigo).exec();
    const DetalhesGravados detalhes = detalhesGravados(pedido.dm(), pedido.Codigo);
    while (q.next())
        lerItem(pedido, q, detalhes);
}

void lerParcelas(TPedido& pedido) {
    SqlQuery q(
        pedido.dm().db(),
        QStringLiteral("select codigo, dias from pedidoparcelas where pedido=:pedido order by codigo"));
    q.bind(QStringLiteral("pedido"), pedido.Codigo).exec();
    while (q.next())
        pedido.Parcelas().Add({q.value(0).toInt(), q.value(1).toInt()});
}

// --- from the document ---

// The document carries the recipient's factory code; the order keeps the local customer.
int clientePorCodigoFabrica(const OrderModule& dm, int codigoFabrica) {
    // 0 means no recipient; without this test it would match a customer row whose codigofabrica is
    // 0.
    if (codigoFabrica == 0) return 0;
    // When several customers share a factory code, the one with the lowest key is taken. No match
    // gives 0, the same as no recipient.
    SqlQuery q(
        dm.db(),
        QStringLiteral("select codigo from cliente where codigofabrica = :fabrica order by codigo limit 1"));
    q.bind(QStringLiteral("fabrica"), codigoFabrica).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

void lerCabecalho(TPedido& p, const JsonObjectReader& j) {
    OrderModule& dm = p.dm();
    p.Codigo = j.getInt(QStringLiteral("CODIGO"));
    p.Numero = j.getString(QStringLiteral("NUM_PV"));
    p.Emissao = j.getDateTime(QStringLiteral("EMISSAO_PV")).date();
    p.Digitacao = j.getDateTime(QStringLiteral("DTDIGIT_PV"));
    const int cliente = j.getInt(QStringLiteral("CODCLITAB_PV"));
    // The key is set again after Load, so the order keeps the document's customer key whatever
    // Load leaves there.
    p.Cliente.Load(cliente);
    p.Cliente.Codigo = cliente;
    p.TipoPedido = j.getString(QStringLiteral("TIPO_PV"));
    p.setDesconto(j.getDouble(QStringLiteral("DESCTO_PV")));
    p.setDescontoTabela(j.getDouble(QStringLiteral("PDESCTO_TAB_PV")));
    p.setComissFat(j.getDouble(QStringLiteral("COMISSFAT_PV")));
    p.setComissRec(j.getDouble(QStringLiteral("COMISSREC_PV")));
    p.setComisFatP(j.getDouble(QStringLiteral("COMISFATP_PV")));
    p.setComisRecP(j.getDouble(QStringLiteral("COMISRECP_PV")));
    p.Observacoes = j.getString(QStringLiteral("OBS_PV"));
    p.TipoFrete = j.getString(QStringLiteral("TPFRETE_PV"));
    p.Representante.setCodigo(j.getInt(QStringLiteral("REPRES_PV")));
    // Without this member the order keeps the value it was created with, and ProntaEntrega below
    // is treated alike. ComissoesIniciais reads this code later: the Preposto's rates come in only
    // when it is above 0.
    if (j.has(QStringLiteral("PREPOSTO_PV"))) p.Preposto.setCodigo(j.getInt(QStringLiteral("PREPOSTO_PV")));
    p.TabelaPreco.setCodigo(j.getInt(QStringLiteral("TABELA_PRECOS_PV")));
    p.PrazoPagamento.setCodigo(j.getInt(QStringLiteral("PRAZOPAGTO_PV")));
    p.QuantidadeTotal = j.getInt(QStringLiteral("QTDE_TOTAL_PV"));
    p.ValorTotal = j.getDouble(QStringLiteral("TOTAL"));
    p.Situacao = j.getString(QStringLiteral("SITUACAO_PV"));
    p.NumeroCliente = j.getString(QStringLiteral("NUMPEDCLI_PV"));
    p.Latitude = j.getDouble(QStringLiteral("LATITUDE"));
    p.Longitude = j.getDouble(QStringLiteral("LONGITUDE"));
    p.Transportadora.setCodigo(j.getInt(QStringLiteral("TRANSP_PV")));
    p.NFTriangular.setCodigo(clientePorCodigoFabrica(dm, j.getInt(QStringLiteral("CODCLI_REM_PV"))));
    p.CodigoMarca = j.getString(QStringLiteral("MARCA_PV"));
    p.Marca = Marca(dm, p.CodigoMarca);
    p.Prioridade = j.getString(QStringLiteral("PRIORIDADE_PV"));
    if (j.has(QStringLiteral("PRONTAENTREGA"))) p.ProntaEntrega = j.getInt(QStringLiteral("PRONTAENTREGA"));
}

// An item from stock keeps the lot it came from and the lot's own sizes, which need not be the
// catalogue's.
void lerEstoque(TListaCompraItem& item, const JsonObjectReader& j) {
    // Without this member the item keeps the grid that completarItem built.
    if (!j.has(QStringLiteral("CODESTOQUE_IT"))) return;
    item.CodEstoque = j.getInt(QStringLiteral("CODESTOQUE_IT"));
    item.EstoqueAvulso = j.getString(QStringLiteral("AVULSO"));
    // This must happen after completarItem, which assigns the catalogue grid and would overwrite
    // the lot's sizes. GRADE_IT is taken in full and in its own order, including sizes the
    // catalogue lacks.
    item.Grade.clear();
    const JsonArrayReader grade = j.getJSONArray(QStringLiteral("GRADE_IT"));
    for (int i = 0; i < grade.length(); ++i) {
        const JsonObjectReader n = grade.getJSONObject(i);
        item.Grade.push_back(
            {n.getString(QStringLiteral("TAM_IT")), n.getInt(QStringLiteral("QTPED_IT")), QString(), false});
    }
}

void lerItem(TPedido& pedido, const JsonObjectReader& j) {
    OrderModule& dm = pedido.dm();
    // The document names the variant by product and variant text, not by key. The item copies both
    // texts, so unlike a database load it keeps its Padronizacao even when no variant is found.
    const auto variante = PadronizacaoPorProduto(dm, j.getString(QStringLiteral("PROD_IT")),
                                                 j.getString(QStringLiteral("PADRON_IT")));
    auto item = std::make_unique<TListaCompraItem>(dm);
    item->Padronizacao = j.getString(QStringLiteral("PADRON_IT"));
    item->Referencia = j.getString(QStringLiteral("PROD_IT"));
    item->ProdCli = j.getString(QStringLiteral("PRODCLI_IT"));
    item->PComis = j.getDouble(QStringLiteral("PERC_COMIS_IT"));
    item->VrComis = j.getDouble(QStringLiteral("VR_COMIS_IT"));
    item->TpComis = j.getString(QStringLiteral("TP_COMIS_IT"));
    item->Unitario = j.getDouble(QStringLiteral("UNIT_IT"));
    item->setUnitarioBruto(j.getDouble(QStringLiteral("PRECO_BRUTO_IT")));
    item->UnitarioDesconto = j.getDouble(QStringLiteral("PRECO_IT"));
    item->Mult = j.getInt(QStringLiteral("MULTGRADE_IT"));
    item->setPares(j.getInt(QStringLiteral("QTDE_IT")));
    item->Total = j.getDouble(QStringLiteral("PRLIQ_IT"));
    item->CodigoMarca = j.getString(QStringLiteral("MARCA_IT"));
    item->Marca = Marca(dm, item->CodigoMarca);
    item->Situacao = j.getString(QStringLiteral("SIT_IT"));
    item->DataEntrega = j.getDateTime(QStringLiteral("DTENTREGA_IT")).date();
    item->setVrAbatimento(j.getDouble(QStringLiteral("VRABAT_IT")));
    item->setVrDesconto(j.getDouble(QStringLiteral("VRDESCTO_IT")));
    item->setPDesconto(j.getDouble(QStringLiteral("PDESCTO_IT")));
    item->setDescontoPromocional(j.getDouble(QStringLiteral("PROMO_IT")));
    item->setDesctoPromoProd(j.getDouble(QStringLiteral("PROMOPROD_IT")));
    item->setDescontoPedido(j.getDouble(QStringLiteral("DESCTOPED_IT")));
    item->setDescontoTabelaPedido(j.getDouble(QStringLiteral("DESCTABPED_IT")));
    item->Cor = variante ? variante->Descricao : QString();
    item->CxColet = variante ? variante->CxColet : QString();
    QList<EscolhaSlot> escolhas;
    const JsonArrayReader slots = j.getJSONArray(QStringLiteral("PERSONALIZACAO_IT"));
    for (int i = 0; i < slots.length(); ++i) {
        const JsonObjectReader s = slots.getJSONObject(i);
        escolhas.append({s.getString(QStringLiteral("IDENTIF")), s.getInt(QStringLiteral("MPRIMA")),
                         s.getString(QStringLiteral("COR"))});
    }
    // insert replaces an earlier entry, so a size label that occurs twice in GRADE_IT counts here
    // with its last quantity, not with the sum.
    QHash<QString, int> quantidades;
    const JsonArrayReader grade = j.getJSONArray(QStringLiteral("GRADE_IT"));
    for (int i = 0; i < grade.length(); ++i) {
        const JsonObjectReader n = grade.getJSONObject(i);
        quantidades.insert(n.getString(QStringLiteral("TAM_IT")), n.getInt(QStringLiteral("QTPED_IT")));
    }
    // Taken before the move, which leaves item empty. The reference is to the object itself, now
    // owned by the order, so lerEstoque can still change its grid; it is valid only while the
    // order keeps that object.
    TListaCompraItem& lido = *item;
    completarItem(pedido, std::move(item), variante, escolhas, quantidades);
    lerEstoque(lido, j);
}

} // namespace

std::unique_ptr<TPedido> CarregarPedido(OrderModule& dm, int codigo, bool CarregarItens) {
    auto pedido = std::make_unique<TPedido>(dm);
    // No commission is recalculated while the header is filled: the stored ones stand.
    dm.FecharTabelaPreco();
    SqlQuery q(dm.db(), kSqlPedido);
    q.bind(QStringLiteral("codigo"), codigo).exec();
    // A key without a row leaves here with the fresh order; the price table is already closed by
    // then and is not opened again in this function.
    if (!q.next()) return pedido;
    lerCabecalho(*pedido, q);
    // Must follow lerCabecalho, since ComissoesIniciais looks at the Preposto code. Only the base
    // is replaced; the commissions just read stay and are marked as stored. That mark makes
    // CalcularComissoes skip the reductions when the discount is above a table maximum of 0 or
    // more.
    pedido->RestaurarBaseComissoes();
    if (CarregarItens) lerItens(*pedido);
    lerParcelas(*pedido);
    return pedido;
}

std::unique_ptr<TPedido> CarregarPedido(OrderModule& dm, const JsonObjectReader& json, bool CarregarItens) {
    auto pedido = std::make_unique<TPedido>(dm);
    // Closed before the header is filled: while the price table is not open, CalcularDesconto
    // returns before it reaches CalcularComissoes, so the document's commissions are not replaced.
    dm.FecharTabelaPreco();
    lerCabecalho(*pedido, json);
    pedido->RestaurarBaseComissoes();
    if (CarregarItens) {
        // With CarregarItens false, or with no items in the array, the order's delivery date is
        // not set here, as it is taken from item 0 of the list.
        const JsonArrayReader itens = json.getJSONArray(QStringLiteral("ITENS"));
        for (int i = 0; i < itens.length(); ++i)
            lerItem(*pedido, itens.getJSONObject(i));
        // The header carries no delivery date: every item holds the order's.
        if (pedido->ListaCompra().Count() > 0)
            pedido->setPrevisaoEntrega(pedido->ListaCompra().getItem(0).DataEntrega);
    }
    // Installments are added in the array's order, and as in the database version they are read
    // even when CarregarItens is false.
    const JsonArrayReader parcelas = json.getJSONArray(QStringLiteral("PARCELAS"));
    for (int i = 0; i < parcelas.length(); ++i)
        pedido->Parcelas().Add({0, parcelas.getJSONObject(i).getInt(QStringLiteral("DIAS_PP"))});
    return pedido;
}
