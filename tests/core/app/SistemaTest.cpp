/*
 * Covers the proxy, read from a command-line argument or from the configuration, and the
 * replaceable clock. The clock is shared by the whole process, so the test that installs a manual
 * one also removes it.
 */
#include "app/Clock.h"
#include "app/uProxyConfig.h"

#include <gtest/gtest.h>

TEST(ArgumentoProxy, SoOFormatoProxyServidorPorta) {
    struct Caso {
        const char* argumento;
        bool aceito;
        const char* servidor;
        int porta;
    };
    // The prefix matches in any case, and both server and port must be present. 70000 is refused
    // because a port ends at 65535.
    const Caso casos[] = {
        {"proxy:10.0.0.1:3128", true, "10.0.0.1", 3128},
        {"PROXY:proxy.local:8080", true, "proxy.local", 8080},
        {"proxy:10.0.0.1", false, "", 0},
        {"proxy::3128", false, "", 0},
        {"proxy:host:porta", false, "", 0},
        {"proxy:host:70000", false, "", 0},
        {"--outro", false, "", 0},
    };
    for (const Caso& c : casos) {
        QString servidor;
        int porta = 0;
        EXPECT_EQ(LerArgumentoProxy(c.argumento, servidor, porta), c.aceito) << c.argumento;
        // The outputs are compared only for accepted arguments; what a refused one leaves in them
        // is not part of the check.
        if (c.aceito) {
            EXPECT_EQ(servidor, c.servidor);
            EXPECT_EQ(porta, c.porta);
        }
    }
}

TEST(ArgumentoProxy, ProxyDaConfiguracaoSoQuandoAtivo) {
    TProxyConfig config;
    config.ProxyServer = "10.0.0.1";
    config.ProxyPort = 3128;
    // Server and port are already filled in here, so only Active decides.
    EXPECT_EQ(ProxyDaConfiguracao(config).type(), QNetworkProxy::NoProxy);
    config.Active = true;
    const QNetworkProxy proxy = ProxyDaConfiguracao(config);
    EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.hostName(), "10.0.0.1");
    EXPECT_EQ(proxy.port(), 3128);
}

TEST(Clock, RelogioManualAvancaSoQuandoDorme) {
    auto manual = std::make_shared<ManualClock>();
    Clock::install(manual);
    const QDateTime inicio = Clock::instance().now();
    Clock::instance().sleep(2000);
    // The manual clock moves by exactly the time slept, so no real waiting takes place.
    EXPECT_EQ(inicio.msecsTo(Clock::instance().now()), 2000);
    EXPECT_EQ(manual->sleptMilliseconds(), 2000);
    Clock::install(nullptr);
}
