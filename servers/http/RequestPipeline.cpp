/*
 * Carries a request through the closed check, the control routes, the fault rules, the router and
 * the log, in that order.
 */
#include "http/RequestPipeline.h"

namespace servers {

RequestPipeline::RequestPipeline(const Router& router, FaultInjector& faults, RequestLog& log,
                                 const QString& controlPrefix)
    : FRouter(router)
    , FFaults(faults)
    , FLog(log)
    , FControlPrefix(controlPrefix) {}

HttpReply RequestPipeline::handle(HttpRequest& request) {
    std::shared_lock serving(FServing);
    if (FClosed) {
        HttpReply closed;
        closed.status = 503;
        return closed;
    }
    if (request.path.startsWith(FControlPrefix)) return FRouter.dispatch(request);
    const auto realReply = [&] { return FRouter.dispatch(request); };
    const std::optional<FaultRule> fault = FFaults.take(request);
    const HttpReply reply = fault ? applyFault(*fault, realReply) : realReply();
    FLog.record(request, reply);
    return reply;
}

void RequestPipeline::close() {
    // Waits until each handle() under way releases its shared lock, so a route handler must not
    // call this: it would wait for itself.
    std::unique_lock serving(FServing);
    FClosed = true;
}

} // namespace servers
