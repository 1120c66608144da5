/*
 * Checks two parts of start-up: the splash giving way to the login, and the proxy argument being
 * applied and recorded. The splash test swaps the login factory for its own and puts the old one
 * back at the end. The proxy tests work on a settings row reached through the global dmGlobal and
 * on Qt's application-wide proxy. Their fixture sets up the first and resets both when it goes, so
 * only one may exist at a time.
 */
#include "TempDataRoot.h"
#include "UiTestSupport.h"

#include "DataModules.h"
#include "host/ArgumentoProxy.h"
#include "host/Simulador.h"
#include "host/uLoading.h"
#include "store/Database.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/Telas.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Abertura, HandsOverToTheLoginThreeSecondsAfterShowing) {
    // The login the application gives the splash; a plain screen stands in for it here.
    const auto criarLogin = TfrmLoading::CriarLogin;
    TfrmLoading::CriarLogin = [] {
        auto* login = new TfrmPadrao;
        login->setObjectName(QStringLiteral("frmLogin"));
        return login;
    };
    TfrmSimulador host(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_EQ(host.TelasExibidas().size(), 1);
    // A QPointer turns null when the splash is deleted, which the wait near the end relies on.
    QPointer<TfrmLoading> abertura = qobject_cast<TfrmLoading*>(host.TelasExibidas().first());
    ASSERT_TRUE(abertura);
    EXPECT_TRUE(abertura->timerLogin->isActive());
    EXPECT_EQ(abertura->timerLogin->interval(), 3000);
    EXPECT_EQ(abertura->rectCapa->Opacity, 0) << "the cover is gone (animations off)";
    // The numbers fit a 1024 × 768 screen: 450 is 44% of 1024, 642 is 83.62% of 768, and (1024 -
    // 450) / 2 = 287 centres the picture.
    EXPECT_EQ(abertura->imgProduto->geometry(), QRect(287, 51, 450, 642))
        << "44% by 83.62%, 6.7% from the top";

    // The three seconds are the timer's interval, checked above; the test does not sit through them.
    abertura->timerLogin->start(0);
    // The size is tested first, so first() is not called on an empty list during the change.
    QTRY_VERIFY_WITH_TIMEOUT(host.TelasExibidas().size() == 1 &&
                                 host.TelasExibidas().first()->objectName() == QLatin1String("frmLogin"),
                             5000);
    QTRY_VERIFY(!abertura);
    qDeleteAll(host.TelasExibidas());
    TfrmLoading::CriarLogin = criarLogin;
}

namespace {
// Member order matters: raiz exists before the body of the constructor creates dmGlobal, and goes
// only after the destructor has deleted it.
struct GerenciadorDeTeste {
    TempDataRoot raiz;
    TProxyConfig proxy;
    GerenciadorDeTeste() {
        // The manager scripts create the settings row.
        dmGlobal = new TdmGlobal;
    }
    ~GerenciadorDeTeste() {
        delete dmGlobal;
        dmGlobal = nullptr;
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    QSqlDatabase db() const { return dmGlobal->sqlGerenciador(); }
    // The settings row as text, followed by the number of rows in the table. The window count
    // repeats the total on the row, so one query also reveals a second row. An empty table gives
    // an empty list.
    QStringList linha() const {
        SqlQuery q(
            db(),
            QStringLiteral("select proxy_servidor, proxy_porta, proxy_ativo, count(*) over () from config"));
        q.exec();
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString()}
                        : QStringList();
    }
};
} // namespace

// The keyword is given in capitals here and in small letters below; both are accepted.
TEST(ArgumentoProxy, SwitchesTheProxyOnAndRecordsIt) {
    GerenciadorDeTeste g;
    EXPECT_EQ(AplicarArgumentoProxy({QStringLiteral("trelvanomist"), QStringLiteral("PROXY:10.0.0.1:3128")},
                                    g.db(), g.proxy),
              TResultadoProxy::Aplicado);
    EXPECT_EQ(g.linha(), (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("3128"), QStringLiteral("1"),
                                      QStringLiteral("1")}));
    EXPECT_TRUE(g.proxy.Active);
    EXPECT_TRUE(g.proxy.BasicAuthentication);
    EXPECT_EQ(g.proxy.ProxyServer, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(g.proxy.ProxyPort, 3128);
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("10.0.0.1"));

    ExecutarSQL(g.db(), QStringLiteral("delete from config"));
    AplicarArgumentoProxy({QStringLiteral("trelvanomist"), QStringLiteral("proxy:proxy.local:8080")}, g.db(),
                          g.proxy);
    EXPECT_EQ(g.linha(), (QStringList{QStringLiteral("proxy.local"), QStringLiteral("8080"),
                                      QStringLiteral("1"), QStringLiteral("1")}))
        << "a missing row is appended";
}

// An absent argument and one without a port give different results, but both leave the row and the
// proxy settings as they were.
TEST(ArgumentoProxy, WithoutOrWithABadArgumentNothingChanges) {
    GerenciadorDeTeste g;
    const QStringList antes = g.linha();
    for (const QStringList& args : {QStringList{QStringLiteral("trelvanomist")},
                                    QStringList{QStringLiteral("trelvanomist"), QStringLiteral("--outra")}})
        EXPECT_EQ(AplicarArgumentoProxy(args, g.db(), g.proxy), TResultadoProxy::SemArgumento);
    EXPECT_EQ(AplicarArgumentoProxy({QStringLiteral("trelvanomist"), QStringLiteral("proxy:semporta")},
                                    g.db(), g.proxy),
              TResultadoProxy::Invalido);
    EXPECT_EQ(g.linha(), antes);
    EXPECT_FALSE(g.proxy.Active);
}
