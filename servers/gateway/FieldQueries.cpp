/*
 * Answers three field queries about one factory: stock lots ready to deliver, customers within a
 * radius of a position, and the latest visit to each customer in a period. Every handler first
 * passes the session check, which throws before any data is collected, then builds its JSON array
 * inside a single FWorld.read call. Records are used there by pointer or reference, so they must
 * not leave that lambda. The person named in the request narrows customers and visits, while stock
 * is narrowed by the filters alone.
 */
#include "gateway/FieldQueries.h"

#include "gateway/DocumentElements.h"
#include "gateway/PersonScope.h"
#include "gateway/QueryFilters.h"

#include <QJsonArray>
#include <QMap>

namespace servers {

namespace {

// Prefers the first address of type "00" and falls back to the first in the list, so the result is
// null only for a customer without addresses. The pointer leads into the customer and must not
// outlive it.
const DemoEndereco* principal(const DemoCliente& c) {
    for (const DemoEndereco& e : c.enderecos)
        if (e.tipo == QLatin1String("00")) return &e;
    return c.enderecos.isEmpty() ? nullptr : &c.enderecos.first();
}

// Turns whatever QueryFilters::semFiltro counts as no filter into an empty string, so the handlers
// need only test isEmpty.
QString filtro(const HttpRequest& request, const char* nome) {
    const QString valor = request.param(QString::fromLatin1(nome));
    return QueryFilters::semFiltro(valor) ? QString() : valor;
}

// A missing or non-numeric repres or preposto becomes 0, because toInt returns 0 on failure.
PersonScope pessoaDoPedido(const DemoFactory& f, const HttpRequest& request) {
    return PersonScope(f, request.param(QStringLiteral("identific")),
                       request.param(QStringLiteral("repres")).toInt(),
                       request.param(QStringLiteral("preposto")).toInt());
}

} // namespace

// Scans all orders of the factory and keeps the latest issue date, so their stored order does not
// matter. The order's situacao is not looked at. proximos calls this once for each customer it
// returns, so its cost grows with both lists.
QString UltimaCompra(const DemoFactory& f, int cliente) {
    QDate ultima;
    for (const DemoPedidoHistorico& p : f.pedidos)
        if (p.cliente == cliente && (!ultima.isValid() || p.emissao > ultima)) ultima = p.emissao;
    return Elementos::data(ultima);
}

FieldQueries::FieldQueries(const WorldStore& world, const GatewayAccess& access)
    : FWorld(world)
    , FAccess(access) {}

// The handlers capture this, so the object must stay alive and in place for as long as the router
// can call them.
void FieldQueries::registerRoutes(Router& router) {
    router.post(GatewayApiRoute(QStringLiteral("prontaentrega/consultar")),
                [this](const HttpRequest& r) { return estoque(r); });
    router.post(GatewayApiRoute(QStringLiteral("clientes/listarlocalizacao")),
                [this](const HttpRequest& r) { return proximos(r); });
    router.post(GatewayApiRoute(QStringLiteral("visitas/listarvisitas")),
                [this](const HttpRequest& r) { return visitas(r); });
}

HttpReply FieldQueries::estoque(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString ref = filtro(request, "ref"), padroniz = filtro(request, "padroniz"),
                  marca = filtro(request, "marca"), linha = filtro(request, "linha");
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        // Dereferenced without a test because the session check has already found this factory.
        // That was a separate read, so the code relies on factories not disappearing in between.
        const DemoFactory& f = *w.fabrica(fabrica);
        QJsonArray lotes;
        for (const DemoEstoque& lote : f.estoque) {
            const DemoProduto* produto = f.produto(lote.produto);
            const DemoPadronizacao* variante = f.padronizacao(lote.produto, lote.padroniz);
            // Must come before the filters, which dereference produto. A lot is listed only with a
            // known product, a known variant and at least one box.
            if (!produto || !variante || lote.caixas < 1) continue;
            // ref matches any part of the product code regardless of case, so "a12" finds "XA123";
            // the other three filters need an exact match. An empty filter lets every lot through.
            if ((!ref.isEmpty() && !lote.produto.contains(ref, Qt::CaseInsensitive)) ||
                (!padroniz.isEmpty() && lote.padroniz != padroniz) ||
                (!marca.isEmpty() && produto->marca != marca) ||
                (!linha.isEmpty() && produto->linha != linha))
                continue;
            // Quantities are sent as one text joined by spaces, so 1, 2 and 3 become "1 2 3", the
            // same form as NUMERACAO.
            QStringList grade;
            for (int quantidade : lote.grade)
                grade.append(QString::number(quantidade));
            lotes.append(QJsonObject{{QStringLiteral("PROD"), lote.produto},
                                     {QStringLiteral("PADRON"), lote.padroniz},
                                     {QStringLiteral("NUMERACAO"), lote.numeracao.join(' ')},
                                     {QStringLiteral("GRADE"), grade.join(' ')},
                                     {QStringLiteral("COD_ESTOQUE"), lote.codigo},
                                     {QStringLiteral("AVULSO"), lote.avulso},
                                     {QStringLiteral("DESCMARCA"), DescricaoDe(f.marcas, produto->marca)},
                                     {QStringLiteral("MARCA_ES"), produto->marca},
                                     {QStringLiteral("CAIXAS"), lote.caixas},
                                     {QStringLiteral("DESCPROD"), produto->nome},
                                     {QStringLiteral("DESCPAD"), variante->descricao}});
        }
        return lotes;
    }));
}

