#include "NetFixture.h"

#include "central/CentralInbox.h"
#include "data/BrazilianNames.h"
#include "net/uWebservice.h"
#include "json/JsonReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using servers::FaultKind;
using servers::Listener;

namespace {
const QString kFalhaCep = QStringLiteral("Falha ao pesquisar o CEP.");
const QString kFalhaConexao = QStringLiteral("Falha na atualização. Verifique a conexão com a internet.");
} // namespace

TEST_F(NetTest, PesquisarCEPEntregaARespostaAoChamador) {
    const servers::DemoCidade& cidade = servers::CidadesBrasil().first();
    struct Caso {
        QString cep;
        bool encontrado;
    };
    // The first postal code is a number padded to eight digits, because a number loses its leading
    // zeros: 1001000 becomes "01001000".
    const Caso casos[] = {{QString("%1").arg(cidade.cepInicio, 8, 10, QChar('0')), true},
                          {"00000000", false}};
    for (const Caso& c : casos) {
        QString resposta;
        bool chegou = false;
        Services->PesquisarCEP(c.cep, nullptr, [&](TWebservice*, const QString& r) {
            resposta = r;
            chegou = true;
        });
        ASSERT_TRUE(Esperar([&] { return chegou; })) << c.cep.toStdString();
        const JsonObjectReader json = LerObjetoJson(resposta.toUtf8());
        // A code that isn't found is still a valid answer: it reaches the callback without a
        // "cidade" field, and no message is shown.
        EXPECT_EQ(json.has("cidade"), c.encontrado) << resposta.toStdString();
        if (c.encontrado) {
            EXPECT_EQ(json.getString("cidade"), cidade.nome);
        }
        // SetUp fills in the local gateway's address, and the lookup prefers it; the next test
        // clears it to reach the other gateway.
        EXPECT_EQ(Pedidos(Listener::Local, "cep/consultar").last().field("cep"), c.cep);
    }
    EXPECT_EQ(Feedback->aguarde, QStringList({"Pesquisando o CEP", "Pesquisando o CEP"}));
    // The waiting notice must be closed once per lookup, whether or not the code was found.
    EXPECT_EQ(Feedback->aguardeFechados, 2);
    EXPECT_TRUE(Feedback->mensagens.isEmpty());
}

