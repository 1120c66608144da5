/*
 * Checks the central service over HTTP: login, factory list, password change, error reports,
 * access log, speed probe and maintenance scripts. Most tests start with a login, whose TOKEN is
 * passed as pid to the calls that need a known person. The servers are shared by the suite and
 * reset before each test, so a changed password or a stored report does not reach the next one.
 * Besides the answers, some tests look straight into the server's inbox and request log to see
 * what was kept.
 */
#include "StandInClient.h"

#include "app/uFuncoes.h"
#include "central/CentralInbox.h"
#include "http/RequestLog.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace servers;

namespace {

class CentralServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    // Tests that count stored reports and access rows, or log in with the demo password, depend on
    // this reset.
    void SetUp() override { StandInSuite::servers().reset(); }

    static QString url(const QString& path) { return StandInSuite::servers().centralUrl() + path; }
    // Performs a real login on each call and returns its TOKEN. The login takes the MD5 of the
    // password, not the password itself. A refused login gives an empty string.
    static QString token(const DemoCredential& login) {
        return Get(url("login/validateuser"), {{"cnpj", login.cnpj}, {"senha", HashMD5(login.senha)}})
            .json()
            .value("TOKEN")
            .toString();
    }
};

TEST_F(CentralServiceTest, LoginAnswersTheSameByGetAndFormPost) {
    const DemoCredential rep = StandInSuite::login("R");
    const NameValueList credenciais{{"cnpj", rep.cnpj}, {"senha", HashMD5(rep.senha)}};
    // Sends the same fields once in the query and once as a form, then puts both answers through
    // the same checks.
    for (const Resposta& r :
         {Get(url("login/validateuser"), credenciais), Post(url("login/validateuser"), credenciais)}) {
        ASSERT_EQ(r.status, 200);
        const QJsonObject o = r.json();
        EXPECT_EQ(o.value("COD_RE").toString(), QString::number(rep.codigo));
        EXPECT_EQ(o.value("CNPJ_RE").toString(), rep.cnpj);
        EXPECT_FALSE(o.value("NOME_RE").toString().isEmpty());
        EXPECT_FALSE(o.value("UPDATE_RE").toString().isEmpty());
        EXPECT_EQ(o.value("TOKEN").toString().size(), 32);
    }
}

// A refusal is still status 200 with the full set of members, so a client has to look at COD_RE,
// which is -1.
TEST_F(CentralServiceTest, RejectedLoginKeepsEveryMemberWithAnEmptyToken) {
    const DemoCredential rep = StandInSuite::login("R");
    // In order: wrong password, unknown CNPJ, nothing at all, and the right password sent plain
    // where its MD5 is expected.
    const struct {
        QString cnpj, senha;
    } casos[] = {{rep.cnpj, HashMD5("errada")},
                 {"00000000000000", HashMD5(rep.senha)},
                 {"", ""},
                 {rep.cnpj, rep.senha}};
    for (const auto& caso : casos) {
        const Resposta r = Post(url("login/validateuser"), {{"cnpj", caso.cnpj}, {"senha", caso.senha}});
        ASSERT_EQ(r.status, 200);
        const QJsonObject o = r.json();
        EXPECT_EQ(o.value("COD_RE").toString(), "-1");
        // An absent member reads as Undefined, which differs from an empty string, so this proves
        // that the members are present as well as empty.
        for (const char* chave : {"NOME_RE", "CNPJ_RE", "UPDATE_RE", "TOKEN"})
            EXPECT_EQ(o.value(chave), QJsonValue(QString())) << chave;
    }
}

