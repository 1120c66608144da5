/*
 * Answers two POST calls about the orders a factory holds. The search narrows the order list by
 * the person asking and by the form's filters, then returns the matching rows together with a
 * count per situation. The detail call finds one order by number and resolves its codes into names
 * while adding up its items. Both check the session first and build their JSON inside FWorld.read,
 * so references into the world stay within that call.
 */
#include "gateway/OrderQueries.h"

#include "gateway/OrderSituations.h"
#include "gateway/PersonScope.h"
#include "gateway/QueryFilters.h"

#include <QJsonArray>
#include <QMap>

namespace servers {

namespace {

// The search form, parsed once per request and then applied to each order. An empty string or a
// zero code means the field does not filter.
struct FiltroPedidos {
    QString situacao, numero, numeroCliente, grupo, referencia, tipo;
    int cliente = 0, represFiltro = 0;
    QDate emissaoInicio, emissaoFim, faturamentoInicio, faturamentoFim, entregaInicio, entregaFim;

    explicit FiltroPedidos(const HttpRequest& r) {
        // Reads one field and turns whatever semFiltro recognises as "no filter" into an empty
        // string, so the lines below have a single form of absence to handle.
        const auto campo = [&](const char* nome) {
            const QString v = r.param(QString::fromLatin1(nome));
            return QueryFilters::semFiltro(v) ? QString() : v;
        };
        // "T" stands for no restriction here and in `tipopedido`. The situation is lowered because
        // aceita compares it exactly with the order's own letter; the order type keeps its case.
        situacao = campo("situacao") == QLatin1String("T") ? QString() : campo("situacao").toLower();
        tipo = campo("tipopedido") == QLatin1String("T") ? QString() : campo("tipopedido");
        numero = campo("numero");
        numeroCliente = campo("numeroCliente");
        grupo = campo("grupo");
        referencia = campo("referencia");
        // toInt gives 0 for empty or non-numeric text, and aceita takes 0 as no filter.
        cliente = campo("cliente").toInt();
        represFiltro = campo("represFiltro").toInt();
        emissaoInicio = QueryFilters::data(campo("emissaoInicio"));
        emissaoFim = QueryFilters::data(campo("emissaoFim"));
        faturamentoInicio = QueryFilters::data(campo("faturamentoInicio"));
        faturamentoFim = QueryFilters::data(campo("faturamentoFim"));
        entregaInicio = QueryFilters::data(campo("entregaInicio"));
        entregaFim = QueryFilters::data(campo("entregaFim"));
    }

