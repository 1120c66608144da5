#include "gateway/ProtocolService.h"

namespace servers {

ProtocolService::ProtocolService(const GatewayAccess& access, ProtocolEngine& engine)
    : FAccess(access)
    , FEngine(engine) {}

void ProtocolService::registerRoutes(Router& router) {
    router.post(GatewayApiRoute(QStringLiteral("protocolo/novoprotocolo")),
                [this](const HttpRequest& r) { return novoProtocolo(r); });
    const QStringList pedidos{QStringLiteral("INCLUIRPEDIDO"), QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE")};
    router.post(GatewayApiRoute(QStringLiteral("pedidos/consultarprotocolo")),
                [this, pedidos](const HttpRequest& r) { return consultar(r, pedidos); });
    router.post(GatewayApiRoute(QStringLiteral("clientes/consultarprotocolo")),
                [this](const HttpRequest& r) { return consultar(r, {QStringLiteral("INCLUIRCLIENTE")}); });
    router.post(GatewayApiRoute(QStringLiteral("visitas/consultarprotocolo")),
                [this](const HttpRequest& r) { return consultar(r, {QStringLiteral("INCLUIRVISITA")}); });
}

HttpReply ProtocolService::novoProtocolo(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const ProtocolEngine::RespostaEnvio resposta =
        FEngine.receber(fabrica, request.param(QStringLiteral("repres")).toInt(),
                        request.param(QStringLiteral("operacao")), request.param(QStringLiteral("envio")));
    return HttpReply::json(QJsonObject{{QStringLiteral("codErro"), resposta.codErro},
                                       {QStringLiteral("erro"), resposta.erro},
                                       {QStringLiteral("protocolo"), resposta.protocolo}});
}

// A session problem is never answered in-band: a positive code would mark the upload refused for good.
HttpReply ProtocolService::consultar(const HttpRequest& request, const QStringList& operacoes) {
    const int fabrica = FAccess.fabricaComSessao(request);
    bool ok = false;
    const qint64 protocolo = request.param(QStringLiteral("protocolo")).toLongLong(&ok);
    if (!ok) throw HttpError(400, QStringLiteral("protocolo must be a whole number"));
    return HttpReply::json(
        FEngine.consultar(fabrica, request.param(QStringLiteral("repres")).toInt(), protocolo, operacoes));
}

} // namespace servers
