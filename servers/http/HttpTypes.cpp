/*
 * Turns raw request text into name/value pairs, reads values back by name and builds the replies
 * that handlers return. Lookups scan their lists in order, so the first of several equal names
 * wins. The reply builders start from a default HttpReply, status 200 with a JSON content type,
 * and change only what differs.
 */
#include "http/HttpTypes.h"

#include <QJsonDocument>

namespace servers {

QString listenerName(Listener listener) {
    switch (listener) {
    case Listener::Central:
        return QStringLiteral("central");
    case Listener::Gateway:
        return QStringLiteral("gateway");
    case Listener::Local:
        return QStringLiteral("local");
    }
    return {};
}

// Compares against listenerName(), so both directions share one spelling, case included. Without a
// match `listener` keeps its old value.
bool listenerFromName(const QString& name, Listener& listener) {
    for (Listener candidate : {Listener::Central, Listener::Gateway, Listener::Local})
        if (listenerName(candidate) == name) {
            listener = candidate;
            return true;
        }
    return false;
}

QString HttpRequest::param(const QString& name) const {
    for (const NameValueList* list : {&query, &form})
        for (const auto& [key, value] : *list)
            if (key == name) return value;
    return {};
}

// The pointer leads into this request's own list: use it only while the request lives and `parts`
// is unchanged.
const HttpPart* HttpRequest::part(const QString& name) const {
    for (const HttpPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

HttpReply HttpReply::json(const QJsonObject& object) {
    HttpReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

HttpReply HttpReply::json(const QJsonArray& array) {
    HttpReply reply;
    reply.body = QJsonDocument(array).toJson(QJsonDocument::Compact);
    return reply;
}

HttpReply HttpReply::jsonString(const QString& text) {
    HttpReply reply;
    reply.body = '"' + text.toUtf8() + '"';
    return reply;
}

HttpReply HttpReply::text(const QByteArray& text) {
    HttpReply reply;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = text;
    return reply;
}

HttpReply HttpReply::bytes(const QByteArray& data, const QByteArray& contentType) {
    HttpReply reply;
    reply.contentType = contentType;
    reply.body = data;
    return reply;
}

HttpReply HttpReply::error(int status, const QString& message) {
    HttpReply reply = text(message.toUtf8());
    reply.status = status;
    return reply;
}

HttpError::HttpError(int status, const QString& message)
    : std::runtime_error(message.toStdString())
    , FStatus(status) {}

NameValueList parseUrlEncoded(const QByteArray& text) {
    NameValueList pairs;
    const auto decode = [](QByteArray part) {
        // Plus signs go first, so an escaped plus survives: "a%2Bb+c" gives "a+b c".
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    // Splitting comes before decoding, which keeps an escaped "&" or "=" inside its value.
    for (const QByteArray& item : text.split('&')) {
        if (item.isEmpty()) continue;
        // Only the first equals sign splits: "a=b=c" gives "a" with "b=c", and a bare "flag" gets
        // an empty value.
        const int equals = item.indexOf('=');
        if (equals < 0)
            pairs.append({decode(item), QString()});
        else
            pairs.append({decode(item.left(equals)), decode(item.mid(equals + 1))});
    }
    return pairs;
}

} // namespace servers
