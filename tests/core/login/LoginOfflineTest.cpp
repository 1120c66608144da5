/*
 * Exercises the login session while the central service cannot be reached, so logins are answered
 * from the people and factories stored in the manager database. Login fills the factory list,
 * SelecionarFabrica opens one factory's database and copies its settings into Config and Global,
 * and PreencherRepres then looks the person up in that database. Most tests follow this order,
 * since each step needs the one before. Failures, clearing the data and the proxy settings are
 * covered as well.
 */
#include "LoginFixture.h"

#include <QFile>

TEST_F(LoginOffline, ResultadosSemServidor) {
    // Stored with punctuation, so the cases below show that both ways of typing the CNPJ find the
    // same person.
    Pessoa(7, "12.345.678/0001-95", "segredo");
    FabricaDe(7, 47);
    FabricaDe(7, 48);
    FabricaDe(8, 49); // another person's
    struct Caso {
        const char* nome;
        QString cnpj, senha;
        int esperado;
    };
    const Caso casos[] = {
        {"conhecido, CNPJ só com dígitos", "12345678000195", "segredo", LoginSession::ListarFabricas},
        {"conhecido, CNPJ com pontuação", "12.345.678/0001-95", "segredo", LoginSession::ListarFabricas},
        {"senha errada", "12345678000195", "outra", LoginSession::Desconhecido},
        {"desconhecido", "99999999000199", "segredo", LoginSession::Desconhecido},
    };
    for (const Caso& c : casos) {
        // The -1 shows that a failed login really writes 0 and does not merely leave the field
        // alone.
        Global->RepresLogin = -1;
        EXPECT_EQ(Sessao->Login(c.cnpj, c.senha), c.esperado) << c.nome;
        if (c.esperado == LoginSession::ListarFabricas) {
            EXPECT_EQ(Global->RepresLogin, 7) << c.nome;
            EXPECT_EQ(Global->Usuario, "12345678000195") << c.nome;
            // Only 47 and 48 belong to person 7; factory 49 must not appear.
            ASSERT_EQ(Sessao->Fabricas().size(), 2) << c.nome;
            EXPECT_EQ(Sessao->Fabricas()[1].Codigo, 48) << c.nome;
        } else {
            EXPECT_EQ(Global->RepresLogin, 0) << c.nome;
        }
    }
    // Offline, a wrong password and an unknown person give the same result, and its message speaks
    // of the connection, not of the password. Only Rejeitado says that the credentials are
    // invalid.
    EXPECT_EQ(LoginSession::MensagemLogin(LoginSession::Desconhecido, false),
              "Erro ao conectar ao servidor do Trelvanomist.");
    EXPECT_EQ(LoginSession::MensagemLogin(LoginSession::RespostaIlegivel, true),
              "Falha na conexão verifique o usuário e senha do proxy.");
    EXPECT_EQ(LoginSession::MensagemLogin(LoginSession::RespostaIlegivel, false),
              "Falha na conexão verifique sua conexão de rede.");
    EXPECT_EQ(LoginSession::MensagemLogin(LoginSession::Rejeitado, false), "Usuário ou senha inválidos.");
}

// Choosing a factory creates its database, sets the gateway and person type, logs the access and
// recolours the icons.
TEST_F(LoginOffline, SelecionarFabricaAbreOBancoEPreencheAConfiguracao) {
    Pessoa(7, "123", "s");
    FabricaDe(7, 47);
    FabricaDe(7, 48, "P");
    ASSERT_EQ(Sessao->Login("123", "s"), LoginSession::ListarFabricas);
    Sessao->Icones().ReloadImageList(0xFFFFFFFF);
    Sessao->Icones().FImagesPrincipal = {QImage(2, 2, QImage::Format_ARGB32)};
    // Opaque black differs from the icon colour of the factory, so the pixel checked below changes
    // only if the image was recoloured.
    Sessao->Icones().FImagesPrincipal[0].fill(0xFF000000);

    EXPECT_TRUE(Sessao->SelecionarFabrica("47"));
    EXPECT_TRUE(QFile::exists(Raiz->banco() + "/tnf47.db"));
    // The table pedido shows that the new database got its structure and is not just an empty
    // file.
    EXPECT_EQ(Um(Global->sqlConn(), "select count(*) from sqlite_master where name = 'pedido'"), "1");
    EXPECT_EQ(Global->SelectedDB, "47");
    EXPECT_EQ(Global->FBanco, "tnf47.db");
    // The factory row holds 2 in its download column.
    EXPECT_EQ(Global->DownloadMode, TDownloadMode::dmDB);
    EXPECT_EQ(Config->FabricaGateway, "http://127.0.0.1:9/f/mobileservice/chaveconfig/K/");
    EXPECT_EQ(Config->TipoRepres, "R");
    EXPECT_FALSE(Config->Local);
    // The log row holds person, factory, a sent flag still false, and whether a time was recorded.
    EXPECT_EQ(
        Um(Gerenciador(),
           "select usuario || '/' || mv || '/' || enviado || '/' || (horario is not null) from log_acesso"),
        "7/47/false/1");
    // The icon colour #405060 has no alpha part and comes out opaque, while the text colour below
    // keeps its alpha of 80.
    EXPECT_EQ(Sessao->Icones().imgPrincipal[0].pixel(0, 0), 0xFF405060u);
    EXPECT_EQ(Sessao->FabricaAtual().CorDosTextos(), 0x80708090u);
    EXPECT_EQ(Sessao->FabricaAtual().CorDosMenus(), TFabricaInfo::PadraoMenus); // "azul" is no colour

    // A code not in the list changes nothing: the open database stays open.
    EXPECT_FALSE(Sessao->SelecionarFabrica("49"));
    // The code has to match as a whole: a space inside "4 7" must not make it 47.
    EXPECT_FALSE(Sessao->SelecionarFabrica("4 7"));
    EXPECT_TRUE(Global->sqlConn().isOpen());
    EXPECT_EQ(Global->SelectedDB, "47");
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from log_acesso"), "1");

    EXPECT_TRUE(Sessao->SelecionarFabrica("48"));
    EXPECT_EQ(Global->FBanco, "tnf48.db");
    EXPECT_EQ(Config->TipoRepres, "P");
    // The starting position now points to factory 48, second in the list and the last one chosen.
    EXPECT_EQ(Sessao->IndiceInicial(), 1);
}