    // Every condition has to hold, and an unset text or code field passes by itself. The three
    // periods are left to QueryFilters::noPeriodo.
    bool aceita(const DemoPedidoHistorico& p, const DemoCliente& c) const {
        // One matching item is enough to let the whole order through; the other items are not
        // filtered out, so the order's totals stay complete.
        const bool temReferencia =
            std::any_of(p.itens.begin(), p.itens.end(), [&](const DemoItemHistorico& i) {
                return i.produto.compare(referencia, Qt::CaseInsensitive) == 0;
            });
        // The order number must match in full, apart from case, while the customer's own number
        // matches on a part: "12" finds customer number "A123" but not order number "123".
        return (situacao.isEmpty() || p.situacao == situacao) && (tipo.isEmpty() || p.tipo == tipo) &&
               (numero.isEmpty() || p.numero.compare(numero, Qt::CaseInsensitive) == 0) &&
               (numeroCliente.isEmpty() || p.numeroCliente.contains(numeroCliente, Qt::CaseInsensitive)) &&
               (grupo.isEmpty() || c.grupo == grupo) && (referencia.isEmpty() || temReferencia) &&
               (cliente == 0 || p.cliente == cliente) &&
               (represFiltro == 0 || p.representante == represFiltro) &&
               QueryFilters::noPeriodo(p.emissao, emissaoInicio, emissaoFim) &&
               QueryFilters::noPeriodo(p.faturamento, faturamentoInicio, faturamentoFim) &&
               QueryFilters::noPeriodo(p.entrega, entregaInicio, entregaFim);
    }
};

// The representative sends their own code, and the sub-agent's when searching as one.
PersonScope pessoaDaPesquisa(const DemoFactory& f, const HttpRequest& r) {
    // A missing or non-numeric code becomes 0, and 0 or a code the factory does not know as a
    // sub-agent falls through to the representative's code.
    const int preposto = r.param(QStringLiteral("preposto")).toInt();
    // The representative is passed as 0 because PersonScope takes it from the sub-agent's own
    // record.
    if (preposto > 0 && f.preposto(preposto)) return PersonScope(f, QStringLiteral("P"), 0, preposto);
    return PersonScope::doCodigo(f, r.param(QStringLiteral("representante")).toInt());
}

} // namespace

OrderQueries::OrderQueries(const WorldStore& world, const GatewayAccess& access)
    : FWorld(world)
    , FAccess(access) {}

void OrderQueries::registerRoutes(Router& router) {
    router.post(GatewayApiRoute(QStringLiteral("pedidos/consultarmobile")),
                [this](const HttpRequest& r) { return pesquisar(r); });
    router.post(GatewayApiRoute(QStringLiteral("pedidos/detalhes")),
                [this](const HttpRequest& r) { return detalhes(r); });
}

// Makes a single pass over the factory's orders, filling the rows and the counts together so that
// the summary covers exactly the rows returned.
HttpReply OrderQueries::pesquisar(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const FiltroPedidos filtro(request);
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        const PersonScope pessoa = pessoaDaPesquisa(f, request);
        QJsonArray resultados;
        // The map is ordered by key, so the summary comes out in alphabetical order of the
        // situation letters.
        QMap<QString, int> porSituacao;
        for (const DemoPedidoHistorico& p : f.pedidos) {
            const DemoCliente* c = f.cliente(p.cliente);
            // An order whose customer cannot be found is dropped, since both the person check and
            // the group filter need the customer.
            if (!c || !pessoa.atende(*c) || !filtro.aceita(p, *c)) continue;
            resultados.append(
                QJsonObject{{QStringLiteral("SIT"), p.situacao},
                            {QStringLiteral("NUM_PV"), p.numero},
                            {QStringLiteral("EMISSAO_PV"), QueryFilters::dataComBarras(p.emissao)},
                            {QStringLiteral("CLIENTE_PV"), c->nome},
                            {QStringLiteral("GRUPO"), DescricaoDe(f.clientesGrupos, c->grupo)},
                            {QStringLiteral("PARES"), p.pares()},
                            {QStringLiteral("TOTAL"), std::round(p.total() * 100) / 100}});
            // The first use of a letter creates its entry at 0, so the count starts at 1.
            ++porSituacao[p.situacao];
        }
        QJsonArray resumo;
        // Situations without a matching order get no entry at all, rather than a count of 0.
        for (auto it = porSituacao.constBegin(); it != porSituacao.constEnd(); ++it)
            resumo.append(QJsonObject{{QStringLiteral("COR"), CorSituacao(it.key())},
                                      {QStringLiteral("QTDE"), it.value()},
                                      {QStringLiteral("DESC"), NomeSituacao(it.key())}});
        return QJsonObject{{QStringLiteral("resultados"), resultados}, {QStringLiteral("resumo"), resumo}};
    }));
}

