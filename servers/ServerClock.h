#pragma once

#include <QDateTime>
#include <mutex>
#include <optional>

namespace servers {

// The servers' own time: the real one, or a time set through the control interface (it then stands still
// until set again), so tests can age sessions and dates without waiting.
class ServerClock {
public:
    QDateTime now() const;
    void set(const QDateTime& moment);
    void useRealTime();

private:
    mutable std::mutex FMutex;
    std::optional<QDateTime> FFixed;
};

} // namespace servers