// The name with ../ leads out of the database folder. It must be refused before the open factory
// is closed, and no file may appear outside.
TEST_F(LoginOffline, NomeDeBancoInseguroNaoFechaNada) {
    Pessoa(7, "123", "s");
    FabricaDe(7, 47);
    FabricaDe(7, 48, "R", "../fora.db");
    ASSERT_EQ(Sessao->Login("123", "s"), LoginSession::ListarFabricas);
    ASSERT_TRUE(Sessao->SelecionarFabrica("47"));
    EXPECT_THROW(Sessao->SelecionarFabrica("48"), AppError);
    EXPECT_TRUE(Global->sqlConn().isOpen());
    EXPECT_EQ(Global->FBanco, "tnf47.db");
    EXPECT_FALSE(QFile::exists(Raiz->path() + "/fora.db"));
}

TEST_F(LoginOffline, BancoDeFabricaQueNaoAbreDizQualArquivoEmPortugues) {
    Pessoa(7, "123", "s");
    FabricaDe(7, 47);
    FabricaDe(7, 48);
    const QString danificado = Raiz->banco() + "/tnf48.db";
    QFile lixo(danificado);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // A file filled with x has no SQLite header, so it exists but cannot be used as a database.
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    ASSERT_EQ(Sessao->Login("123", "s"), LoginSession::ListarFabricas);
    // Opening 47 first shows what a later failure does to a factory already in use.
    ASSERT_TRUE(Sessao->SelecionarFabrica("47"));

    QString mensagem;
    try {
        Sessao->SelecionarFabrica("48");
    } catch (const AppError& e) {
        mensagem = e.mensagem();
    }
    EXPECT_TRUE(mensagem.contains(danificado)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("danificado")) << mensagem.toStdString();
    // No factory is half open; the other one opens as before.
    EXPECT_FALSE(Global->sqlConn().isOpen());
    // Unlike a refused name, this failure comes after the old factory was closed, so no database
    // is left selected.
    EXPECT_EQ(Global->FBanco, "");
    EXPECT_TRUE(Sessao->SelecionarFabrica("47"));
    EXPECT_TRUE(Global->sqlConn().isOpen());
}

