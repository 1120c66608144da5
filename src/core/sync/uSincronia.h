#pragma once

#include "net/TConfig.h"

#include <QThread>
#include <atomic>

class Clock;

// The background sender: one thread for the whole run that makes a round over every active factory
// database each minute (TSincronizador). Everything it uses is made on its own thread from the snapshot it
// is given; the screens only read `Sincronizando` and hold pauses.
class TSincronia : public QThread {
public:
    static inline const int IntervaloMs = 60000;
    static inline const int LimiteParadaMs = 2000;

    // `pastaBanco` and `config`: the database folder and the running configuration (maker's service,
    // version, device, proxy) as the main thread has them now.
    TSincronia(QString pastaBanco, TConfig config, Clock& relogio, QObject* parent = nullptr);
    ~TSincronia() override;

    // True while a round runs.
    bool Sincronizando() const { return FSincronizando.load(); }

    // While a pause is held the thread finishes the row it is on and starts no factory (maintenance,
    // clearing the data, the full download). Pauses nest.
    class Pausa {
    public:
        explicit Pausa(TSincronia* sincronia);
        ~Pausa();
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        TSincronia* FSincronia;
    };
    bool Pausada() const { return FPausas.load() > 0; }

    // Asks the thread to stop and waits for it up to `limiteMs`; an upload in flight is abandoned (its row
    // stays as it was and goes again next run). True when the thread ended.
    bool Parar(int limiteMs = LimiteParadaMs);

protected:
    void run() override;

private:
    bool Interromper() const { return isInterruptionRequested() || Pausada(); }

    QString FPastaBanco;
    TConfig FConfig;
    Clock& FRelogio;
    std::atomic<bool> FSincronizando{false};
    std::atomic<int> FPausas{0};
};
