#include "NetFixture.h"

#include "app/uFuncoes.h"
#include "login/LoginSession.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using servers::FaultKind;
using servers::Listener;

namespace {
// One value from the manager database (the fixture's, open under its usual connection name).
QString lerUm(const QString& sql, const QString& parametro, const QVariant& valor) {
    // A missing row gives a marker text, because an empty string already stands for an empty or
    // NULL column. The parameter name is passed without the colon it has in the SQL.
    SqlQuery q(QSqlDatabase::database(TdmGlobal::ConexaoGerenciador), sql);
    q.bind(parametro, valor).exec();
    return q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma linha>");
}
} // namespace

// CheckLogin reports everything through one string: the person's stamp when accepted, a negative
// code for a refusal, an offer of copies or an unreadable answer, and an empty string when the
// server gives no usable reply at all.
TEST_F(NetTest, CheckLoginResultados) {
    const servers::DemoCredential rep = Login();
    const servers::DemoCredential ofertante = Login(true);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString cnpj, senha, esperado;
    };
    // An HTML page did arrive but cannot be read, hence "-3"; a server error leaves the result
    // empty. Callers can tell the two apart.
    const Caso casos[] = {
        {"aceito: o carimbo", [] {}, rep.cnpj, rep.senha, Pessoa(rep.cnpj).stamp},
        {"senha errada", [] {}, rep.cnpj, "errada", "-1"},
        {"cópias oferecidas", [] {}, ofertante.cnpj, ofertante.senha, "-4"},
        {"resposta ilegível",
         [&] { Falhar(Falha(Listener::Central, "login/validateuser", FaultKind::Html)); }, rep.cnpj,
         rep.senha, "-3"},
        {"erro 500", [&] { Falhar(Falha(Listener::Central, "login/validateuser", FaultKind::Status)); },
         rep.cnpj, rep.senha, ""},
    };
    for (const Caso& c : casos) {
        Servidores().reset();
        c.preparar();
        EXPECT_EQ(Services->CheckLogin(c.cnpj, c.senha), c.esperado) << c.nome;
    }
    // The list was filled by the "-4" case; the cases after it leave it in place.
    ASSERT_FALSE(Feedback->bancos.isEmpty());
    EXPECT_TRUE(Feedback->bancos.first().Codigo.endsWith(".db"));
    EXPECT_FALSE(Feedback->bancos.first().Nome.isEmpty());
    const auto pedido = Pedidos(Listener::Central, "login/validateuser").last();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.field("senha"), "***"); // the log masks it; the digest went as a form field
}

TEST_F(NetTest, CheckLoginComServidorTravadoRespondeVazioNoTempoLimite) {
    TempoReduzido tempo(0.02);
    auto regra = Falha(Listener::Central, "login/validateuser", FaultKind::Delay);
    regra.delayMs = 1500;
    Falhar(regra);
    QElapsedTimer relogio;
    relogio.start();
    // The server would answer after 1500 ms, so an empty result in under 1000 ms can only come
    // from the time-out.
    EXPECT_EQ(Services->CheckLogin(Login().cnpj, Login().senha), "");
    EXPECT_LT(relogio.elapsed(), 1000);
}

