#include "SchemaDescription.h"
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QString golden(const char* nome) {
    return QStringLiteral(TRELVANOMIST_FIXTURES "/schema/") + QLatin1String(nome);
}
} // namespace

// Both files are opened empty through the same path the application takes, then described and compared with a
// description written from the schema's definition, so a mistyped column, type, default or key shows up here.
TEST(Esquema, BancosNovosTemExatamenteOEsquemaDefinido) {
    TempDataRoot raiz;
    TdmGlobal dm;
    dm.FBanco = QStringLiteral("nova.db");
    ASSERT_FALSE(QFile::exists(raiz.banco() + QStringLiteral("/nova.db")));
    dm.AbrirFabrica();

    const struct {
        QSqlDatabase db;
        const char* golden;
    } casos[] = {{dm.sqlGerenciador(), "gerenciador.txt"}, {dm.sqlConn(), "fabrica.txt"}};
    for (const auto& c : casos) {
        const QString diff = DiferencaLinhas(LerDescricao(golden(c.golden)), DescreverEsquema(c.db));
        EXPECT_TRUE(diff.isEmpty()) << c.golden << " (- esperado, + obtido):\n" << diff.toStdString();
    }

    // The one named column constraint of the schema.
    SqlQuery q(dm.sqlConn(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'detalhe360'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().contains(QLatin1String(
        "detalhe INT CONSTRAINT fkdetalhe360 REFERENCES padronizacaodetalhe(codigo) ON DELETE CASCADE "
        "ON UPDATE CASCADE")));
}

TEST(Esquema, ListasTemOsScriptsNaOrdemComCodigoPelaPosicao) {
    const struct {
        const TVXUpdateList& lista;
        int quantidade;
    } casos[] = {{ListaGerenciador(), 22}, {ListaAtualizacoes(), 115}};
    for (const auto& c : casos) {
        ASSERT_EQ(c.lista.List.Count(), c.quantidade);
        for (int i = 0; i < c.quantidade; ++i) {
            const TVXUpdateItem& item = c.lista.List.Items(i);
            EXPECT_EQ(item.ID, i + 1);
            EXPECT_FALSE(item.Titulo.isEmpty()) << item.ID;
        }
    }
    // Accented titles survive the source encoding.
    EXPECT_EQ(ListaGerenciador().List.Items(8).Titulo, QStringLiteral("Configuração padrao"));
}