HttpReply FieldQueries::proximos(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    bool latOk = false, lonOk = false, raioOk = false;
    const double lat = request.param(QStringLiteral("latAtual")).toDouble(&latOk);
    const double lon = request.param(QStringLiteral("longAtual")).toDouble(&lonOk);
    const double raio = request.param(QStringLiteral("proximidade")).toDouble(&raioOk);
    if (!latOk || !lonOk || !raioOk)
        throw HttpError(400,
                        QStringLiteral("latAtual, longAtual and proximidade must be numbers with \".\""));
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        const PersonScope pessoa = pessoaDoPedido(f, request);
        // Keeps the rows sorted by unrounded distance, nearest first. It has to be a multimap: two
        // customers at the same distance share a key, and a plain map would keep only one of them.
        QMultiMap<double, QJsonObject> porDistancia;
        for (const DemoCliente& c : f.clientes) {
            const double km = QueryFilters::distanciaKm(lat, lon, c.latitude, c.longitude);
            // A customer exactly on the radius is kept.
            if (!pessoa.atende(c) || km > raio) continue;
            const DemoEndereco* e = principal(c);
            // Only the distance shown is rounded, to two decimals: 1.237 km becomes 123.7, then
            // 124, then 1.24.
            porDistancia.insert(km,
                                QJsonObject{{QStringLiteral("NOME_CL"), c.nome},
                                            {QStringLiteral("CIDADE_CL"), e ? e->cidade : QString()},
                                            {QStringLiteral("FONE_CL"), c.fone},
                                            {QStringLiteral("DISTANCIA_KM"), std::round(km * 100) / 100},
                                            {QStringLiteral("LATITUDE_CL"), c.latitude},
                                            {QStringLiteral("LONGITUDE_CL"), c.longitude},
                                            {QStringLiteral("RUA_CL"), e ? e->rua : QString()},
                                            {QStringLiteral("ENDER_NUMERO_CL"), e ? e->numero : QString()},
                                            {QStringLiteral("BAIRRO_CL"), e ? e->bairro : QString()},
                                            {QStringLiteral("UF_CL"), e ? e->uf : QString()},
                                            {QStringLiteral("ULTIMA_COMPRA"), UltimaCompra(f, c.codigo)}});
        }
        QJsonArray lista;
        for (const QJsonObject& cliente : porDistancia)
            lista.append(cliente);
        return lista;
    }));
}

// Gives one row per customer, and none for a customer without a visit that passes the filters.
// Rows come in ascending customer code, which is the key order of the map.
HttpReply FieldQueries::visitas(const HttpRequest& request) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QDate inicio = QueryFilters::data(request.param(QStringLiteral("inicio")));
    const QDate fim = QueryFilters::data(request.param(QStringLiteral("fim")));
    const QString grupo = filtro(request, "grupo"), regiao = filtro(request, "regiao");
    return HttpReply::json(FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        const PersonScope pessoa = pessoaDoPedido(f, request);
        QMap<int, QDate> ultimas; // customer -> last visit of the period
        for (const DemoVisitaHistorico& v : f.visitas) {
            const DemoCliente* c = f.cliente(v.cliente);
            // The null test must stay first, as the later conditions read the customer.
            if (!c || !pessoa.atende(*c) || !QueryFilters::noPeriodo(v.data, inicio, fim) ||
                (!grupo.isEmpty() && c->grupo != grupo) || (!regiao.isEmpty() && c->regiao != regiao))
                continue;
            // Visits may be stored in any order: the 3rd, 10th and 7th of a month leave the 10th.
            if (!ultimas.contains(v.cliente) || ultimas.value(v.cliente) < v.data)
                ultimas.insert(v.cliente, v.data);
        }
        QJsonArray lista;
        for (auto it = ultimas.constBegin(); it != ultimas.constEnd(); ++it) {
            // Cannot be null: only codes that resolved in the loop above entered the map, within
            // the same read.
            const DemoCliente& c = *f.cliente(it.key());
            const DemoEndereco* e = principal(c);
            lista.append(QJsonObject{{QStringLiteral("ULTIMA_VISITA"), Elementos::data(it.value())},
                                     {QStringLiteral("NOME_CL"), c.nome},
                                     {QStringLiteral("CIDADE_CL"), e ? e->cidade : QString()},
                                     {QStringLiteral("FONE_CL"), c.fone},
                                     {QStringLiteral("LATITUDE_CL"), c.latitude},
                                     {QStringLiteral("LONGITUDE_CL"), c.longitude}});
        }
        return lista;
    }));
}

} // namespace servers