TEST_F(NetTest, UpdateLoginGuardaPessoaEFabricas) {
    const servers::DemoCredential rep = Login();
    const servers::DemoLogin pessoa = Pessoa(rep.cnpj);
    int chamadas = 0;
    // UpdateLogin finishes asynchronously, so the callback is set before the call and the test
    // waits for it before reading the database.
    Services->AfterUpdateLogin = [&] { ++chamadas; };
    Services->UpdateLogin(*Global, rep.cnpj, rep.senha);
    ASSERT_TRUE(Esperar([&] { return chamadas > 0; }));
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(Services->CompletedUpdateLogin);

    EXPECT_EQ(Global->RepresLogin, rep.codigo);
    // The column is spliced in with arg because SQL cannot bind a column name; the value itself is
    // bound.
    const QString porCodigo = "select %1 from representante where codigo = :c";
    // The device keeps the digest of the password, not the password itself.
    EXPECT_EQ(lerUm(porCodigo.arg("senha"), "c", rep.codigo), HashMD5(rep.senha));
    // This is the stamp that CheckLogin returns for an accepted login. It is stored only when the
    // factory list has arrived too.
    EXPECT_EQ(lerUm(porCodigo.arg("vupdate"), "c", rep.codigo), pessoa.stamp);
    EXPECT_EQ(lerUm(porCodigo.arg("cnpj"), "c", rep.codigo), rep.cnpj);

    EXPECT_EQ(lerUm("select count(*) from fabrica where representante = :r", "r", rep.codigo).toInt(),
              pessoa.fabricas.size());
    const int f = pessoa.fabricas.first().fabrica;
    const QString porFabrica = "select %1 from fabrica where codigo = :f";
    // The file name joins the person's cnpj and the factory code, so each pair has its own
    // database; for factory 47 it ends in "f47.db".
    EXPECT_EQ(lerUm(porFabrica.arg("caminhobanco"), "f", f), QString("tn%1f%2.db").arg(rep.cnpj).arg(f));
    EXPECT_EQ(lerUm(porFabrica.arg("webservice"), "f", f), Servidores().gatewayUrl(f));
    EXPECT_EQ(lerUm(porFabrica.arg("webservicelocal"), "f", f), Servidores().localGatewayUrl(f));
    EXPECT_EQ(lerUm(porFabrica.arg("codrepresfabrica"), "f", f).toInt(),
              pessoa.fabricas.first().codRepresFabrica);
    // A missing row, a NULL logo and an empty logo all become 0 here, so one comparison rules out
    // all three.
    EXPECT_NE(lerUm(porFabrica.arg("length(logo)"), "f", f).toInt(), 0);

    const auto lista = Pedidos(Listener::Central, "fabricas/listar_mobile");
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].field("trelvanomist"), "2");
    // The device description travels as JSON text inside a form field and has to be parsed
    // separately.
    const QJsonObject info = QJsonDocument::fromJson(lista[0].field("deviceinfo").toUtf8()).object();
    EXPECT_EQ(info["cnpj"].toString(), rep.cnpj);
    EXPECT_EQ(info["rede_operadora"].toString(), "Not support");
}

// The update takes two answers, the login and then the factory list. Whichever one fails,
// AfterUpdateLogin must still be called, with CompletedUpdateLogin false, or the caller would wait
// forever.
TEST_F(NetTest, UpdateLoginConcluiComFalsoQuandoUmaDasRespostasFalha) {
    const servers::DemoCredential rep = Login();
    struct Caso {
        const char* nome;
        const char* caminho;
        int pedidosLogin;
        bool pessoaGuardada;
        QString carimbo; // the person's vupdate afterwards
    };
    // Without its factory list the person's stamp stays unset, so the next login asks for the list again.
    const Caso casos[] = {
        {"login fora do ar", "login/validateuser", 3, false, "<nenhuma linha>"},
        {"lista de fábricas fora do ar", "fabricas/listar_mobile", 1, true, "<nulo>"},
    };
    for (const Caso& c : casos) {
        Servidores().reset();
        // A person left by an earlier case would hide whether this run stored one.
        ExecutarSQL(Global->sqlGerenciador(), "delete from representante");
        Falhar(Falha(Listener::Central, c.caminho, FaultKind::Status));
        // The clock adds up pauses over the whole test, so only the difference belongs to this
        // case.
        const qint64 dormidoAntes = Relogio->sleptMilliseconds();
        int chamadas = 0;
        // Starting from true proves that the false seen afterwards was set by this run.
        Services->CompletedUpdateLogin = true;
        Services->AfterUpdateLogin = [&] { ++chamadas; };
        Services->UpdateLogin(*Global, rep.cnpj, rep.senha);
        ASSERT_TRUE(Esperar([&] { return chamadas > 0; })) << c.nome;
        EXPECT_FALSE(Services->CompletedUpdateLogin) << c.nome;
        EXPECT_EQ(Pedidos(Listener::Central, "login/validateuser").size(), c.pedidosLogin) << c.nome;
        EXPECT_EQ(Pedidos(Listener::Central, c.caminho).size(), 3) << c.nome;
        // Three attempts: 1 s before each, 2 s between them.
        EXPECT_GE(Relogio->sleptMilliseconds() - dormidoAntes, 7000) << c.nome;
        EXPECT_EQ(lerUm("select count(*) from representante where codigo = :c", "c", rep.codigo).toInt(),
                  c.pessoaGuardada ? 1 : 0)
            << c.nome;
        EXPECT_EQ(lerUm("select count(*) from fabrica where representante = :c", "c", rep.codigo).toInt(), 0)
            << c.nome;
        // coalesce separates a person stored without a stamp from a person who is not stored,
        // which lerUm reports with its own marker.
        EXPECT_EQ(
            lerUm("select coalesce(vupdate, '<nulo>') from representante where codigo = :c", "c", rep.codigo),
            c.carimbo)
            << c.nome;
    }
    // Neither failure shows the user a message; the flag is the only sign of it.
    EXPECT_TRUE(Feedback->mensagens.isEmpty()) << Feedback->textos().join(" | ").toStdString();
    Servidores().reset();
    // This builds on what the last case left behind, a person without a stamp, so the case with
    // the failed list must stay last. With the servers working again, the session must ask for an
    // update.
    LoginSession sessao(*Global, *Services, *Config);
    EXPECT_EQ(sessao.Login(rep.cnpj, rep.senha), LoginSession::Atualizar);
}

