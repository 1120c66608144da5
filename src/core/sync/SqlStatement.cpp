/*
 * Wraps one prepared SQLite statement that can be bound and run many times, with failures raised
 * as exceptions. exec and next both enter through iniciar, step the statement and finish with
 * reset, which keeps the bound values for the next run. Statements may share one SqlLog: it points
 * at the one that ran last and receives its text when that one fails or is destroyed.
 */
#include "SqlStatement.h"

#include "store/Database.h"
#include "store/FalhasDoBanco.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {
// The error report carries the statement; a picture blob would swamp it.
constexpr int kMaxTextoLog = 4000;
} // namespace

SqlStatement::SqlStatement(sqlite3* db, const QString& sql, SqlLog* log)
    : FDb(db)
    , FSql(sql)
    , FLog(log) {
    if (!db) throw DatabaseError(QStringLiteral("O banco de dados não está aberto."));
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &FStmt, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before another call can replace
        // it. The destructor does not run when a constructor throws, hence the finalize here.
        const ErroSqlite erro(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        throw erro;
    }
}

SqlStatement::~SqlStatement() {
    // Expanding the values is put off until the statement goes away, and the pointer is cleared so
    // that it does not dangle.
    if (FLog && FLog->ultimo == this) {
        FLog->texto = comValores();
        FLog->ultimo = nullptr;
    }
    sqlite3_finalize(FStmt);
}

SqlStatement& SqlStatement::bind(int indice, QByteArrayView textoUtf8, bool estavel) {
    // SQLite binds NULL for a null pointer, so a null view is passed as "" and stored as empty
    // text; bindNull is the way to store NULL.
    sqlite3_bind_text(FStmt, indice, textoUtf8.data() ? textoUtf8.data() : "", int(textoUtf8.size()),
                      estavel ? SQLITE_STATIC : SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bind(int indice, const QString& texto) {
    // The UTF-8 bytes are temporary, so `estavel` must stay false here.
    return bind(indice, QByteArrayView(texto.toUtf8()));
}

SqlStatement& SqlStatement::bind(int indice, qint64 valor) {
    sqlite3_bind_int64(FStmt, indice, valor);
    return *this;
}

SqlStatement& SqlStatement::bind(int indice, double valor) {
    sqlite3_bind_double(FStmt, indice, valor);
    return *this;
}

SqlStatement& SqlStatement::bindNull(int indice) {
    sqlite3_bind_null(FStmt, indice);
    return *this;
}

SqlStatement& SqlStatement::bindBlob(int indice, QByteArrayView dados) {
    // Unlike text, a null view becomes NULL; an empty view that is not null gives an empty blob.
    if (dados.isNull())
        sqlite3_bind_null(FStmt, indice);
    else
        sqlite3_bind_blob64(FStmt, indice, dados.data(), sqlite3_uint64(dados.size()), SQLITE_TRANSIENT);
    return *this;
}

void SqlStatement::iniciar() {
    // Later steps of the same query skip the log and the check. FEmCurso is set last, so a check
    // that throws leaves the statement ready to run.
    if (FEmCurso) return;
    if (FLog) FLog->ultimo = this;
    SqlFaultInjector::check(FDb, FSql);
    FEmCurso = true;
}

void SqlStatement::falha() {
    // The error and the values are taken before reset.
    const ErroSqlite erro(QString::fromUtf8(sqlite3_errmsg(FDb)), sqlite3_errcode(FDb));
    if (FLog) {
        FLog->texto = comValores();
        FLog->ultimo = nullptr;
    }
    reset();
    throw erro;
}

void SqlStatement::exec() {
    iniciar();
    const int rc = sqlite3_step(FStmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) falha();
    reset();
}

bool SqlStatement::next() {
    iniciar();
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) falha();
    reset();
    return false;
}

void SqlStatement::reset() {
    sqlite3_reset(FStmt);
    FEmCurso = false;
}

qint64 SqlStatement::inteiro(int coluna) const {
    return sqlite3_column_int64(FStmt, coluna);
}

QByteArrayView SqlStatement::texto(int coluna) const {
    // Text is asked for before its length, so the length is that of the UTF-8 form. The view
    // points into SQLite's memory and ends with the next step or reset.
    const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, coluna));
    return QByteArrayView(dados, sqlite3_column_bytes(FStmt, coluna));
}

bool SqlStatement::nulo(int coluna) const {
    return sqlite3_column_type(FStmt, coluna) == SQLITE_NULL;
}

int SqlStatement::tipo(int coluna) const {
    return sqlite3_column_type(FStmt, coluna);
}

QString SqlStatement::comValores() const {
    char* expandido = sqlite3_expanded_sql(FStmt);
    // SQLite gives null when it cannot build the expanded text; the SQL without values is used
    // then.
    const QString texto = expandido ? QString::fromUtf8(expandido) : FSql;
    sqlite3_free(expandido);
    return texto.left(kMaxTextoLog);
}

QString SqlStatement::tabela() const {
    static const QRegularExpression escrita(
        QStringLiteral("^\\s*(?:insert\\s+into|update|delete\\s+from)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return escrita.match(FSql).captured(1);
}

void ExecutarSQL(sqlite3* db, const QString& sql) {
    SqlFaultInjector::check(db, sql);
    char* erro = nullptr;
    if (const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro); rc != SQLITE_OK) {
        const QString texto = QString::fromUtf8(erro ? erro : sqlite3_errmsg(db));
        // SQLite allocated this message, so it is freed once copied.
        sqlite3_free(erro);
        throw ErroSqlite(texto, rc);
    }
}
