/*
 * Supplies the process-wide clock and a manual one whose sleep moves its time forward without
 * blocking.
 */
#include "Clock.h"

#include <QThread>
#include <mutex>

namespace {
std::mutex relogioMutex;
// Callers hold relogioMutex; the static is built on first use.
std::shared_ptr<Clock>& relogioAtual() {
    static std::shared_ptr<Clock> relogio = std::make_shared<Clock>();
    return relogio;
}
} // namespace

QDateTime Clock::now() const {
    return QDateTime::currentDateTime();
}

void Clock::sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(milliseconds);
}

Clock& Clock::instance() {
    std::lock_guard lock(relogioMutex);
    // The lock covers only the lookup. After install, the reference stays valid only if someone
    // else still owns that clock.
    return *relogioAtual();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(relogioMutex);
    relogioAtual() = clock ? std::move(clock) : std::make_shared<Clock>();
}

ManualClock::ManualClock(QDateTime inicio)
    : FAgora(inicio.toMSecsSinceEpoch()) {}

QDateTime ManualClock::now() const {
    return QDateTime::fromMSecsSinceEpoch(FAgora.load());
}

void ManualClock::sleep(int milliseconds) {
    FDormido += milliseconds;
    FAgora += milliseconds;
}

void ManualClock::advance(qint64 milliseconds) {
    FAgora += milliseconds;
}

// Counts time slept, not time added by advance.
qint64 ManualClock::sleptMilliseconds() const {
    return FDormido.load();
}
