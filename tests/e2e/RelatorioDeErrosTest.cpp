#include "ServerOptions.h"
#include "StandInServers.h"
#include "TempDataRoot.h"
#include "central/CentralInbox.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"

#include <gtest/gtest.h>

// The demo as a new user runs it: neither the application nor the stand-in servers are given an error
// marker, and the catalogue's error reports must still be accepted.
TEST(Demo, RelatorioDeErrosAceitoSemMarcadorConfigurado) {
    const QByteArray anterior = qgetenv("TRELVANOMIST_ERROR_MARKER");
    qunsetenv("TRELVANOMIST_ERROR_MARKER");
    TempDataRoot raiz; // no servicos.ini
    servers::StandInServers servidores(servers::ServerOptions::fromEnvironment());
    servidores.start();
    TConfig config;
    config.VarnixGateway = servidores.centralUrl();
    EXPECT_TRUE(EnviarRelatorioFalhas(config, {NovaFalha("CONFIG", "falhou", "")}, "K47", QString()));
    const auto relatorios = servidores.inbox().errorReports();
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().keyValid);
    servidores.stop();
    if (!anterior.isEmpty()) qputenv("TRELVANOMIST_ERROR_MARKER", anterior);
}
