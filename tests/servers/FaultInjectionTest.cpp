/*
 * Exercises fault injection, mostly through real HTTP calls against running servers. A rule is
 * added first; a request that fits its listener, path and parameters then takes the fault and uses
 * up one of the rule's times, after which the normal answer returns. The fixture shares one set of
 * servers and resets it before each test, so hits and log entries can be counted from zero. The
 * two cases after the fixture work on their own objects: a bare injector with a seed, and private
 * servers that get closed.
 */
#include "StandInClient.h"

#include "http/FaultInjector.h"
#include "http/RequestLog.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace servers;

namespace {

class FaultInjectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    void SetUp() override { StandInSuite::servers().reset(); }

    static QString sessaoUrl() { return StandInSuite::servers().gatewayUrl(47) + "sistema/login"; }
    // Builds a rule for the login route, which fits any factory because the pattern is tied only
    // to the end of the path. Tests change further fields before handing the rule to add(). With
    // the default of one time, the second login is already answered normally.
    static FaultRule regra(FaultKind kind, int times = 1) {
        FaultRule r;
        r.kind = kind;
        r.pathPattern = "sistema/login$";
        r.times = times;
        return r;
    }
};

TEST_F(FaultInjectionTest, StatusFaultHitsTheNextCallsOnly) {
    // Two times: the first and second login get 503, and the third finds the rule used up.
    FaultRule r = regra(FaultKind::Status, 2);
    r.status = 503;
    StandInSuite::servers().faults().add(r);
    EXPECT_EQ(Get(sessaoUrl()).status, 503);
    EXPECT_EQ(Get(sessaoUrl()).status, 503);
    EXPECT_EQ(Get(sessaoUrl()).status, 200);
}

TEST_F(FaultInjectionTest, ReplacingFaults) {
    const struct {
        FaultKind kind;
        QByteArray inicio;
    } casos[] = {{FaultKind::Empty, ""},
                 {FaultKind::Html, "<!DOCTYPE html>"},
                 {FaultKind::Unquoted, "sessaoinvalida"}};
    for (const auto& caso : casos) {
        StandInSuite::servers().faults().add(regra(caso.kind));
        const Resposta r = Get(sessaoUrl());
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.body.startsWith(caso.inicio)) << faultKindName(caso.kind).toStdString();
        // A normal login answer begins with a quote, so this shows that the body was replaced
        // although the status is still 200.
        EXPECT_FALSE(r.body.startsWith('"'));
    }
}

TEST_F(FaultInjectionTest, MalformedAnswerDoesNotParse) {
    FaultRule r = regra(FaultKind::Malformed);
    // Moves the rule to the sync date route, so that the login below still works and yields a
    // session.
    r.pathPattern = "datasincronia$";
    StandInSuite::servers().faults().add(r);
    const QByteArray texto = Get(sessaoUrl()).body;
    // The login body is the id in quotes: mid(1, 26) skips the opening quote and takes the 26
    // characters of the id.
    const Resposta resposta = Get(StandInSuite::servers().gatewayUrl(47) + "services/datasincronia",
                                  {{"sessao", QString::fromUtf8(texto.mid(1, 26))}});
    QJsonParseError erro;
    QJsonDocument::fromJson(resposta.body, &erro);
    EXPECT_NE(erro.error, QJsonParseError::NoError);
}

TEST_F(FaultInjectionTest, DroppedConnectionEndsInATransportError) {
    // The dropped call uses up the rule's single time even though no answer arrives, so the second
    // login gets through.
    StandInSuite::servers().faults().add(regra(FaultKind::Drop));
    EXPECT_TRUE(Get(sessaoUrl()).transportError);
    EXPECT_EQ(Get(sessaoUrl()).status, 200);
}

