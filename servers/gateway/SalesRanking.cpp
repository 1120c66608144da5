#include "gateway/SalesRanking.h"

#include "gateway/PersonScope.h"
#include "gateway/QueryFilters.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

namespace servers {

namespace {

constexpr int Linhas = 50;

struct Filtro {
    int preposto = 0;
    QString grupo, linha, tipo;
    QStringList situacoes; // lower-case letters
    QDate emissaoInicio, emissaoFim, digitacaoInicio, digitacaoFim, faturamentoInicio, faturamentoFim,
        entregaInicio, entregaFim;

    explicit Filtro(const HttpRequest& r) {
        const auto campo = [&](const char* nome) {
            const QString v = r.param(QString::fromLatin1(nome));
            return QueryFilters::semFiltro(v) ? QString() : v;
        };
        preposto = campo("preposto").toInt();
        grupo = campo("grupo");
        linha = campo("linha");
        tipo = campo("tipopedido") == QLatin1String("T") ? QString() : campo("tipopedido");
        // "'B','P'": the letters between quotes.
        static const QRegularExpression letra(QStringLiteral("'([A-Za-z])'"));
        for (auto it = letra.globalMatch(campo("situacao")); it.hasNext();)
            situacoes.append(it.next().captured(1).toLower());
        emissaoInicio = QueryFilters::data(campo("emissaoInicio"));
        emissaoFim = QueryFilters::data(campo("emissaoFim"));
        digitacaoInicio = QueryFilters::data(campo("digitacaoInicio"));
        digitacaoFim = QueryFilters::data(campo("digitacaoFim"));
        faturamentoInicio = QueryFilters::data(campo("faturamentoInicio"));
        faturamentoFim = QueryFilters::data(campo("faturamentoFim"));
        entregaInicio = QueryFilters::data(campo("entregaInicio"));
        entregaFim = QueryFilters::data(campo("entregaFim"));
    }
    bool aceitaPedido(const DemoPedidoHistorico& p) const {
        return (preposto == 0 || p.preposto == preposto) && (tipo.isEmpty() || p.tipo == tipo) &&
               (situacoes.isEmpty() || situacoes.contains(p.situacao)) &&
               QueryFilters::noPeriodo(p.emissao, emissaoInicio, emissaoFim) &&
               QueryFilters::noPeriodo(p.digitacao, digitacaoInicio, digitacaoFim) &&
               QueryFilters::noPeriodo(p.faturamento, faturamentoInicio, faturamentoFim) &&
               QueryFilters::noPeriodo(p.entrega, entregaInicio, entregaFim);
    }
    bool aceitaProduto(const DemoProduto* produto) const {
        return (grupo.isEmpty() || (produto && produto->grupo == grupo)) &&
               (linha.isEmpty() || (produto && produto->linha == linha));
    }
};

struct Linha {
    QString chave, nome, prod, descricao, padroniz;
    int quantidade = 0;
};

// Region index of the ranking page: Norte, Nordeste, Centro-Oeste, Sudeste, Sul, Brasil.
QString regiaoDoIndice(int indice) {
    static const QStringList regioes = {QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("CO"),
                                        QStringLiteral("SE"), QStringLiteral("S")};
    return regioes.value(indice);
}

QJsonArray registros(QList<Linha> linhas) {
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return a.quantidade != b.quantidade ? a.quantidade > b.quantidade : a.chave < b.chave;
    });
    double total = 0;
    for (const Linha& l : linhas)
        total += l.quantidade;
    QJsonArray lista;
    double acumulado = 0;
    for (int i = 0; i < linhas.size() && i < Linhas; ++i) {
        const Linha& l = linhas.at(i);
        acumulado += l.quantidade;
        const auto pct = [&](double v) { return total > 0 ? std::round(v / total * 10000) / 100 : 0.0; };
        lista.append(QJsonObject{
            {QStringLiteral("item"), i + 1},
            {QStringLiteral("nome"), l.nome},
            {QStringLiteral("quant"), l.quantidade},
            {QStringLiteral("quant_perc"), pct(l.quantidade)},
            {QStringLiteral("acumul"), acumulado},
            {QStringLiteral("acumul_perc"), pct(acumulado)},
            {QStringLiteral("prod"), l.prod},
            {QStringLiteral("descricao"), l.descricao},
            {QStringLiteral("padroniz"), l.padroniz},
            {QStringLiteral("prodcor"),
             l.prod.isEmpty() ? QString() : QString(l.prod + QStringLiteral(" \\ ") + l.padroniz)}});
    }
    return lista;
}

} // namespace

