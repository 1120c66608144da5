#pragma once

#include "ServerClock.h"
#include "gateway/CatalogueJobs.h"
#include "gateway/GatewayAccess.h"
#include "http/Router.h"
#include "media/MediaStore.h"

namespace servers {

// The catalogue file scripts: build an update document or a database file, poll the build, fetch it.
class CatalogueService {
public:
    CatalogueService(const WorldStore& world, const GatewayAccess& access, CatalogueJobs& jobs,
                     MediaStore& media, const ServerClock& clock);
    void registerRoutes(Router& router);

private:
    HttpReply criarAtualizacao(const HttpRequest& request);
    HttpReply criarCatalogo(const HttpRequest& request);
    HttpReply verificar(const HttpRequest& request);
    QString chaveDoJob(const HttpRequest& request, int fabrica) const;

    const WorldStore& FWorld;
    const GatewayAccess& FAccess;
    CatalogueJobs& FJobs;
    MediaStore& FMedia;
    const ServerClock& FClock;
};

} // namespace servers