TEST_F(FaultInjectionTest, DelayedAnswerOutlastsTheClientTimeout) {
    FaultRule r = regra(FaultKind::Delay);
    // The client gives up after 500 ms while the answer is held for 5000. The limit of 3000 below
    // leaves room for a slow machine and still proves that the call ended by timeout, not by the
    // late answer.
    r.delayMs = 5000;
    StandInSuite::servers().faults().add(r);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(Get(sessaoUrl(), {}, 500).transportError);
    EXPECT_LT(relogio.elapsed(), 3000);
}

TEST_F(FaultInjectionTest, BadPackageAnnouncesMoreThanTheBodyHolds) {
    StandInServers& s = StandInSuite::servers();
    const QByteArray texto = Get(sessaoUrl()).body;
    FaultRule r = regra(FaultKind::BadPackage);
    r.pathPattern = "download\\.php$";
    s.faults().add(r);
    // The download route lies beside the "chaveconfig/" part of the address and takes the key as a
    // parameter, so the base is cut just before that part.
    const QString base = s.gatewayUrl(47).left(s.gatewayUrl(47).indexOf("chaveconfig/"));
    const Resposta pacote =
        Get(base + "arquivos/download.php", {{"sessao", QString::fromUtf8(texto.mid(1, 26))},
                                             {"chaveconfig", "K47"},
                                             {"arquivo", "padronizacao"},
                                             {"id", "1"},
                                             {"size", "3"}});
    ASSERT_EQ(pacote.status, 200);
    double primeiro = 0;
    // The package opens with a length stored as an eight-byte double. It is copied out because the
    // buffer need not be aligned for a double, and it is read in the byte order of the machine
    // running the test.
    std::memcpy(&primeiro, pacote.body.constData(), 8);
    EXPECT_GT(primeiro, pacote.body.size());
}

TEST_F(FaultInjectionTest, FaultsFollowListenerMethodAndParameters) {
    FaultRule r = regra(FaultKind::Status);
    r.listener = Listener::Local;
    StandInSuite::servers().faults().add(r);
    // The ordinary gateway does not fit a rule for the local listener, and a request that does not
    // fit uses up nothing. The rule is therefore still there for the local login, which gets the
    // default fault status, 500.
    EXPECT_EQ(Get(sessaoUrl()).status, 200);
    EXPECT_EQ(Get(StandInSuite::servers().localGatewayUrl(47) + "sistema/login").status, 500);

    FaultRule umArquivo = regra(FaultKind::Status);
    // Parameters narrow a rule further: id 6 passes through and leaves the rule in place for id 7.
    umArquivo.params = {{"id", "7"}};
    StandInSuite::servers().faults().add(umArquivo);
    EXPECT_EQ(Get(sessaoUrl(), {{"id", "6"}}).status, 200);
    EXPECT_EQ(Get(sessaoUrl(), {{"id", "7"}}).status, 500);
}

TEST_F(FaultInjectionTest, ControlRoutesInjectFaultsAndShowTheLog) {
    StandInServers& s = StandInSuite::servers();
    ASSERT_EQ(PostJson(s.controlUrl() + "faults", QJsonObject{{"kind", "custom"},
                                                              {"path", "sistema/login$"},
                                                              {"body", "{\"x\":1}"},
                                                              {"times", 1},
                                                              {"params", QJsonObject{{"id", "7"}}}})
                  .status,
              200);
    // Without the id parameter the rule does not fit, so the real answer comes back and the single
    // time is kept for the next call.
    EXPECT_NE(Get(sessaoUrl()).body, "{\"x\":1}");
    EXPECT_EQ(Get(sessaoUrl(), {{"id", "7"}}).body, "{\"x\":1}");
    EXPECT_EQ(PostJson(s.controlUrl() + "faults", QJsonObject{{"kind", "explodir"}}).status, 400);

    // The two entries expected are the two logins above; the posts to the control address and this
    // very request are left out.
    const QJsonArray log = Get(s.controlUrl() + "log").array();
    ASSERT_EQ(log.size(), 2); // control calls are not logged
    EXPECT_EQ(log.at(0)["listener"].toString(), "gateway");
    EXPECT_EQ(log.at(0)["method"].toString(), "GET");
    EXPECT_TRUE(log.at(0)["path"].toString().endsWith("sistema/login"));
    EXPECT_EQ(log.at(0)["status"].toInt(), 200);

    EXPECT_EQ(Delete(s.controlUrl() + "log").status, 200);
    // Read from the log object itself, which shows that the control route emptied the same log the
    // servers write to.
    EXPECT_TRUE(s.requestLog().entries().isEmpty());
}

