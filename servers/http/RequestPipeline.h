#pragma once

#include "http/FaultInjector.h"
#include "http/RequestLog.h"
#include "http/Router.h"

namespace servers {

// What every request goes through: the injected fault (if any), the route, the log.
// The control routes are neither faulted nor logged, so tests can always reach them.
class RequestPipeline {
public:
    RequestPipeline(const Router& router, FaultInjector& faults, RequestLog& log,
                    const QString& controlPrefix);
    HttpReply handle(HttpRequest& request);

private:
    const Router& FRouter;
    FaultInjector& FFaults;
    RequestLog& FLog;
    QString FControlPrefix;
};

} // namespace servers
