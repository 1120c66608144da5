// Catalogue runs against the stand-in gateway: the update document, its media, the full download, and how
// failures and cut runs leave the database.
#include "NetFixture.h"

#include "WorldStore.h"
#include "central/CentralInbox.h"
#include "login/LoginSession.h"
#include "net/ServiceProgress.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/FalhasDoBanco.h"
#include "store/ReparoBanco.h"
#include "sync/CatalogDates.h"
#include "sync/CatalogRun.h"
#include "sync/FactoryFlagLock.h"
#include "sync/MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using servers::FaultKind;
using servers::Listener;

namespace {

const QStringList kTabelasDoCatalogo = {"configuracoes",
                                        "filial",
                                        "representante",
                                        "subregiao",
                                        "regiao",
                                        "pais",
                                        "clientegrupo",
                                        "cores",
                                        "tipopedido",
                                        "tipovisita",
                                        "tipocliente",
                                        "tipoccrepres",
                                        "prioridadepedido",
                                        "departamento",
                                        "cidade",
                                        "transportadora",
                                        "cliente",
                                        "clienteendereco",
                                        "clientecontato",
                                        "linha",
                                        "grupo",
                                        "colecao",
                                        "marca",
                                        "referencia",
                                        "rankingproduto",
                                        "padronizacao",
                                        "padronizacaobloqueado",
                                        "referenciacaixa",
                                        "referenciacaixagrade",
                                        "padronizacaodetalhe",
                                        "marketing",
                                        "detalhe360",
                                        "tabelapreco",
                                        "tabelaprecoprods",
                                        "tabelaprecoufreg",
                                        "tabelaprecodescontos",
                                        "tabelaprecorepres",
                                        "prazopagamento",
                                        "tabelaprazo",
                                        "padronizacaodetalheinfo",
                                        "materiais"};

class CatalogoTest : public NetTest {
protected:
    // Logs the demo representative in and opens factory `codigo` as the login screen leaves it.
    void abrirFabrica(int codigo) {
        const servers::DemoCredential login = Login();
        Sessao = std::make_unique<LoginSession>(*Global, *Services, *Config);
        ASSERT_EQ(Sessao->Login(login.cnpj, login.senha), LoginSession::Atualizar);
        bool concluido = false, fim = false;
        Sessao->AtualizarUsuario(login.cnpj, login.senha, [&](bool ok) {
            concluido = ok;
            fim = true;
        });
        ASSERT_TRUE(Esperar([&] { return fim; }));
        ASSERT_TRUE(concluido);
        Sessao->RecarregarFabricas();
        ASSERT_TRUE(Sessao->SelecionarFabrica(QString::number(codigo)));
        Config->Representante.Codigo = Sessao->FabricaAtual().CodRepresFabrica;
    }

    // One run of the menu's update action; true when the catalogue was brought up to date.
    bool atualizar() {
        bool fim = false, atualizado = false;
        Dialogo = DialogoGravado();
        ImportarCatalogo(*Global, *Services, &Dialogo, [&](bool ok) {
            atualizado = ok;
            fim = true;
        });
        EXPECT_TRUE(Esperar([&] { return fim; }, 120000));
        return atualizado;
    }

