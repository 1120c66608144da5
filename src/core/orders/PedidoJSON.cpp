// The order document: the upload record the factory receives and, complete, the order's restorable form.
// Key order and bytes are part of the contract with the factory servers.
#include "OrderModule.h"
#include "app/Formatos.h"
#include "uPedido.h"
#include "json/uVXJson.h"

namespace {

QString data(const QDate& d) {
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

// Writes one object per size in the grid's own order, sizes with quantity 0 included. An empty
// grid gives an empty array, not a missing key.
std::unique_ptr<TJSONArray> grade(const TNumeracao& numeracao) {
    auto lista = std::make_unique<TJSONArray>();
    for (const TNumero& n : numeracao)
        lista->addJSONObject()
            .put(QStringLiteral("TAM_IT"), n.Numero)
            .put(QStringLiteral("QTPED_IT"), n.Quantidade);
    return lista;
}

// Only the chosen material and colour codes go out; the lists of possible materials and the slot's
// description stay behind. A slot without a choice is still written, with MPRIMA 0.
std::unique_ptr<TJSONArray> personalizacoes(const std::vector<TPersonalizacao>& slots) {
    auto lista = std::make_unique<TJSONArray>();
    for (const TPersonalizacao& p : slots)
        lista->addJSONObject()
            .put(QStringLiteral("TIPO"), p.Tipo)
            .put(QStringLiteral("IDENTIF"), p.Identif)
            .put(QStringLiteral("MPRIMA"), p.Material)
            .put(QStringLiteral("COR"), p.Cor);
    return lista;
}

// Builds one entry of ITENS. The order of the put calls is the key order of the output, so a new
// key must not be slipped in or moved without the receiving side.
std::unique_ptr<TJSONObject> item(const TPedido& pedido, const TListaCompraItem& i, int posicao,
                                  bool completo) {
    auto o = std::make_unique<TJSONObject>();
    o->put(QStringLiteral("PEDIDO_IT"), QString());
    // The position is padded to at least three digits: 1 becomes "001" and 12 becomes "012", while
    // 1000 stays "1000".
    o->put(QStringLiteral("ITEM_IT"), QStringLiteral("%1").arg(posicao, 3, 10, QLatin1Char('0')));
    o->put(QStringLiteral("PROD_IT"), i.Referencia);
    o->put(QStringLiteral("PADRON_IT"), i.Padronizacao);
    // The delivery date belongs to the order, so all its items carry the same one.
    o->put(QStringLiteral("DTENTREGA_IT"), data(pedido.PrevisaoEntrega()));
    o->put(QStringLiteral("SIT_IT"), i.Situacao);
    o->put(QStringLiteral("MARCA_IT"), i.CodigoMarca);
    // These amounts exist only in the complete form. The block stands between MARCA_IT and
    // PRECO_IT, so the remaining keys keep the same relative order in both forms.
    if (completo) {
        o->put(QStringLiteral("UNIT_IT"), i.Unitario);
        o->put(QStringLiteral("TOTAL_IT"), i.Total);
        o->put(QStringLiteral("QTDE_IT"), i.Pares());
        o->put(QStringLiteral("VRABAT_IT"), i.VrAbatimento());
        o->put(QStringLiteral("PROMO_IT"), i.DescontoPromocional());
        o->put(QStringLiteral("PROMOPROD_IT"), i.DesctoPromoProd());
        o->put(QStringLiteral("DESCTOPED_IT"), i.DescontoPedido());
        o->put(QStringLiteral("DESCTABPED_IT"), i.DescontoTabelaPedido());
    }
    o->put(QStringLiteral("PRECO_IT"), i.UnitarioDesconto);
    o->put(QStringLiteral("MULTGRADE_IT"), i.Mult);
    o->put(QStringLiteral("PRECO_BRUTO_IT"), i.UnitarioBruto());
    o->put(QStringLiteral("VALOR_BRUTO_IT"), 0);
    o->put(QStringLiteral("PDESCTO_IT"), i.PDesconto());
    o->put(QStringLiteral("VRDESCTO_IT"), i.VrDesconto());
    o->put(QStringLiteral("TP_COMIS_IT"), i.TpComis);
    o->put(QStringLiteral("PERC_COMIS_IT"), i.PComis);
    o->put(QStringLiteral("VR_COMIS_IT"), i.VrComis);
    o->put(QStringLiteral("PRLIQ_IT"), i.TotalLiqZQK);
    o->put(QStringLiteral("PRODCLI_IT"), i.ProdCli);
    // Without a stock code these three keys are absent rather than zero, so a reader must test for
    // them. The reservation date is the module's current day, not a date kept in the item: writing
    // the same order on another day changes the document.
    if (i.CodEstoque > 0) {
        o->put(QStringLiteral("CODESTOQUE_IT"), i.CodEstoque);
        o->put(QStringLiteral("AVULSO"), i.EstoqueAvulso);
        o->put(QStringLiteral("DTRESERVADO_IT"), data(pedido.dm().hoje()));
    }
    o->put(QStringLiteral("GRADE_IT"), grade(i.Grade));
    o->put(QStringLiteral("PERSONALIZACAO_IT"), personalizacoes(i.Personalizacoes));
    return o;
}

} // namespace

// Writes the header fields first, then ITENS and PARCELAS, and hands the new tree to the caller.
// toJSON turns it into the upload text, while the restoration cache converts the complete form to
// standard JSON.
std::unique_ptr<TJSONObject> TPedido::DocumentoJSON(bool Completo) const {
    // GERENTE, TIPOLOGIN and VERSAO_APP describe whoever is logged in when the document is
    // written, not who entered the order.
    const LoggedInPerson& usuario = FDm->usuario();
    auto o = std::make_unique<TJSONObject>();
    o->put(QStringLiteral("CODIGO"), Codigo);
    o->put(QStringLiteral("NUM_PV"), Numero);
    // The factory code is 0 for a customer the factory does not know yet; CODCLITAB_PV adds the
    // local code, which still tells such customers apart.
    o->put(QStringLiteral("CODCLI_PV"), Cliente.CodigoFabrica);
    o->put(QStringLiteral("CODCLITAB_PV"), Cliente.Codigo);
    o->put(QStringLiteral("NUMPEDCLI_PV"), NumeroCliente);
    o->put(QStringLiteral("EMISSAO_PV"), data(Emissao));
    // In this pattern mm is the month and nn the minutes; the two must not be swapped.
    o->put(QStringLiteral("DTDIGIT_PV"), FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Digitacao));
    o->put(QStringLiteral("TIPO_PV"), TipoPedido);
    o->put(QStringLiteral("DESCTO_PV"), FDesconto);
    o->put(QStringLiteral("PDESCTO_TAB_PV"), FDescontoTabela);
    o->put(QStringLiteral("REPRES_PV"), Representante.Codigo());
    // The key is left out when the order has no sub-agent, unlike TRANSP_PV, which is written even
    // when its code is 0.
    if (Preposto.Codigo() > 0) o->put(QStringLiteral("PREPOSTO_PV"), Preposto.Codigo());
    o->put(QStringLiteral("COMISSFAT_PV"), FComissoes.Fat);
    o->put(QStringLiteral("COMISSREC_PV"), FComissoes.Rec);
    o->put(QStringLiteral("COMISFATP_PV"), FComissoes.FatP);
    o->put(QStringLiteral("COMISRECP_PV"), FComissoes.RecP);
    o->put(QStringLiteral("OBS_PV"), Observacoes);
    o->put(QStringLiteral("TPFRETE_PV"), TipoFrete);
    o->put(QStringLiteral("TABELA_PRECOS_PV"), TabelaPreco.Codigo());
    o->put(QStringLiteral("PRAZOPAGTO_PV"), PrazoPagamento.Codigo());
    o->put(QStringLiteral("TOTAL"), ValorTotal);
    o->put(QStringLiteral("BLOQUEIO_PV"), QStringLiteral("R"));
    if (Completo) {
        o->put(QStringLiteral("QTDE_TOTAL_PV"), QuantidadeTotal);
        o->put(QStringLiteral("SITUACAO_PV"), Situacao);
    }
    o->put(QStringLiteral("GERENTE"), usuario.Tipo == QLatin1String("G"));
    o->put(QStringLiteral("LATITUDE"), Latitude);
    o->put(QStringLiteral("LONGITUDE"), Longitude);
    o->put(QStringLiteral("TRANSP_PV"), Transportadora.Codigo());
    // The triangular customer is chosen by its local key, but the document carries the factory
    // code that was looked up with it.
    o->put(QStringLiteral("CODCLI_REM_PV"), NFTriangular.CodigoFabrica);
    o->put(QStringLiteral("MARCA_PV"), CodigoMarca);
    o->put(QStringLiteral("PRONTAENTREGA"), ProntaEntrega);
    o->put(QStringLiteral("PRIORIDADE_PV"), Prioridade);
    o->put(QStringLiteral("TIPOLOGIN"), usuario.Tipo);
    o->put(QStringLiteral("VERSAO_APP"), usuario.VersaoApp);
    auto itens = std::make_unique<TJSONArray>();
    // The list order decides the numbering: index 0 goes out as ITEM_IT "001", so reordering the
    // items renumbers them.
    for (int i = 0; i < FListaCompra.Count(); ++i)
        itens->addJSONObject(item(*this, FListaCompra.getItem(i), i + 1, Completo));
    o->put(QStringLiteral("ITENS"), std::move(itens));
    // Installments go out as days only, in the order they were set. An order without any still
    // gets an empty PARCELAS array.
    auto parcelas = std::make_unique<TJSONArray>();
    for (const TParcela& p : FParcelas)
        parcelas->addJSONObject()
            .put(QStringLiteral("PEDVENDA_PP"), QString())
            .put(QStringLiteral("DIAS_PP"), p.Dias);
    o->put(QStringLiteral("PARCELAS"), std::move(parcelas));
    return o;
}

// The tree is a temporary that lives until the text has been made, so nothing is left for the
// caller to release.
QString TPedido::toJSON(bool Completo) const {
    return DocumentoJSON(Completo)->ToString();
}
