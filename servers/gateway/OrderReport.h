#pragma once

#include "gateway/GatewayAccess.h"
#include "http/Router.h"

#include <QHash>
#include <mutex>

namespace servers {

// The factory's report service beside "mobileservice": one call prepares an order's document and hands
// out a report session, the next prints it as a PDF.
class OrderReport {
public:
    OrderReport(const WorldStore& world, const GatewayAccess& access);
    void registerRoutes(Router& router);
    void clear();

private:
    HttpReply gerar(const HttpRequest& request);
    HttpReply imprimir(const HttpRequest& request);

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
    std::mutex FMutex;
    QHash<QString, QPair<int, QString>> FSessoes; // report session -> (factory, order number)
};

} // namespace servers
