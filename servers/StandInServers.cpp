/*
 * Assembles the demo state, services, routers and listeners into one object and runs it. A request
 * enters a listener, goes through a pipeline that has the fault injector and the request log, and
 * reaches a service through the router. The gateway and local listeners share one pipeline, so
 * both offer the same routes over the same data. Ports are known only after start(), so the URL
 * getters are useful from then on. reset() puts the state back in place while the central and
 * gateway listeners stay bound.
 */
#include "StandInServers.h"

#include "ServerClock.h"
#include "ServerUrls.h"
#include "WorldStore.h"
#include "central/CentralAccounts.h"
#include "central/CentralInbox.h"
#include "central/CentralService.h"
#include "central/GeocodingService.h"
#include "control/ControlService.h"
#include "data/DemoWorldGenerator.h"
#include "gateway/CatalogueJobs.h"
#include "gateway/CatalogueService.h"
#include "gateway/FieldQueries.h"
#include "gateway/FinanceQueries.h"
#include "gateway/GatewayAccess.h"
#include "gateway/GatewayBasics.h"
#include "gateway/MediaService.h"
#include "gateway/OrderQueries.h"
#include "gateway/OrderReport.h"
#include "gateway/PagedQueries.h"
#include "gateway/ProtocolEngine.h"
#include "gateway/ProtocolService.h"
#include "gateway/SalesRanking.h"
#include "gateway/Sessions.h"
#include "http/HttpListener.h"
#include "http/RequestPipeline.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace servers {

namespace {

DemoWorld gerarMundo(const ServerOptions& options) {
    DemoWorldOptions opcoes;
    opcoes.tamanho = options.tamanho;
    opcoes.fabricas = options.fabricas;
    opcoes.cnpjManutencao = options.maintenanceCnpj;
    return GerarMundo(opcoes);
}

// An empty path means that nothing is persisted. The check comes first because a QDir made from
// empty text is the current directory. The directory is created here since opening a file does not
// create its missing parents.
QString arquivoDeEstado(const ServerOptions& options, const QString& nome) {
    if (options.stateDir.isEmpty()) return {};
    QDir().mkpath(options.stateDir);
    return QDir(options.stateDir).filePath(nome);
}

} // namespace

// Everything the servers are made of, in construction order: state first, then the services reading it,
// then the routers, pipelines and listeners that reach the services.
struct StandInServers::Parts {
    // Members are initialised in declaration order, so a member may only use those declared above
    // it. The parameter is moved from in the first initialiser; the later ones read the member
    // options instead. The owner's FParts is still null while this runs, so nothing here may call
    // back into the owner.
    explicit Parts(StandInServers& owner, ServerOptions opcoes)
        : options(std::move(opcoes))
        , pristine(gerarMundo(options))
        , world(pristine)
        , accounts(pristine, options.demoPassword, options.maintenancePassword)
        , sessions(clock, options.sessionMinutes)
        , protocols(world, clock, options.protocolPendingQueries,
                    arquivoDeEstado(options, QStringLiteral("protocolos.json")))
        , access(world, sessions)
        , central(world, accounts, inbox, urls, options.errorReportMarker, media, clock)
        , basics(access, sessions, clock)
        , pagedQueries(world, access)
        , catalogue(world, access, jobs, media, clock)
        , mediaService(world, access, media)
        , protocolService(access, protocols)
        , fieldQueries(world, access)
        , orderQueries(world, access)
        , financeQueries(world, access, clock)
        , salesRanking(world, access, clock)
        , orderReport(world, access)
        , control(owner)
        , centralPipeline(centralRouter, faults, log, QStringLiteral("/__sim/"))
        , gatewayPipeline(gatewayRouter, faults, log, QStringLiteral("/__sim/"))
        , centralListener(Listener::Central, [this](HttpRequest& r) { return centralPipeline.handle(r); })
        , gatewayListener(Listener::Gateway, [this](HttpRequest& r) { return gatewayPipeline.handle(r); })
        , localListener(Listener::Local, [this](HttpRequest& r) { return gatewayPipeline.handle(r); }) {
        // The control routes join the central router, which is why they are reached on the central
        // port. Routes are added before start() binds the ports, so the first request already
        // finds a complete table.
        central.registerRoutes(centralRouter);
        control.registerRoutes(centralRouter);
        geocoding.registerRoutes(centralRouter);
        basics.registerRoutes(gatewayRouter);
        pagedQueries.registerRoutes(gatewayRouter);
        catalogue.registerRoutes(gatewayRouter);
        mediaService.registerRoutes(gatewayRouter);
        protocolService.registerRoutes(gatewayRouter);
        fieldQueries.registerRoutes(gatewayRouter);
        orderQueries.registerRoutes(gatewayRouter);
        financeQueries.registerRoutes(gatewayRouter);
        salesRanking.registerRoutes(gatewayRouter);
        orderReport.registerRoutes(gatewayRouter);
        jobs.setSteps(options.updatePollStep, options.databasePollStep);
    }

