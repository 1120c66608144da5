#pragma once

#include "ServerClock.h"
#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// The sales rankings, computed from the orders the factory holds: by customer, product, product and
// colour, product in a region, and representative.
class SalesRanking {
public:
    SalesRanking(const WorldStore& world, const GatewayAccess& access, const ServerClock& clock);
    void registerRoutes(Router& router);

private:
    HttpReply ranking(const HttpRequest& request, const QString& tipo) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
    const ServerClock& FClock;
};

} // namespace servers
