#pragma once

#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// The orders the factory holds: the filtered search with its situation summary, and one order's detail.
class OrderQueries {
public:
    OrderQueries(const WorldStore& world, const GatewayAccess& access);
    void registerRoutes(Router& router);

private:
    HttpReply pesquisar(const HttpRequest& request) const;
    HttpReply detalhes(const HttpRequest& request) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
};

} // namespace servers
