/*
 * Answers three money queries: a customer's position with receivables and registration, a
 * representative's account statement, and a list of receivables by due date. Each handler checks
 * the session first, takes its parameters and, where needed, the current time, and then computes
 * everything inside one FWorld.read call. The figures are derived anew from the stored orders,
 * receivables and entries on each request; nothing is cached or written back. Customer data is
 * limited by the scope of the representative's code, while the statement selects entries by that
 * code directly.
 */
#include "gateway/FinanceQueries.h"

#include "gateway/DocumentElements.h"
#include "gateway/OrderSituations.h"
#include "gateway/PersonScope.h"
#include "gateway/QueryFilters.h"

#include <QJsonArray>

namespace servers {

namespace {

// Shared by the customer position and the list of receivables, so both send the same row format. A
// null customer gives an empty NOME.
QJsonObject duplicata(const DemoDuplicata& d, const DemoCliente* c) {
    return {{QStringLiteral("NUMERO"), d.numero},
            {QStringLiteral("ORDEM"), d.ordem},
            {QStringLiteral("NOME"), c ? c->nome : QString()},
            {QStringLiteral("VENCIMENTO"), QueryFilters::dataComBarras(d.vencimento)},
            {QStringLiteral("VALOR"), d.valor},
            {QStringLiteral("OBS"), d.obs}};
}

// Derives the financial position in two passes, one over the orders and one over the receivables
// of the customer. hoje is passed in so that every due date is compared with the same day.
QJsonObject posicao(const DemoFactory& f, const DemoCliente& c, const QDate& hoje) {
    int compras = 0, cancelados = 0, atrasos = 0;
    double maior = 0, pedidosAbertos = 0, aVencer = 0, vencidas = 0;
    QDate dataMaior, ultima;
    for (const DemoPedidoHistorico& p : f.pedidos) {
        if (p.cliente != c.codigo) continue;
        // An order with situation "c" is only counted; it must not reach the purchase count, the
        // largest order, the last invoice date or the open total.
        if (p.situacao == QLatin1String("c")) {
            ++cancelados;
            continue;
        }
        ++compras;
        // The strict comparison keeps the first of two equally large orders. Without an order
        // above 0, dataMaior stays an invalid date.
        if (p.total() > maior) {
            maior = p.total();
            dataMaior = p.emissao;
        }
        if (p.faturamento.isValid() && (!ultima.isValid() || p.faturamento > ultima)) ultima = p.faturamento;
        // An order without a valid invoice date is still open. With one order of 1000 invoiced and
        // one of 500 not, compras is 2 and pedidosAbertos is 500.
        if (!p.faturamento.isValid()) pedidosAbertos += p.total();
    }
    // Each receivable adds to exactly one of the two sums. One that falls due today is not yet
    // overdue, because only earlier dates count as such.
    for (const DemoDuplicata& d : f.duplicatas)
        if (d.cliente == c.codigo) {
            (d.vencimento < hoje ? vencidas : aVencer) += d.valor;
            atrasos += d.vencimento < hoje ? 1 : 0;
        }
    // The limit is computed from the customer code, not stored. For codes from 0 up it runs from
    // 20000 to 50000 in steps of 5000: code 10 leaves remainder 3 and gives 35000.
    const double limite = 20000 + (c.codigo % 7) * 5000;
    // Open orders count as debt as well as receivables. The sum is taken before rounding, so the
    // rounded parts can differ from the rounded total by a cent.
    const double debito = aVencer + vencidas + pedidosAbertos;
    // Rounds to cents: 10.456 becomes 1045.6, then 1046, then 10.46.
    const auto reais = [](double v) { return std::round(v * 100) / 100; };
    // Some counts go out as text and others as numbers, so keep each type as it is for the reader
    // of the reply. MAIACUMU_CL and TOTDEBITO carry the same debt. LCRED_DISP never drops below 0:
    // a limit of 35000 with a debt of 40000 gives 0, not -5000.
    return {{QStringLiteral("NUMCOMP"), QString::number(compras)},
            {QStringLiteral("MAIORCOMP"), reais(maior)},
            {QStringLiteral("DTMAIORCOMP"), Elementos::data(dataMaior)},
            {QStringLiteral("DTULTNF"), Elementos::data(ultima)},
            {QStringLiteral("NUMATRASOS"), QString::number(atrasos)},
            {QStringLiteral("MAIORATRASO"), QString::number(atrasos > 0 ? 12 : 0)},
            {QStringLiteral("MAIACUMU_CL"), reais(debito)},
            {QStringLiteral("NUM_PAGCART"), 0.0},
            {QStringLiteral("NUM_PROT"), QStringLiteral("0")},
            {QStringLiteral("NUM_CARTAREP"), QStringLiteral("0")},
            {QStringLiteral("PED_CANC"), cancelados},
            {QStringLiteral("INDENIZACOES"), QStringLiteral("0")},
            {QStringLiteral("DEVOLUCOES"), QStringLiteral("0")},
            {QStringLiteral("LCRED"), limite},
            {QStringLiteral("CHEQUES"), 0.0},
            {QStringLiteral("CHEQUES_DEV"), 0.0},
            {QStringLiteral("DUP_AVENC"), reais(aVencer)},
            {QStringLiteral("DUP_VENCIDAS"), reais(vencidas)},
            {QStringLiteral("PEDIDOS"), reais(pedidosAbertos)},
            {QStringLiteral("TOTDEBITO"), reais(debito)},
            {QStringLiteral("LCRED_DISP"), reais(std::max(0.0, limite - debito))}};
}

// Collects the registration with nested lists of addresses and contacts. Country, department and
// customer group are stored as codes and replaced by their descriptions from the factory's tables.
QJsonObject cadastro(const DemoFactory& f, const DemoCliente& c) {
    static const QHash<QString, QString> tipos = {{"00", QStringLiteral("Principal")},
                                                  {"01", QStringLiteral("Cobrança")},
                                                  {"02", QStringLiteral("Entrega")}};
    QJsonArray enderecos;
    for (const DemoEndereco& e : c.enderecos)
        enderecos.append(QJsonObject{{QStringLiteral("TIPO_EN"), e.tipo},
                                     {QStringLiteral("CEP_EN"), e.cep},
                                     {QStringLiteral("RUA_EN"), e.rua},
                                     {QStringLiteral("NUMERO_EN"), e.numero},
                                     {QStringLiteral("COMPL_EN"), e.complemento},
                                     {QStringLiteral("BAIRRO_EN"), e.bairro},
                                     {QStringLiteral("CIDADE_EN"), e.cidade},
                                     {QStringLiteral("UF_EN"), e.uf},
                                     {QStringLiteral("PAIS_NOME_EN"), DescricaoDe(f.paises, e.pais)}});
    QJsonArray contatos;
    for (const DemoContato& k : c.contatos)
        contatos.append(QJsonObject{
            {QStringLiteral("DEPARTAMENTO_DESC"), DescricaoDe(f.departamentos, k.departamento)},
            {QStringLiteral("CONTATO"), k.contato},
            {QStringLiteral("TELEFONE"), k.telefone},
            {QStringLiteral("EMAIL"), k.email},
            {QStringLiteral("ENVIARNF_DESC"), k.enviarNF ? QStringLiteral("Sim") : QStringLiteral("Não")}});
    return {{QStringLiteral("NOME_CL"), c.nome},
            {QStringLiteral("FANTAS_CL"), c.fantasia},
            {QStringLiteral("CGC_CL"), c.cnpj},
            {QStringLiteral("INSC_CL"), c.ie},
            {QStringLiteral("DTCADAST_CL"), Elementos::data(c.cadastro)},
            {QStringLiteral("DTFUND_CL"), Elementos::data(c.fundacao)},
            {QStringLiteral("FONE_CL"), c.fone},
            {QStringLiteral("FAX_CL"), c.fax},
            {QStringLiteral("GRUPO_DESC_CL"), DescricaoDe(f.clientesGrupos, c.grupo)},
            {QStringLiteral("HPAGE_CL"), c.homepage},
            {QStringLiteral("EMAIL_CL"), c.email},
            {QStringLiteral("ENDERECOS"), enderecos},
            {QStringLiteral("CONTATOS"), contatos}};
}

} // namespace

FinanceQueries::FinanceQueries(const WorldStore& world, const GatewayAccess& access, const ServerClock& clock)
    : FWorld(world)
    , FAccess(access)
    , FClock(clock) {}

// The handlers capture this, so the object must outlive the router's use of them, and the world,
// access and clock it refers to must live as long.
void FinanceQueries::registerRoutes(Router& router) {
    router.post(GatewayApiRoute(QStringLiteral("clientes/situacao_completa")),
                [this](const HttpRequest& r) { return situacaoCliente(r); });
    router.post(GatewayApiRoute(QStringLiteral("representante/contacorrente")),
                [this](const HttpRequest& r) { return contaCorrente(r); });
    router.post(GatewayApiRoute(QStringLiteral("representante/pendencias")),
                [this](const HttpRequest& r) { return pendencias(r); });
}

// A customer the person does not serve gets the empty answer, as if the factory had nothing on them.
HttpReply FinanceQueries::situacaoCliente(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const int codigo = request.param(QStringLiteral("cliente")).toInt();
    const int repres = request.param(QStringLiteral("repres")).toInt();
    // Read once, so that the whole position is computed for one day even if midnight passes
    // meanwhile.
    const QDate hoje = FClock.now().date();
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        const DemoCliente* c = f.cliente(codigo);
        // An unknown customer and one outside the scope get the same reply, without "dados" and
        // "dados_cliente". The null test must come first because atende needs the customer.
        if (!c || !PersonScope::doCodigo(f, repres).atende(*c))
            return QJsonObject{{QStringLiteral("duplicatas"), QJsonArray()}};
        QJsonArray duplicatas;
        // Lists all receivables of the customer, overdue or not, the same ones that posicao sums
        // up.
        for (const DemoDuplicata& d : f.duplicatas)
            if (d.cliente == codigo) duplicatas.append(duplicata(d, c));
        return QJsonObject{{QStringLiteral("dados"), posicao(f, *c, hoje)},
                           {QStringLiteral("duplicatas"), duplicatas},
                           {QStringLiteral("dados_cliente"), cadastro(f, *c)}};
    }));
}

