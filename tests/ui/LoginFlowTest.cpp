/*
 * Drives the login screen from typed fields to the open menu and reads the outcome from the
 * widgets, the message list, the manager database and the servers' request counts. Tests enter
 * through Entrar, or through EntrarAteFabricas when they need to get past the password check.
 * Results can arrive later through the event loop, so most checks wait with Esperar. Messages stay
 * in Pendentes until a test presses or clears them, so old ones must go before a test waits for
 * the next. Screen, menu and database share globals such as Global and Config, which tests also
 * change directly to set up a case.
 */
#include "LoginScreenFixture.h"

#include "app/uFuncoes.h"
#include "host/Simulador.h"
#include "login/SecretStore.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "store/Database.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TouchComboBox.h"
#include "toolkit/uDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Follows one person with two factories through a first login, the first load, a logout and two
// more logins. The later steps depend on the rows and the request count left by the earlier ones.
TEST_F(TelaLogin, PrimeiroLoginOnlineGravaPessoaEFabricasEAbreOMenu) {
    const servers::DemoCredential rep = Demo("R");
    Capturar("login-paisagem");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    ASSERT_TRUE(Login->ListaFabricas()->isOpen());
    EXPECT_FALSE(Login->layLogin->isVisible());
    EXPECT_EQ(Login->ListaFabricas()->List->Count(), 2);
    Capturar("fabricas-paisagem");

    // The manager database keeps a hash of the password and the server's stamp for the person. The
    // stamp decides further down whether a login fetches the factories again.
    const QSqlDatabase g = Global->sqlGerenciador();
    EXPECT_EQ(Um(g, QString("select senha from representante where codigo = %1").arg(rep.codigo)),
              HashMD5(rep.senha));
    EXPECT_EQ(Um(g, QString("select vupdate from representante where codigo = %1").arg(rep.codigo)),
              Carimbo(rep.cnpj));
    // Each factory has a database file of its own, named after the CNPJ and the factory code.
    EXPECT_EQ(Um(g, "select group_concat(caminhobanco) from fabrica"),
              QString("tn%1f47.db,tn%1f48.db").arg(rep.cnpj));
    // The baseline for the rest of the test: it stays 1 while the stamp matches and becomes 2 once
    // it differs.
    EXPECT_EQ(Pedidos("fabricas/listar_mobile"), 1);

    // The first row is checked; OK opens it.
    Login->ListaFabricas()->List->setChecked(1, true);
    Tocar(Login->ListaFabricas()->ButtonOK);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    // The second row is factory 48, so the choice made in the list, and not the row checked at
    // first, decides which database opens.
    EXPECT_EQ(Global->SelectedDB, "48");
    EXPECT_TRUE(QFile::exists(Raiz->banco() + QString("/tn%1f48.db").arg(rep.cnpj)));
    EXPECT_EQ(Um(g, "select usuario || '/' || mv from log_acesso"), QString("%1/48").arg(rep.codigo));
    // The person is not in the empty factory database: its catalogue would be imported.
    ASSERT_EQ((*Msgs)->Pendentes.size(), 1);
    EXPECT_EQ((*Msgs)->UltimoTexto(), TfrmLogin::MensagemImportacao);
    (*Msgs)->Pressionar(TMsgDlgBtn::mbOK);
    // The first load: the person's records, then the whole catalogue, in one progress dialog.
    auto* progresso = Navegador->Principal()->findChild<TProgressDialog*>("dlgProgresso");
    ASSERT_TRUE(progresso && progresso->isOpen());
    // The wait ends when the dialog can no longer be found under the menu, so it covers its
    // removal as well as its closing. The long limit allows for the whole catalogue.
    ASSERT_TRUE(Esperar([&] { return !Navegador->Principal()->findChild<TProgressDialog*>("dlgProgresso"); },
                        120000));
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    // The factory database and Config are checked with the code held by the current factory in the
    // session. The manager tables above are looked up by rep.codigo instead.
    const int represFabrica = Sessao->FabricaAtual().CodRepresFabrica;
    EXPECT_EQ(Um(Global->sqlConn(),
                 QString("select count(*) from representante where codigo = %1").arg(represFabrica)),
              "1");
    EXPECT_NE(Um(Global->sqlConn(), "select count(*) from referencia"), "0");
    EXPECT_EQ(Config->Representante.Codigo, represFabrica);
    Capturar("menu-paisagem");
    Host->setPaisagem(false);
    Capturar("menu-retrato");

    // Logout keeps the fields; the next login with the same stamp goes straight to the list.
    Navegador->Principal()->Acao("acSistemaLogout")->trigger();
    EXPECT_FALSE(MenuNaFrente());
    EXPECT_TRUE(Login->layLogin->isVisible());
    EXPECT_EQ(Login->cbUsuario->currentText(), rep.cnpj);
    Capturar("login-retrato");
    Tocar(Login->btnOK);
    ASSERT_TRUE(Esperar([&] { return Login->ListaFabricas()->isOpen(); }));
    // Still one request: with an equal stamp the list opens without asking the server for the
    // factories again.
    EXPECT_EQ(Pedidos("fabricas/listar_mobile"), 1);
    EXPECT_EQ(Login->ListaFabricas()->List->CheckedIndex(), 1); // the factory last chosen
    Capturar("fabricas-retrato");

    // A stamp that changed on the server: the refresh runs again first.
    Tocar(Login->ListaFabricas()->ButtonCancel);
    // Changing the local stamp has the same effect as a change on the server: the two no longer
    // match.
    ExecutarSQL(Global->sqlGerenciador(), "update representante set vupdate = 'antigo'");
    Tocar(Login->btnOK);
    // Both conditions are needed, since the request is counted before its answer has been stored
    // and the list opened.
    ASSERT_TRUE(
        Esperar([&] { return Pedidos("fabricas/listar_mobile") == 2 && Login->ListaFabricas()->isOpen(); }));
}

