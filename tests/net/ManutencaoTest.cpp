// Maintenance scripts of the maker's support against the stand-in central service.
#include "NetFixture.h"

#include "central/CentralInbox.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "sync/MaintenanceScript.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using servers::FaultKind;
using servers::Listener;

namespace {

class ManutencaoTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        qputenv("TRELVANOMIST_MAINTENANCE_CNPJ", Servidores().options().maintenanceCnpj.toUtf8());
        qputenv("TRELVANOMIST_MAINTENANCE_PASSWORD", Servidores().options().maintenancePassword.toUtf8());
        // A factory database open, as on the main screen.
        Global->FBanco = "tn" + Login().cnpj + "f47.db";
        // FBanco has to be set before this call, since it names the database to open; the upload
        // test later expects a file of that same name to arrive.
        Global->AbrirFabrica();
    }
    // Environment variables belong to the whole process, so they are removed here or later tests
    // would inherit them.
    void TearDown() override {
        qunsetenv("TRELVANOMIST_MAINTENANCE_CNPJ");
        qunsetenv("TRELVANOMIST_MAINTENANCE_PASSWORD");
        NetTest::TearDown();
    }
    // What the application reported for the script `codigo`, as "success|message".
    QStringList retornos(const QString& codigo) const {
        servers::MaintenanceScript s;
        // A code the inbox doesn't know gives an empty list, so a caller comparing the list gets a
        // failed expectation with nothing in it.
        if (!Servidores().inbox().script(codigo, s)) return {};
        QStringList r;
        for (const QJsonObject& o : s.retornos)
            r.append(QStringLiteral("%1|%2").arg(o["success"].toBool() ? "true" : "false",
                                                 o["message"].toString()));
        return r;
    }
    // Runs a script that moves a file and waits for its real outcome. The direct return value of
    // ScriptManutencao is false for a transfer even when it later succeeds, so the result is taken
    // from the callback: `ok` is stored first, then `fim` ends the wait.
    bool transferir(const QString& codigo) {
        bool fim = false, ok = false;
        EXPECT_FALSE(ScriptManutencao(*Global, *Services, codigo, [&](bool r) {
            ok = r;
            fim = true;
        }));
        EXPECT_TRUE(Esperar([&] { return fim; }));
        return ok;
    }
};

TEST_F(ManutencaoTest, ConsultasEComandosRespondemOResultado) {
    Servidores().inbox().setScript("2001", "select count(*) as pedidos from pedido");
    EXPECT_TRUE(ScriptManutencao(*Global, *Services, "2001"));
    // The rows of a query come back as a JSON array with one object per row, keyed by the column
    // alias. A new factory database has no orders, hence the single row with 0.
    EXPECT_EQ(retornos("2001"), QStringList{R"(true|[{"pedidos":0}])"});
    EXPECT_EQ(Feedback->textos(), QStringList{"Script executado com sucesso."});

    Servidores().inbox().setScript(
        "2002", "insert into configuracoes (grupo, parametro, valor) values ('A', 'B', 'C')");
    EXPECT_TRUE(ScriptManutencao(*Global, *Services, "2002"));
    // A statement without rows reports a fixed text in place of the JSON array.
    EXPECT_EQ(retornos("2002"), QStringList{"true|Script executado com sucesso"});
    // Reading through the application's own connection shows that the insert reached the open
    // factory database and not just that success was reported.
    SqlQuery q(Global->sqlConn(), "select valor from configuracoes where grupo = 'A'");
    q.exec();
    EXPECT_TRUE(q.next());

    // A code already used runs nothing.
    Feedback->mensagens.clear();
    // The code is the key here, not the script text: 2002 is still registered in the inbox, but
    // its second run is refused. The messages were cleared so that the list holds this call's text
    // alone.
    EXPECT_FALSE(ScriptManutencao(*Global, *Services, "2002"));
    EXPECT_EQ(Feedback->textos(), QStringList{"Script de manutenção já executado anteriormente."});
}

TEST_F(ManutencaoTest, ErrosEAlvosForaDoLugarSaoRecusados) {
    // Each row is refused for a different reason: a table that is missing, a target name with a
    // directory in it, a plain name with no file behind it, and two SQL statements that would
    // write outside the open database. `erro` is only a fragment of the reported text, which is
    // why it is looked up with contains.
    const struct {
        const char* codigo;
        const char* script;
        const char* erro;
    } casos[] = {
        {"3001", "delete from tabela_que_nao_existe", "no such table"},
        {"3002", R"(SELECT DATABASE "../fora.db"; select 1)", "Nome de arquivo de banco de dados inválido"},
        {"3003", R"(SELECT DATABASE "ausente.db"; select 1)", "Banco de dados não encontrado"},
        {"3004", "ATTACH DATABASE '/tmp/fora.db' AS fora", "authorized"},
        {"3005", "VACUUM INTO '/tmp/fora.db'", "authoriz"},
    };
    for (const auto& c : casos) {
        Servidores().inbox().setScript(c.codigo, c.script);
        EXPECT_FALSE(ScriptManutencao(*Global, *Services, c.codigo)) << c.codigo;
        // Stops the test when there is no report, because first() below needs a non-empty list. It
        // also requires exactly one report for each failed script.
        ASSERT_EQ(retornos(c.codigo).size(), 1) << c.codigo;
        EXPECT_TRUE(retornos(c.codigo).first().startsWith("false|Erro ao executar script: ")) << c.codigo;
        EXPECT_TRUE(retornos(c.codigo).first().contains(c.erro)) << retornos(c.codigo).first().toStdString();
    }
    // An error text alone would not prove that nothing was written, so the disk is checked too.
    // SQLite normally creates a missing file when it opens one, so the second check shows that the
    // absent target was not created by the attempt.
    EXPECT_FALSE(QFile::exists("/tmp/fora.db"));
    EXPECT_FALSE(QFile::exists(DataRoot::DBPath("ausente.db")));
}