// This login gets -111 and a list of database files instead of a token.
TEST_F(CentralServiceTest, DatabaseCopiesAreOfferedWithBareFileNames) {
    const DemoCredential copias = StandInSuite::login("R", true);
    const QJsonObject o =
        Get(url("login/validateuser"), {{"cnpj", copias.cnpj}, {"senha", HashMD5(copias.senha)}}).json();
    EXPECT_EQ(o.value("COD_RE").toString(), "-111");
    EXPECT_EQ(o.value("TOKEN").toString(), "");
    const QJsonArray bancos = o.value("DATABASE").toArray();
    ASSERT_EQ(bancos.size(), 2);
    for (const QJsonValue& banco : bancos) {
        // The pattern is anchored at both ends, so a folder in front of the name fails. It is the
        // same form as the dbindex of the catalogue requests: tn, 14 digits of CNPJ, f, the
        // factory number, here followed by .db.
        EXPECT_TRUE(QRegularExpression("^tn\\d{14}f\\d+\\.db$").match(banco["codigo"].toString()).hasMatch());
        EXPECT_FALSE(banco["nome"].toString().isEmpty());
    }
}

// The two factories are expected in a fixed order. The first has a local address and download 1;
// the second has an empty local address and another download value. The addresses are compared
// with those the running servers report.
TEST_F(CentralServiceTest, FactoryListCarriesGatewaysOfTheRunningListeners) {
    StandInServers& s = StandInSuite::servers();
    const Resposta r =
        Get(url("fabricas/listar_mobile"),
            {{"pid", token(StandInSuite::login("R"))}, {"trelvanomist", "2"}, {"deviceinfo", "{}"}});
    ASSERT_EQ(r.status, 200);
    const QJsonArray fabricas = r.json().value("fabricas").toArray();
    ASSERT_EQ(fabricas.size(), 2);
    const QJsonObject json = fabricas.at(0).toObject();
    const QJsonObject banco = fabricas.at(1).toObject();
    EXPECT_EQ(json["codigo"].toString(), "47");
    EXPECT_EQ(json["webservice"].toString(), s.gatewayUrl(47));
    EXPECT_EQ(json["webserviceLocal"].toString(), s.localGatewayUrl(47));
    EXPECT_EQ(banco["webserviceLocal"].toString(), "");
    EXPECT_EQ(json["download"].toInt(), 1);
    EXPECT_NE(banco["download"].toInt(), 1);
    EXPECT_EQ(json["tipo"].toString(), "R");
    EXPECT_TRUE(json["webservice"].toString().contains("mobileservice/chaveconfig/K47/"));
    for (const char* chave : {"fabrica", "codRepresFabrica", "siglaRepresFabrica", "cnpj", "cor", "cor_icone",
                              "cor_texto", "cor_menu", "trelvanomist"})
        EXPECT_TRUE(json[chave].isString()) << chave;
    EXPECT_TRUE(ValidarCPFCNPJ(json["cnpj"].toString()));
    const QByteArray logo = HexToStream(json["logo"].toString());
    // These are the first four bytes of the PNG signature. The \x89 escape ends before the P
    // because P is not a hexadecimal digit.
    EXPECT_TRUE(logo.startsWith("\x89PNG"));
    EXPECT_TRUE(QImage::fromData(HexToStream(json["background"].toString())).width() > 0);
}

TEST_F(CentralServiceTest, FactoryListKindsFollowThePerson) {
    // These two logins see a single factory, and tipo repeats the kind of the person who logged
    // in.
    for (const char* tipo : {"P", "G"}) {
        const QJsonArray fabricas =
            Get(url("fabricas/listar_mobile"), {{"pid", token(StandInSuite::login(tipo))}})
                .json()["fabricas"]
                .toArray();
        ASSERT_EQ(fabricas.size(), 1) << tipo;
        EXPECT_EQ(fabricas.at(0)["tipo"].toString(), tipo);
    }
}

TEST_F(CentralServiceTest, FactoryListWithoutAKnownTokenIsUnauthorized) {
    EXPECT_EQ(Get(url("fabricas/listar_mobile"), {{"pid", "inventado"}}).status, 401);
    EXPECT_EQ(Get(url("fabricas/listar_mobile")).status, 401);
}

