#include "ServerOptions.h"
#include "StandInServers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Saida {
    int codigo = -1;
    QString texto;
};

Saida cli(const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/src/cli/trelvanomist-cli"), argumentos);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

servers::DemoCredential demo(servers::StandInServers& s, const QString& tipo, bool copias = false) {
    for (const servers::DemoCredential& c : s.logins())
        if (c.tipo == tipo && c.copias == copias) return c;
    return {};
}
} // namespace

// The command-line login as support staff use it: online first (refreshing the person), then offline.
TEST(CliLogin, OnlineDepoisOfflineERecusas) {
    servers::StandInServers servidores(servers::ServerOptions::fromEnvironment());
    servidores.start();
    QTemporaryDir raiz;
    const QString central = servidores.centralUrl();
    const servers::DemoCredential rep = demo(servidores, "R");
    const QStringList base{"--root", raiz.path()};

    const Saida online =
        cli(QStringList{"login", "--cnpj", rep.cnpj, "--senha", rep.senha, "--central", central} + base);
    EXPECT_EQ(online.codigo, 0) << online.texto.toStdString();
    EXPECT_TRUE(online.texto.contains(QString("tn%1f47.db").arg(rep.cnpj))) << online.texto.toStdString();

    const Saida fabricas = cli(QStringList{"factories", "--cnpj", rep.cnpj} + base);
    EXPECT_EQ(fabricas.codigo, 0);
    EXPECT_EQ(fabricas.texto.count(".db"), online.texto.count(".db"));

    struct Caso {
        const char* nome;
        QString senha, central, mensagem;
        int codigo;
    };
    const QString foraDoAr = "http://127.0.0.1:9/services/index.php/";
    const Caso casos[] = {
        {"offline, conhecido", rep.senha, foraDoAr, "tn", 0},
        {"senha errada", "errada", central, "Usuário ou senha inválidos.", 1},
        {"offline, senha errada", "errada", foraDoAr, "Erro ao conectar ao servidor do Trelvanomist.", 1},
        {"senha vazia", "", central, "Informe a senha", 1},
    };
    for (const Caso& c : casos) {
        const Saida s =
            cli(QStringList{"login", "--cnpj", rep.cnpj, "--senha", c.senha, "--central", c.central} + base);
        EXPECT_EQ(s.codigo, c.codigo) << c.nome << ": " << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(c.mensagem)) << c.nome << ": " << s.texto.toStdString();
    }
    servidores.stop();
}
