/*
 * Answers three small GET calls, each built fresh for its request. The session call needs a known
 * factory and its key and opens a session in the shared FSessions; the postal code and
 * synchronisation time calls first pass fabricaComSessao, so a client has to log in before using
 * them.
 */
#include "gateway/GatewayBasics.h"

#include "data/DemoFaker.h"

namespace servers {

QString DataHoraServidor(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

GatewayBasics::GatewayBasics(const GatewayAccess& access, Sessions& sessions, const ServerClock& clock)
    : FAccess(access)
    , FSessions(sessions)
    , FClock(clock) {}

void GatewayBasics::registerRoutes(Router& router) {
    router.get(GatewayApiRoute(QStringLiteral("sistema/login")),
               [this](const HttpRequest& r) { return sessao(r); });
    router.get(GatewayApiRoute(QStringLiteral("cep/consultar")),
               [this](const HttpRequest& r) { return cep(r); });
    router.get(GatewayApiRoute(QStringLiteral("services/datasincronia")),
               [this](const HttpRequest& r) { return dataSincronia(r); });
}

HttpReply GatewayBasics::sessao(const HttpRequest& request) {
    const QString id = FSessions.open(FAccess.fabrica(request));
    // The same id goes out twice, as the JSON body and in the cookie. "SESSIONID=" is ten
    // characters, which is why the id starts at character 11; renaming the cookie would shift the
    // id for a client that cuts by position.
    HttpReply reply = HttpReply::jsonString(id);
    // The representative first load reads the id from the cookie text, characters 11 to 36.
    reply.headers.append({"Set-Cookie", "SESSIONID=" + id.toLatin1() + "; Path=/"});
    return reply;
}

HttpReply GatewayBasics::cep(const HttpRequest& request) {
    FAccess.fabricaComSessao(request);
    QString digitos;
    for (QChar c : request.param(QStringLiteral("cep")))
        if (c.isDigit()) digitos.append(c);
    // Punctuation is already gone, so "01310-100" arrives as 01310100. Any other digit count
    // leaves the pointer null and gets the same answer as an unknown code, a JSON object with
    // "erro" rather than an HttpError.
    const DemoCidade* cidade = digitos.size() == 8 ? DemoFaker::cidadePorCEP(digitos.toInt()) : nullptr;
    if (!cidade)
        return HttpReply::json(QJsonObject{{QStringLiteral("erro"), QStringLiteral("CEP não encontrado.")}});
    const DemoFaker::Logradouro logradouro = DemoFaker::logradouroDoCEP(digitos.toInt());
    return HttpReply::json(QJsonObject{{QStringLiteral("cidade"), cidade->nome},
                                       {QStringLiteral("uf"), cidade->uf},
                                       {QStringLiteral("tipo_logradouro"), logradouro.tipo},
                                       {QStringLiteral("logradouro"), logradouro.nome},
                                       {QStringLiteral("bairro"), logradouro.bairro}});
}

HttpReply GatewayBasics::dataSincronia(const HttpRequest& request) {
    FAccess.fabricaComSessao(request);
    return HttpReply::json(QJsonObject{{QStringLiteral("UPDATE_TIME"), DataHoraServidor(FClock.now())}});
}

} // namespace servers