TEST_F(CentralServiceTest, PasswordChangeChecksTheCurrentPasswordAndRenewsTheStamp) {
    const DemoCredential rep = StandInSuite::login("R");
    // &, +, # and % have a meaning of their own in a query string. The login with this password
    // further down succeeds only if they arrived unchanged.
    const QString especial = "a&b+c#%";
    const QString pid = token(rep);
    // Read before the change so that the last line can show that UPDATE_RE was renewed.
    const QString carimbo =
        Get(url("login/validateuser"), {{"cnpj", rep.cnpj}, {"senha", HashMD5(rep.senha)}})
            .json()["UPDATE_RE"]
            .toString();

    // A wrong current password is refused in the body with a message. This request and the next
    // carry plain passwords, while the login uses their MD5.
    const QJsonObject recusa =
        Get(url("gerencia/alterarsenharepres"),
            {{"pid", pid}, {"cnpj", rep.cnpj}, {"senha", "outra"}, {"novasenha", especial}})
            .json();
    EXPECT_FALSE(recusa["success"].toBool());
    EXPECT_FALSE(recusa["message"].toString().isEmpty());

    const QJsonObject aceite =
        Get(url("gerencia/alterarsenharepres"),
            {{"pid", pid}, {"cnpj", rep.cnpj}, {"senha", rep.senha}, {"novasenha", especial}})
            .json();
    EXPECT_TRUE(aceite["success"].toBool());
    EXPECT_EQ(aceite["message"].toString(), "Senha alterada com sucesso.");

    // The old password has to stop working, not just the new one start to.
    EXPECT_EQ(Get(url("login/validateuser"), {{"cnpj", rep.cnpj}, {"senha", HashMD5(rep.senha)}})
                  .json()["COD_RE"]
                  .toString(),
              "-1");
    const QJsonObject novo =
        Get(url("login/validateuser"), {{"cnpj", rep.cnpj}, {"senha", HashMD5(especial)}}).json();
    EXPECT_EQ(novo["COD_RE"].toString(), QString::number(rep.codigo));
    EXPECT_NE(novo["UPDATE_RE"].toString(), carimbo);
}

TEST_F(CentralServiceTest, PasswordsNeverReachTheRequestLog) {
    const DemoCredential rep = StandInSuite::login("R");
    // token logs in first, so the log covers the MD5 form from the login as well as both plain
    // passwords from this request. All three must be missing from it.
    Get(url("gerencia/alterarsenharepres"),
        {{"pid", token(rep)}, {"cnpj", rep.cnpj}, {"senha", rep.senha}, {"novasenha", "nova-123"}});
    const QJsonDocument log(StandInSuite::servers().requestLog().toJson());
    const QByteArray texto = log.toJson();
    EXPECT_FALSE(texto.contains(rep.senha.toUtf8()));
    EXPECT_FALSE(texto.contains("nova-123"));
    EXPECT_FALSE(texto.contains(HashMD5(rep.senha).toUtf8()));
}

// The key is the MD5 of a marker, the user and the source joined in that order. A report with a
// wrong key is answered with 403 but kept and flagged, while text that is not JSON is answered
// with 400 and not kept.
TEST_F(CentralServiceTest, ErrorReportIsKeptAndItsKeyChecked) {
    const QString user = "12345678000195", source = "K47";
    QJsonObject documento{{"user", user},
                          {"source", source},
                          {"key", HashMD5("marcador-de-teste" + user + source)},
                          {"version", "2.0.48"},
                          {"os", "Windows"},
                          {"errors", QJsonArray{QJsonObject{
                                         {"method", "CONFIG"}, {"message", "falhou"}, {"datalog", "4142"}}}}};
    // The report travels as compact JSON inside the form field data, not as the request body
    // itself.
    const auto enviar = [&](const QJsonObject& d) {
        return Post(url("error/report"),
                    {{"data", QString::fromUtf8(QJsonDocument(d).toJson(QJsonDocument::Compact))}});
    };
    EXPECT_EQ(enviar(documento).status, 200);
    documento["key"] = HashMD5("outro" + user + source);
    EXPECT_EQ(enviar(documento).status, 403);
    EXPECT_EQ(Post(url("error/report"), {{"data", "{nao é json"}}).status, 400);

    const QList<ReceivedErrorReport> recebidos = StandInSuite::servers().inbox().errorReports();
    // Three requests were sent but two reports are expected, since the malformed one leaves no
    // entry. They are listed in order of arrival.
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_TRUE(recebidos.at(0).keyValid);
    EXPECT_FALSE(recebidos.at(1).keyValid);
    EXPECT_EQ(recebidos.at(0).document["errors"].toArray().at(0)["datalog"].toString(), "4142");
}

