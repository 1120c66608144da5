#pragma once

#include "ServerClock.h"

#include <QHash>
#include <QString>
#include <mutex>

namespace servers {

// Gateway sessions: 26 characters [a-z0-9], one factory each, valid for a while after they are made.
class Sessions {
public:
    Sessions(const ServerClock& clock, int minutes);
    QString open(int fabrica);
    // True when `id` was made for that factory and has not expired.
    bool valid(const QString& id, int fabrica) const;
    void clear();

private:
    struct Session {
        int fabrica;
        QDateTime criada;
    };
    const ServerClock& FClock;
    int FMinutes;
    mutable std::mutex FMutex;
    QHash<QString, Session> FSessions;
};

} // namespace servers
