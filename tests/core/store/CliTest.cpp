/*
 * Runs the command line's `db init` through ExecutarCli and judges it by exit code, printed text
 * and what it leaves on disk. The successful run is repeated with the same arguments to show that
 * recorded scripts do not run again, and a factory name that climbs out of its folder must be
 * refused.
 */
#include "CliRun.h"
#include "StoreHelpers.h"

#include "store/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliDbInit, RaizVaziaRecebeOsDoisBancosESegundaExecucaoNaoExecutaNada) {
    QTemporaryDir dir;
    const QString raiz = dir.path() + QStringLiteral("/raiz"); // not there yet: banco/ is created
    const QStringList args = {"db", "init", "--root", raiz, "--factory", "f.db"};

    const ExecucaoCli primeira = ExecutarCli(args);
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    EXPECT_TRUE(primeira.saida.contains("gerenciador.db: 22 script(s) executado(s)"))
        << primeira.saida.toStdString();
    EXPECT_TRUE(primeira.saida.contains("f.db: 115 script(s) executado(s)")) << primeira.saida.toStdString();
    {
        // The braces end both handles before FecharBanco, since a Qt connection should not be
        // removed while a QSqlDatabase still refers to it.
        const QSqlDatabase gerenciador = AbrirBanco("cli_gerenciador", raiz + "/banco/gerenciador.db");
        const QSqlDatabase fabrica = AbrirBanco("cli_fabrica", raiz + "/banco/f.db");
        EXPECT_EQ(CodigosRegistrados(gerenciador), "1-22");
        EXPECT_EQ(Contar(gerenciador, "select count(*) from config"), 1);
        // 115 scripts run but 114 are recorded: script 1 leaves no record.
        EXPECT_EQ(CodigosRegistrados(fabrica), "2-115");
    }
    FecharBanco("cli_gerenciador");
    FecharBanco("cli_fabrica");

    const ExecucaoCli segunda = ExecutarCli(args);
    ASSERT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    EXPECT_TRUE(segunda.saida.contains("gerenciador.db: 0 script(s) executado(s)"))
        << segunda.saida.toStdString();
    EXPECT_TRUE(segunda.saida.contains("f.db: 0 script(s) executado(s)")) << segunda.saida.toStdString();
}

TEST(CliDbInit, NomeDeBancoComCaminhoEhRecusado) {
    QTemporaryDir dir;
    const ExecucaoCli e = ExecutarCli({"db", "init", "--root", dir.path(), "--factory", "../fora.db"});
    EXPECT_NE(e.codigo, 0);
    EXPECT_TRUE(e.erros.contains("../fora.db")) << e.erros.toStdString();
    // Resolved from banco/, the name would land in the root itself, so a stray file would show
    // here.
    EXPECT_FALSE(QFile::exists(dir.path() + "/fora.db"));
}
