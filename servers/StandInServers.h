#pragma once

#include "ServerOptions.h"

#include <QList>
#include <QString>
#include <memory>

namespace servers {

class CentralInbox;
class FaultInjector;
class ProtocolEngine;
class RequestLog;
class ServerClock;
class WorldStore;

// A demo login as people type it.
struct DemoCredential {
    QString cnpj;
    QString senha;
    QString tipo;        // "R", "P" or "G"
    int codigo = 0;      // COD_RE at the central service
    bool copias = false; // answered with "-111" and database copies
};

// The maker's central service, the factory gateways and the "local network" gateway on 127.0.0.1, with the
// generated demo data, fault injection and a request log. Tests start it in-process on port 0:
//     StandInServers servers(options); servers.start(); servers.gatewayUrl(47); ... servers.stop();
class StandInServers {
public:
    explicit StandInServers(ServerOptions options = ServerOptions::fromEnvironment());
    ~StandInServers();
    StandInServers(const StandInServers&) = delete;
    StandInServers& operator=(const StandInServers&) = delete;

    // Binds the three listeners and serves; throws std::runtime_error when a port cannot be bound.
    void start();
    void stop();
    // Stops serving at once, unlike stop() which also waits out the clients' idle connections: the requests
    // in flight get their answers, later ones 503. For a test program about to end.
    void close();

    QString centralUrl() const;      // ".../services/index.php/"
    QString servicesRootUrl() const; // ".../services/"
    QString gatewayUrl(int fabrica) const;
    QString localGatewayUrl(int fabrica) const;
    QString controlUrl() const; // ".../__sim/"
    QList<int> fabricas() const;
    QString chave(int fabrica) const;
    QList<DemoCredential> logins() const;
    const ServerOptions& options() const;

    // Control: the same operations the HTTP control routes offer.
    void reset();
    void setLocalGatewayEnabled(bool enabled);
    bool localGatewayEnabled() const;
    // Records a catalogue build advances per poll (0: a third of the build).
    void setPollSteps(int atualizacao, int banco);
    FaultInjector& faults();
    RequestLog& requestLog();
    ServerClock& clock();
    CentralInbox& inbox();
    WorldStore& world();
    ProtocolEngine& protocols();

private:
    struct Parts;
    std::unique_ptr<Parts> FParts;
};

} // namespace servers