TEST_F(NetTest, PesquisarCEPSemSessaoOuComGatewayFalhandoAvisaOUsuario) {
    TempoReduzido tempo(0.02); // worker 10 s per attempt becomes 200 ms
    Config->FabricaGatewayLocal.clear();
    struct Caso {
        const char* nome;
        const char* caminho;
        FaultKind tipo;
        QString mensagem;
        int pedidosCep;
    };
    // The last column separates the two kinds of failure. Without a session no lookup is sent at
    // all, hence 0; with a session the lookup is tried three times before the user is told.
    const Caso casos[] = {
        {"sem sessão", "sistema/login", FaultKind::Status,
         "Falha ao realizar a consulta. Verifique sua conexão com a internet.", 0},
        {"erro 500", "cep/consultar", FaultKind::Status, kFalhaCep, 3},
        {"servidor travado", "cep/consultar", FaultKind::Delay, kFalhaCep, 3},
        {"conexão cortada", "cep/consultar", FaultKind::Drop, kFalhaCep, 3},
    };
    for (const Caso& c : casos) {
        // Clears the previous case's faults and logged requests; otherwise the counts would add up
        // and the old fault would still apply.
        Servidores().reset();
        Feedback->mensagens.clear();
        Feedback->aguardeFechados = 0;
        auto regra = Falha(Listener::Gateway, c.caminho, c.tipo);
        // Only the Delay case uses this. With time-outs cut to 200 ms, three attempts end after
        // about 600 ms, while waiting out three delays would take 4500 ms and break the 3000 ms
        // limit below.
        regra.delayMs = 1500;
        Falhar(regra);
        bool executou = false;
        QElapsedTimer relogio;
        relogio.start();
        Services->PesquisarCEP("01001000", nullptr, [&](TWebservice*, const QString&) { executou = true; });
        ASSERT_TRUE(Esperar([&] { return !Feedback->mensagens.isEmpty(); }, 5000)) << c.nome;
        EXPECT_LT(relogio.elapsed(), 3000) << c.nome;
        EXPECT_EQ(Feedback->textos(), QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(Feedback->aguardeFechados, 1) << c.nome;
        // The success callback must stay silent on failure; the caller learns of it only through
        // the message.
        EXPECT_FALSE(executou) << c.nome;
        EXPECT_EQ(Pedidos(Listener::Gateway, "cep/consultar").size(), c.pedidosCep) << c.nome;
    }
}

TEST_F(NetTest, WorkerDeUmaVezTentaTresVezesEAvisaUmaSo) {
    Falhar(Falha(Listener::Central, "sistema/retornaimagem", FaultKind::Status));
    const QString url = Config->VarnixGateway + "sistema/retornaimagem";

    int falhas = 0;
    QString erro;
    auto* comTratador = new TWebservice(Config->VarnixGateway, true);
    comTratador->OnFail = [&](TWebservice*, const QString& e) {
        ++falhas;
        erro = e;
    };
    comTratador->post(url);
    ASSERT_TRUE(Esperar([&] { return falhas > 0; }));
    EXPECT_EQ(Pedidos(Listener::Central, "sistema/retornaimagem").size(), 3);
    // One second for each of the three attempts plus two seconds in each of the two gaps, 7000 ms
    // in all, recorded by the manual clock and not really waited.
    EXPECT_EQ(Relogio->sleptMilliseconds(), 3 * 1000 + 2 * 2000);
    EXPECT_EQ(erro, "HTTP 500");

    // With no OnFail handler the failure goes to the user as a message; the worker above had one,
    // and so showed nothing.
    auto* semTratador = new TWebservice(Config->VarnixGateway, true);
    semTratador->post(url);
    ASSERT_TRUE(Esperar([&] { return !Feedback->mensagens.isEmpty(); }));
    // The condition is never true, so this simply lets 300 ms pass in which a second notice could
    // still turn up.
    Esperar([] { return false; }, 300); // nothing more arrives
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(Feedback->textos(), QStringList{kFalhaConexao});
    EXPECT_EQ(Pedidos(Listener::Central, "sistema/retornaimagem").size(), 6);
}

TEST_F(NetTest, WorkerLongoSegueUsavelDepoisDeUmaFalha) {
    TWebservice* service = Services->Sistema.Service;
    // Three faults cover exactly the attempts of the first post. The second post succeeds at its
    // first request, which gives 3 + 1 = 4 in the log.
    Falhar(Falha(Listener::Central, "sistema/retornaimagem", FaultKind::Status, 3));
    QStringList eventos;
    for (int i = 0; i < 2; ++i) {
        // The same worker serves both rounds, so it is cleared and given its handlers again before
        // each post.
        service->Clear(Config->VarnixGateway);
        service->OnExecuted = [&](TWebservice*, const QString&) { eventos.append("ok"); };
        service->OnFail = [&](TWebservice*, const QString&) { eventos.append("falha"); };
        service->post(Config->VarnixGateway + "sistema/retornaimagem");
        // Waits for this round's event before the next begins: more than 0 events in the first
        // round, more than 1 in the second.
        ASSERT_TRUE(Esperar([&] { return eventos.size() > i; }));
    }
    EXPECT_EQ(eventos, QStringList({"falha", "ok"}));
    EXPECT_EQ(Pedidos(Listener::Central, "sistema/retornaimagem").size(), 4);
}

TEST_F(NetTest, DataSincroniaDoGateway) {
    Config->FabricaGatewayLocal.clear();
    const QString sessao = Services->Sessao();
    // Only the form of the date and time is checked, as the value depends on the server.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(DataSincronia(*Config, Config->FabricaGateway, sessao))
                    .hasMatch());
    EXPECT_EQ(DataSincronia(*Config, Config->FabricaGateway, "sessao-desconhecida"), "");
}

