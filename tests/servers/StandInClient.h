#pragma once

#include "StandInServers.h"
#include "http/HttpTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <memory>

// Plain HTTP calls to the stand-in servers, as a client on the loopback would make them.
struct Resposta {
    int status = 0; // 0: the connection failed or was cut
    QByteArray body;
    QMap<QString, QString> headers;
    bool transportError = false;

    QJsonObject json() const;
    QJsonArray array() const;
};

Resposta Get(const QString& url, const servers::NameValueList& query = {}, int timeoutMs = 10000);
Resposta Post(const QString& url, const servers::NameValueList& form = {}, int timeoutMs = 10000);
Resposta PostJson(const QString& url, const QJsonObject& body);
Resposta Delete(const QString& url);

// One server per test suite: start-up costs the world generation.
class StandInSuite {
public:
    static servers::StandInServers& servers();
    static void start(servers::ServerOptions options = testOptions());
    static void stop();
    static servers::ServerOptions testOptions();
    static servers::DemoCredential login(const QString& tipo, bool copias = false);

private:
    static std::unique_ptr<servers::StandInServers> FServers;
};