// The online login at the start makes the person known to the manager database. The offline cases
// and the last login rely on that.
TEST_F(TelaLogin, OfflineRecusasECamposVazios) {
    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    Tocar(Login->ListaFabricas()->ButtonCancel);

    // One refused login: what is typed, whether the gateway can be reached, and the exact message
    // expected.
    struct Caso {
        const char* nome;
        bool offline;
        QString cnpj, senha, mensagem;
    };
    // Offline, a known person with a wrong password gets the same message as an unknown one: the
    // failed connection is reported, not the mismatch.
    const Caso casos[] = {
        {"usuário vazio", false, "", "x", "Informe o usuário"},
        {"senha vazia", false, rep.cnpj, "", "Informe a senha"},
        {"senha errada", false, rep.cnpj, "errada", "Usuário ou senha inválidos."},
        {"desconhecido offline", true, "11111111000191", "x",
         "Erro ao conectar ao servidor do Trelvanomist."},
        {"conhecido, senha errada, offline", true, rep.cnpj, "errada",
         "Erro ao conectar ao servidor do Trelvanomist."},
    };
    for (const Caso& c : casos) {
        // Set on each pass, so an offline row does not affect the next one. The offline address
        // relies on nothing listening at its port.
        Config->VarnixGateway =
            c.offline ? "http://127.0.0.1:9/services/index.php/" : Servidores().centralUrl();
        Entrar(c.cnpj, c.senha);
        ASSERT_TRUE(Esperar([&] { return !(*Msgs)->Pendentes.isEmpty(); })) << c.nome;
        EXPECT_EQ((*Msgs)->UltimoTexto(), c.mensagem) << c.nome;
        (*Msgs)->Pendentes.clear();
    }

    // Offline with the right password: the list opens from the manager database.
    const int antes = Pedidos("login/validateuser");
    Config->VarnixGateway = "http://127.0.0.1:9/services/index.php/";
    // The password is compared with what the first login stored, so the list opens although the
    // gateway cannot be reached.
    EntrarAteFabricas(rep.cnpj, rep.senha);
    EXPECT_TRUE(Login->ListaFabricas()->isOpen());
    EXPECT_EQ(Pedidos("login/validateuser"), antes);
}

