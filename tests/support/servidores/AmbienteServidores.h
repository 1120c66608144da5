#pragma once

#include "StandInServers.h"
#include "TempDataRoot.h"
#include "app/Clock.h"
#include "net/ServiceFeedback.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/udmGlobal.h"

#include <QDateTime>
#include <memory>

// The stand-in servers of this test program: started on first use and kept for the whole program, with the
// error-report marker both sides read and the central service's address in the environment.
servers::StandInServers& ServidoresDeTeste();

// What a test against the stand-in servers stands on, built through the application's own constructors:
// the servers emptied of faults and requests, a fresh data root with its manager database, the running
// configuration pointing at the central service, the services module, a manual clock standing at `agora`
// and `feedback` presenting the messages. Everything is undone in reverse order when it goes.
class AmbienteServidores {
public:
    AmbienteServidores(std::shared_ptr<ServiceFeedback> feedback, const QDateTime& agora);
    ~AmbienteServidores();
    AmbienteServidores(const AmbienteServidores&) = delete;
    AmbienteServidores& operator=(const AmbienteServidores&) = delete;

    servers::StandInServers& Servidores() const { return ServidoresDeTeste(); }

    std::shared_ptr<ManualClock> Relogio;
    std::unique_ptr<TempDataRoot> Raiz;
    std::unique_ptr<TdmGlobal> Global;
    std::unique_ptr<TConfig> Config;
    std::unique_ptr<TdmServices> Services;
};
