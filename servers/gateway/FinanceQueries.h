#pragma once

#include "ServerClock.h"
#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// Money at the factory: a customer's financial position with receivables and registration, the
// representative's current account, and the receivables still open.
class FinanceQueries {
public:
    FinanceQueries(const WorldStore& world, const GatewayAccess& access, const ServerClock& clock);
    void registerRoutes(Router& router);

private:
    HttpReply situacaoCliente(const HttpRequest& request) const;
    HttpReply contaCorrente(const HttpRequest& request) const;
    HttpReply pendencias(const HttpRequest& request) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
    const ServerClock& FClock;
};

} // namespace servers