// A key pressed in the text part of a drop-down can also reach the drop-down itself. One message
// and one request for each press show that the login ran once.
TEST_F(TelaLogin, EnterEmQualquerCampoEntraUmaVez) {
    const servers::DemoCredential rep = Demo("R");
    // The drop-down, its text and the password: wherever the key lands.
    for (QWidget* campo :
         {static_cast<QWidget*>(Login->cbUsuario), static_cast<QWidget*>(Login->cbUsuario->lineEdit()),
          static_cast<QWidget*>(Login->edtSenha)}) {
        Digitar(rep.cnpj, "errada");
        // Read again for each field, so the difference counts only the requests caused by this
        // key.
        const int antes = Pedidos("login/validateuser");
        QTest::keyClick(campo, Qt::Key_Return);
        // Lets a second login that was merely queued run before the counting.
        QCoreApplication::processEvents();
        EXPECT_EQ((*Msgs)->Pendentes.size(), 1) << campo->objectName().toStdString();
        EXPECT_EQ((*Msgs)->UltimoTexto(), "Usuário ou senha inválidos.");
        EXPECT_EQ(Pedidos("login/validateuser") - antes, 1) << campo->objectName().toStdString();
        (*Msgs)->Pendentes.clear();
    }

    // A person with one factory, known here, goes to the menu once.
    const servers::DemoCredential preposto = Demo("P");
    EntrarAteFabricas(preposto.cnpj, preposto.senha);
    ASSERT_TRUE(MenuNaFrente());
    Login->Logout();
    // Removes the entry written by the first login, so the single row expected below comes from
    // the key press alone.
    ExecutarSQL(Global->sqlGerenciador(), "delete from log_acesso");
    Digitar(preposto.cnpj, preposto.senha);
    // Key_Enter is the key of the numeric keypad; the loop above covers Key_Return.
    QTest::keyClick(Login->edtSenha, Qt::Key_Enter);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Um(Global->sqlGerenciador(), "select count(*) from log_acesso"), "1");
}

// Typing sends one key at a time while pasting inserts the whole text at once, so both ways are
// tried. The punctuated CNPJ has 18 characters: cutting it to 14 before dropping the punctuation
// would leave "97.964.870/000", only 11 of its digits. The last case shows that a 15th digit is
// dropped.
TEST_F(TelaLogin, UsuarioGuardaOsDigitosDoCnpjPontuado) {
    QLineEdit* usuario = Login->cbUsuario->lineEdit();
    const struct {
        const char* nome;
        std::function<void(const QString&)> entrar;
        QString texto, esperado;
    } casos[] = {
        {"digitado", [&](const QString& t) { QTest::keyClicks(usuario, t); }, "97.964.870/0001-12",
         "97964870000112"},
        {"colado", [&](const QString& t) { usuario->insert(t); }, "97.964.870/0001-12", "97964870000112"},
        {"com espaços", [&](const QString& t) { usuario->insert(t); }, " 97 964 870 0001 12",
         "97964870000112"},
        {"um 15º caractere", [&](const QString& t) { QTest::keyClicks(usuario, t); }, "123456789012345",
         "12345678901234"},
    };
    for (const auto& c : casos) {
        usuario->clear();
        c.entrar(c.texto);
        EXPECT_EQ(usuario->text(), c.esperado) << c.nome;
    }

    // The person logs in with the CNPJ as it is printed.
    const servers::DemoCredential rep = Demo("R");
    const QString cnpj = rep.cnpj;
    // Cuts the 14 digits into groups of 2, 3, 3, 4 and 2, so 97964870000112 becomes
    // 97.964.870/0001-12.
    const QString pontuado = cnpj.left(2) + '.' + cnpj.mid(2, 3) + '.' + cnpj.mid(5, 3) + '/' +
                             cnpj.mid(8, 4) + '-' + cnpj.mid(12);
    EntrarAteFabricas(pontuado, rep.senha);
    EXPECT_TRUE(Login->ListaFabricas()->isOpen());
    // The session keeps the bare digits, whatever punctuation was entered.
    EXPECT_EQ(Global->Usuario, cnpj);
}

TEST_F(TelaLogin, UsuarioTemOAspectoDaSenha) {
    // Both fields are drawn alike: the same height and frame, the text at the same inset.
    Login->edtSenha->setText("x");
    Login->cbUsuario->setEditText("x");
    const QImage usuario = Login->cbUsuario->grab().toImage();
    const QImage senha = Login->edtSenha->grab().toImage();
    // Must hold before the loop, which reads both pictures at the row numbers of the second.
    ASSERT_EQ(usuario.height(), senha.height());
    for (int y = 0; y < senha.height(); ++y)
        EXPECT_EQ(usuario.pixel(2, y), senha.pixel(2, y)) << "left edge, row " << y;
    // The widths may differ, so each picture is sampled at its own middle.
    EXPECT_EQ(usuario.pixel(usuario.width() / 2, 1), senha.pixel(senha.width() / 2, 1)) << "top edge";
}