    int contar(const QString& sql) const {
        SqlQuery q(Global->sqlConn(), sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList datas() const {
        SqlQuery q(Global->sqlConn(),
                   "select tabela || '=' || dataatualizacao from atualizacao order by tabela");
        q.exec();
        QStringList r;
        while (q.next())
            r.append(q.value(0).toString());
        return r;
    }
    int atualizando() const {
        SqlQuery q(Global->sqlGerenciador(), "select atualizando from fabrica where codigo = :codigo");
        q.bind("codigo", Sessao->FabricaAtual().Codigo).exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Requests to either gateway of the factory (the local one answers when it is up).
    QList<servers::LoggedRequest> pedidos(const QString& caminho) const {
        return Servidores().requestLog().matching(caminho);
    }
    // A fault on both gateways.
    void falharGateways(servers::FaultRule regra) {
        regra.listener.reset();
        Falhar(regra);
    }
    // A fault on the four attempts at the first marketing picture, whatever else is in flight beside it.
    servers::FaultRule primeiraFotoDoMarketing(servers::FaultKind tipo) const {
        auto regra = Falha(Listener::Gateway, "arquivos/download.php", tipo, 4);
        regra.params = {{"arquivo", "marketing"}, {"imagem", "1"}, {"id", "1"}};
        return regra;
    }
    QString atualizado() const { return getConfiguracao(Global->sqlConn(), "DATABASE", "ATUALIZADO", ""); }
    QString pastaVideos() const {
        return DataRoot::videos() + '/' + Servidores().chave(Sessao->FabricaAtual().Codigo);
    }

    std::unique_ptr<LoginSession> Sessao;
    DialogoGravado Dialogo;
};

// The runs that fetch media, with one file at a time and with four at the same time.
class CatalogoMidiasTest : public CatalogoTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        qputenv("TRELVANOMIST_PARALLEL_DOWNLOADS", QByteArray::number(GetParam()));
    }
    void TearDown() override {
        qunsetenv("TRELVANOMIST_PARALLEL_DOWNLOADS");
        CatalogoTest::TearDown();
    }
};
INSTANTIATE_TEST_SUITE_P(Downloads, CatalogoMidiasTest, ::testing::Values(1, 4));

TEST_P(CatalogoMidiasTest, PrimeiraAtualizacaoPreencheOCatalogoEASegundaTrazSoAsMudancas) {
    abrirFabrica(47);
    // A few files cut half-way arrive at their next attempt.
    falharGateways(Falha(Listener::Gateway, "arquivos/download.php", FaultKind::Drop, 3));
    ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
    EXPECT_TRUE(Feedback->textos().isEmpty()) << Feedback->textos().join('\n').toStdString();
    for (const QString& tabela : kTabelasDoCatalogo)
        EXPECT_GT(contar("select count(*) from " + tabela), 0) << tabela.toStdString();
    EXPECT_GT(contar("select count(*) from padronizacao where imagem is not null and thumb is not null and "
                     "thumb_med is not null"),
              0);
    EXPECT_EQ(
        contar("select count(*) from padronizacao where bloqueio not in ('N', 'E') and imagem is not null"),
        0);
    EXPECT_GT(contar("select count(*) from detalhe360 where imagem is not null"), 0);
    EXPECT_GT(contar("select count(*) from marketing where tipo <> 'V' and imagem is not null"), 0);
    EXPECT_FALSE(QDir(pastaVideos()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(datas().size(), 16);
    EXPECT_EQ(atualizado(), "S");
    EXPECT_EQ(atualizando(), 0);
    EXPECT_TRUE(Dialogo.fechado);
    ASSERT_FALSE(pedidos("arquivos/criaratualizacao.php").isEmpty());
    const auto primeira = pedidos("arquivos/criaratualizacao.php").last();
    for (const char* campo :
         {"data_cidades", "data_cliente", "data_referencias", "data_padronizacao", "data_tabela_preco"})
        EXPECT_EQ(primeira.field(campo), "") << campo;

    // A product changed at the factory after the first run: the second run brings it and nothing else, so no
    // file is fetched again.
    QString referencia;
    Servidores().world().write([&](servers::DemoWorld& w) {
        servers::DemoProduto& p = w.fabricas[0].produtos[1];
        p.nome = "Nome novo";
        p.alterado = QDateTime::currentDateTime().addSecs(3600);
        referencia = p.referencia;
        return 0;
    });
    const QString desde = DataAtualizacao(Global->sqlConn(), "referencia");
    ASSERT_FALSE(desde.isEmpty());
    Servidores().requestLog().clear();
    ASSERT_TRUE(atualizar());
    ASSERT_FALSE(pedidos("arquivos/criaratualizacao.php").isEmpty());
    const auto segunda = pedidos("arquivos/criaratualizacao.php").last();
    EXPECT_EQ(segunda.field("data_referencias"), desde);
    EXPECT_FALSE(segunda.field("lista_clientes").isEmpty());
    EXPECT_EQ(contar(QStringLiteral(
                         "select count(*) from referencia where referencia = '%1' and nome = 'Nome novo'")
                         .arg(referencia)),
              1);
    EXPECT_TRUE(pedidos("arquivos/download.php").isEmpty());
}

// The run works on the configuration as it was when it started: gateways changed on the main thread while it
// goes on (another factory opened) are not the ones it talks to.
TEST_F(CatalogoTest, CorridaUsaAConfiguracaoDoInicio) {
    abrirFabrica(47);
    bool fim = false, atualizado = false;
    ImportarCatalogo(*Global, *Services, &Dialogo, [&](bool ok) {
        atualizado = ok;
        fim = true;
    });
    Config->FabricaGateway = "http://127.0.0.1:9/f/mobileservice/chaveconfig/K/";
    Config->FabricaGatewayLocal.clear();
    ASSERT_TRUE(Esperar([&] { return fim; }, 120000));
    EXPECT_TRUE(atualizado) << Feedback->textos().join(" | ").toStdString();
    EXPECT_EQ(atualizando(), 0);
}

TEST_F(CatalogoTest, DocumentoSemUmMembroFalhaSoEssePassoEMantemAsDatas) {
    abrirFabrica(47);
    ASSERT_TRUE(atualizar());
    const QStringList antes = datas();
    const int clientes = contar("select count(*) from cliente");

    QFile fixture(QStringLiteral(TRELVANOMIST_FIXTURES "/catalogo/documento.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QJsonObject documento = QJsonDocument::fromJson(fixture.readAll()).object();
    documento.remove("clientes_atualizar");
    // The fixture's price table reuses codes of the demo factory's rows; it has no part in this test.
    documento["tabela_precos"] = QJsonArray();
    documento["tabela_prazos"] = QJsonArray();
    auto regra = Falha(Listener::Gateway, "arquivos/verificar.php", FaultKind::Custom, 1);
    regra.method = "POST";
    regra.body = QJsonDocument(documento).toJson();
    falharGateways(regra);

    EXPECT_FALSE(atualizar());
    EXPECT_TRUE(Feedback->textos().contains("Falha na atualização. Algumas tabelas não foram atualizadas. "
                                            "Verifique sua conexão com a internet e tente novamente."));
    EXPECT_EQ(datas(), antes);
    EXPECT_EQ(atualizado(), "N");
    EXPECT_EQ(atualizando(), 0);
    // The other steps went in: the document's two customers joined those already there.
    EXPECT_EQ(contar("select count(*) from cliente"), clientes + 2);
    const QList<servers::ReceivedErrorReport> relatorios = Servidores().inbox().errorReports();
    ASSERT_FALSE(relatorios.isEmpty());
    const QJsonArray erros = relatorios.last().document["errors"].toArray();
    ASSERT_EQ(erros.size(), 1) << QJsonDocument(erros).toJson().toStdString();
    EXPECT_EQ(erros[0]["method"].toString(), "CLIENTES_ATUALIZACAO");
    EXPECT_EQ(erros[0]["message"].toString(), "TJSONObject[clientes_atualizar] is not a TJSONArray.");

    // Sent once: a later run that stops before its document reports nothing.
    auto semDocumento = Falha(Listener::Gateway, "arquivos/verificar.php", FaultKind::Status, 4);
    semDocumento.method = "POST";
    falharGateways(semDocumento);
    EXPECT_FALSE(atualizar());
    EXPECT_EQ(Servidores().inbox().errorReports().size(), relatorios.size());

    // A report the maker's service does not take after four attempts is told, and the run still ends.
    const qsizetype enviados = Pedidos(Listener::Central, "error/report").size();
    Falhar(Falha(Listener::Central, "error/report", FaultKind::Status));
    falharGateways(regra);
    EXPECT_FALSE(atualizar());
    EXPECT_EQ(Pedidos(Listener::Central, "error/report").size(), enviados + 4);
    EXPECT_TRUE(Feedback->textos().contains("Falha ao enviar erros, verifique sua conexão com a internet."));
    EXPECT_EQ(atualizando(), 0);
}

TEST_P(CatalogoMidiasTest, FalhaNoMeioDoDocumentoOuDasMidiasAProximaExecucaoCompleta) {
    abrirFabrica(47);
    // A statement fails in the middle of the document: the steps before and after it are kept, its own is
    // rolled back, and no date is written.
    SqlFaultInjector::failAfter(Global->sqlConn().databaseName(), 400);
    EXPECT_FALSE(atualizar());
    SqlFaultInjector::disarm();
    EXPECT_TRUE(datas().isEmpty());
    EXPECT_EQ(atualizado(), "N");

    // The marketing pictures do not arrive: the catalogue is up to date but the marketing area keeps no date
    // and its files wait for the next run.
    falharGateways(primeiraFotoDoMarketing(FaultKind::Status));
    ASSERT_TRUE(atualizar());
    EXPECT_TRUE(Feedback->textos().contains(
        "Falha na atualização do Marketing, verifique sua conexão com a internet."));
    EXPECT_EQ(datas().size(), 15);
    EXPECT_FALSE(datas().join(',').contains("marketing="));
    EXPECT_FALSE(MidiasPendentes(Global->sqlConn()).isEmpty());

    ASSERT_TRUE(atualizar());
    EXPECT_EQ(datas().size(), 16);
    EXPECT_TRUE(MidiasPendentes(Global->sqlConn()).isEmpty());
    EXPECT_EQ(contar("select count(*) from marketing where tipo <> 'V' and imagem is null"), 0);
    EXPECT_EQ(atualizado(), "S");
}

TEST_P(CatalogoMidiasTest, PacoteQueNaoCabeFalhaSoSeuArquivo) {
    abrirFabrica(47);
    falharGateways(primeiraFotoDoMarketing(FaultKind::BadPackage));
    ASSERT_TRUE(atualizar());
    // The first marketing picture came broken four times: that operation stops with its message, the next go
    // on.
    EXPECT_TRUE(Feedback->textos().contains(
        "Falha na atualização do Marketing, verifique sua conexão com a internet."));
    EXPECT_FALSE(datas().join(',').contains("marketing="));
    EXPECT_TRUE(datas().join(',').contains("padronizacao="));
    EXPECT_GT(contar("select count(*) from padronizacao where imagem is not null"), 0);
}

TEST_P(CatalogoMidiasTest, PacoteRuimEmCadaFotoDeUmaAreaSoSeguraEssaArea) {
    abrirFabrica(47);
    ASSERT_TRUE(atualizar());
    // Only the marketing area is stale, and every picture it brings is broken.
    ExecutarSQL(Global->sqlConn(), "delete from atualizacao where tabela = 'marketing'");
    falharGateways(Falha(Listener::Gateway, "arquivos/download.php", FaultKind::BadPackage));
    ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
    EXPECT_EQ(atualizado(), "S");
    EXPECT_EQ(datas().size(), 15);
    EXPECT_FALSE(datas().join(',').contains("marketing="));
    QStringList pendentes, fotos;
    for (const ArquivoMidia& a : MidiasPendentes(Global->sqlConn()))
        if (a.tipo == TipoMidia::Marketing) pendentes.append(a.id);
    SqlQuery q(Global->sqlConn(), "select codigo from marketing where tipo <> 'V'");
    q.exec();
    while (q.next())
        fotos.append(q.value(0).toString());
    pendentes.sort();
    fotos.sort();
    EXPECT_FALSE(fotos.isEmpty());
    EXPECT_EQ(pendentes, fotos);
}

TEST_P(CatalogoMidiasTest, ArquivoQueNaoChegaSeguraADataDaSuaAreaAteAProximaExecucao) {
    abrirFabrica(47);
    // A variant picture in the middle of the list never arrives, while others are in flight beside it.
    const QString id = Servidores().world().read([](const servers::DemoWorld& w) {
        QList<int> comFoto;
        for (const servers::DemoPadronizacao& p : w.fabricas[0].padronizacoes)
            if ((p.bloqueio == "N" || p.bloqueio == "E") && p.apenasInfo == "0") comFoto.append(p.id);
        return QString::number(comFoto.at(comFoto.size() / 2));
    });
    auto regra = Falha(Listener::Gateway, "arquivos/download.php", FaultKind::Status);
    regra.params = {{"arquivo", "padronizacao"}, {"id", id}};
    falharGateways(regra);
    ASSERT_TRUE(atualizar());
    EXPECT_EQ(Feedback->textos(),
              QStringList{"Falha na atualização das padronizações, verifique sua conexão com a internet."});
    EXPECT_EQ(datas().size(), 15);
    EXPECT_FALSE(datas().join(',').contains("padronizacao="));
    EXPECT_EQ(atualizado(), "S");
    const QList<ArquivoMidia> pendentes = MidiasPendentes(Global->sqlConn());
    EXPECT_TRUE(
        std::any_of(pendentes.cbegin(), pendentes.cend(), [&](const ArquivoMidia& a) { return a.id == id; }));
    for (const ArquivoMidia& a : pendentes)
        EXPECT_EQ(a.tipo, TipoMidia::Padronizacao) << a.id.toStdString();
    // The pictures before it stayed, and the operations after it ran.
    EXPECT_EQ(contar("select count(*) from padronizacao where imagem is not null and codigo = " + id), 0);
    EXPECT_GT(contar("select count(*) from padronizacao where imagem is not null"), 0);
    EXPECT_EQ(contar("select count(*) from detalhe360 where imagem is null"), 0);

    Servidores().faults().clear();
    Feedback->mensagens.clear();
    ASSERT_TRUE(atualizar());
    EXPECT_TRUE(Feedback->textos().isEmpty()) << Feedback->textos().join('\n').toStdString();
    EXPECT_EQ(datas().size(), 16);
    EXPECT_TRUE(MidiasPendentes(Global->sqlConn()).isEmpty());
    EXPECT_EQ(contar("select count(*) from padronizacao where imagem is not null and codigo = " + id), 1);
}

TEST_F(CatalogoTest, ConstrucaoQueNuncaTerminaOuSemRespostaAcabaComMensagem) {
    abrirFabrica(47);
    auto poll = Falha(Listener::Gateway, "arquivos/verificar.php", FaultKind::Status, -1);
    poll.method = "GET";
    falharGateways(poll);
    EXPECT_FALSE(atualizar());
    EXPECT_TRUE(Feedback->textos().contains("Falha na atualização, verifique sua conexão com a internet."));
    EXPECT_EQ(atualizando(), 0);
    EXPECT_TRUE(Dialogo.fechado);

    Servidores().faults().clear();
    Servidores().setPollSteps(1, 0); // one record per poll: the build outlasts the deadline
    qputenv("TRELVANOMIST_CATALOG_DEADLINE_MIN", "1");
    EXPECT_FALSE(atualizar());
    qunsetenv("TRELVANOMIST_CATALOG_DEADLINE_MIN");
    EXPECT_TRUE(Feedback->textos().contains(
        "Falha na atualização. O servidor não concluiu a atualização no tempo limite."));
    EXPECT_EQ(atualizando(), 0);
}

TEST_P(CatalogoMidiasTest, DownloadCompletoSoTrocaUmArquivoSao) {
    abrirFabrica(48);
    const QString arquivo = DataRoot::DBPath(Sessao->FabricaAtual().CaminhoBanco);
    auto regra = Falha(Listener::Gateway, "arquivos/verificar.php", FaultKind::Custom, 1);
    regra.method = "POST";
    regra.body = "isto não é um banco de dados";
    falharGateways(regra);
    EXPECT_FALSE(atualizar());
    EXPECT_TRUE(Feedback->textos().join("\n").contains("O catálogo anterior foi mantido"))
        << Feedback->textos().join("\n").toStdString();
    EXPECT_EQ(contar("select count(*) from referencia"), 0);
    EXPECT_FALSE(QFile::exists(QString(arquivo).replace(".db", "-temp.db")));
    EXPECT_EQ(atualizando(), 0);

    // Every attempt cut mid-file (however many times the network layer sends the request again): the run
    // ends with the connection message and leaves nothing behind.
    auto corte = Falha(Listener::Gateway, "arquivos/verificar.php", FaultKind::Drop, -1);
    corte.method = "POST";
    falharGateways(corte);
    EXPECT_FALSE(atualizar());
    EXPECT_EQ(Feedback->textos().last(), "Falha na atualização, verifique sua conexão com a internet.");
    EXPECT_FALSE(QFile::exists(QString(arquivo).replace(".db", "-temp.db")));
    EXPECT_EQ(contar("select count(*) from referencia"), 0);

    // One attempt cut: the next attempt starts the file afresh and the sound copy is swapped in.
    Servidores().faults().clear();
    corte.times = 1;
    falharGateways(corte);
    ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
    EXPECT_GT(contar("select count(*) from referencia"), 0);
    EXPECT_GT(contar("select count(*) from padronizacao where imagem is not null"), 0);
    EXPECT_EQ(atualizado(), "S");
    EXPECT_TRUE(datas().join(',').contains("videos="));
    EXPECT_FALSE(QDir(pastaVideos()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(atualizando(), 0);
}

// The sender's pause keeps it from starting a factory; a row already in flight (here, or in another process)
// is waited for, and the file is not replaced while one goes on.
TEST_F(CatalogoTest, DownloadCompletoNaoTrocaOArquivoSobUmEnvioEmCurso) {
    abrirFabrica(48);
    {
        const FactoryFlagLock envio(DataRoot::banco(), FactoryFlagLock::Flag::Sincronizando,
                                    Sessao->FabricaAtual().Codigo);
        ASSERT_TRUE(envio.held());
        EXPECT_FALSE(atualizar());
        EXPECT_TRUE(Feedback->textos().join("\n").contains("O catálogo anterior foi mantido"))
            << Feedback->textos().join("\n").toStdString();
        EXPECT_EQ(contar("select count(*) from referencia"), 0);
    }
    ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
    EXPECT_GT(contar("select count(*) from referencia"), 0);
    EXPECT_EQ(atualizando(), 0);
}

// A full disk while the document goes in, and a damaged file: the run fails saying so (the folder
// that is full; the file and how to repair it), the catalogue's dates stay as they were, and once the cause
// is gone the next run completes.
TEST_F(CatalogoTest, DiscoCheioOuBancoDanificadoFalhaARodadaComACausa) {
    abrirFabrica(47);
    const QString arquivo = DataRoot::DBPath(Sessao->FabricaAtual().CaminhoBanco);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    struct Caso {
        const char* nome;
        std::function<void()> preparar; // brings the fault
        std::function<void()> remediar; // takes it away
        QString mensagem;               // part of what the user is told
    };
    const QList<Caso> casos = {
        {"documento", [&] { LimitarCrescimentoDoBanco(arquivo, 20); }, [] { SqlFaultInjector::disarm(); },
         "O disco está cheio: não foi possível gravar na pasta " + pasta},
        // 200 KB garbled in the middle of a database that was up to date.
        {"danificado",
         [&] {
             ASSERT_TRUE(atualizar());
             ExecutarSQL(Global->sqlConn(), "delete from atualizacao where tabela = 'referencia'");
             Global->FecharConexoes();
             QFile f(arquivo);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(f.size() / 2 - 100 * 1024));
             f.write(QByteArray(200 * 1024, '\x5a'));
             f.close();
             Global->AbrirGerenciador();
             Global->FBanco = Sessao->FabricaAtual().CaminhoBanco;
             Global->AbrirFabrica();
         },
         [&] { ASSERT_TRUE(RepararBanco(arquivo, Global).reparado); },
         "O banco de dados " + QFileInfo(arquivo).absoluteFilePath() +
             " está danificado. Repare-o em \"Banco de dados\" na janela do aparelho ou com "
             "\"trelvanomist-cli db repair --factory " +
             QFileInfo(arquivo).fileName() + "\"."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        const QStringList antes = datas();
        Feedback->mensagens.clear();
        Servidores().requestLog().clear();
        EXPECT_FALSE(atualizar());
        EXPECT_TRUE(Feedback->textos().join('\n').contains(caso.mensagem))
            << Feedback->textos().join('\n').toStdString();
        EXPECT_FALSE(Feedback->textos().join('\n').contains("savepoint"));
        EXPECT_EQ(datas(), antes);
        EXPECT_NE(atualizado(), "S");
        EXPECT_EQ(atualizando(), 0);
        EXPECT_TRUE(Dialogo.fechado);

        caso.remediar();
        Feedback->mensagens.clear();
        ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
        EXPECT_EQ(atualizado(), "S");
        EXPECT_TRUE(VerificarBanco(arquivo).integro);
    }
}

// A video whose name can never be a file is not fetched, is not kept waiting for a later run, and is told
// once in the run's report; the run itself completes.
TEST_F(CatalogoTest, VideoComNomeRecusadoNaoEBaixadoNemFicaPendente) {
    int id = 0;
    Servidores().world().write([&](servers::DemoWorld& w) {
        for (servers::DemoMarketing& m : w.fabricas[0].marketing)
            if (m.tipo == "V") {
                m.extensao = "/../../fora";
                id = m.id;
                break;
            }
        return 0;
    });
    ASSERT_GT(id, 0);
    abrirFabrica(47);
    const auto pedidosDoVideo = [&] {
        qsizetype n = 0;
        for (const servers::LoggedRequest& r : pedidos("arquivos/download.php"))
            if (r.field("arquivo") == "marketing" && r.field("id") == QString::number(id) &&
                r.field("imagem").isEmpty())
                ++n;
        return n;
    };
    ASSERT_TRUE(atualizar()) << Feedback->textos().join('\n').toStdString();
    EXPECT_EQ(pedidosDoVideo(), 0);
    EXPECT_TRUE(MidiasPendentes(Global->sqlConn()).isEmpty());
    const QList<servers::ReceivedErrorReport> relatorios = Servidores().inbox().errorReports();
    ASSERT_FALSE(relatorios.isEmpty());
    const QJsonArray erros = relatorios.last().document["errors"].toArray();
    ASSERT_EQ(erros.size(), 1) << QJsonDocument(erros).toJson().toStdString();
    EXPECT_EQ(erros[0]["method"].toString(), "MIDIAS");
    EXPECT_TRUE(erros[0]["message"].toString().contains("/../../fora"));
    EXPECT_EQ(atualizado(), "S");
}

} // namespace
