#pragma once

#include "http/FaultInjector.h"
#include "http/RequestLog.h"
#include "http/Router.h"

#include <shared_mutex>

namespace servers {

// What every request goes through: the injected fault (if any), the route, the log.
// The control routes are neither faulted nor logged, so tests can always reach them.
class RequestPipeline {
public:
    RequestPipeline(const Router& router, FaultInjector& faults, RequestLog& log,
                    const QString& controlPrefix);
    HttpReply handle(HttpRequest& request);
    // Ends the service for good and returns once the requests in flight have their answers; later ones get
    // 503 without reaching a route. For a program that ends while clients may still call.
    void close();

private:
    const Router& FRouter;
    FaultInjector& FFaults;
    RequestLog& FLog;
    QString FControlPrefix;
    std::shared_mutex FServing; // held shared by each request being served
    bool FClosed = false;       // under FServing
};

} // namespace servers
