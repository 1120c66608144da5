/*
 * Covers what an installation remembers of past logins: the CNPJ list, the sealed passwords and
 * the last login kept in the config row. LembrarLogin writes both places as the two history
 * switches allow, and SenhaLembrada and Ler open the sealed text again. The key lives in a file
 * and is also held in memory, so tests that touch the file call EsquecerChave before reading
 * again. Rules for new passwords and for factory colours are checked here too.
 */
#include "LoginFixture.h"

#include "login/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {
// Sets the switches directly in the table. Unlike GravarConfiguracoes, this erases nothing already
// remembered, so a test can change the switches between two logins.
void historico(const QSqlDatabase& db, bool ligado, bool comSenha) {
    SqlQuery(db, "update config set login_historico = :h, login_historico_senha = :s")
        .bind("h", ligado)
        .bind("s", comSenha)
        .exec();
}
} // namespace

TEST_F(LoginOffline, SenhaLembradaNuncaFicaEmClaro) {
    historico(Gerenciador(), true, true);
    InstallationSettings inst = Sessao->Instalacao();
    // The CNPJ is stored as its 14 digits, so later lookups use the form without punctuation.
    inst.LembrarLogin("12.345.678/0001-95", "minha senha");

    const QString guardada = Um(Gerenciador(), "select senha from login_hist");
    EXPECT_TRUE(guardada.startsWith(SecretStore::Prefixo));
    EXPECT_FALSE(guardada.contains("minha"));
    EXPECT_EQ(Um(Gerenciador(), "select login_usuario from config"), "12345678000195");
    EXPECT_NE(SecretStore::Proteger("minha senha"), guardada); // a fresh nonce each time
    EXPECT_EQ(inst.CNPJsLembrados(), QStringList{"12345678000195"});
    EXPECT_EQ(inst.SenhaLembrada("12345678000195"), "minha senha");
    EXPECT_EQ(inst.Ler().LoginSenha, "minha senha");

    // The key is the installation's own, in a file only the user may read.
    QFile chave(SecretStore::ArquivoChave());
    EXPECT_EQ(chave.size(), 32);
    // The mask keeps only the group and other bits, so 0 means that nobody but the owner can read
    // or write the key.
    EXPECT_EQ(chave.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);

    // Another installation's key (or an altered text) opens nothing.
    ASSERT_TRUE(QFile::remove(SecretStore::ArquivoChave()));
    // Removing the file is not enough: the key in memory would still open the password.
    SecretStore::EsquecerChave();
    EXPECT_EQ(inst.SenhaLembrada("12345678000195"), "");
    QString alterada = guardada;
    // Choosing between A and B guarantees that the character really changes.
    alterada[alterada.size() - 3] = alterada[alterada.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(SecretStore::Recuperar(alterada), "");
}

TEST_F(LoginOffline, SenhaEmClaroDeVersaoAnteriorEhLidaEProtegida) {
    // Row 111 holds a password without the prefix, row 222 none at all.
    ExecutarSQL(Gerenciador(), "insert into login_hist values ('111', 'antiga'), ('222', null)");
    ExecutarSQL(Gerenciador(), "update config set login_usuario = '111', login_senha = 'antiga'");
    InstallationSettings inst = Sessao->Instalacao();
    EXPECT_EQ(inst.SenhaLembrada("111"), "antiga");
    // Seals the password in both places, login_hist and config. The null of row 222 must stay null
    // and not become a sealed empty password.
    inst.ProtegerSenhasAntigas();
    EXPECT_TRUE(Um(Gerenciador(), "select senha from login_hist where cnpj = '111'")
                    .startsWith(SecretStore::Prefixo));
    EXPECT_TRUE(Um(Gerenciador(), "select login_senha from config").startsWith(SecretStore::Prefixo));
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from login_hist where senha is null"), "1");
    EXPECT_EQ(inst.SenhaLembrada("111"), "antiga");
    EXPECT_EQ(inst.Ler().LoginSenha, "antiga");
}

TEST_F(LoginOffline, RegrasDoHistorico) {
    InstallationSettings inst = Sessao->Instalacao();
    struct Caso {
        // esperadoHist joins the row count and the password: "1|x" is one login with password x,
        // "1|" one without, and "0" stands alone because there is no row to ask.
        const char* nome;
        bool historico, senha;
        QString esperadoHist, esperadoUsuario;
    };
    const Caso casos[] = {
        {"histórico desligado: nada", false, false, "0", ""},
        {"histórico sem senha", true, false, "1|", "555"},
        {"histórico com senha", true, true, "1|x", "555"},
    };
    for (const Caso& c : casos) {
        // Both places are emptied before each case, or the login of the previous one would be
        // counted again.
        ExecutarSQL(Gerenciador(), "delete from login_hist");
        ExecutarSQL(Gerenciador(), "update config set login_usuario = '', login_senha = null");
        historico(Gerenciador(), c.historico, c.senha);
        inst.LembrarLogin("555", "x");
        const QString n = Um(Gerenciador(), "select count(*) from login_hist");
        EXPECT_EQ(n == "0" ? n : n + "|" + inst.SenhaLembrada("555"), c.esperadoHist) << c.nome;
        EXPECT_EQ(inst.Ler().LoginUsuario, c.esperadoUsuario) << c.nome;
    }
    // Same CNPJ, another password: updated, not duplicated.
    inst.LembrarLogin("555", "y");
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from login_hist"), "1");
    EXPECT_EQ(inst.SenhaLembrada("555"), "y");

    // The settings dialog: history without passwords forgets them; history off forgets the logins.
    TConfigInstalacao cfg = inst.Ler();
    // The last case left both switches on. Turning passwords off keeps the row and clears its
    // password, in login_hist and in config; turning history off then removes the row and the last
    // user as well.
    cfg.LoginHistoricoSenha = false;
    inst.GravarConfiguracoes(cfg);
    EXPECT_EQ(Um(Gerenciador(), "select count(*) from login_hist where senha is null"), "1");
    EXPECT_EQ(inst.Ler().LoginSenha, "");
    cfg.LoginHistorico = false;
    inst.GravarConfiguracoes(cfg);
    EXPECT_TRUE(inst.CNPJsLembrados().isEmpty());
    EXPECT_EQ(inst.Ler().LoginUsuario, "");
}

// A changed password replaces the remembered one only for its own CNPJ.
TEST_F(LoginOffline, SenhasLembradasSeguemATrocaDeSenha) {
    historico(Gerenciador(), true, true);
    InstallationSettings inst = Sessao->Instalacao();
    inst.LembrarLogin("222", "sem");
    historico(Gerenciador(), true, false);
    // Remembering 222 again with passwords off must also drop the password stored two lines above.
    inst.LembrarLogin("222", "sem"); // remembered without its password now
    historico(Gerenciador(), true, true);
    inst.LembrarLogin("111", "velha");
    inst.SenhaAlterada("111", "nova");
    EXPECT_EQ(inst.SenhaLembrada("111"), "nova");
    // 111 was the last login, so the copy in config has to follow the change too.
    EXPECT_EQ(inst.Ler().LoginSenha, "nova");
    // 222 had no password to replace, and the change made for 111 must not give it one.
    EXPECT_EQ(inst.SenhaLembrada("222"), "");
    // The checks run in order: current password, new password, confirmation. An empty result means
    // accepted.
    EXPECT_EQ(LoginSession::ValidarNovaSenha("", "a", "a"), "Informe a senha atual.");
    EXPECT_EQ(LoginSession::ValidarNovaSenha("x", "", ""), "Informe a nova senha.");
    EXPECT_EQ(LoginSession::ValidarNovaSenha("x", "a", "b"),
              "A nova senha e a confirmação de senha estão diferentes.");
    EXPECT_EQ(LoginSession::ValidarNovaSenha("x", "a", "a"), "");
}

// Six digits get full opacity, so #7B9959 becomes 0xFF7B9959; eight digits count only where alpha
// is allowed. Outer spaces and lower case are accepted, and anything else returns the default,
// here 1.
TEST(CoresDaFabrica, SoFormatosValidos) {
    struct Caso {
        const char* texto;
        bool alfa;
        QRgb esperado;
    };
    const Caso casos[] = {
        {"#7B9959", false, 0xFF7B9959}, {"#80112233", true, 0x80112233},
        {"#80112233", false, 1},        {"#12345", false, 1},
        {"#GG0000", false, 1},          {"", true, 1},
        {"$FF112233", true, 1},         {" #abcdef ", false, 0xFFABCDEF},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LerCorFabrica(c.texto, c.alfa, 1), c.esperado) << c.texto;
}

// Losing the key may cost the password but never the login: reading must not throw, and the user
// name must still be there.
TEST_F(LoginOffline, ChaveDeSenhasComProblemaSoEsqueceASenha) {
    struct Caso {
        const char* nome;
        std::function<void()> estragar;
        bool voltaALembrar; // sealing again makes a new key
    };
    const Caso casos[] = {
        {"chave danificada",
         [] {
             QFile f(SecretStore::ArquivoChave());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Five bytes instead of 32, so the key is unusable, but the file can be replaced and
             // the next login is remembered again.
             f.write("curta");
         },
         true},
        {"chave ilegível",
         [] {
             ASSERT_TRUE(QFile::remove(SecretStore::ArquivoChave()));
             // A directory in the key's place can be neither read nor overwritten as a file, so no
             // new key can be stored and the password stays forgotten.
             ASSERT_TRUE(QDir().mkdir(SecretStore::ArquivoChave()));
         },
         false},
    };
    for (const Caso& c : casos) {
        // The previous case may have left a file or a directory here, so both are removed before a
        // new key is made.
        QDir(SecretStore::ArquivoChave()).removeRecursively();
        QFile::remove(SecretStore::ArquivoChave());
        SecretStore::EsquecerChave();
        historico(Gerenciador(), true, true);
        InstallationSettings inst = Sessao->Instalacao();
        inst.LembrarLogin("555", "guardada");
        // Written whole: the key and nothing beside it, for the user alone.
        EXPECT_EQ(QFileInfo(SecretStore::ArquivoChave()).size(), 32) << c.nome;
        EXPECT_EQ(ModoArquivo(SecretStore::ArquivoChave()), 0600) << c.nome;
        EXPECT_FALSE(QFile::exists(SecretStore::ArquivoChave() + ".tmp")) << c.nome;

        c.estragar();
        // Without this the key in memory would hide the damage done to the file.
        SecretStore::EsquecerChave();
        TConfigInstalacao lida;
        EXPECT_NO_THROW(lida = inst.Ler()) << c.nome;
        EXPECT_EQ(lida.LoginUsuario, "555") << c.nome;
        EXPECT_EQ(lida.LoginSenha, "") << c.nome;
        EXPECT_EQ(inst.SenhaLembrada("555"), "") << c.nome;

        inst.LembrarLogin("555", "de novo");
        EXPECT_EQ(inst.SenhaLembrada("555"), c.voltaALembrar ? "de novo" : "") << c.nome;
    }
}
