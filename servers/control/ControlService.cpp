/*
 * Lets a test driver steer and inspect the running servers over HTTP. Every route passes through
 * one wrapper that checks the caller's address before the handler runs; handlers then parse a JSON
 * body if they need one and act on the shared StandInServers object. Bad input leaves as an
 * HttpError, thrown before the handler changes anything.
 */
#include "control/ControlService.h"

#include "ServerClock.h"
#include "StandInServers.h"
#include "central/CentralInbox.h"
#include "gateway/ProtocolEngine.h"
#include "http/FaultInjector.h"
#include "http/RequestLog.h"

#include <QJsonDocument>

namespace servers {

namespace {

const QString Prefix = QStringLiteral("/__sim/");

HttpReply ok() {
    return HttpReply::json(QJsonObject{{QStringLiteral("ok"), true}});
}

void exigirLoopback(const HttpRequest& request) {
    if (request.remoteAddress != QLatin1String("127.0.0.1") && request.remoteAddress != QLatin1String("::1"))
        throw HttpError(403, QStringLiteral("control interface is loopback only"));
}

// An empty body or a JSON array ends in 400, while {} passes. Handlers then see a missing key as
// the default of its type: empty text, 0 or false.
QJsonObject corpoJson(const HttpRequest& request) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw HttpError(400, QStringLiteral("the body must be a JSON object"));
    return document.object();
}

QJsonArray relatorios(const CentralInbox& inbox) {
    QJsonArray lista;
    for (const ReceivedErrorReport& r : inbox.errorReports())
        lista.append(QJsonObject{{QStringLiteral("received"), r.received.toString(Qt::ISODate)},
                                 {QStringLiteral("keyValid"), r.keyValid},
                                 {QStringLiteral("document"), r.document}});
    return lista;
}

// Lists the size of each file, not its content, which keeps the reply small.
QJsonArray envios(const CentralInbox& inbox) {
    QJsonArray lista;
    for (const ReceivedFile& f : inbox.uploads())
        lista.append(QJsonObject{{QStringLiteral("received"), f.received.toString(Qt::ISODate)},
                                 {QStringLiteral("nome"), f.nome},
                                 {QStringLiteral("size"), f.content.size()}});
    return lista;
}

} // namespace

// Only a reference is kept, so the servers object must outlive this service.
ControlService::ControlService(StandInServers& servers)
    : FServers(servers) {}

// The handlers capture this, so the service must live as long as the router can call them.
void ControlService::registerRoutes(Router& router) {
    // The router reference is used only while registering. The handler is copied into the inner
    // lambda because that one runs long after this method has returned.
    const auto route = [&router](const QStringList& methods, const QString& path, Handler handler) {
        router.add(methods, Prefix + path, [handler](const HttpRequest& request) {
            exigirLoopback(request);
            return handler(request);
        });
    };
    const QStringList post{QStringLiteral("POST")};
    const QStringList get{QStringLiteral("GET")};
    const QStringList del{QStringLiteral("DELETE")};

    route(post, QStringLiteral("reset"), [this](const HttpRequest&) {
        FServers.reset();
        return ok();
    });
    // A missing, empty or non-text "now" returns to real time. A value such as "2024-03-05
    // 08:30:00" sets the clock; a date without a time is refused with 400 and leaves the clock as
    // it was.
    route(post, QStringLiteral("clock"), [this](const HttpRequest& request) {
        const QString now = corpoJson(request).value(QLatin1String("now")).toString();
        if (now.isEmpty()) {
            FServers.clock().useRealTime();
            return ok();
        }
        const QDateTime moment = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!moment.isValid()) throw HttpError(400, QStringLiteral("now must be \"yyyy-MM-dd HH:mm:ss\""));
        FServers.clock().set(moment);
        return ok();
    });
    route(post, QStringLiteral("faults"), [this](const HttpRequest& request) {
        FServers.faults().add(FaultRule::fromJson(corpoJson(request)));
        return ok();
    });
    // The cast keeps the low 32 bits, so -1 becomes 4294967295. A missing seed counts as 0.
    route(post, QStringLiteral("fault-seed"), [this](const HttpRequest& request) {
        FServers.faults().seed(unsigned(corpoJson(request).value(QLatin1String("seed")).toInteger()));
        return ok();
    });
    route(del, QStringLiteral("faults"), [this](const HttpRequest&) {
        FServers.faults().clear();
        return ok();
    });
    route(get, QStringLiteral("log"),
          [this](const HttpRequest&) { return HttpReply::json(FServers.requestLog().toJson()); });
    route(del, QStringLiteral("log"), [this](const HttpRequest&) {
        FServers.requestLog().clear();
        return ok();
    });
    // Only a JSON true switches the gateway on; a missing key, 1 or "true" in quotes switches it
    // off.
    route(post, QStringLiteral("local-gateway"), [this](const HttpRequest& request) {
        FServers.setLocalGatewayEnabled(corpoJson(request).value(QLatin1String("enabled")).toBool());
        return ok();
    });
    // Both values are set on each call, so sending only "update" sets the database steps to 0.
    route(post, QStringLiteral("poll-steps"), [this](const HttpRequest& request) {
        const QJsonObject body = corpoJson(request);
        FServers.setPollSteps(body.value(QLatin1String("update")).toInt(),
                              body.value(QLatin1String("database")).toInt());
        return ok();
    });
    route(post, QStringLiteral("protocol-outcomes"), [this](const HttpRequest& request) {
        FServers.protocols().forcar(DesfechoForcado::fromJson(corpoJson(request)));
        return ok();
    });
    // Without "queries" the number becomes 0.
    route(post, QStringLiteral("protocol-pending-queries"), [this](const HttpRequest& request) {
        FServers.protocols().setConsultasPendentes(
            corpoJson(request).value(QLatin1String("queries")).toInt());
        return ok();
    });
    route(get, QStringLiteral("received/uploads-to-factories"), [this](const HttpRequest&) {
        QJsonArray lista;
        for (const Protocolo& p : FServers.protocols().protocolos())
            lista.append(p.toJson());
        return HttpReply::json(lista);
    });
    route(get, QStringLiteral("received/error-reports"),
          [this](const HttpRequest&) { return HttpReply::json(relatorios(FServers.inbox())); });
    route(get, QStringLiteral("received/access-logs"),
          [this](const HttpRequest&) { return HttpReply::json(FServers.inbox().accessRows()); });
    route(get, QStringLiteral("received/uploads"),
          [this](const HttpRequest&) { return HttpReply::json(envios(FServers.inbox())); });
    route(post, QStringLiteral("scripts"), [this](const HttpRequest& request) {
        const QJsonObject body = corpoJson(request);
        FServers.inbox().setScript(body.value(QLatin1String("codigo")).toString(),
                                   body.value(QLatin1String("script")).toString());
        return ok();
    });
}

} // namespace servers
