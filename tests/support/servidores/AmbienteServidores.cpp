#include "AmbienteServidores.h"

#include "ServerOptions.h"

#include <gtest/gtest.h>

namespace {

// Closes the servers once the last test has run, before the program's static data goes: a request still
// being served then (a worker the last test left behind, a client that gave up waiting) would read it while
// it is destroyed.
class FechamentoDosServidores : public ::testing::Environment {
public:
    explicit FechamentoDosServidores(servers::StandInServers& servidores)
        : FServidores(servidores) {}
    void TearDown() override { FServidores.close(); }

private:
    servers::StandInServers& FServidores;
};

} // namespace

servers::StandInServers& ServidoresDeTeste() {
    static servers::StandInServers* servidores = [] {
        qputenv("TRELVANOMIST_ERROR_MARKER", "marcador-dos-testes");
        auto* s = new servers::StandInServers(servers::ServerOptions::fromEnvironment());
        s->start();
        qputenv("TRELVANOMIST_CENTRAL_URL", s->centralUrl().toUtf8());
        ::testing::AddGlobalTestEnvironment(new FechamentoDosServidores(*s));
        return s;
    }();
    return *servidores;
}

AmbienteServidores::AmbienteServidores(std::shared_ptr<ServiceFeedback> feedback, const QDateTime& agora)
    : Relogio(std::make_shared<ManualClock>(agora)) {
    ServidoresDeTeste().reset();
    Clock::install(Relogio);
    ServiceFeedback::install(std::move(feedback));
    Raiz = std::make_unique<TempDataRoot>();
    Global = std::make_unique<TdmGlobal>();
    Config = std::make_unique<TConfig>();
    Config->VarnixGateway = ServidoresDeTeste().centralUrl();
    Services = std::make_unique<TdmServices>(*Config);
}

AmbienteServidores::~AmbienteServidores() {
    Services.reset();
    Config.reset();
    Global.reset();
    Raiz.reset();
    ServiceFeedback::install(nullptr);
    Clock::install(nullptr);
}
