#pragma once

#include "ServerClock.h"
#include "ServerUrls.h"
#include "WorldStore.h"
#include "central/CentralAccounts.h"
#include "central/CentralInbox.h"
#include "http/Router.h"
#include "media/MediaStore.h"

namespace servers {

// The maker's central service: login, factory list, password change, error report, access log, speed
// probe and the maintenance scripts, under "/services/index.php/"; file transfers (database copies,
// maintenance uploads) under "/services/".
class CentralService {
public:
    CentralService(const WorldStore& world, CentralAccounts& accounts, CentralInbox& inbox,
                   const ServerUrls& urls, const QString& errorReportMarker, MediaStore& media,
                   const ServerClock& clock);
    void registerRoutes(Router& router);

private:
    HttpReply validarUsuario(const HttpRequest& request);
    HttpReply listarFabricas(const HttpRequest& request);
    HttpReply alterarSenha(const HttpRequest& request);
    HttpReply relatorioErros(const HttpRequest& request);
    HttpReply acessos(const HttpRequest& request);
    HttpReply buscarScript(const HttpRequest& request);
    HttpReply atualizarScript(const HttpRequest& request);
    HttpReply receberAnalise(const HttpRequest& request);
    HttpReply baixarBanco(const HttpRequest& request);
    CentralAccounts::Account contaDoToken(const HttpRequest& request) const;
    CentralAccounts::Account contaDeManutencao(const HttpRequest& request) const;

    const WorldStore& FWorld;
    CentralAccounts& FAccounts;
    CentralInbox& FInbox;
    const ServerUrls& FUrls;
    QString FMarker;
    MediaStore& FMedia;
    const ServerClock& FClock;
};

} // namespace servers