    ServerOptions options;
    // Left as generated: reset() copies it back into world and accounts, and the factory keys and
    // logins are read from it. Accepted orders and other changes go to world, never here.
    DemoWorld pristine;
    WorldStore world;
    ServerClock clock;
    // All ports are 0 until start() fills them in.
    ServerUrls urls;
    FaultInjector faults;
    RequestLog log;
    CentralAccounts accounts;
    CentralInbox inbox;
    Sessions sessions;
    ProtocolEngine protocols;
    GatewayAccess access;
    CatalogueJobs jobs;
    MediaStore media;
    CentralService central;
    GatewayBasics basics;
    PagedQueries pagedQueries;
    CatalogueService catalogue;
    MediaService mediaService;
    ProtocolService protocolService;
    FieldQueries fieldQueries;
    OrderQueries orderQueries;
    FinanceQueries financeQueries;
    SalesRanking salesRanking;
    OrderReport orderReport;
    GeocodingService geocoding;
    ControlService control;
    Router centralRouter;
    Router gatewayRouter;
    RequestPipeline centralPipeline;
    RequestPipeline gatewayPipeline;
    // The listeners are declared after the routers, pipelines and services, and so are destroyed
    // before them. Their handlers capture this and call the pipelines, so moving these members up
    // would let a handler outlive its target.
    HttpListener centralListener;
    HttpListener gatewayListener;
    HttpListener localListener;
    bool localEnabled = true;
};

StandInServers::StandInServers(ServerOptions options)
    : FParts(std::make_unique<Parts>(*this, std::move(options))) {}

// The body runs while FParts is still whole, so the listeners stop before any service they call is
// destroyed.
StandInServers::~StandInServers() {
    stop();
}

void StandInServers::start() {
    Parts& p = *FParts;
    p.centralListener.start(p.options.centralPort);
    p.gatewayListener.start(p.options.gatewayPort);
    p.localListener.start(p.options.localPort);
    // Read back from the listeners because a configured port of 0 asks for any free one. The URLs,
    // the state file and a later restart of the local listener all need the port really bound.
    p.urls = {p.centralListener.port(), p.gatewayListener.port(), p.localListener.port()};
    p.localEnabled = true;
    if (p.options.stateDir.isEmpty()) return;
    QDir().mkpath(p.options.stateDir);
    QFile arquivo(QDir(p.options.stateDir).filePath(QStringLiteral("servers.json")));
    // A file that cannot be opened is skipped, and the servers go on serving without it.
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(QJsonDocument(QJsonObject{{QStringLiteral("central"), centralUrl()},
                                                {QStringLiteral("centralPort"), p.urls.centralPort},
                                                {QStringLiteral("gatewayPort"), p.urls.gatewayPort},
                                                {QStringLiteral("localPort"), p.urls.localPort}})
                          .toJson());
}

void StandInServers::stop() {
    FParts->localListener.stop();
    FParts->gatewayListener.stop();
    FParts->centralListener.stop();
}

