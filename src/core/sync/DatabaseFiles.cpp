/*
 * Decides whether a received file may serve as a database, and exchanges it for the current one.
 * Both checks share one routine that looks at the file header, then at SQLite's own quick_check,
 * then at optional extra tests, and answers with the first problem found. The swap does not check
 * anything itself, so a caller checks the new file first. It works through renames, with the old
 * file kept under a second name until the new one is in place.
 */
#include "DatabaseFiles.h"

#include "app/AppError.h"
#include "net/MainThread.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QFile>
#include <QThread>
#include <atomic>

namespace {
// Numbers the connections, so two checks running at once on different threads never share a Qt
// connection name.
std::atomic<int> gVerificacoes{0};
// With the pause between attempts, one operation is given up after about 5 seconds.
constexpr int kTentativasTroca = 50; // 100 ms apart

// Tables every factory database built by the gateway must hold.
const QStringList kTabelasEssenciais = {
    QStringLiteral("atualizacoes"), QStringLiteral("atualizacao"),   QStringLiteral("configuracoes"),
    QStringLiteral("referencia"),   QStringLiteral("padronizacao"),  QStringLiteral("tabelapreco"),
    QStringLiteral("tabelaprecoprods"), QStringLiteral("prazopagamento"), QStringLiteral("cliente"),
    QStringLiteral("representante"), QStringLiteral("padronizacaodetalhe"), QStringLiteral("marketing")};

// Runs a count query. The default `parametro` is a null string, which means the query has no :nome
// to bind; no row counts as 0.
int contar(const QSqlDatabase& db, const QString& sql, const QString& parametro = {}) {
    SqlQuery q(db, sql);
    if (!parametro.isNull())
        q.bind(QStringLiteral("nome"), parametro);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// Checks `arquivo` on a connection of its own; `verificar` adds its own tests and returns a problem or "".
QString verificar(const QString& arquivo, const std::function<QString(const QSqlDatabase&)>& mais) {
    QFile f(arquivo);
    // The header is 15 characters plus a zero byte, 16 in all. A shorter file yields fewer bytes
    // and fails the same comparison, before SQLite opens it.
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArrayLiteral("SQLite format 3\0"))
        return QStringLiteral("não é um banco de dados SQLite");
    f.close();
    const QString conexao = QStringLiteral("verificacao_%1").arg(gVerificacoes++);
    QString problema;
    try {
        // The connection and its query live inside the try block, so both are gone before
        // FecharBanco closes the connection by name.
        const QSqlDatabase db = AbrirBanco(conexao, arquivo);
        SqlQuery verificacao(db, QStringLiteral("PRAGMA quick_check"));
        verificacao.exec();
        if (!verificacao.next() || verificacao.value(0).toString() != QLatin1String("ok"))
            problema = QStringLiteral("o arquivo está corrompido");
        else if (mais)
            problema = mais(db);
    } catch (const AppError& e) {
        problema = e.mensagem();
    }
    // Reached after an AppError too, since the catch turns it into the returned problem.
    FecharBanco(conexao);
    return problema;
}

// Retries a file operation that another process may briefly hold.
bool insistir(const std::function<bool()>& operacao) {
    for (int i = 0; i < kTentativasTroca; ++i) {
        if (operacao())
            return true;
        QThread::msleep(100);
    }
    return false;
}
} // namespace

QString ProblemaArquivoSqlite(const QString& arquivo) { return verificar(arquivo, {}); }

QString ProblemaBancoBaixado(const QString& arquivo) {
    return verificar(arquivo, [](const QSqlDatabase& db) {
        for (const QString& tabela : kTabelasEssenciais)
            if (contar(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = :nome"), tabela) == 0)
                return QStringLiteral("falta a tabela %1").arg(tabela);
        // A single row is still refused: 0 and 1 fail, 2 passes.
        if (contar(db, QStringLiteral("select count(*) from configuracoes")) <= 1)
            return QStringLiteral("as configurações estão vazias");
        return QString();
    });
}

bool TrocarBanco(const QString& original, const QString& novo) {
    const QString reserva = original + QStringLiteral(".anterior");
    bool trocado = false;
    RunOnMainThreadAndWait([&] {
        if (dmGlobal)
            dmGlobal->FecharConexoes();
        // QFile::rename does not overwrite, so a backup left by an earlier swap would block moving
        // the original aside.
        QFile::remove(reserva);
        // With no original there is nothing to move, and the new file can take the name at once.
        const bool afastado = !QFile::exists(original) || insistir([&] { return QFile::rename(original, reserva); });
        trocado = afastado && insistir([&] { return QFile::rename(novo, original); });
        if (trocado)
            QFile::remove(reserva);
        else if (afastado)
            QFile::rename(reserva, original);
        if (!dmGlobal)
            return;
        // Runs whether or not the swap worked, as the connections were closed in both cases. An
        // error on reopening is only logged and does not change the result.
        try {
            dmGlobal->AbrirGerenciador();
            if (!dmGlobal->FBanco.isEmpty())
                dmGlobal->AbrirFabrica();
        } catch (const AppError& e) {
            qWarning().noquote() << e.mensagem();
        }
    });
    return trocado;
}