TEST_F(ManutencaoTest, TransferenciasContamOResultadoReal) {
    EXPECT_TRUE(transferir("1002")); // UPLOADDB of the open factory database
    // An upload reports twice, at its start and at its end, while the download further down
    // reports once.
    EXPECT_EQ(retornos("1002"),
              QStringList({"true|INICIANDO UPLOAD DE ARQUIVO", "true|UPLOAD DE ARQUIVO FINAIZADO"}));
    ASSERT_FALSE(Servidores().inbox().uploads().isEmpty());
    EXPECT_EQ(Servidores().inbox().uploads().last().nome, Global->FBanco);
    // SQLite 3 files begin with this text, so the bytes received are a database and not an error
    // page or an empty body.
    EXPECT_TRUE(Servidores().inbox().uploads().last().content.startsWith("SQLite format 3"));

    // The maker's copy comes broken: the database stays, and the report says so.
    auto falha = Falha(Listener::Central, "download.php", FaultKind::Custom, 1);
    // Falha gives Custom faults status 200, so this download looks well delivered and has to be
    // rejected for its content. The rule applies once, which leaves the server free to answer
    // script 4002 properly.
    falha.body = "não é um banco";
    Falhar(falha);
    Servidores().inbox().setScript("4001", "DOWNLOADDB");
    EXPECT_FALSE(transferir("4001"));
    EXPECT_EQ(retornos("4001"), QStringList{"false|Falha ao efetuar o download."});
    EXPECT_TRUE(Feedback->textos().contains("Falha ao efetuar o download."));
    // A rejected copy must leave the application with a working connection to the database it had.
    EXPECT_TRUE(Global->sqlConn().isOpen());

    // A sound copy replaces it, and the screens' connections are open again on the new file.
    Servidores().inbox().setScript("4002", "DOWNLOADDB");
    EXPECT_TRUE(transferir("4002"));
    EXPECT_EQ(retornos("4002"), QStringList{"true|DOWNLOAD DE ARQUIVO"});
    SqlQuery q(Global->sqlConn(), "select count(*) from referencia");
    q.exec();
    ASSERT_TRUE(q.next());
    // A count above zero shows that the new file is a factory database with data, beyond merely
    // being openable.
    EXPECT_GT(q.value(0).toInt(), 0);
}

TEST_F(ManutencaoTest, TransferenciasMostramOsMegabytesNoDialogo) {
    // Three megabytes more in the open database, so the upload has megabytes to count.
    ExecutarSQL(Global->sqlConn(), "create table lastro (b blob)");
    ExecutarSQL(Global->sqlConn(), "insert into lastro values (randomblob(3 * 1048576))");
    Servidores().inbox().setScript("4003", "DOWNLOADDB");
    const struct {
        const char* codigo;
        const char* texto;
    } casos[] = {{"1002", "Efetuando o upload"}, {"4003", "Efetuando o download"}};
    // The order matters: the upload has to run while the enlarged database is still in place,
    // since the download then replaces that file.
    for (const auto& c : casos) {
        DialogoGravado dialogo;
        int aberturas = 0;
        bool fim = false;
        // The last argument supplies the progress dialog on demand. A new DialogoGravado in each
        // round keeps the descriptions of the two transfers apart.
        EXPECT_FALSE(ScriptManutencao(
            *Global, *Services, c.codigo, [&](bool) { fim = true; },
            [&]() -> ProgressView* {
                ++aberturas;
                return &dialogo;
            }));
        // Checked before the wait, so the dialog must have been requested, exactly once, by the
        // time the call returns.
        EXPECT_EQ(aberturas, 1) << c.codigo;
        ASSERT_TRUE(Esperar([&] { return fim; })) << c.codigo;
        // The file moved: the database sent, or the copy that replaced it.
        const qint64 tamanho = QFileInfo(DataRoot::DBPath(Global->FBanco)).size();
        EXPECT_EQ(dialogo.descricoes, QStringList{c.texto});
        // The maximum is the file size rounded to the nearest megabyte: 3,400,000 bytes / 1048576
        // is about 3.24, which gives 3. The size is read after the transfer because the download
        // changes it.
        EXPECT_EQ(dialogo.maximo, qRound64(tamanho / 1048576.0)) << c.codigo << ": whole megabytes";
        EXPECT_EQ(dialogo.valor, dialogo.maximo) << c.codigo;
        EXPECT_TRUE(dialogo.fechado) << c.codigo;
    }
}

} // namespace
