/*
 * Registers one active and one inactive factory, bloats the active one's file, then runs
 * Manutencao and waits for its callback before looking at file sizes and connections.
 */
#include "Esperar.h"
#include "TempDataRoot.h"
#include "store/udmGlobal.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
void inserirFabrica(TdmGlobal& dm, int codigo, const QString& banco, int inativo) {
    SqlQuery(dm.sqlGerenciador(), "insert into fabrica (codigo, fabrica, codrepresfabrica, "
                                  "siglarepresfabrica, tipo, caminhobanco, inativo) "
                                  "values (:c, 'F', 1, 'X', 'R', :b, :i)")
        .bind("c", codigo)
        .bind("b", banco)
        .bind("i", inativo)
        .exec();
}
} // namespace

TEST(Manutencao, CompactaOsBancosAtivosEDeixaAsConexoesFechadas) {
    TempDataRoot raiz;
    TdmGlobal dm;
    inserirFabrica(dm, 1, "ativa.db", 0);
    inserirFabrica(dm, 2, "inativa.db", 1);
    dm.FBanco = "ativa.db";
    dm.AbrirFabrica();
    // Fill and empty a table so VACUUM has pages to give back.
    ExecutarSQL(dm.sqlConn(), "create table lixo (x blob)");
    // 50 rows of 8192 bytes put 409,600 bytes of blobs in the file; the delete below only frees
    // their pages for reuse, so the size taken after it is still the large one.
    for (int i = 0; i < 50; ++i)
        SqlQuery(dm.sqlConn(), "insert into lixo values (:x)").bind("x", QByteArray(8192, 'a')).exec();
    ExecutarSQL(dm.sqlConn(), "delete from lixo");
    const qint64 antes = QFileInfo(raiz.banco() + "/ativa.db").size();

    bool terminou = false;
    // Starts non-empty, so the empty string expected below can only have come from the callback.
    QString erro = "não chamado";
    dm.Manutencao([&](const QString& e) {
        terminou = true;
        erro = e;
    });
    ASSERT_TRUE(Esperar([&] { return terminou; }));
    EXPECT_EQ(erro, "");
    EXPECT_LT(QFileInfo(raiz.banco() + "/ativa.db").size(), antes);
    // The test never creates this file, so its absence shows that the inactive factory was not
    // opened into existence.
    EXPECT_FALSE(QFileInfo::exists(raiz.banco() + "/inativa.db"));
    EXPECT_FALSE(dm.sqlGerenciador().isOpen());
    EXPECT_FALSE(dm.sqlConn().isOpen());
}
