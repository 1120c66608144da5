/*
 * Takes and keeps a flock on a file named after the factory and the flag, so factory 3 has
 * separate locks for sending and updating. The constructor makes one attempt, and `esperar`
 * repeats it on the given clock. The descriptor is the whole state: while it is open, the lock is
 * held.
 */
#include "FactoryFlagLock.h"

#include "app/Clock.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FactoryFlagLock::FactoryFlagLock(const QString& pastaBanco, Flag flag, int fabrica)
    : FArquivo(QDir(pastaBanco)
                   .filePath(QStringLiteral("fabrica_%1.%2.lock")
                                 .arg(fabrica)
                                 .arg(flag == Flag::Sincronizando ? QStringLiteral("sincronizando")
                                                                  : QStringLiteral("atualizando")))) {
    tentar();
}

FactoryFlagLock::~FactoryFlagLock() {
    // Closing the file releases the lock; the file stays, so no other run ever locks a removed one.
    if (FDescritor >= 0) ::close(FDescritor);
}

bool FactoryFlagLock::tentar() {
    // A second attempt on a held lock succeeds without opening the file again.
    if (FDescritor >= 0) return true;
    const int descritor = ::open(QFile::encodeName(FArquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descritor < 0) return false;
    if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descritor);
        // The descriptor is closed without being stored, so `held` stays false and a later attempt
        // starts afresh.
        return false;
    }
    FDescritor = descritor;
    return true;
}

bool FactoryFlagLock::esperar(FactoryFlagLock& lock, Clock& relogio, int limiteMs, int intervaloMs) {
    const QDateTime fim = relogio.now().addMSecs(limiteMs);
    while (!lock.tentar()) {
        // The deadline is tested after an attempt, so even a limit of 0 tries once.
        if (relogio.now() >= fim) return false;
        relogio.sleep(intervaloMs);
    }
    return true;
}
