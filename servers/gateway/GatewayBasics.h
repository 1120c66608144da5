#pragma once

#include "ServerClock.h"
#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// The small gateway calls: session (also the local-gateway probe), postal code, synchronisation time.
class GatewayBasics {
public:
    GatewayBasics(const GatewayAccess& access, Sessions& sessions, const ServerClock& clock);
    void registerRoutes(Router& router);

private:
    HttpReply sessao(const HttpRequest& request);
    HttpReply cep(const HttpRequest& request);
    HttpReply dataSincronia(const HttpRequest& request);

    const GatewayAccess& FAccess;
    Sessions& FSessions;
    const ServerClock& FClock;
};

// "yyyy-MM-dd HH:mm:ss": the server-time format of every date the gateway hands out for later use.
QString DataHoraServidor(const QDateTime& moment);

} // namespace servers
