/*
 * Checks how a gateway is chosen and how a session is obtained from it. The local gateway is used
 * only if its login answers with quoted text; in the other cases tried, the factory's gateway is
 * used. Sessao repeats failed requests up to four attempts but accepts an unusable answer as
 * final, and each attempt is bounded by a time-out.
 */
#include "NetFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using servers::FaultKind;
using servers::Listener;

TEST_F(NetTest, GatewayLocalSoQuandoRespondeTextoEntreAspas) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        bool local;
    };
    const Caso casos[] = {
        {"texto entre aspas", [] {}, true},
        {"objeto JSON",
         [&] {
             auto regra = Falha(Listener::Local, "sistema/login", FaultKind::Custom);
             regra.body = R"({"sessao":"abc"})";
             Falhar(regra);
         },
         false},
        {"página HTML", [&] { Falhar(Falha(Listener::Local, "sistema/login", FaultKind::Html)); }, false},
        {"erro 500", [&] { Falhar(Falha(Listener::Local, "sistema/login", FaultKind::Status)); }, false},
        {"fora do ar", [] { Servidores().setLocalGatewayEnabled(false); }, false},
        {"endereço vazio", [&] { Config->FabricaGatewayLocal.clear(); }, false},
    };
    for (const Caso& c : casos) {
        // The reset must come before preparar, or it would wipe the fault just armed. The address
        // is set again because a case may clear it.
        Servidores().reset();
        Config->FabricaGatewayLocal = Servidores().localGatewayUrl(Fabrica);
        c.preparar();
        EXPECT_EQ(Config->GatewayUtilizar(), c.local ? Config->FabricaGatewayLocal : Config->FabricaGateway)
            << c.nome;
        EXPECT_EQ(Services->CheckLocal(), c.local) << c.nome;
    }
}

TEST_F(NetTest, SessaoQuatroTentativasEmFalhaENenhumaRepeticaoEmRespostaSemAspas) {
    Config->FabricaGatewayLocal.clear();
    EXPECT_TRUE(QRegularExpression("^[a-z0-9]{26}$").match(Services->Sessao()).hasMatch());

    struct Caso {
        const char* nome;
        FaultKind tipo;
        int vezes;
        bool obtem;
        int pedidos;
    };
    // A count of -1 keeps the fault armed for every request. Three failures still leave the fourth
    // attempt to succeed, while an answer that arrives without quotes ends the matter after one
    // request.
    const Caso casos[] = {
        {"500 sempre", FaultKind::Status, -1, false, 4},
        {"500 três vezes, depois responde", FaultKind::Status, 3, true, 4},
        {"texto sem aspas", FaultKind::Unquoted, -1, false, 1},
        {"página HTML", FaultKind::Html, -1, false, 1},
    };
    for (const Caso& c : casos) {
        Servidores().reset();
        Falhar(Falha(Listener::Gateway, "sistema/login", c.tipo, c.vezes));
        EXPECT_EQ(!Services->Sessao().isEmpty(), c.obtem) << c.nome;
        EXPECT_EQ(Pedidos(Listener::Gateway, "sistema/login").size(), c.pedidos) << c.nome;
    }
}

TEST_F(NetTest, SessaoComServidorTravadoOuConexaoCortadaTerminaNoTempoLimite) {
    TempoReduzido tempo(0.02); // 5 s per attempt becomes 100 ms
    // With the local address empty, every login request lands on the listener whose log is counted
    // below.
    Config->FabricaGatewayLocal.clear();
    for (FaultKind tipo : {FaultKind::Delay, FaultKind::Drop}) {
        Servidores().reset();
        auto regra = Falha(Listener::Gateway, "sistema/login", tipo);
        regra.delayMs = 1500;
        Falhar(regra);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(Services->Sessao(), "") << servers::faultKindName(tipo).toStdString();
        // The hung server answers only after 1500 ms, so finishing all four attempts sooner shows
        // that the time-out ended them, not a late answer.
        EXPECT_LT(relogio.elapsed(), 1500) << servers::faultKindName(tipo).toStdString();
        EXPECT_EQ(Pedidos(Listener::Gateway, "sistema/login").size(), 4)
            << servers::faultKindName(tipo).toStdString();
    }
}