TEST_F(TelaLogin, ProxyQueDevolvePaginaMostraOTextoDoProxy) {
    // A proxy that answers every request with its own page, as one asking for credentials does.
    QTcpServer proxy;
    // No port is given, so the system picks a free one; it is read back below for the settings
    // row.
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = proxy.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            // Content-Length has to match the body: 6 + 13 + 7 characters and the line break make
            // 27.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 27\r\nConnection: "
                     "close\r\n\r\n"
                     "<html>Autentique-se</html>\n");
            s->disconnectFromHost();
        });
    });
    // The settings go into the manager row and not into Config. The last check therefore also
    // shows that the login reads them from there.
    SqlQuery(Global->sqlGerenciador(),
             "update config set proxy_servidor = '127.0.0.1', proxy_porta = :p, proxy_ativo = 1")
        .bind("p", proxy.serverPort())
        .exec();
    Entrar(Demo("R").cnpj, "x");
    ASSERT_TRUE(Esperar([&] { return !(*Msgs)->Pendentes.isEmpty(); }));
    // The reply has status 200, so the failure is recognised from a body that is not the service's
    // answer.
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Falha na conexão verifique o usuário e senha do proxy.");
    EXPECT_TRUE(Config->ProxyConfig.Active);
}

// With a single factory there is nothing to choose, so the login goes on to the menu without
// opening the list. Asking to switch factories then gives a message and leaves the menu in front.
TEST_F(TelaLogin, UmaFabricaVaiDiretoAoMenuESemOutraParaAlternar) {
    const servers::DemoCredential preposto = Demo("P");
    EntrarAteFabricas(preposto.cnpj, preposto.senha);
    ASSERT_TRUE(MenuNaFrente());
    EXPECT_FALSE(Login->ListaFabricas()->isOpen());
    (*Msgs)->Pendentes.clear();
    Navegador->Principal()->Acao("acSistemaTrocarFabrica")->trigger();
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Não existem outras fábricas para alternar.");
    EXPECT_TRUE(MenuNaFrente());
}

TEST_F(TelaLogin, ConfiguracoesHistoricoESenhaLembradaProtegida) {
    Tocar(Login->btnProxy);
    TPopDialog* dlg = Login->DialogoConfiguracoes();
    ASSERT_TRUE(dlg && dlg->isOpen());
    Capturar("configuracoes");
    auto* porta = BuscarControle<QLineEdit>(dlg, "edtPorta");
    auto* historico = BuscarControle<QCheckBox>(dlg, "chkHistorico");
    auto* salvarSenha = BuscarControle<QCheckBox>(dlg, "chkSalvarSenha");
    // The letters would replace the selected port if the field took them; the row saved below
    // still holds 0.
    porta->selectAll();
    QTest::keyClicks(porta, "abc");
    EXPECT_TRUE(historico->isChecked());
    // Switching the history off disables the option to remember the password, and switching it on
    // again enables it. The first tap on that option can only come after this.
    Tocar(historico);
    EXPECT_FALSE(salvarSenha->isEnabled());
    Tocar(historico);
    ASSERT_TRUE(salvarSenha->isEnabled());
    Tocar(salvarSenha);
    Tocar(dlg->ButtonOK);
    EXPECT_FALSE(dlg->isOpen());
    EXPECT_EQ(Um(Global->sqlGerenciador(),
                 "select proxy_porta || '/' || login_historico || '/' || login_historico_senha from config"),
              "0/1/1");

    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    // The remembered password is stored in the form marked by the SecretStore prefix. Neither the
    // history nor the settings row may contain the plain text.
    const QString guardada = Um(Global->sqlGerenciador(), "select senha from login_hist");
    EXPECT_TRUE(guardada.startsWith(SecretStore::Prefixo));
    EXPECT_FALSE(guardada.contains(rep.senha));
    EXPECT_FALSE(Um(Global->sqlGerenciador(), "select login_senha from config").contains(rep.senha));

    // Choosing the remembered CNPJ fills its password.
    Tocar(Login->ListaFabricas()->ButtonCancel);
    // Emptied first, so that a password found in the field afterwards can only have come from the
    // history.
    Login->edtSenha->clear();
    ASSERT_EQ(Login->cbUsuario->count(), 1);
    Login->cbUsuario->setFocus();
    QTest::keyClick(Login->cbUsuario, Qt::Key_Down);
    EXPECT_EQ(Login->edtSenha->text(), rep.senha);
}

