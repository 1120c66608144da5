/*
 * Checks the gateway's basic routes over HTTP: login, sync date, postal codes, and the refusals
 * for wrong keys, factories, methods and sessions. Tests that need a session log in first and pass
 * the id as the sessao parameter, and the gateway ties that id to one factory and to the server
 * clock. The servers start once for the suite, and reset() runs before each test.
 */
#include "StandInClient.h"

#include "ServerClock.h"

#include <QJsonDocument>

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace servers;

namespace {

class GatewayBasicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    void SetUp() override { StandInSuite::servers().reset(); }

    static QString gateway(int fabrica = 47) { return StandInSuite::servers().gatewayUrl(fabrica); }
    // Logs in and strips the quote at each end of the body, so a 28-character answer gives an id
    // of 26.
    static QString sessao(int fabrica = 47) {
        const QByteArray texto = Get(gateway(fabrica) + "sistema/login").body;
        return QString::fromUtf8(texto.mid(1, texto.size() - 2));
    }
};

TEST_F(GatewayBasicsTest, SessionIsAQuotedIdRepeatedInTheCookie) {
    const Resposta r = Get(gateway() + "sistema/login");
    ASSERT_EQ(r.status, 200);
    ASSERT_TRUE(r.body.startsWith('"') && r.body.endsWith('"'));
    const QString id = QString::fromUtf8(r.body.mid(1, r.body.size() - 2));
    EXPECT_TRUE(QRegularExpression("^[a-z0-9]{26}$").match(id).hasMatch()) << id.toStdString();
    // The id is read at a fixed position, so exactly ten characters must stand before it; a cookie
    // name of another length would break this.
    const QString cookie = r.headers.value("set-cookie");
    EXPECT_EQ(cookie.mid(10, 26), id); // characters 11 to 36 of the cookie text
}

TEST_F(GatewayBasicsTest, TheLocalListenerServesTheSameGatewayAndCanBeSwitchedOff) {
    StandInServers& s = StandInSuite::servers();
    EXPECT_EQ(Get(s.localGatewayUrl(47) + "sistema/login").status, 200);
    s.setLocalGatewayEnabled(false);
    // A listener that is off refuses at connection level, so there is no HTTP status to compare.
    // It has to be switched on again afterwards, as the same servers stay in use.
    EXPECT_TRUE(Get(s.localGatewayUrl(47) + "sistema/login", {}, 2000).transportError);
    s.setLocalGatewayEnabled(true);
    EXPECT_EQ(Get(s.localGatewayUrl(47) + "sistema/login").status, 200);
}

TEST_F(GatewayBasicsTest, SessionsBelongToOneFactoryAndExpire) {
    ServerClock& relogio = StandInSuite::servers().clock();
    // Fixed before the login so that the session's age is known: at 10:01 it is 61 minutes old and
    // no longer accepted.
    relogio.set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    const QString id = sessao(47);
    EXPECT_EQ(Get(gateway(47) + "services/datasincronia", {{"sessao", id}}).status, 200);
    EXPECT_EQ(Get(gateway(48) + "services/datasincronia", {{"sessao", id}}).status, 401);
    // Empty, too short, and right but in upper case: the last shows that ids are compared with
    // regard to case.
    for (const QString& invalida : {QString(), QStringLiteral("abc"), id.toUpper()})
        EXPECT_EQ(Get(gateway(47) + "services/datasincronia", {{"sessao", invalida}}).status, 401);
    relogio.set(QDateTime(QDate(2026, 3, 10), QTime(10, 1)));
    EXPECT_EQ(Get(gateway(47) + "services/datasincronia", {{"sessao", id}}).status, 401);
}

TEST_F(GatewayBasicsTest, UnknownFactoryOrKeyIsNotFound) {
    const QString base = gateway(47);
    // The key has to belong to the factory in the address, so K48 under f47 is as unknown as
    // factory 99. A known route called with the wrong method gives 405 instead of 404.
    EXPECT_EQ(Get(QString(base).replace("K47", "K48") + "sistema/login").status, 404);
    EXPECT_EQ(Get(QString(base).replace("/f47/", "/f99/") + "sistema/login").status, 404);
    EXPECT_EQ(Post(base + "sistema/login").status, 405);
    EXPECT_EQ(Get(base + "sistema/naoexiste").status, 404);
}

TEST_F(GatewayBasicsTest, SyncDateIsTheServerTime) {
    StandInSuite::servers().clock().set(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
    const Resposta r = Get(gateway() + "services/datasincronia", {{"sessao", sessao()}});
    EXPECT_EQ(r.json()["UPDATE_TIME"].toString(), "2026-02-03 04:05:06");
}

TEST_F(GatewayBasicsTest, PostalCodeLookup) {
    const QString id = sessao();
    // The code is sent with a hyphen here and without it below, and both must lead to the same
    // answer.
    const QJsonObject paulista =
        Get(gateway() + "cep/consultar", {{"sessao", id}, {"cep", "01310-100"}}).json();
    EXPECT_EQ(paulista["cidade"].toString(), "São Paulo");
    EXPECT_EQ(paulista["uf"].toString(), "SP");
    for (const char* chave : {"tipo_logradouro", "logradouro", "bairro"})
        EXPECT_FALSE(paulista[chave].toString().isEmpty()) << chave;
    // The same code always gives the same street.
    EXPECT_EQ(Get(gateway() + "cep/consultar", {{"sessao", id}, {"cep", "01310100"}}).json(), paulista);

    // An unknown or malformed code still gets status 200, so a caller must look for the "cidade"
    // member to know whether the lookup succeeded.
    for (const char* desconhecido : {"99999999", "123", ""}) {
        const Resposta r = Get(gateway() + "cep/consultar", {{"sessao", id}, {"cep", desconhecido}});
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.json().contains("cidade")) << desconhecido;
    }
    EXPECT_EQ(Get(gateway() + "cep/consultar", {{"cep", "01310100"}}).status, 401);
}

} // namespace
