// The statement fault seam counts only the statements of the connection (or file) under test.
#include "TempDataRoot.h"
#include "store/Database.h"
#include "sync/SqlStatement.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class SqlFaultInjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(Raiz.banco());
        A = AbrirBanco("falha_a", arquivo("a"));
        B = AbrirBanco("falha_b", arquivo("b"));
        ExecutarSQL(A, "create table t (x integer)");
    }
    void TearDown() override {
        SqlFaultInjector::disarm();
        A = B = {};
        for (const char* nome : {"falha_a", "falha_b", "falha_a2"})
            FecharBanco(nome);
    }
    QString arquivo(const QString& nome) const { return Raiz.banco() + "/" + nome + ".db"; }

    TempDataRoot Raiz;
    QSqlDatabase A, B;
};

} // namespace

TEST_F(SqlFaultInjectorTest, OutraConexaoNaoConta) {
    SqlFaultInjector::failAfter(A, 2);
    ExecutarSQL(B, "select 1"); // another connection (another thread, the stand-in servers) is not counted
    SqlQuery(B, "select 1").exec();
    ExecutarSQL(A, "insert into t values (1)");
    SqlQuery(A, "insert into t values (2)").exec();
    EXPECT_THROW(SqlStatement(HandleSqlite(A), "insert into t values (3)").exec(), DatabaseError);
    // It fails once: the next statement runs.
    ExecutarSQL(A, "insert into t values (4)");
    SqlQuery q(A, "select count(*) from t");
    q.exec().next();
    EXPECT_EQ(q.value(0).toInt(), 3);
}

// A worker opens its own connection to the file after the test armed the fault.
TEST_F(SqlFaultInjectorTest, ArquivoValeParaConexoesAbertasDepois) {
    SqlFaultInjector::failAfter(arquivo("a"), 3); // the opening runs two statements
    ExecutarSQL(B, "select 1");
    const QSqlDatabase a2 = AbrirBanco("falha_a2", arquivo("a"));
    ExecutarSQL(a2, "select 1");
    EXPECT_THROW(ExecutarSQL(HandleSqlite(a2), "select 1"), DatabaseError);
}
