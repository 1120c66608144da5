#pragma once

#include "gateway/GatewayAccess.h"
#include "http/Router.h"

namespace servers {

// What a representative asks in the field: ready-delivery stock, customers near where they stand, and
// the visits of a period.
class FieldQueries {
public:
    FieldQueries(const WorldStore& world, const GatewayAccess& access);
    void registerRoutes(Router& router);

private:
    HttpReply estoque(const HttpRequest& request) const;
    HttpReply proximos(const HttpRequest& request) const;
    HttpReply visitas(const HttpRequest& request) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
};

// The date of a customer's last order at the factory ("dd.MM.yyyy", "" when none).
QString UltimaCompra(const DemoFactory& fabrica, int cliente);

} // namespace servers