// Looks the person up by type. Without a matching row the catalogue has to be imported first, and
// PessoaConhecida says whether the last lookup found someone.
TEST_F(LoginOffline, PessoaQueTrabalhaPorTipo) {
    Pessoa(7, "123", "s");
    FabricaDe(7, 47);
    ASSERT_EQ(Sessao->Login("123", "s"), LoginSession::ListarFabricas);
    ASSERT_TRUE(Sessao->SelecionarFabrica("47"));
    using P = LoginSession::TPreenchimento;
    // The new factory database has no people yet, so even the right code, 47 * 10 = 470, is not
    // found.
    EXPECT_EQ(Sessao->PreencherRepres(470, "R"), P::ImportarCatalogo);
    EXPECT_EQ(Sessao->PreencherRepres(5, "G"), P::ImportarCatalogo);
    EXPECT_FALSE(Sessao->PessoaConhecida());

    const QSqlDatabase f = Global->sqlConn();
    ExecutarSQL(f, "insert into representante (codigo, nome, cnpj, comissfat, comissrec) values "
                   "(470, 'Zé', '1', 3.5, 1.25), (471, 'Ana', '2', 4, 2)");
    ExecutarSQL(f, "insert into preposto (codigo, nome, cnpj, representante, comissfat, comissrec) values "
                   "(90, 'Pre', '3', 471, 1, 0.5)");

    // Type "F" is looked up among the representatives, and the person found is recorded with type
    // "R".
    EXPECT_EQ(Sessao->PreencherRepres(470, "F"), P::Preenchido);
    EXPECT_EQ(Config->Representante.Nome, "Zé");
    EXPECT_DOUBLE_EQ(Config->Representante.ComissFat, 3.5);
    EXPECT_EQ(Config->Representante.Tipo, "R");
    EXPECT_TRUE(Sessao->PessoaConhecida());

    // The factory was created with type R, so the type is switched by hand to reach the other
    // branches.
    Config->TipoRepres = "P";
    EXPECT_EQ(Sessao->PreencherRepres(91, "P"), P::ImportarCatalogo);
    EXPECT_FALSE(Sessao->PessoaConhecida());
    // Preposto 90 answers to 471, so the lookup fills two records: the preposto and, as
    // representative, Ana.
    EXPECT_EQ(Sessao->PreencherRepres(90, "P"), P::Preenchido);
    EXPECT_EQ(Config->Preposto.Responsavel, 471);
    EXPECT_DOUBLE_EQ(Config->Preposto.ComissRec, 0.5);
    EXPECT_EQ(Config->Representante.Codigo, 471);
    EXPECT_EQ(Config->Representante.Nome, "Ana");
    EXPECT_TRUE(Sessao->PessoaConhecida());

    Config->TipoRepres = "G";
    // Clears Ana from the previous step, so the name checked at the end can only come from the
    // choice made there.
    Config->Representante = {};
    // A manager has no representative of their own, so one must be chosen before going on.
    EXPECT_EQ(Sessao->PreencherRepres(5, "G"), P::EscolherRepresentante);
    EXPECT_EQ(Config->Gerente, 5);
    const auto lista = Sessao->Representantes();
    ASSERT_EQ(lista.size(), 2);
    // Ana has the higher code, 471, and still comes before Zé.
    EXPECT_EQ(lista[0].Nome, "Ana"); // by name
    Sessao->EscolherRepresentante(470);
    EXPECT_EQ(Config->Representante.Nome, "Zé");
}

// Clearing deletes the factory databases inside the folder and recreates the manager database.
// Factory 48 points to a file outside, which must survive although its row names it.
TEST_F(LoginOffline, LimparDadosApagaSoOsBancosDaPasta) {
    Pessoa(7, "123", "s");
    FabricaDe(7, 47);
    FabricaDe(7, 48, "R", "../fora.db");
    QFile fora(Raiz->path() + "/fora.db");
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();
    ASSERT_EQ(Sessao->Login("123", "s"), LoginSession::ListarFabricas);
    ASSERT_TRUE(Sessao->SelecionarFabrica("47"));
    // The journal has to go with its database: SQLite could try to roll a leftover one back into a
    // new file of the same name.
    QFile journal(Raiz->banco() + "/tnf47.db-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();

    Sessao->LimparDados();
    EXPECT_FALSE(QFile::exists(Raiz->banco() + "/tnf47.db"));
    EXPECT_FALSE(QFile::exists(Raiz->banco() + "/tnf47.db-journal"));
    EXPECT_TRUE(QFile::exists(Raiz->path() + "/fora.db"));
    EXPECT_TRUE(Gerenciador().isOpen());
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from representante"), "0");
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from config"), "1"); // recreated by its scripts
    EXPECT_FALSE(Global->sqlConn().isOpen());
    EXPECT_TRUE(Sessao->Fabricas().isEmpty());
    // The stored people are gone, so the login that worked above is now unknown.
    EXPECT_EQ(Sessao->Login("123", "s"), LoginSession::Desconhecido);

    Sessao->LimparDados(); // with no factory rows: the manager database is still recreated
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from config"), "1");
}

TEST_F(LoginOffline, ProxyDaInstalacao) {
    // A reference, so the checks below see each change the session makes to the settings in use.
    const TProxyConfig& proxy = Config->ProxyConfig; // the proxy in use
    TConfigInstalacao c = Sessao->Instalacao().Ler();
    c.ProxyServidor = "proxy.local";
    // Text that is no number gives port 0, while spaces around a number are ignored.
    c.ProxyPorta = PortaDoTexto("abc");
    c.ProxyAtivo = true;
    // The proxy user and password are passed apart from the installation settings.
    Sessao->GravarConfiguracoes(c, "u", "p");
    EXPECT_EQ(
        Um(Gerenciador(), "select proxy_servidor || ':' || proxy_porta || ':' || proxy_ativo from config"),
        "proxy.local:0:1");
    EXPECT_TRUE(proxy.Active);
    EXPECT_EQ(proxy.ProxyUsername, "u");
    EXPECT_EQ(PortaDoTexto(" 3128 "), 3128);

    // OK of the login re-reads the row: only a change of the active flag resets the proxy in use.
    Sessao->SincronizarProxy();
    EXPECT_EQ(proxy.ProxyUsername, "u");
    // Changed behind the session's back, so the row and the settings in use disagree until the
    // next sync, which also drops the proxy user.
    ExecutarSQL(Gerenciador(), "update config set proxy_ativo = 0");
    Sessao->SincronizarProxy();
    EXPECT_FALSE(proxy.Active);
    EXPECT_TRUE(proxy.ProxyUsername.isEmpty());
}
