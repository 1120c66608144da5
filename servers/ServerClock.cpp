/*
 * Answers with the fixed moment if one is set, else the system time; one mutex guards each access.
 */
#include "ServerClock.h"

namespace servers {

QDateTime ServerClock::now() const {
    std::lock_guard lock(FMutex);
    return FFixed ? *FFixed : QDateTime::currentDateTime();
}

void ServerClock::set(const QDateTime& moment) {
    std::lock_guard lock(FMutex);
    FFixed = moment;
}

void ServerClock::useRealTime() {
    std::lock_guard lock(FMutex);
    FFixed.reset();
}

} // namespace servers