// The answer lists the received ids, under a lower-case key, so the sender can tell which rows
// arrived. The second row has just ID and USUARIO and must be accepted too.
TEST_F(CentralServiceTest, AccessLogAnswersTheIdsItReceived) {
    const QJsonArray linhas{QJsonObject{{"ID", "7"},
                                        {"USUARIO", "10"},
                                        {"CNPJ", "1"},
                                        {"MV", "47"},
                                        {"DATA", "2026-01-02 10:00:00"},
                                        {"VERSAO", "2.0.48"},
                                        {"ID_DISPOSITIVO", "WINDOWS"}},
                            QJsonObject{{"ID", "8"}, {"USUARIO", "10"}}};
    const Resposta r =
        Post(url("sistema/acessos_mobile"),
             {{"acessos", QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact))}});
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.array(), (QJsonArray{QJsonObject{{"id", "7"}}, QJsonObject{{"id", "8"}}}));
    EXPECT_EQ(StandInSuite::servers().inbox().accessRows().size(), 2);
    // An object where a list of rows is expected is refused.
    EXPECT_EQ(Post(url("sistema/acessos_mobile"), {{"acessos", "{}"}}).status, 400);
}

TEST_F(CentralServiceTest, SpeedProbeAnswersASmallPicture) {
    const Resposta r = Get(url("sistema/retornaimagem"));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.headers.value("content-type"), "image/jpeg");
    EXPECT_FALSE(QImage::fromData(r.body).isNull());
    EXPECT_EQ(r.headers.value("content-length").toInt(), r.body.size());
}

// Follows one script through its life: fetched with executado 0, answered through atualizar, then
// fetched again with 1. The order of the calls is what the test checks.
TEST_F(CentralServiceTest, MaintenanceScriptsNeedTheServiceAccount) {
    const QString manutencao =
        Get(url("login/validateuser"), {{"cnpj", "11222333000181"}, {"senha", HashMD5("manutencao-teste")}})
            .json()["TOKEN"]
            .toString();
    ASSERT_FALSE(manutencao.isEmpty());
    // The token is valid but belongs to an ordinary representative, hence 403 and not 401.
    EXPECT_EQ(Get(url("scriptsmobile/buscar"), {{"pid", token(StandInSuite::login("R"))}, {"codigo", "1001"}})
                  .status,
              403);
    const QJsonObject script =
        Get(url("scriptsmobile/buscar"), {{"pid", manutencao}, {"codigo", "1001"}}).json();
    EXPECT_EQ(script["executado"].toString(), "0");
    EXPECT_TRUE(script["script"].toString().startsWith("SELECT"));
    // The raw string holds the quotes without escapes. message is itself a JSON text inside the
    // JSON result.
    EXPECT_EQ(
        Post(url("scriptsmobile/atualizar"),
             {{"pid", manutencao}, {"codigo", "1001"}, {"retorno", R"({"success":true,"message":"[]"})"}})
            .status,
        200);
    EXPECT_EQ(Get(url("scriptsmobile/buscar"), {{"pid", manutencao}, {"codigo", "1001"}})
                  .json()["executado"]
                  .toString(),
              "1");
    EXPECT_EQ(Get(url("scriptsmobile/buscar"), {{"pid", manutencao}, {"codigo", "9999"}}).status, 404);
}

// An unknown path gives 404; a known path called with the wrong method gives 405.
TEST_F(CentralServiceTest, UnknownPathsAndWrongMethodsAreRefused) {
    EXPECT_EQ(Get(url("login/naoexiste")).status, 404);
    EXPECT_EQ(Post(url("fabricas/listar_mobile")).status, 405);
    EXPECT_EQ(Get(url("error/report")).status, 405);
}

} // namespace
