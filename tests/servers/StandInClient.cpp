/*
 * Sends the tests' HTTP requests and holds the servers they talk to. Get, Post, PostJson and
 * Delete each pass a small sending function to call, which makes a new client for the URL, runs
 * the request and turns the result into a Resposta. StandInSuite keeps one StandInServers for the
 * whole process; it exists from start to stop, and servers and login may be used only in between.
 */
#include "StandInClient.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QUrl>

std::unique_ptr<servers::StandInServers> StandInSuite::FServers;

namespace {

// Names and values are percent-encoded, so an & or = inside a sent document can't split a field:
// the pair "a b" and "1&2" becomes a%20b=1%262. An empty list gives an empty text.
std::string encode(const servers::NameValueList& pairs) {
    QByteArray text;
    for (const auto& [name, value] : pairs) {
        if (!text.isEmpty()) text += '&';
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return text.toStdString();
}

Resposta call(const QString& url,
              const std::function<httplib::Result(httplib::Client&, const std::string&)>& send,
              int timeoutMs) {
    const QUrl parsed(url);
    // QUrl::port gives -1 when the URL names no port, so the URL has to carry one.
    httplib::Client client(parsed.host().toStdString(), parsed.port());
    client.set_connection_timeout(std::chrono::milliseconds(timeoutMs));
    client.set_read_timeout(std::chrono::milliseconds(timeoutMs));
    // Only the path is handed to send; a caller that needs a query must add it, as Get and Post
    // do.
    QString target = parsed.path(QUrl::FullyEncoded);
    const httplib::Result result = send(client, target.toStdString());
    Resposta resposta;
    // No answer arrived, so there is no response to read. An HTTP error such as 401 is not such a
    // case and keeps its status.
    if (!result) {
        resposta.transportError = true;
        return resposta;
    }
    resposta.status = result->status;
    resposta.body = QByteArray::fromStdString(result->body);
    // Names are stored in lower case, so look them up that way.
    for (const auto& [name, value] : result->headers)
        resposta.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    return resposta;
}

} // namespace

QJsonObject Resposta::json() const {
    // A body that is not a JSON object gives an empty object, whose missing members then read as 0
    // or empty text.
    return QJsonDocument::fromJson(body).object();
}

QJsonArray Resposta::array() const {
    return QJsonDocument::fromJson(body).array();
}

Resposta Get(const QString& url, const servers::NameValueList& query, int timeoutMs) {
    const std::string q = encode(query);
    return call(
        url,
        [&](httplib::Client& c, const std::string& path) { return c.Get(q.empty() ? path : path + '?' + q); },
        timeoutMs);
}

Resposta Post(const QString& url, const servers::NameValueList& form, int timeoutMs) {
    const QUrl parsed(url);
    // Puts back the query that call leaves out, such as ?sessao=, while the fields go in the body.
    const std::string query =
        parsed.hasQuery() ? '?' + parsed.query(QUrl::FullyEncoded).toStdString() : std::string();
    const std::string body = encode(form);
    return call(
        url,
        [&](httplib::Client& c, const std::string& path) {
            return c.Post(path + query, body, "application/x-www-form-urlencoded");
        },
        timeoutMs);
}

Resposta PostJson(const QString& url, const QJsonObject& body) {
    const std::string text = QJsonDocument(body).toJson().toStdString();
    return call(
        url,
        [&](httplib::Client& c, const std::string& path) { return c.Post(path, text, "application/json"); },
        10000);
}

Resposta Delete(const QString& url) {
    return call(
        url, [](httplib::Client& c, const std::string& path) { return c.Delete(path); }, 10000);
}

servers::StandInServers& StandInSuite::servers() {
    return *FServers;
}

void StandInSuite::start(servers::ServerOptions options) {
    // FServers is set before the servers start, and a second call replaces the earlier ones.
    FServers = std::make_unique<servers::StandInServers>(std::move(options));
    FServers->start();
}

void StandInSuite::stop() {
    FServers.reset();
}

servers::ServerOptions StandInSuite::testOptions() {
    servers::ServerOptions options;
    options.demoPassword = QStringLiteral("senha-de-teste");
    options.errorReportMarker = QStringLiteral("marcador-de-teste");
    options.maintenanceCnpj = QStringLiteral("11222333000181");
    options.maintenancePassword = QStringLiteral("manutencao-teste");
    return options;
}

servers::DemoCredential StandInSuite::login(const QString& tipo, bool copias) {
    // Both tipo and copias must match; the first hit wins, and without one the credential is a
    // default one.
    for (const servers::DemoCredential& l : FServers->logins())
        if (l.tipo == tipo && l.copias == copias) return l;
    return {};
}
