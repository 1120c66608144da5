#pragma once

#include "http/Router.h"

namespace servers {

class StandInServers;

// The control interface under "/__sim/" on the central listener, loopback only: reset, clock, faults,
// request log, local gateway switch, received reports and maintenance scripts.
class ControlService {
public:
    explicit ControlService(StandInServers& servers);
    void registerRoutes(Router& router);

private:
    StandInServers& FServers;
};

} // namespace servers