TEST_F(NetTest, CopiasOferecidasSoSubstituemBancoSemPedidosEVerificadas) {
    const servers::DemoCredential ofertante = Login(true);
    // The offer has to be fetched first: this call fills Feedback->bancos, which supplies the code
    // of the copy.
    ASSERT_EQ(Services->CheckLogin(ofertante.cnpj, ofertante.senha), "-4");
    ASSERT_FALSE(Feedback->bancos.isEmpty());
    const QString codigo = Feedback->bancos.first().Codigo;
    const QString arquivo = DataRoot::DBPath(codigo);
    // Leaves a local database whose only order is 9001, in the given situacao.
    const auto comPedido = [&](const QString& situacao) {
        {
            // The inner block destroys the query and the database handle before FecharBanco, since
            // Qt expects no users of a connection when it is removed.
            QSqlDatabase db = AbrirFabricaDeTeste("preparo", arquivo);
            ExecutarSQL(db, "delete from pedido");
            SqlQuery(
                db,
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal, situacao) values (9001, 'P', 1, 1, 1, 1, 1, :s)")
                .bind("s", situacao)
                .exec();
        }
        FecharBanco("preparo");
    };
    const auto pedidoLocal = [&] {
        QString r = "<sem arquivo>";
        // The file is checked first because opening an SQLite database can create it, which would
        // turn "no file" into an empty database.
        if (QFile::exists(arquivo)) {
            // The query lives only inside this block, so it is gone before the connection is
            // closed.
            SqlQuery q(AbrirBanco("conferencia", arquivo), "select count(*) from pedido where codigo = 9001");
            r = q.exec().next() && q.value(0).toInt() == 1 ? "presente" : "ausente";
        }
        FecharBanco("conferencia");
        return r;
    };
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        bool baixado;
        int pedidosDownload;
        QString pedido;   // the local order 9001 afterwards
        QString mensagem; // what the user is told
    };
    // The order's situacao decides the outcome. With "A" the replacement is refused before any
    // download is requested; with "R" it goes ahead, and order 9001 disappears with the old file.
    const Caso casos[] = {
        {"cópia cortada que começa como um banco",
         [&] {
             auto cortada = Falha(Listener::Central, "download.php", FaultKind::Custom, 1);
             // The length 16 is given explicitly so that the zero byte ending SQLite's header text
             // is kept. With the filler the body has 3016 bytes: it passes a look at the header,
             // so only a deeper check of the copy can reject it.
             cortada.body = QByteArray("SQLite format 3\0", 16) + QByteArray(3000, '\x7f');
             Falhar(cortada);
         },
         false, 1, "<sem arquivo>", "Falha ao baixar o banco de dados " + codigo + "."},
        {"banco local com pedido não enviado", [&] { comPedido("A"); }, false, 0, "presente",
         "O banco de dados " + codigo +
             " não foi substituído: ele tem 1 pedido(s) não enviado(s). Envie os pedidos antes de baixar uma "
             "nova cópia."},
        {"banco local só com pedidos aceitos", [&] { comPedido("R"); }, true, 1, "ausente", ""},
    };
    for (const Caso& c : casos) {
        Servidores().reset();
        Feedback->mensagens.clear();
        // Each case starts without a local database unless preparar creates one, so a file found
        // afterwards comes from this case.
        QFile::remove(arquivo);
        c.preparar();
        // A new recorder for each case ensures that fechado was set by this attempt; the dialog
        // must close after a refusal or a failure too.
        DialogoGravado dialogo;
        Services->Progress = &dialogo;
        EXPECT_EQ(Services->OKPesquisarBancoClick(Global, {codigo}), c.baixado) << c.nome;
        EXPECT_EQ(Pedidos(Listener::Central, "download.php").size(), c.pedidosDownload) << c.nome;
        EXPECT_EQ(pedidoLocal(), c.pedido) << c.nome;
        // No partial download may stay beside the databases, whether the copy was accepted or
        // rejected.
        EXPECT_EQ(QDir(Raiz->banco()).entryList({"*.download"}, QDir::Files), QStringList()) << c.nome;
        EXPECT_EQ(Feedback->textos().join(" | "), c.mensagem) << c.nome;
        EXPECT_TRUE(dialogo.fechado) << c.nome;
    }
}