// Clearing the data is done from the login screen, so the test first creates a factory database
// and then logs out.
TEST_F(TelaLogin, LimparDadosApagaOsBancos) {
    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    Tocar(Login->ListaFabricas()->ButtonOK);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    (*Msgs)->Pendentes.clear();
    // FBanco names the database opened by this login, so the path is taken while the menu is still
    // in front.
    const QString banco = Raiz->banco() + "/" + Global->FBanco;
    ASSERT_TRUE(QFile::exists(banco));
    Navegador->Principal()->Acao("acSistemaLogout")->trigger();

    Tocar(Login->btnLimpar);
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "Esta operação irá excluir todas as bases de dados e o banco gerenciador. Deseja continuar?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_TRUE(QFile::exists(banco));
    Tocar(Login->btnLimpar);
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_FALSE(QFile::exists(banco));
    // The query gets an answer after the deletion, so the manager database exists again with its
    // tables, but without any person.
    EXPECT_EQ(Um(Global->sqlGerenciador(), "select count(*) from representante"), "0");
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty());
}

// A password changed on the server must also replace the stored hash, or the new one would be
// refused offline. The dialog is first confirmed with errors, to see each message in turn.
TEST_F(TelaLogin, TrocaDeSenhaNoServidorSegueParaOLoginOffline) {
    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    Tocar(Login->ListaFabricas()->ButtonOK);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    (*Msgs)->Pendentes.clear();
    TfrmPrincipal* menu = Navegador->Principal();
    menu->Acao("acSistemaAlterarSenha")->trigger();
    TPopDialog* dlg = menu->PromptAlterarSenha();
    ASSERT_TRUE(dlg && dlg->isOpen());
    Capturar("alterar-senha");
    Tocar(dlg->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Informe a senha atual.");
    QTest::keyClicks(BuscarControle<QLineEdit>(dlg, "edtSenhaAtual"), rep.senha);
    QTest::keyClicks(BuscarControle<QLineEdit>(dlg, "edtNovaSenha"), "nova-senha");
    QTest::keyClicks(BuscarControle<QLineEdit>(dlg, "edtConfirmarSenha"), "nova-senhx");
    Tocar(dlg->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "A nova senha e a confirmação de senha estão diferentes.");
    // Only the last letter was wrong: removing the "x" and typing "a" makes both entries
    // "nova-senha".
    QTest::keyClick(BuscarControle<QLineEdit>(dlg, "edtConfirmarSenha"), Qt::Key_Backspace);
    QTest::keyClicks(BuscarControle<QLineEdit>(dlg, "edtConfirmarSenha"), "a");
    (*Msgs)->Pendentes.clear();
    Tocar(dlg->ButtonOK);
    // The dialog closes once the change has gone through, so the stored hash is read only after
    // that.
    ASSERT_TRUE(Esperar([&] { return !dlg->isOpen(); })) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(Um(Global->sqlGerenciador(),
                 QString("select senha from representante where codigo = %1").arg(rep.codigo)),
              HashMD5("nova-senha"));

    menu->Acao("acSistemaLogout")->trigger();
    (*Msgs)->Pendentes.clear();
    // The gateway is cut off only now, because the change itself needed the server.
    Config->VarnixGateway = "http://127.0.0.1:9/services/index.php/";
    EntrarAteFabricas(rep.cnpj, "nova-senha");
    EXPECT_TRUE(Login->ListaFabricas()->isOpen());
}

TEST_F(TelaLogin, CopiasDeBancoOferecidasBaixamComProgresso) {
    // Takes the demo login that has database copies on offer. The check after the loop stops the
    // test when there is none.
    servers::DemoCredential copias;
    for (const servers::DemoCredential& c : Servidores().logins())
        if (c.copias) copias = c;
    ASSERT_FALSE(copias.cnpj.isEmpty());
    Entrar(copias.cnpj, copias.senha);
    // The dialog pointer can be null until the answer has arrived, so it is tested before
    // isOpen().
    ASSERT_TRUE(Esperar([&] { return Login->DialogoBancos() && Login->DialogoBancos()->isOpen(); }))
        << (*Msgs)->UltimoTexto().toStdString();
    TItemListDialog* bancos = Login->DialogoBancos();
    ASSERT_GT(bancos->List->Count(), 0);
    // Read before OK is tapped: the file is later looked for under this name in the database
    // folder.
    const QString nome = bancos->List->Row(0)->Valor;
    bancos->List->setChecked(0, true);
    Tocar(bancos->ButtonOK);

    // The download ran in the progress dialog, which closed when done.
    ASSERT_TRUE(Esperar([&] { return !Login->findChild<TProgressDialog*>("dlgProgresso"); }));
    EXPECT_FALSE(bancos->isOpen());
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Banco de dados baixado.");
    EXPECT_TRUE(QFile::exists(Raiz->banco() + '/' + nome)) << nome.toStdString();
}
