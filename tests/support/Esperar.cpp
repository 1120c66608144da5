/*
 * Polls a condition with the Qt event loop turning between checks.
 */
#include "Esperar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool Esperar(const std::function<bool()>& condicao, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > limiteMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves DeferredDelete events queued, so they are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}
