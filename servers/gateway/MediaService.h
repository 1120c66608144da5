#pragma once

#include "gateway/GatewayAccess.h"
#include "http/Router.h"
#include "media/MediaStore.h"

namespace servers {

// Media files of the catalogue: picture packages of variants, details and marketing, raw 360-degree
// frames, and the videos of details and marketing.
class MediaService {
public:
    MediaService(const WorldStore& world, const GatewayAccess& access, MediaStore& media);
    void registerRoutes(Router& router);

private:
    HttpReply baixar(const HttpRequest& request);

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
    MediaStore& FMedia;
};

} // namespace servers