// Looks the order up by its exact number, case included, unlike the search filter. A missing
// customer, sub-agent, carrier, price table or payment term leaves its field empty and does not
// fail the call.
HttpReply OrderQueries::detalhes(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString numero = request.param(QStringLiteral("codigo"));
    // The optional carries "not found" out of the read, and the 404 is raised after it.
    const auto detalhe = FWorld.read([&](const DemoWorld& w) -> std::optional<QJsonObject> {
        const DemoFactory& f = *w.fabrica(fabrica);
        const auto p = std::find_if(f.pedidos.begin(), f.pedidos.end(),
                                    [&](const DemoPedidoHistorico& x) { return x.numero == numero; });
        if (p == f.pedidos.end()) return std::nullopt;
        const DemoCliente* c = f.cliente(p->cliente);
        const DemoPreposto* preposto = f.preposto(p->preposto);
        QString transportadora, tabela, prazo;
        // This and the two loops below scan a list for one code and keep the name; without a match
        // the string stays empty.
        for (const DemoTransportadora& t : f.transportadoras)
            if (t.codigo == p->transportadora) transportadora = t.nome;
        for (const DemoTabelaPreco& t : f.tabelasPreco)
            if (t.id == p->tabelaPreco) tabela = t.descricao;
        for (const DemoPrazoPagamento& pp : f.prazos)
            if (pp.id == p->prazo) prazo = pp.descricao;
        QJsonArray itens;
        // Gross value over all items, kept unrounded so that the discount and surcharge further
        // down are rounded once, from the exact sum.
        double bruto = 0;
        int numeroItem = 1;
        for (const DemoItemHistorico& i : p->itens) {
            QJsonArray grade;
            // Pairs of this item over all its sizes: a grid of 2, 4 and 3 gives 9, which at a
            // price of 50.00 adds 450.00 to the gross value.
            int pares = 0;
            for (const auto& [tamanho, quantidade] : i.grade) {
                grade.append(QJsonObject{{QStringLiteral("TAM_IT"), tamanho},
                                         {QStringLiteral("QTPED_IT"), quantidade}});
                pares += quantidade;
            }
            const DemoPadronizacao* variante = f.padronizacao(i.produto, i.padroniz);
            bruto += pares * i.preco;
            // The item number is padded to three digits, so the first item is "001". Items have no
            // situation or delivery date of their own here; both are taken from the order.
            itens.append(QJsonObject{
                {QStringLiteral("ITEM_IT"), QStringLiteral("%1").arg(numeroItem++, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("PROD_IT"), i.produto},
                {QStringLiteral("PADRON_IT"), i.padroniz},
                {QStringLiteral("DESC_PA"), variante ? variante->descricao : QString()},
                {QStringLiteral("PARES"), pares},
                {QStringLiteral("PRECO_IT"), i.preco},
                {QStringLiteral("TOTAL"), std::round(pares * i.preco * 100) / 100},
                {QStringLiteral("SIT_IT"), p->situacao},
                {QStringLiteral("DETALHES"),
                 QStringLiteral("Entrega prevista para %1").arg(QueryFilters::dataComBarras(p->entrega))},
                {QStringLiteral("GRADE"), grade}});
        }
        // Discount and surcharge are percentages. Gross times percentage is already the amount in
        // cents, so rounding it and dividing by 100 gives the value to two decimals: 123.45 at 7.5
        // gives 925.875, rounded to 926, which is 9.26. The totals instead multiply by 100 first,
        // because they start as plain money.
        return QJsonObject{{QStringLiteral("NUM_PV"), p->numero},
                           {QStringLiteral("NUMPEDCLI_PV"), p->numeroCliente},
                           {QStringLiteral("DTDIGIT_PV"), QueryFilters::dataComBarras(p->digitacao)},
                           {QStringLiteral("EMISSAO_PV"), QueryFilters::dataComBarras(p->emissao)},
                           {QStringLiteral("NOME_CL"), c ? c->nome : QString()},
                           {QStringLiteral("PREPOSTO"), preposto ? preposto->nome : QString()},
                           {QStringLiteral("TRANSPORTADORA"), transportadora},
                           {QStringLiteral("PARES"), p->pares()},
                           {QStringLiteral("DESCTO_PV"), p->desconto},
                           {QStringLiteral("ACRESC_PV"), p->acrescimo},
                           {QStringLiteral("VRDESCTO_PV"), std::round(bruto * p->desconto) / 100},
                           {QStringLiteral("VRACRES_PV"), std::round(bruto * p->acrescimo) / 100},
                           {QStringLiteral("TOTAL"), std::round(p->total() * 100) / 100},
                           {QStringLiteral("TABELA_PRECO"), tabela},
                           {QStringLiteral("TABELA_PRAZO"), prazo},
                           {QStringLiteral("ITENS"), itens}};
    });
    if (!detalhe) throw HttpError(404, QStringLiteral("unknown order"));
    return HttpReply::json(*detalhe);
}

} // namespace servers
