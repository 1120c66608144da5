/*
 * Hands out random session ids, each tied to one factory and its creation time, under one mutex
 * shared by all the methods.
 */
#include "gateway/Sessions.h"

#include <QRandomGenerator>

namespace servers {

Sessions::Sessions(const ServerClock& clock, int minutes)
    : FClock(clock)
    , FMinutes(minutes) {}

QString Sessions::open(int fabrica) {
    static const char alfabeto[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 26; ++i)
        id.append(QChar(alfabeto[QRandomGenerator::system()->bounded(36)]));
    std::lock_guard lock(FMutex);
    FSessions.insert(id, {fabrica, FClock.now()});
    return id;
}

bool Sessions::valid(const QString& id, int fabrica) const {
    std::lock_guard lock(FMutex);
    const auto it = FSessions.constFind(id);
    // An unknown id, another factory or an elapsed time gives false; with FMinutes 30, second 1799
    // passes and 1800 does not.
    return it != FSessions.constEnd() && it->fabrica == fabrica &&
           it->criada.secsTo(FClock.now()) < qint64(FMinutes) * 60;
}

void Sessions::clear() {
    std::lock_guard lock(FMutex);
    FSessions.clear();
}

} // namespace servers
