#include "CliRun.h"
#include "ServerOptions.h"
#include "StandInServers.h"
#include "TempDataRoot.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Takes the first login whose `tipo` and `copias` both match. With no match the result is a
// default-constructed credential, not an error.
servers::DemoCredential demo(servers::StandInServers& s, const QString& tipo, bool copias = false) {
    for (const servers::DemoCredential& c : s.logins())
        if (c.tipo == tipo && c.copias == copias) return c;
    return {};
}

// Folders and files under `raiz` that others could read or enter.
QStringList abertosAOutros(const QString& raiz) {
    QStringList abertos;
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        // 077 is octal and keeps the group and other bits: 0644 & 077 leaves 044, so the path is
        // listed, while 0600 leaves 0.
        if (ModoArquivo(caminho) & 077) abertos.append(caminho);
    }
    // The iterator yields only what lies below `raiz`, so the folder itself is tested separately.
    if (ModoArquivo(raiz) & 077) abertos.append(raiz);
    return abertos;
}
} // namespace

// The command-line login as support staff use it: online first (refreshing the person), then offline.
TEST(CliLogin, OnlineDepoisOfflineERecusas) {
    qunsetenv("TRELVANOMIST_CENTRAL_URL"); // the central service is the one given at login
    servers::StandInServers servidores(servers::ServerOptions::fromEnvironment());
    servidores.start();
    QTemporaryDir temporaria;
    // Nothing has created this subfolder yet, so the first login starts from a root that does not
    // exist.
    const QString raiz = temporaria.path() + "/nova";
    const QString central = servidores.centralUrl();
    const servers::DemoCredential rep = demo(servidores, "R");
    const QStringList base{"--root", raiz};

    const ExecucaoCli online = ExecutarCli(
        QStringList{"login", "--cnpj", rep.cnpj, "--senha", rep.senha, "--central", central} + base);
    EXPECT_EQ(online.codigo, 0) << online.texto().toStdString();
    EXPECT_TRUE(online.saida.contains(QString("tn%1f47.db").arg(rep.cnpj))) << online.texto().toStdString();
    EXPECT_FALSE(online.saida.contains("Sem conexão")) << online.texto().toStdString();
    EXPECT_EQ(online.erros, "");

    const ExecucaoCli fabricas = ExecutarCli(QStringList{"factories", "--cnpj", rep.cnpj} + base);
    EXPECT_EQ(fabricas.codigo, 0);
    // Compares how often ".db" is printed, so the offline listing must show as many databases as
    // the login did.
    EXPECT_EQ(fabricas.saida.count(".db"), online.saida.count(".db"));

    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString mensagem;
        int codigo;
        bool semConexao = false;
    };
    // The test counts on nothing listening on port 9 of this machine, so the connection fails
    // without using the network.
    const QString foraDoAr = "http://127.0.0.1:9/services/index.php/";
    // Ends in "--senha" so that the first item each case appends becomes the password.
    const QStringList login{"login", "--cnpj", rep.cnpj, "--senha"};
    // Order matters: the second case gives no address and must still get online, so the offline
    // login before it must not have replaced the stored one.
    const Caso casos[] = {
        {"offline, conhecido", login + QStringList{rep.senha, "--central", foraDoAr},
         "Sem conexão com o serviço central: login feito com os dados guardados neste aparelho.", 0, true},
        {"o central do primeiro login ficou guardado", login + QStringList{rep.senha}, "Usuário " + rep.cnpj,
         0},
        {"senha errada", login + QStringList{"errada"}, "Usuário ou senha inválidos.", 1},
        {"offline, senha errada", login + QStringList{"errada", "--central", foraDoAr},
         "Erro ao conectar ao servidor do Trelvanomist.", 1},
        {"senha vazia", login + QStringList{""}, "Informe a senha", 1},
        {"fábrica que não é número", {"update", "--factory", "x"}, "Uso: update", 1},
    };
    for (const Caso& c : casos) {
        const ExecucaoCli s = ExecutarCli(c.argumentos + base);
        EXPECT_EQ(s.codigo, c.codigo) << c.nome << ": " << s.texto().toStdString();
        EXPECT_TRUE(s.texto().contains(c.mensagem)) << c.nome << ": " << s.texto().toStdString();
        // Compared both ways: the notice must appear in the offline success and be absent from
        // every other case, including the wrong password given offline.
        EXPECT_EQ(s.texto().contains("Sem conexão"), c.semConexao)
            << c.nome << ": " << s.texto().toStdString();
        // Only the client's own words reach the terminal, never Qt's diagnostics.
        EXPECT_FALSE(s.texto().contains(QRegularExpression("\\bQ[A-Z][A-Za-z]+|qt\\.")))
            << c.nome << ": " << s.texto().toStdString();
    }
    EXPECT_EQ(abertosAOutros(raiz), QStringList());

    // The catalogue update finds the central service of the login.
    const ExecucaoCli atualizacao = ExecutarCli(QStringList{"update", "--factory", "47"} + base);
    EXPECT_EQ(atualizacao.codigo, 0) << atualizacao.texto().toStdString();
    EXPECT_TRUE(atualizacao.saida.contains("Catálogo da fábrica 47 atualizado."))
        << atualizacao.texto().toStdString();
    // Checked again because the update may have written new files since the first check.
    EXPECT_EQ(abertosAOutros(raiz), QStringList());
    servidores.stop();
}