TEST_F(NetTest, RelatorioDeErrosChegaComChaveValida) {
    EXPECT_TRUE(EnviarRelatorioFalhas(*Config, {}, "K47", Login().cnpj)); // nothing to send: no request
    EXPECT_TRUE(Pedidos(Listener::Central, "error/report").isEmpty());

    // The first failure carries both kinds of quotation mark and a short data text, to show below
    // how each is changed on its way into the report.
    const QList<TFalha> falhas{
        NovaFalha("CLIENTES_ATUALIZACAO", "Campo \"NOME_CL\" não encontrado, 'x'", "AB"),
        NovaFalha("CONFIG", "falhou", "insert into configuracoes values ('a')")};
    EXPECT_TRUE(EnviarRelatorioFalhas(*Config, falhas, "K47", Login().cnpj));
    const auto relatorios = Servidores().inbox().errorReports();
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].keyValid);
    const QJsonObject doc = relatorios[0].document;
    EXPECT_EQ(doc["user"].toString(), Login().cnpj);
    EXPECT_EQ(doc["source"].toString(), "K47");
    EXPECT_EQ(doc["version"].toString(), "2.0.48");
    const QJsonArray erros = doc["errors"].toArray();
    ASSERT_EQ(erros.size(), 2);
    EXPECT_EQ(erros[0].toObject()["method"].toString(), "CLIENTES_ATUALIZACAO");
    // Double and single quotes are dropped from the message, while the rest of the text, accents
    // included, arrives unchanged.
    EXPECT_EQ(erros[0].toObject()["message"].toString(), "Campo NOME_CL não encontrado, x");
    // The data is sent as hexadecimal bytes: 'A' is 41 and 'B' is 42.
    EXPECT_EQ(erros[0].toObject()["datalog"].toString(), "4142");
}

TEST_F(NetTest, RelatorioDeErrosSemConexaoFalhaDepoisDeQuatroTentativas) {
    Falhar(Falha(Listener::Central, "error/report", FaultKind::Status));
    EXPECT_FALSE(EnviarRelatorioFalhas(*Config, {NovaFalha("CONFIG", "falhou", "")}, "K47", Login().cnpj));
    // One attempt more than the background worker makes.
    EXPECT_EQ(Pedidos(Listener::Central, "error/report").size(), 4);
}

TEST_F(NetTest, ValidarConexaoPeloTempoDaSonda) {
    // The manual clock would not advance during a real request, so every probe would seem to take
    // no time.
    Clock::install(nullptr); // the elapsed time of a real request counts here
    Global->FBanco = "tnvalidacaof1.db";
    Global->AbrirFabrica();
    // Sets the limit for the probe to one second, which the 1300 ms delay below exceeds.
    Global->setConfiguracao("TRELVA_NOMIST", "SEGUNDOS_ATUALIZACAO", "1");
    const QSqlDatabase fabrica = Global->sqlConn();
    EXPECT_TRUE(Services->ValidarConexao(fabrica));

    auto lenta = Falha(Listener::Central, "sistema/retornaimagem", FaultKind::Delay, 1);
    lenta.delayMs = 1300;
    Falhar(lenta);
    // The server does answer here, but too late: the duration alone makes the connection unfit.
    EXPECT_FALSE(Services->ValidarConexao(fabrica));

    Falhar(Falha(Listener::Central, "sistema/retornaimagem", FaultKind::Status, 1));
    EXPECT_FALSE(Services->ValidarConexao(fabrica));
    // Both faults applied once only, so this probe succeeds and shows that an earlier refusal is
    // not remembered.
    EXPECT_TRUE(Services->ValidarConexao(fabrica));
}

TEST_F(NetTest, CopiasDeBancoSoComNomeSimplesENuncaOGerenciador) {
    DialogoGravado dialogo;
    Services->Progress = &dialogo;
    // Each name breaks the rule in its own way: the manager database itself, a parent directory, a
    // subdirectory and a file that is not a .db.
    const QStringList nomes{"gerenciador.db", "../fora.db", "sub/dir.db", "nao-e-banco.txt"};
    EXPECT_FALSE(Services->OKPesquisarBancoClick(Global, nomes));
    // One message per name, so a refused name does not stop the others from being examined.
    ASSERT_EQ(Feedback->mensagens.size(), nomes.size());
    EXPECT_EQ(Feedback->mensagens.first().second, "Falha ao baixar o banco de dados gerenciador.db.");
    // The names are refused before the network is involved; not a single download was requested.
    EXPECT_TRUE(Servidores().requestLog().matching("download.php").isEmpty());
    // The manager database is still there and nothing was written beside it.
    EXPECT_EQ(QDir(Raiz->banco()).entryList({"*.db", "*.txt"}, QDir::Files), QStringList{"gerenciador.db"});
    EXPECT_TRUE(dialogo.fechado);
}
