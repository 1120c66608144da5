#include "uSincronia.h"

#include "app/Clock.h"
#include "net/MainThread.h"
#include "store/Database.h"
#include "sync/SyncRound.h"
#include "sync/udmSincronia.h"

TSincronia::TSincronia(QString pastaBanco, TConfig config, Clock& relogio, QObject* parent)
    : QThread(parent)
    , FPastaBanco(std::move(pastaBanco))
    , FConfig(std::move(config))
    , FRelogio(relogio) {}

TSincronia::~TSincronia() {
    Parar();
}

TSincronia::Pausa::Pausa(TSincronia* sincronia)
    : FSincronia(sincronia) {
    if (FSincronia) ++FSincronia->FPausas;
}

TSincronia::Pausa::~Pausa() {
    if (FSincronia) --FSincronia->FPausas;
}

bool TSincronia::Parar(int limiteMs) {
    requestInterruption();
    if (!wait(QDeadlineTimer(limiteMs))) return false;
    MarcarEsperaConcluida(this);
    return true;
}

void TSincronia::run() {
    try {
        TdmSincronia dm(FPastaBanco, FConfig, FRelogio);
        // No factory can be in a round at start-up: a flag left by a killed run is cleared.
        ExecutarSQL(dm.sqlGerenciador(), QStringLiteral("update fabrica set sincronizando = 0"));
        TSincronizador sincronizador(dm, [this] { return Interromper(); });
        const auto interrompida = [this] { return isInterruptionRequested(); };
        while (Esperar(FRelogio, IntervaloMs, interrompida)) {
            if (Pausada()) continue;
            FSincronizando = true;
            try {
                sincronizador.CheckDatabases();
            } catch (const std::exception&) {
                // The round is tried again in a minute.
            }
            FSincronizando = false;
        }
    } catch (const std::exception&) {
        // The manager database could not be opened: there is nothing to send from.
    }
    FSincronizando = false;
    MarcarFimDaExecucao(this);
}