TEST_F(FaultInjectionTest, RequestLogKeepsQueryAndFormFields) {
    StandInServers& s = StandInSuite::servers();
    // One value travels in the query and the other in the form body. The logged request must give
    // both through field(), and the path must be found although a query followed it.
    Post(s.centralUrl() + "sistema/acessos_mobile?origem=teste", {{"acessos", "[]"}});
    const QList<LoggedRequest> entradas = s.requestLog().matching("sistema/acessos_mobile");
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas.at(0).field("origem"), "teste");
    EXPECT_EQ(entradas.at(0).field("acessos"), "[]");
    EXPECT_EQ(entradas.at(0).method, "POST");
    EXPECT_EQ(entradas.at(0).listener, Listener::Central);
}

} // namespace

// A randomized run repeats with its seed: the same requests are hit, and every hit is counted.
TEST(FaultChanceTest, ChanceHitsAShareOfRequestsRepeatably) {
    // Each run builds its own injector, so the seed is the only difference between runs. The
    // result is a text of 1000 marks, "1" for a hit and "0" for a pass, which lets runs be
    // compared request by request and not just by their totals.
    const auto acertos = [](unsigned semente) {
        FaultInjector faults;
        faults.seed(semente);
        FaultRule regra;
        regra.pathPattern = "novoprotocolo$";
        // A value of -1 sets no limit, so the rule lasts through all 1000 requests.
        regra.times = -1;
        regra.chance = 0.3;
        faults.add(regra);
        HttpRequest pedido;
        pedido.path = "/mobileservice/chaveconfig/k/protocolo/novoprotocolo";
        QString marcas;
        for (int i = 0; i < 1000; ++i)
            marcas += faults.take(pedido) ? '1' : '0';
        EXPECT_EQ(faults.hits(), marcas.count('1'));
        faults.clear();
        EXPECT_EQ(faults.hits(), 0);
        return marcas;
    };
    const QString primeira = acertos(7);
    EXPECT_EQ(acertos(7), primeira);
    EXPECT_NE(acertos(8), primeira);
    // A chance of 0.3 over 1000 requests gives 300 expected hits with a standard deviation of
    // about 14.5, so a margin of 60 is roughly four deviations.
    EXPECT_NEAR(primeira.count('1'), 300, 60);
}

TEST(ClosedServers, AnswerTheRequestInFlightAndRefuseLaterOnes) {
    // Uses servers of its own, because close() on the shared ones would leave the other tests with
    // refused requests.
    StandInServers s(StandInSuite::testOptions());
    s.start();
    FaultRule lento;
    lento.kind = FaultKind::Delay;
    lento.delayMs = 300;
    lento.pathPattern = "sistema/login$";
    s.faults().add(lento);
    const QString url = s.gatewayUrl(47) + "sistema/login";
    std::future<Resposta> emCurso = std::async(std::launch::async, [&] { return Get(url); });
    // Waits until the fault has been taken, which proves that the request has reached the servers.
    // Without this wait close() could come first and the login would be refused. The 300 ms delay
    // then keeps the request in progress while close() runs.
    while (s.faults().hits() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s.close();
    EXPECT_EQ(s.requestLog().matching("sistema/login").size(), 1); // served before close() returned
    EXPECT_EQ(emCurso.get().status, 200);
    // After close() the address still answers, but with 503; stop() comes last so that this can be
    // seen.
    EXPECT_EQ(Get(url).status, 503);
    s.stop();
}
