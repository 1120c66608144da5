#pragma once

#include "gateway/GatewayAccess.h"
#include "gateway/ProtocolEngine.h"
#include "http/Router.h"

namespace servers {

// The upload routes: send a document for a protocol number, ask for the result of a protocol.
class ProtocolService {
public:
    ProtocolService(const GatewayAccess& access, ProtocolEngine& engine);
    void registerRoutes(Router& router);

private:
    HttpReply novoProtocolo(const HttpRequest& request);
    HttpReply consultar(const HttpRequest& request, const QStringList& operacoes);

    const GatewayAccess& FAccess;
    ProtocolEngine& FEngine;
};

} // namespace servers
