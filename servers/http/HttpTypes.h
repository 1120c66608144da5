#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace servers {

// The three loopback listeners: the maker's central service, the factory gateways and the
// "local network" copy of the gateways.
enum class Listener { Central, Gateway, Local };
QString listenerName(Listener listener);
// "central", "gateway" or "local"; false when the text names none.
bool listenerFromName(const QString& name, Listener& listener);

using NameValueList = QList<QPair<QString, QString>>;

struct HttpPart {
    QString name;
    QString fileName;
    QByteArray content;
};

// One request as the handlers see it: decoded query and form fields, multipart parts, captures of the route.
struct HttpRequest {
    Listener listener = Listener::Central;
    QString method;
    QString path;
    NameValueList query;
    NameValueList form;
    QList<HttpPart> parts;
    QByteArray body;
    QString remoteAddress;
    QStringList captures;

    // Query first, then form. An absent parameter reads as empty: clients drop empty values.
    QString param(const QString& name) const;
    const HttpPart* part(const QString& name) const;
};

struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Fault injection: wait before answering, close the connection after this many body bytes.
    int delayMs = 0;
    qint64 dropAfterBytes = -1;

    static HttpReply json(const QJsonObject& object);
    static HttpReply json(const QJsonArray& array);
    // A JSON string: the text in double quotes.
    static HttpReply jsonString(const QString& text);
    static HttpReply text(const QByteArray& text);
    static HttpReply bytes(const QByteArray& data, const QByteArray& contentType);
    static HttpReply error(int status, const QString& message);
};

// Thrown by handlers for infrastructure problems (unknown session, malformed request): becomes a non-2xx.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const QString& message);
    int status() const { return FStatus; }

private:
    int FStatus;
};

// Splits "a=1&b=x+y" into decoded pairs ("+" is a blank, percent escapes are UTF-8).
NameValueList parseUrlEncoded(const QByteArray& text);

} // namespace servers
