#pragma once

#include "WorldStore.h"
#include "gateway/Sessions.h"
#include "http/HttpTypes.h"

namespace servers {

// Route patterns of a factory gateway. API calls keep the key segment in the path; the file scripts take
// the key as a parameter (and the fetch calls none); the report service sits beside "mobileservice".
QString GatewayApiRoute(const QString& api);
QString GatewayFilesRoute(const QString& script);
QString GatewayReportRoute(const QString& path);

// Which factory a request addresses, and whether its session is good.
class GatewayAccess {
public:
    GatewayAccess(const WorldStore& world, const Sessions& sessions);
    // The factory code; HttpError 404 for an unknown factory or a key that is not the factory's.
    int fabrica(const HttpRequest& request) const;
    // The same, and HttpError 401 unless `sessao` is a live session of that factory.
    int fabricaComSessao(const HttpRequest& request) const;

private:
    const WorldStore& FWorld;
    const Sessions& FSessions;
};

} // namespace servers
