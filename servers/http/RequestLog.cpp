/*
 * Keeps a list in memory of the requests served, with password fields masked before they are
 * stored. record() builds an entry from a request and its reply. The readers go through entries(),
 * which holds the mutex only while copying, so filtering and JSON conversion do not hold up
 * requests being recorded.
 */
#include "http/RequestLog.h"

#include "OwnCopy.h"

namespace servers {

namespace {

bool isSecretField(const QString& name) {
    return name == QLatin1String("senha") || name == QLatin1String("novasenha");
}

NameValueList redacted(const NameValueList& fields) {
    // The mask goes on a copy; the request itself keeps the real values for its handler.
    NameValueList copy = fields;
    for (auto& [name, value] : copy)
        if (isSecretField(name)) value = QStringLiteral("***");
    return copy;
}

QJsonObject toJsonObject(const NameValueList& fields) {
    QJsonObject object;
    // A repeated name keeps its last value here, while field() returns the first: "a=1&a=2" is
    // shown as 2 but read as 1.
    for (const auto& [name, value] : fields)
        object.insert(name, value);
    return object;
}

} // namespace

QString LoggedRequest::field(const QString& name) const {
    for (const NameValueList* list : {&query, &form})
        for (const auto& [key, value] : *list)
            if (key == name) return value;
    return {};
}

QJsonObject LoggedRequest::toJson() const {
    return QJsonObject{{QStringLiteral("sequence"), sequence},
                       {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("listener"), listenerName(listener)},
                       {QStringLiteral("method"), method},
                       {QStringLiteral("path"), path},
                       {QStringLiteral("query"), toJsonObject(query)},
                       {QStringLiteral("form"), toJsonObject(form)},
                       {QStringLiteral("parts"), QJsonArray::fromStringList(partNames)},
                       {QStringLiteral("bodySize"), bodySize},
                       {QStringLiteral("status"), status}};
}

void RequestLog::record(const HttpRequest& request, const HttpReply& reply) {
    LoggedRequest entry;
    entry.time = QDateTime::currentDateTime();
    entry.listener = request.listener;
    entry.method = request.method;
    entry.path = request.path;
    entry.query = redacted(request.query);
    entry.form = redacted(request.form);
    for (const HttpPart& part : request.parts)
        entry.partNames.append(part.name);
    // Only the size of the body is kept, so form passwords do not reach the log through it.
    entry.bodySize = request.body.size();
    entry.status = reply.status;
    std::lock_guard lock(FMutex);
    // Numbered under the same lock as the append, so list order and sequence agree even when
    // requests finish together.
    entry.sequence = FNext++;
    FEntries.append(std::move(entry));
}

QList<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(FMutex);
    return ownCopy(FEntries);
}

QList<LoggedRequest> RequestLog::matching(const QString& pathSuffix) const {
    QList<LoggedRequest> found;
    // An empty suffix matches every entry.
    for (const LoggedRequest& entry : entries())
        if (entry.path.endsWith(pathSuffix)) found.append(entry);
    return found;
}

void RequestLog::clear() {
    std::lock_guard lock(FMutex);
    // FNext is left alone: after clearing entries 1 to 3 the next one is 4.
    FEntries.clear();
}

QJsonArray RequestLog::toJson() const {
    QJsonArray array;
    for (const LoggedRequest& entry : entries())
        array.append(entry.toJson());
    return array;
}

} // namespace servers
