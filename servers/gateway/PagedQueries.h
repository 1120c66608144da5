#pragma once

#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// The paged representative queries of the first load: a count ({"REGISTROS": n}) and pages of
// `pageSize` elements from `offset`, for representatives and sub-agents.
class PagedQueries {
public:
    PagedQueries(const WorldStore& world, const GatewayAccess& access);
    void registerRoutes(Router& router);

private:
    HttpReply contar(const HttpRequest& request, bool prepostos) const;
    HttpReply listar(const HttpRequest& request, bool prepostos) const;
    QJsonArray todos(const HttpRequest& request, bool prepostos) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
};

} // namespace servers
