#pragma once

#include "http/Router.h"

namespace servers {

// A stand-in for the public geocoding service, so the customer's location tab works without internet:
// an address naming a known city gets a fixed point near it; any other address gets no result.
class GeocodingService {
public:
    void registerRoutes(Router& router);
};

} // namespace servers