// With no variable, no "--central" and no earlier login in this root, both commands must stop with
// code 1 and name the folder; the credentials are mere placeholders.
TEST(CliLogin, SemServicoCentralConfiguradoDizOQueFalta) {
    QTemporaryDir raiz;
    qunsetenv("TRELVANOMIST_CENTRAL_URL");
    const QString esperado = "Nenhum serviço central configurado para a pasta de dados " + raiz.path();
    for (const QStringList& argumentos :
         {QStringList{"update", "--factory", "47"}, QStringList{"login", "--cnpj", "1", "--senha", "s"}}) {
        const ExecucaoCli s = ExecutarCli(argumentos + QStringList{"--root", raiz.path()});
        EXPECT_EQ(s.codigo, 1) << s.texto().toStdString();
        EXPECT_TRUE(s.erros.startsWith(esperado)) << s.texto().toStdString();
    }
}

TEST(CliLogin, AjudaNaSaidaPadraoComUmaLinhaPorComando) {
    for (const QStringList& pedido :
         {QStringList{"help"}, QStringList{"--help"}, QStringList{"-h"}, QStringList{"update", "--help"}}) {
        const ExecucaoCli s = ExecutarCli(pedido);
        EXPECT_EQ(s.codigo, 0) << pedido.join(' ').toStdString();
        EXPECT_EQ(s.erros, "") << pedido.join(' ').toStdString();
        EXPECT_TRUE(s.saida.startsWith("Uso: trelvanomist-cli <comando> [opções]")) << s.saida.toStdString();
        // The line break, two spaces and trailing space tie each name to the start of its own
        // line, so a mention inside a description does not count.
        for (const char* comando : {"db init", "login", "factories", "update", "import", "order document",
                                    "order print", "customer document"})
            EXPECT_TRUE(s.saida.contains(QString("\n  %1 ").arg(comando))) << comando;
        EXPECT_TRUE(s.saida.contains("\n      Atualiza o catálogo de uma fábrica")) << s.saida.toStdString();
    }
    // An unknown or absent command ends with 2, whereas the refusals in the tests above end with
    // 1.
    const ExecucaoCli desconhecido = ExecutarCli({"logn", "--senha", "segredo"});
    EXPECT_EQ(desconhecido.codigo, 2);
    EXPECT_EQ(desconhecido.saida, "");
    EXPECT_TRUE(desconhecido.erros.startsWith("Comando desconhecido: logn\n"))
        << desconhecido.erros.toStdString();
    // Whatever follows a mistyped command may be a password, so the message may repeat the command
    // but not its arguments.
    EXPECT_FALSE(desconhecido.erros.contains("segredo"));
    EXPECT_EQ(ExecutarCli({}).codigo, 2);
}
