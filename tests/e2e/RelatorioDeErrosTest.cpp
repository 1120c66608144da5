#include "ServerOptions.h"
#include "StandInServers.h"
#include "TempDataRoot.h"
#include "central/CentralInbox.h"
#include "net/ServiceFeedback.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"

#include <gtest/gtest.h>

namespace {
struct MensagensGravadas : ServiceFeedback {
    QStringList textos;
    void Mensagem(TTipoMensagem, const QString& texto) override { textos.append(texto); }
};
} // namespace

// The demo as a new user runs it: neither the application nor the stand-in servers are given an error
// marker, and the catalogue's error reports must still be accepted.
TEST(Demo, RelatorioDeErrosAceitoSemMarcadorConfigurado) {
    const QByteArray anterior = qgetenv("TRELVANOMIST_ERROR_MARKER");
    qunsetenv("TRELVANOMIST_ERROR_MARKER");
    TempDataRoot raiz; // no servicos.ini
    servers::StandInServers servidores(servers::ServerOptions::fromEnvironment());
    servidores.start();
    auto mensagens = std::make_shared<MensagensGravadas>();
    ServiceFeedback::install(mensagens);
    {
        TConfig config;
        config.VarnixGateway = servidores.centralUrl();
        TdmServices services(config);
        services.InserirFalha("CONFIG", "falhou", "");
        services.EnviarFalhas(config, "K47", QString());
    }
    ServiceFeedback::install(nullptr);
    const auto relatorios = servidores.inbox().errorReports();
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().keyValid);
    EXPECT_TRUE(mensagens->textos.isEmpty()) << mensagens->textos.join(" | ").toStdString();
    servidores.stop();
    if (!anterior.isEmpty()) qputenv("TRELVANOMIST_ERROR_MARKER", anterior);
}