// Two calls cover three listeners, because the local one answers through the gateway pipeline. The
// ports stay bound; only stop() releases them.
void StandInServers::close() {
    FParts->centralPipeline.close();
    FParts->gatewayPipeline.close();
}

QString StandInServers::centralUrl() const {
    return FParts->urls.central();
}

QString StandInServers::servicesRootUrl() const {
    return FParts->urls.servicesRoot();
}

// An unknown factory raises no error: chave() returns empty text, and code 99 would give a path
// ending in "f99/mobileservice/chaveconfig//".
QString StandInServers::gatewayUrl(int fabrica) const {
    return FParts->urls.gateway(fabrica, chave(fabrica));
}

QString StandInServers::localGatewayUrl(int fabrica) const {
    return FParts->urls.local(fabrica, chave(fabrica));
}

QString StandInServers::controlUrl() const {
    return FParts->urls.control();
}

QList<int> StandInServers::fabricas() const {
    QList<int> codigos;
    for (const DemoFactory& f : FParts->pristine.fabricas)
        codigos.append(f.codigo);
    return codigos;
}

QString StandInServers::chave(int fabrica) const {
    const DemoFactory* f = FParts->pristine.fabrica(fabrica);
    return f ? f->chave : QString();
}

// The password is taken from the options, as the accounts keep digests only. The list therefore
// shows the starting credentials, even after someone has changed a password.
QList<DemoCredential> StandInServers::logins() const {
    QList<DemoCredential> lista;
    for (const DemoLogin& login : FParts->pristine.logins)
        lista.append(
            {login.cnpj, FParts->options.demoPassword, login.tipo, login.codigo, login.oferecerBancos});
    return lista;
}

const ServerOptions& StandInServers::options() const {
    return FParts->options;
}

// Besides the data, this undoes the settings a test may have changed: pending queries, poll steps,
// faults, clock and local gateway. The protocol engine is reset before the world it writes to is
// replaced. Ports and URLs stay as they are.
void StandInServers::reset() {
    Parts& p = *FParts;
    p.protocols.reset();
    p.protocols.setConsultasPendentes(p.options.protocolPendingQueries);
    p.world.replace(p.pristine);
    p.accounts.reset(p.pristine, p.options.demoPassword, p.options.maintenancePassword);
    p.inbox.clear();
    p.sessions.clear();
    p.jobs.clear();
    p.orderReport.clear();
    p.jobs.setSteps(p.options.updatePollStep, p.options.databasePollStep);
    p.faults.clear();
    p.log.clear();
    p.clock.useRealTime();
    setLocalGatewayEnabled(true);
}

// A repeated call returns early, so a listener that is already up is not started twice. Switching
// on binds urls.localPort, not the configured port: if 0 was configured and 50123 was bound, it
// comes back on 50123 and the URLs already handed out still work.
void StandInServers::setLocalGatewayEnabled(bool enabled) {
    Parts& p = *FParts;
    if (enabled == p.localEnabled) return;
    p.localEnabled = enabled;
    // Really down, not answering an error: the application's probe must meet a refused connection.
    if (enabled)
        p.localListener.start(p.urls.localPort);
    else
        p.localListener.stop();
}

bool StandInServers::localGatewayEnabled() const {
    return FParts->localEnabled;
}

// This and the following accessors return the live objects. reset() refreshes them in place, so a
// reference stays valid as long as the servers object exists.
FaultInjector& StandInServers::faults() {
    return FParts->faults;
}

RequestLog& StandInServers::requestLog() {
    return FParts->log;
}

ServerClock& StandInServers::clock() {
    return FParts->clock;
}

CentralInbox& StandInServers::inbox() {
    return FParts->inbox;
}

WorldStore& StandInServers::world() {
    return FParts->world;
}

ProtocolEngine& StandInServers::protocols() {
    return FParts->protocols;
}

// Holds until the next reset(), which brings back the steps from the options.
void StandInServers::setPollSteps(int atualizacao, int banco) {
    FParts->jobs.setSteps(atualizacao, banco);
}

} // namespace servers