SalesRanking::SalesRanking(const WorldStore& world, const GatewayAccess& access, const ServerClock& clock)
    : FWorld(world)
    , FAccess(access)
    , FClock(clock) {}

void SalesRanking::registerRoutes(Router& router) {
    for (const QString& tipo :
         {QStringLiteral("rankcliente"), QStringLiteral("rankproduto"), QStringLiteral("rankpadronizacao"),
          QStringLiteral("rankprodutoregiao"), QStringLiteral("rankrepresentante")})
        router.post(GatewayApiRoute(QStringLiteral("rankingvendas/") + tipo),
                    [this, tipo](const HttpRequest& r) { return ranking(r, tipo); });
}

HttpReply SalesRanking::ranking(const HttpRequest& request, const QString& tipo) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const bool porRegiao = tipo == QLatin1String("rankprodutoregiao");
    const Filtro filtro(request);
    const QString regiao = regiaoDoIndice(request.param(QStringLiteral("regiao")).toInt());
    const QDate desde =
        FClock.now().date().addMonths(-std::clamp(request.param(QStringLiteral("periodo")).toInt(), 1, 12));
    const int repres = request.param(QStringLiteral("repres")).toInt();
    return HttpReply::json(QJsonObject{
        {QStringLiteral("registros"), FWorld.read([&](const DemoWorld& w) {
             const DemoFactory& f = *w.fabrica(fabrica);
             const PersonScope pessoa = PersonScope::doCodigo(f, repres);
             QHash<QString, Linha> linhas;
             for (const DemoPedidoHistorico& p : f.pedidos) {
                 const DemoCliente* c = f.cliente(p.cliente);
                 if (!c) continue;
                 if (porRegiao ? (p.emissao < desde || (!regiao.isEmpty() && c->regiao != regiao))
                               : (!pessoa.atende(*c) || !filtro.aceitaPedido(p)))
                     continue;
                 for (const DemoItemHistorico& item : p.itens) {
                     const DemoProduto* produto = f.produto(item.produto);
                     if (!porRegiao && !filtro.aceitaProduto(produto)) continue;
                     int pares = 0;
                     for (const auto& tamanho : item.grade)
                         pares += tamanho.second;
                     Linha l;
                     if (tipo == QLatin1String("rankcliente")) {
                         l = {QString::number(c->codigo), c->nome, {}, {}, {}};
                     } else if (tipo == QLatin1String("rankrepresentante")) {
                         const DemoRepresentante* r = f.representante(p.representante);
                         l = {QString::number(p.representante), r ? r->nome : QString(), {}, {}, {}};
                     } else if (tipo == QLatin1String("rankpadronizacao")) {
                         const DemoPadronizacao* v = f.padronizacao(item.produto, item.padroniz);
                         l = {item.produto + '|' + item.padroniz,
                              {},
                              item.produto,
                              {},
                              v ? v->descricao : item.padroniz};
                     } else {
                         l = {item.produto, {}, item.produto, produto ? produto->nome : QString(), {}};
                     }
                     Linha& soma = linhas[l.chave];
                     if (soma.chave.isEmpty()) soma = l;
                     soma.quantidade += pares;
                 }
             }
             return registros(linhas.values());
         })}});
}

} // namespace servers
