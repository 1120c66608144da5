/*
 * Builds the URL patterns of the gateway and checks that a request names a known factory, a
 * matching key and, where needed, a valid session, throwing an HttpError otherwise.
 */
#include "gateway/GatewayAccess.h"

namespace servers {

// Captures the factory code first and the key second; fabrica depends on that order.
QString GatewayApiRoute(const QString& api) {
    return QStringLiteral(R"(/f(\d+)/mobileservice/chaveconfig/([^/]+)/)") + api;
}

QString GatewayFilesRoute(const QString& script) {
    return QStringLiteral(R"(/f(\d+)/mobileservice/arquivos/)") + script;
}

QString GatewayReportRoute(const QString& path) {
    return QStringLiteral(R"(/f(\d+)/zorbalt/)") + path;
}

GatewayAccess::GatewayAccess(const WorldStore& world, const Sessions& sessions)
    : FWorld(world)
    , FSessions(sessions) {}

int GatewayAccess::fabrica(const HttpRequest& request) const {
    const int codigo = request.captures.value(0).toInt();
    // Patterns with a single capture carry no key in the path, so it is taken from the parameter.
    const QString chave =
        request.captures.size() > 1 ? request.captures.at(1) : request.param(QStringLiteral("chaveconfig"));
    const bool conhecida = FWorld.read([&](const DemoWorld& w) {
        const DemoFactory* f = w.fabrica(codigo);
        return f && (chave.isEmpty() || chave == f->chave);
    });
    if (!conhecida) throw HttpError(404, QStringLiteral("unknown factory or key"));
    return codigo;
}

int GatewayAccess::fabricaComSessao(const HttpRequest& request) const {
    // Runs first, so an unknown factory gives 404 before the session can give 401.
    const int codigo = fabrica(request);
    if (!FSessions.valid(request.param(QStringLiteral("sessao")), codigo))
        throw HttpError(401, QStringLiteral("unknown or expired session"));
    return codigo;
}

} // namespace servers
