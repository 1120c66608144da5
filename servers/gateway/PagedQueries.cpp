#include "gateway/PagedQueries.h"

#include "gateway/DocumentElements.h"

#include <QJsonArray>

namespace servers {

namespace {

bool ehGerente(const QString& tipo) {
    return tipo == QLatin1String("G");
}
bool ehPreposto(const QString& tipo) {
    return tipo == QLatin1String("P");
}

// Representatives a person may load: a manager's team, a sub-agent's representative, or the person.
QList<int> representantesVisiveis(const DemoFactory& f, int repres, const QString& tipo, int prep) {
    // A manager without a team gets an empty list.
    if (ehGerente(tipo)) return f.equipes.value(repres);
    if (ehPreposto(tipo)) {
        // For a sub-agent `repres` carries the sub-agent's own code, not a representative's.
        const DemoPreposto* p = f.preposto(repres);
        return p ? QList<int>{p->representante} : QList<int>{};
    }
    // A representative's request may also name a sub-agent, who must then belong to that
    // representative; otherwise nothing is visible.
    if (prep > 0) {
        const DemoPreposto* p = f.preposto(prep);
        if (!p || p->representante != repres) return {};
    }
    return f.representante(repres) ? QList<int>{repres} : QList<int>{};
}

// The sub-agents a person may load: the sub-agent alone, those of a manager's team, or those of
// one representative. The pointers lead into `f`, so they are good only inside the read that
// supplied it.
QList<const DemoPreposto*> prepostosVisiveis(const DemoFactory& f, int repres, const QString& tipo) {
    QList<const DemoPreposto*> lista;
    if (ehPreposto(tipo)) {
        if (const DemoPreposto* p = f.preposto(repres)) lista.append(p);
        return lista;
    }
    const QList<int> representantes = ehGerente(tipo) ? f.equipes.value(repres) : QList<int>{repres};
    for (const DemoPreposto& p : f.prepostos)
        if (representantes.contains(p.representante)) lista.append(&p);
    return lista;
}

} // namespace

PagedQueries::PagedQueries(const WorldStore& world, const GatewayAccess& access)
    : FWorld(world)
    , FAccess(access) {}

void PagedQueries::registerRoutes(Router& router) {
    router.get(GatewayApiRoute(QStringLiteral("representante/contarrepres")),
               [this](const HttpRequest& r) { return contar(r, false); });
    router.get(GatewayApiRoute(QStringLiteral("representante/listarrepres")),
               [this](const HttpRequest& r) { return listar(r, false); });
    router.get(GatewayApiRoute(QStringLiteral("prepostos/contar")),
               [this](const HttpRequest& r) { return contar(r, true); });
    router.get(GatewayApiRoute(QStringLiteral("prepostos/listar")),
               [this](const HttpRequest& r) { return listar(r, true); });
}

// Checks the session and builds the whole list as JSON, in the order of the factory's data.
// Missing or non-numeric codes become 0.
QJsonArray PagedQueries::todos(const HttpRequest& request, bool prepostos) const {
    const int fabrica = FAccess.fabricaComSessao(request);
    const int repres = request.param(QStringLiteral("repres")).toInt();
    const QString tipo = request.param(QStringLiteral("tipo"));
    const int prep = request.param(QStringLiteral("prep")).toInt();
    return FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        QJsonArray elementos;
        if (prepostos) {
            for (const DemoPreposto* p : prepostosVisiveis(f, repres, tipo))
                elementos.append(Elementos::preposto(*p));
        } else {
            for (int codigo : representantesVisiveis(f, repres, tipo, prep))
                if (const DemoRepresentante* r = f.representante(codigo))
                    elementos.append(Elementos::representante(*r));
        }
        return elementos;
    });
}

HttpReply PagedQueries::contar(const HttpRequest& request, bool prepostos) const {
    return HttpReply::json(QJsonObject{{QStringLiteral("REGISTROS"), todos(request, prepostos).size()}});
}

HttpReply PagedQueries::listar(const HttpRequest& request, bool prepostos) const {
    bool tamanhoOk = false, inicioOk = false;
    const int pageSize = request.param(QStringLiteral("pageSize")).toInt(&tamanhoOk);
    const int offset = request.param(QStringLiteral("offset")).toInt(&inicioOk);
    // Missing parameters are refused too, as are a page size below 1 and a negative offset.
    if (!tamanhoOk || !inicioOk || pageSize < 1 || offset < 0)
        throw HttpError(400, QStringLiteral("pageSize and offset must be whole numbers"));
    const QJsonArray elementos = todos(request, prepostos);
    QJsonArray pagina;
    // With 120 elements, offset 100 and page size 50 give the 20 elements 100 to 119; an offset
    // past the end gives an empty page. The sum is made in qsizetype so that a large offset does
    // not overflow int on 64-bit systems.
    for (qsizetype i = offset; i < elementos.size() && i < qsizetype(offset) + pageSize; ++i)
        pagina.append(elementos.at(i));
    return HttpReply::json(pagina);
}

} // namespace servers
