/*
 * Checks whole SQLite files, counts the orders in one that are still unsent, and swaps a new file
 * into a database's place. Each check opens a uniquely named temporary connection through
 * AbrirBanco and closes it before returning, so the screens' connections are not touched. Problems
 * come back as text, empty meaning none. TrocarBanco does not check the new file itself, so its
 * caller must run the checks first.
 */
#include "DatabaseFiles.h"

#include "Database.h"
#include "DurableFile.h"
#include "FalhasDoBanco.h"
#include "app/AppError.h"
#include "udmGlobal.h"

#include <QFile>
#include <atomic>
#include <sqlite3.h>

namespace {
// Numbers the temporary connections. Qt's connection names are shared by the whole process, so two
// threads checking files at once must not draw the same one.
std::atomic<int> gVerificacoes{0};

// Tables every factory database built by the gateway must hold.
const QStringList kTabelasEssenciais = {QStringLiteral("atualizacoes"),
                                        QStringLiteral("atualizacao"),
                                        QStringLiteral("configuracoes"),
                                        QStringLiteral("referencia"),
                                        QStringLiteral("padronizacao"),
                                        QStringLiteral("tabelapreco"),
                                        QStringLiteral("tabelaprecoprods"),
                                        QStringLiteral("prazopagamento"),
                                        QStringLiteral("cliente"),
                                        QStringLiteral("representante"),
                                        QStringLiteral("padronizacaodetalhe"),
                                        QStringLiteral("marketing")};

int contar(const QSqlDatabase& db, const QString& sql, const QString& parametro = {}) {
    SqlQuery q(db, sql);
    // A null parametro means the SQL has no :nome to bind. The count is the first column of the
    // first row, or 0 without rows.
    if (!parametro.isNull()) q.bind(QStringLiteral("nome"), parametro);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

void ConferirBanco(const QSqlDatabase& db) {
    SqlQuery verificacao(db, QStringLiteral("PRAGMA quick_check"));
    verificacao.exec();
    QStringList achados;
    // A damaged file can yield a long list of findings; five are enough for the message.
    while (verificacao.next() && achados.size() < 5)
        achados.append(verificacao.value(0).toString());
    // A healthy file gives exactly one row, "ok". An empty result also differs from that list and
    // counts as damage.
    if (achados != QStringList{QStringLiteral("ok")})
        throw ErroSqlite(
            QStringLiteral("o arquivo está corrompido: %1").arg(achados.join(QStringLiteral("; "))),
            SQLITE_CORRUPT);
}

namespace {

// Checks `arquivo` on a connection of its own; `verificar` adds its own tests and returns a problem or "".
QString verificar(const QString& arquivo, const std::function<QString(const QSqlDatabase&)>& mais) {
    QFile f(arquivo);
    // Tests the 16-byte header, including its final zero byte, before AbrirBanco. That function
    // creates a missing file, and an empty database would then pass quick_check.
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArrayLiteral("SQLite format 3\0"))
        return QStringLiteral("não é um banco de dados SQLite");
    f.close();
    const QString conexao = QStringLiteral("verificacao_%1").arg(gVerificacoes++);
    QString problema;
    try {
        // Lives only inside the try block, so the connection has no user left when FecharBanco
        // removes it, also after an exception.
        const QSqlDatabase db = AbrirBanco(conexao, arquivo);
        ConferirBanco(db);
        if (mais) problema = mais(db);
    } catch (const ErroSqlite& e) {
        // ErroSqlite must be caught before its base AppError. Damage gets one short text in place
        // of the detailed findings; other SQLite errors keep their message.
        problema = e.danificado() ? QStringLiteral("o arquivo está corrompido") : e.mensagem();
    } catch (const AppError& e) {
        problema = e.mensagem();
    }
    FecharBanco(conexao);
    return problema;
}

} // namespace

QString ProblemaArquivoSqlite(const QString& arquivo) {
    return verificar(arquivo, {});
}

QString ProblemaBancoBaixado(const QString& arquivo) {
    // The tables are tested first because counting the rows of a missing configuracoes would raise
    // an SQL error instead of naming the table. With one row there the file is refused, with two
    // it passes.
    return verificar(arquivo, [](const QSqlDatabase& db) {
        for (const QString& tabela : kTabelasEssenciais)
            if (contar(db,
                       QStringLiteral(
                           "select count(*) from sqlite_master where type = 'table' and name = :nome"),
                       tabela) == 0)
                return QStringLiteral("falta a tabela %1").arg(tabela);
        if (contar(db, QStringLiteral("select count(*) from configuracoes")) <= 1)
            return QStringLiteral("as configurações estão vazias");
        return QString();
    });
}

int PedidosNaoEnviados(const QString& arquivo) {
    // AbrirBanco would create the missing file, so the answer is given before it is called.
    if (!QFile::exists(arquivo)) return 0;
    const QString conexao = QStringLiteral("verificacao_%1").arg(gVerificacoes++);
    int pedidos = 0;
    try {
        // A null situacao is read as 'A' and therefore counted; only 'R' is left out. The
        // connection returned by AbrirBanco is a temporary that ends with this statement, before
        // FecharBanco.
        pedidos = contar(AbrirBanco(conexao, arquivo),
                         QStringLiteral("select count(*) from pedido where coalesce(situacao, 'A') <> 'R'"));
    } catch (const AppError&) {
        // A file that cannot be read (or has no orders table) has no orders anyone could still send.
    }
    FecharBanco(conexao);
    return pedidos;
}

bool TrocarBanco(const QString& original, const QString& novo, TdmGlobal* telas) {
    // Connections left open would go on using the old file after the rename.
    if (telas) telas->FecharConexoes();
    const bool trocado = DurableFile::Substituir(novo, original);
    if (!telas) return trocado;
    try {
        // Runs whether or not the swap worked, so the screens get a connection to whichever file
        // now has the name. The factory is reopened only when FBanco is set. A failure to reopen
        // is logged and does not change the result, which speaks of the swap alone.
        telas->AbrirGerenciador();
        if (!telas->FBanco.isEmpty()) telas->AbrirFabrica();
    } catch (const AppError& e) {
        qWarning().noquote() << e.mensagem();
    }
    return trocado;
}