// Builds the statement in one pass with a running balance. This relies on the entries being stored
// by date: a row's SALDO includes only the entries met before it, so an older entry stored later
// would be missing from it.
HttpReply FinanceQueries::contaCorrente(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const int repres = request.param(QStringLiteral("repres")).toInt();
    const QDate inicio = QueryFilters::data(request.param(QStringLiteral("periodoInicio")));
    const QDate fim = QueryFilters::data(request.param(QStringLiteral("periodoFim")));
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        double saldoInicial = 0, credito = 0, debito = 0;
        QJsonArray resultados;
        for (const DemoLancamento& l : w.fabrica(fabrica)->lancamentos) {
            if (l.representante != repres) continue;
            // Entries before the period only move the opening balance and give no row. Without a
            // valid start date nothing counts as earlier, and the opening balance stays 0.
            if (inicio.isValid() && l.data < inicio) {
                saldoInicial += l.credito - l.debito;
                continue;
            }
            // Entries outside the period are left out of the totals too, so saldo_fim is the
            // balance at the end of the period, not today's.
            if (!QueryFilters::noPeriodo(l.data, inicio, fim)) continue;
            credito += l.credito;
            debito += l.debito;
            // SALDO already includes this entry: an opening balance of 100, a credit of 50 and
            // then a debit of 30 give rows with 150 and 120.
            resultados.append(QJsonObject{{QStringLiteral("DATA"), QueryFilters::dataComBarras(l.data)},
                                          {QStringLiteral("DOCTO"), l.documento},
                                          {QStringLiteral("DESC"), l.descricao},
                                          {QStringLiteral("CREDITO"), l.credito},
                                          {QStringLiteral("DEBITO"), l.debito},
                                          {QStringLiteral("SALDO"), saldoInicial + credito - debito}});
        }
        // The four totals go out through ValorBrasileiro, while the amounts in the rows remain
        // plain numbers.
        return QJsonObject{{QStringLiteral("saldo_ini"), ValorBrasileiro(saldoInicial)},
                           {QStringLiteral("saldo_fim"), ValorBrasileiro(saldoInicial + credito - debito)},
                           {QStringLiteral("credito"), ValorBrasileiro(credito)},
                           {QStringLiteral("debito"), ValorBrasileiro(debito)},
                           {QStringLiteral("resultados"), resultados}};
    }));
}

