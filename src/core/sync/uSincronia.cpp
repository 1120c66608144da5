/*
 * Runs the sender's thread: it waits a minute, skips the round while a pause is held and otherwise
 * lets TSincronizador make one, logging a failure and carrying on. Pauses and the stop request
 * meet in Interromper, which the round asks between rows.
 */
#include "uSincronia.h"

#include "app/Clock.h"
#include "net/MainThread.h"
#include "sync/SyncRound.h"
#include "sync/udmSincronia.h"

#include <QDebug>
#include <memory>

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
    // A null thread is accepted, and the pause then does nothing.
    if (FSincronia) ++FSincronia->FPausas;
}

TSincronia::Pausa::~Pausa() {
    if (FSincronia) --FSincronia->FPausas;
}

bool TSincronia::Parar(int limiteMs) {
    requestInterruption();
    // On a timeout the thread is still running, so its wait is not marked as finished.
    if (!wait(QDeadlineTimer(limiteMs))) return false;
    MarcarEsperaConcluida(this);
    return true;
}

void TSincronia::run() {
    // Flags left by a killed run need no reset here: each round clears those no live run holds. Whatever
    // fails (the manager database missing or busy) is said and tried again a minute later.
    std::unique_ptr<TdmSincronia> dm;
    std::unique_ptr<TSincronizador> sincronizador;
    const auto interrompida = [this] { return isInterruptionRequested(); };
    while (Esperar(FRelogio, IntervaloMs, interrompida)) {
        if (Pausada()) continue;
        FSincronizando = true;
        try {
            // Built here because Qt database connections belong to the thread that opens them. If
            // building fails, the next round tries again; once built, the object stays, as it
            // remembers when each database was processed.
            if (!sincronizador) {
                dm = std::make_unique<TdmSincronia>(FPastaBanco, FConfig, FRelogio);
                sincronizador = std::make_unique<TSincronizador>(*dm, [this] { return Interromper(); });
            }
            sincronizador->CheckDatabases();
        } catch (const std::exception& e) {
            qWarning().noquote() << "Sincronia: a rodada falhou e será repetida em um minuto:"
                                 << QString::fromUtf8(e.what());
        }
        FSincronizando = false;
    }
    // The round object refers to the data module, so it has to go first.
    sincronizador.reset();
    dm.reset();
    FSincronizando = false;
    MarcarFimDaExecucao(this);
}
