#pragma once

#include "http/HttpTypes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <mutex>

namespace servers {

// What the log keeps of one request. Password fields are kept as "***": the log is read by tests and people.
struct LoggedRequest {
    qint64 sequence = 0;
    QDateTime time;
    Listener listener = Listener::Central;
    QString method;
    QString path;
    NameValueList query;
    NameValueList form;
    QStringList partNames;
    qint64 bodySize = 0;
    int status = 0;

    QString field(const QString& name) const; // query first, then form
    QJsonObject toJson() const;
};

class RequestLog {
public:
    void record(const HttpRequest& request, const HttpReply& reply);
    QList<LoggedRequest> entries() const;
    // Entries whose path ends with `pathSuffix`.
    QList<LoggedRequest> matching(const QString& pathSuffix) const;
    int count(const QString& pathSuffix) const { return int(matching(pathSuffix).size()); }
    void clear();
    QJsonArray toJson() const;

private:
    mutable std::mutex FMutex;
    QList<LoggedRequest> FEntries;
    qint64 FNext = 1;
};

} // namespace servers
