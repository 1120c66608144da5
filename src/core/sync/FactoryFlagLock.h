#pragma once

#include <QString>

class Clock;

// A run that sets a factory's flag in the manager database (`sincronizando` while a sender works on it,
// `atualizando` while its catalogue is updated) owns the flag by holding an advisory lock on a file beside
// that database for as long as the flag is set. The system drops the lock when the process ends, however
// it ends (kill -9 included), so a flag whose lock is free was left by a dead run and may be cleared. The
// lock is per open file, so a sender thread and a catalogue run of the same process exclude each other too.
class FactoryFlagLock {
public:
    enum class Flag { Sincronizando, Atualizando };

    // Tries once, without waiting.
    FactoryFlagLock(const QString& pastaBanco, Flag flag, int fabrica);
    ~FactoryFlagLock();
    FactoryFlagLock(const FactoryFlagLock&) = delete;
    FactoryFlagLock& operator=(const FactoryFlagLock&) = delete;

    // True when this run now owns the flag.
    bool held() const { return FDescritor >= 0; }

    // Tries every `intervaloMs` on `relogio` until the lock is taken or `limiteMs` passed.
    static bool esperar(FactoryFlagLock& lock, Clock& relogio, int limiteMs, int intervaloMs = 100);

private:
    bool tentar();
    QString FArquivo;
    int FDescritor = -1;
};
