// Opening the local databases: files that cannot be used, the rights of the data root, and a file left
// aside by an interrupted swap.
#include "StoreHelpers.h"
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/udmGlobal.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
void gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// The umask of a default session while alive, whatever the test runner's.
struct UmaskComum {
    mode_t anterior = ::umask(022);
    ~UmaskComum() { ::umask(anterior); }
};
} // namespace

// A manager database that cannot be used stops the opening with a message naming it, instead of failing in
// whatever statement runs first; failed manager scripts count as such.
TEST(Abertura, GerenciadorInutilizavelParaComMensagemQueNomeiaOArquivo) {
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> preparar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"arquivo danificado", [](const QString& a) { gravar(a, QByteArray(4096, 'x')); }, "danificado"},
        {"script que falha",
         [](const QString& a) {
             {
                 // A table of the same name as one the scripts create, not recorded as created by them.
                 QSqlDatabase db = AbrirBanco("preparo", a);
                 ExecutarSQL(db, "create table proxy (x)");
             }
             FecharBanco("preparo");
         },
         "script 3"},
    };
    for (const Caso& c : casos) {
        TempDataRoot raiz;
        const QString arquivo = raiz.banco() + "/gerenciador.db";
        c.preparar(arquivo);
        QString mensagem;
        try {
            TdmGlobal dm;
        } catch (const DatabaseError& e) {
            mensagem = e.mensagem();
        }
        EXPECT_TRUE(mensagem.contains(arquivo)) << c.nome << ": " << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(c.motivo)) << c.nome << ": " << mensagem.toStdString();
        EXPECT_FALSE(QSqlDatabase::database(TdmGlobal::ConexaoGerenciador, false).isOpen()) << c.nome;
    }
}

// The databases hold the password digests: the data root is its user's alone, from a new root and for a
// root an earlier version left open to everyone.
TEST(Abertura, PastaDeDadosEBancosSoDoUsuario) {
    UmaskComum umask;
    TempDataRoot temporaria;
    const QString raiz = temporaria.path() + "/nova";
    qputenv("TRELVANOMIST_ROOT", raiz.toUtf8());
    {
        TdmGlobal dm;
        dm.FBanco = "f.db";
        dm.AbrirFabrica();
    }
    EXPECT_EQ(ModoArquivo(raiz), 0700);
    EXPECT_EQ(ModoArquivo(raiz + "/banco"), 0700);
    EXPECT_EQ(ModoArquivo(raiz + "/banco/gerenciador.db"), 0600);
    EXPECT_EQ(ModoArquivo(raiz + "/banco/f.db"), 0600);

    ASSERT_EQ(::chmod(QFile::encodeName(raiz).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(raiz + "/banco").constData(), 0755), 0);
    TdmGlobal reaberto;
    EXPECT_EQ(ModoArquivo(raiz), 0700);
    EXPECT_EQ(ModoArquivo(raiz + "/banco"), 0700);
}

// An earlier version swapped a downloaded database in with two renames; stopped between them, only the
// set-aside file was left, and opening would have made an empty database over the unsent orders.
TEST(Abertura, BancoDeixadoDeLadoPorTrocaInterrompidaVolta) {
    TempDataRoot raiz;
    const QString arquivo = raiz.banco() + "/f.db";
    {
        QSqlDatabase db = AbrirFabricaDeTeste("preparo", arquivo);
        ExecutarSQL(db, "insert into cache (chave, data) values ('PEDIDO_RESTAURACAO', 'guardado')");
    }
    FecharBanco("preparo");
    ASSERT_TRUE(QFile::rename(arquivo, arquivo + ".anterior"));

    TdmGlobal dm;
    dm.FBanco = "f.db";
    dm.AbrirFabrica();
    EXPECT_EQ(dm.getCache("PEDIDO_RESTAURACAO", ""), "guardado");
    EXPECT_FALSE(QFile::exists(arquivo + ".anterior"));
}

// The swap itself: the new file takes the name, the screens' connections follow it, and a swap that
// cannot happen leaves the database as it was.
TEST(Abertura, TrocarBancoPoeONovoNoLugarEReabreAsConexoes) {
    TempDataRoot raiz;
    TdmGlobal dm;
    dm.FBanco = "f.db";
    dm.AbrirFabrica();
    dm.updateCache("origem", "antigo");
    const QString novo = raiz.banco() + "/f-temp.db";
    {
        QSqlDatabase db = AbrirFabricaDeTeste("preparo", novo);
        ExecutarSQL(db, "insert into cache (chave, data) values ('origem', 'novo')");
    }
    FecharBanco("preparo");

    EXPECT_TRUE(TrocarBanco(raiz.banco() + "/f.db", novo, &dm)); // dm: the screens' connections
    EXPECT_TRUE(dm.sqlConn().isOpen());
    EXPECT_EQ(dm.getCache("origem", ""), "novo");
    EXPECT_EQ(QDir(raiz.banco()).entryList(QDir::Files), QStringList({"f.db", "gerenciador.db"}));

    EXPECT_FALSE(TrocarBanco(raiz.banco() + "/f.db", raiz.banco() + "/ausente.db", &dm));
    EXPECT_TRUE(dm.sqlConn().isOpen());
    EXPECT_EQ(dm.getCache("origem", ""), "novo");
}