// Lists the receivables of all customers the representative serves, filtered by due date only, so
// overdue and future ones appear together.
HttpReply FinanceQueries::pendencias(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const int repres = request.param(QStringLiteral("repres")).toInt();
    const QDate inicio = QueryFilters::data(request.param(QStringLiteral("vencimentoInicio")));
    const QDate fim = QueryFilters::data(request.param(QStringLiteral("vencimentoFim")));
    // Exactly "1" sorts by customer name; a missing or different value sorts by due date.
    const bool porCliente = request.param(QStringLiteral("ordem")) == QLatin1String("1");
    const QDateTime agora = FClock.now();
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        const PersonScope pessoa = PersonScope::doCodigo(f, repres);
        // Holds pointers into the world instead of copies, so the list must be sorted and turned
        // into JSON before the read ends.
        QList<QPair<const DemoDuplicata*, const DemoCliente*>> abertas;
        for (const DemoDuplicata& d : f.duplicatas) {
            const DemoCliente* c = f.cliente(d.cliente);
            if (c && pessoa.atende(*c) && QueryFilters::noPeriodo(d.vencimento, inicio, fim))
                abertas.append({&d, c});
        }
        // A stable sort keeps receivables with equal keys in their stored order. Names are
        // compared by character code, so capitals come before small letters.
        std::stable_sort(abertas.begin(), abertas.end(), [&](const auto& a, const auto& b) {
            return porCliente ? a.second->nome < b.second->nome : a.first->vencimento < b.first->vencimento;
        });
        QJsonArray resultados;
        for (const auto& [d, c] : abertas)
            resultados.append(duplicata(*d, c));
        return QJsonObject{{QStringLiteral("data"), agora.toString(QStringLiteral("dd/MM/yyyy HH:mm"))},
                           {QStringLiteral("resultados"), resultados}};
    }));
}

} // namespace servers