TEST_F(NetTest, AlterarSenhaAceitaERecusada) {
    const servers::DemoCredential rep = Login();
    // The local row must exist beforehand, because the password change is checked by the digest
    // stored in it.
    SqlQuery(Global->sqlGerenciador(),
             "insert into representante (codigo, nome, cnpj, senha) values (:codigo, 'Rep', :cnpj, :senha)")
        .bind("codigo", rep.codigo)
        .bind("cnpj", rep.cnpj)
        .bind("senha", HashMD5(rep.senha))
        .exec();
    const QString senhaLocal = "select senha from representante where cnpj = :c";

    // These characters have a meaning of their own in form data: unencoded, the & would end the
    // field and the + would arrive as a space.
    const QString nova = "n&v+a#%= x";
    EXPECT_TRUE(Services->AlterarSenha(Global->sqlGerenciador(), rep.cnpj, rep.senha, nova));
    EXPECT_EQ(lerUm(senhaLocal, "c", rep.cnpj), HashMD5(nova));
    ASSERT_EQ(Feedback->mensagens.size(), 1);
    EXPECT_EQ(Feedback->mensagens.last().first, TTipoMensagem::Informacao);
    // The server got the new password intact: it now accepts it.
    const QString aceito = Services->CheckLogin(rep.cnpj, nova);
    // The exact result does not matter here: empty would mean no usable reply and "-1" a refused
    // password.
    EXPECT_FALSE(aceito.isEmpty());
    EXPECT_NE(aceito, "-1");

    struct Caso {
        const char* nome;
        QString atual, nova, mensagem;
    };
    // By now nova is the current password. The first case passes it correctly, so the blank new
    // password is the only possible reason for the refusal.
    const Caso recusas[] = {
        {"nova senha vazia", nova, "", "A nova senha não pode ficar em branco."},
        {"senha atual errada", "errada", "outra", "Usuário ou senha inválidos."},
    };
    for (const Caso& c : recusas) {
        Feedback->mensagens.clear();
        EXPECT_FALSE(Services->AlterarSenha(Global->sqlGerenciador(), rep.cnpj, c.atual, c.nova)) << c.nome;
        // This must stop the test on an empty list, since last() below needs an element.
        ASSERT_EQ(Feedback->mensagens.size(), 1) << c.nome;
        EXPECT_EQ(Feedback->mensagens.last().first, TTipoMensagem::Erro) << c.nome;
        EXPECT_EQ(Feedback->mensagens.last().second, c.mensagem) << c.nome;
        // A refusal must leave the local digest alone, or device and server would disagree about
        // the password.
        EXPECT_EQ(lerUm(senhaLocal, "c", rep.cnpj), HashMD5(nova)) << c.nome;
    }
}
