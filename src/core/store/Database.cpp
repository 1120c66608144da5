/*
 * Opens named SQLite connections, runs statements and transactions on them, and turns SQL failures
 * into exceptions whose text names a file problem first and the driver's own message otherwise.
 * AbrirBanco prepares the file, opens it and reads the schema; SqlQuery and ExecutarSQL then run
 * statements, and Transacao and Savepoint undo unfinished work in their destructors. Before
 * running, SqlQuery and ExecutarSQL pass through SqlFaultInjector::check, which can throw a
 * simulated failure. The armed fault and the page limit are process-wide state behind one mutex,
 * while an atomic flag lets unarmed statements skip the lock.
 */
#include "Database.h"

#include "FalhasDoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <mutex>
#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 10000;

// What is wrong with the file itself, in the user's words; empty for errors of a statement.
QString problemaDoArquivo(const QSqlError& erro) {
    // The low byte of an extended result code is its primary code: 778 (SQLITE_IOERR_WRITE) & 0xff
    // gives 10, SQLITE_IOERR. A native code that is not a number becomes 0 and falls to the
    // default.
    switch (erro.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("o arquivo está danificado ou não é um banco de dados");
    case SQLITE_CANTOPEN:
        return QStringLiteral("o arquivo não pôde ser aberto (pasta inexistente ou sem permissão)");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("sem permissão de acesso ao arquivo");
    case SQLITE_READONLY:
        return QStringLiteral("o arquivo não pode ser alterado (somente leitura)");
    case SQLITE_FULL:
        return QStringLiteral("o disco está cheio");
    case SQLITE_IOERR:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("o arquivo está em uso por outro programa");
    default:
        return {};
    }
}

QString textoErro(const QSqlError& erro) {
    const QString arquivo = problemaDoArquivo(erro);
    if (!arquivo.isEmpty()) return arquivo;
    // Statement errors keep the database's own text; the general text of QSqlError is used only
    // when that is empty.
    const QString t = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return t.trimmed();
}

ErroSqlite erroDe(const QSqlError& erro) {
    // The code travels with the message so that discoCheio() and danificado() can classify the
    // error later without parsing text.
    return ErroSqlite(textoErro(erro), erro.nativeErrorCode().toInt());
}

ErroSqlite erroAoAbrir(const QString& arquivo, const QSqlError& erro) {
    return ErroSqlite(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2.")
                          .arg(QFileInfo(arquivo).absoluteFilePath(), textoErro(erro)),
                      erro.nativeErrorCode().toInt());
}

// A swap interrupted by an earlier version could leave the database only under its set-aside name.
void recuperarAnterior(const QString& arquivo) {
    const QString anterior = arquivo + QStringLiteral(".anterior");
    // Both conditions matter: a database already under its own name is never overwritten by the
    // set-aside copy.
    if (!QFile::exists(arquivo) && QFile::exists(anterior)) QFile::rename(anterior, arquivo);
}

// A new database is the user's alone from its first byte (SQLite gives its journals the same rights).
void criarPrivado(const QString& arquivo) {
    if (QFile::exists(arquivo)) return;
    QFile novo(arquivo);
    // NewOnly makes the open fail when the file appeared after the test above, so another
    // process's database is not truncated. A failure here is not reported, because db.open()
    // follows and raises the error. SQLite takes the resulting empty file as an empty database.
    if (novo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        novo.close();
}

// SQLite reads the file lazily: reading the schema now makes a damaged file fail here, named, and not in
// whatever statement comes first. No error when the file is readable.
QSqlError erroDeLeitura(const QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ? QSqlError() : q.lastError();
}
} // namespace

// Applies the test seam's page limit to a connection just opened (LimitarCrescimentoDoBanco).
static void limitarSeArmado(const QSqlDatabase& db, const QString& arquivo);

bool ErroSqlite::discoCheio() const noexcept {
    return FCodigo == SQLITE_FULL;
}

bool ErroSqlite::danificado() const noexcept {
    return FCodigo == SQLITE_CORRUPT || FCodigo == SQLITE_NOTADB;
}

bool FalhaDoArquivo(const AppError& erro) {
    // The pointer form of dynamic_cast gives null for other AppErrors. A simulated failure from
    // SqlFaultInjector is a plain DatabaseError, so it does not count as a failure of the file.
    const auto* sqlite = dynamic_cast<const ErroSqlite*>(&erro);
    return sqlite && (sqlite->discoCheio() || sqlite->danificado());
}

QString MensagemFalhaDoArquivo(const AppError& e, const QString& arquivo) {
    const auto* erro = dynamic_cast<const ErroSqlite*>(&e);
    if (!erro) return {};
    const QFileInfo info(arquivo);
    if (erro->discoCheio())
        return QStringLiteral("O disco está cheio: não foi possível gravar na pasta %1. Libere espaço e "
                              "tente novamente.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    if (erro->danificado())
        return QStringLiteral("O banco de dados %1 está danificado. Repare-o em \"Banco de dados\" na janela "
                              "do aparelho ou com \"trelvanomist-cli db repair --factory %2\".")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()), info.fileName());
    return {};
}

QSqlDatabase AbrirBanco(const QString& nomeConexao, const QString& arquivo) {
    // A name already registered is reused, so opening again under the same name repoints that
    // connection to the new file. The false argument stops database() from opening it with the old
    // settings.
    QSqlDatabase db = QSqlDatabase::contains(nomeConexao)
                          ? QSqlDatabase::database(nomeConexao, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao);
    if (db.isOpen()) db.close();
    // Must come before criarPrivado: an empty file created first would occupy the name, and the
    // set-aside database would no longer be put back.
    recuperarAnterior(arquivo);
    criarPrivado(arquivo);
    db.setDatabaseName(arquivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) throw erroAoAbrir(arquivo, db.lastError());
    if (const QSqlError erro = erroDeLeitura(db); erro.isValid()) {
        db.close();
        throw erroAoAbrir(arquivo, erro);
    }
    // These two statements go through ExecutarSQL, so they count towards a fault armed by file:
    // failAfter(arquivo, 0) makes the opening itself fail here.
    ExecutarSQL(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    ExecutarSQL(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    limitarSeArmado(db, arquivo);
    return db;
}

void FecharBanco(const QString& nomeConexao) {
    if (!QSqlDatabase::contains(nomeConexao)) return;
    {
        // The inner block destroys this handle before removeDatabase, which requires that no
        // QSqlDatabase copy of the connection is still alive. Callers must likewise have dropped
        // their copies and queries.
        QSqlDatabase db = QSqlDatabase::database(nomeConexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}

namespace {
sqlite3* handleDoDriver(const QSqlDriver* driver) {
    const QVariant v = driver ? driver->handle() : QVariant();
    // The driver wraps the handle in a QVariant, so the type name is checked before the cast. A
    // missing driver or a different handle type gives nullptr, which the fault injector ignores.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}
} // namespace

sqlite3* HandleSqlite(const QSqlDatabase& db) {
    return handleDoDriver(db.driver());
}

namespace {
// The armed fault: the connection, or the file, whose statements count, and how many may still run.
struct FalhaArmada {
    // Only one of conexao and arquivo is set, depending on which failAfter armed the fault. A
    // negative restantes means nothing is left to fire.
    sqlite3* conexao = nullptr;
    QString arquivo;
    int restantes = -1;
};
struct LimiteArmado {
    QString arquivo;
    int paginas = 0;
};
// Guards gFalha and gLimite, which may be armed on one thread and consulted by statements on
// another.
std::mutex gTravaFalha;
FalhaArmada gFalha;
LimiteArmado gLimite;
// Read without the lock by every statement, so that an unarmed seam costs nothing.
std::atomic<bool> gArmada{false};

QString arquivoCanonico(const QString& arquivo) {
    // Links and relative spellings of one file must compare equal. canonicalFilePath() is empty
    // for a missing file, hence the absolute path in that case.
    const QFileInfo info(arquivo);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

void armar(FalhaArmada falha) {
    std::lock_guard trava(gTravaFalha);
    gFalha = std::move(falha);
    // Raised only after the fault is in place; arming again replaces the earlier fault and its
    // count.
    gArmada = true;
}

bool conta(sqlite3* conexao) {
    // The caller must hold gTravaFalha. The null test comes first because a fault armed by file
    // has a null conexao, which a missing handle would otherwise match.
    if (!conexao) return false;
    if (conexao == gFalha.conexao) return true;
    return !gFalha.arquivo.isEmpty() &&
           arquivoCanonico(QString::fromUtf8(sqlite3_db_filename(conexao, "main"))) == gFalha.arquivo;
}
} // namespace

void SqlFaultInjector::failAfter(const QSqlDatabase& conexao, int statements) {
    armar({HandleSqlite(conexao), QString(), statements});
}

void SqlFaultInjector::failAfter(const QString& arquivo, int statements) {
    armar({nullptr, arquivoCanonico(arquivo), statements});
}

void LimitarCrescimentoDoBanco(const QString& arquivo, int paginas) {
    std::lock_guard trava(gTravaFalha);
    // gArmada stays untouched: the limit is looked up when a connection opens, not by each
    // statement.
    gLimite = {arquivoCanonico(arquivo), paginas};
}

void SqlFaultInjector::disarm() {
    std::lock_guard trava(gTravaFalha);
    // Connections that already received a page limit keep it until they are closed; only later
    // openings are free of it.
    gFalha = FalhaArmada{};
    gLimite = LimiteArmado{};
    gArmada = false;
}

static void limitarSeArmado(const QSqlDatabase& db, const QString& arquivo) {
    int paginas = 0;
    {
        // The lock covers only the copy of the limit and is released before any SQL runs.
        std::lock_guard trava(gTravaFalha);
        if (gLimite.arquivo.isEmpty() || arquivoCanonico(arquivo) != gLimite.arquivo) return;
        paginas = gLimite.paginas;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA page_count"));
    const int atuais = q.next() ? q.value(0).toInt() : 0;
    // The limit is relative to the present size: a file of 50 pages with paginas = 10 may grow to
    // 60, and the write needing page 61 fails with SQLITE_FULL. Using QSqlQuery directly keeps
    // these statements out of the fault count.
    q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(atuais + paginas));
}

void SqlFaultInjector::check(sqlite3* conexao, const QString& sql) {
    if (!gArmada) return;
    std::lock_guard trava(gTravaFalha);
    if (gFalha.restantes < 0 || !conta(conexao)) return;
    // With failAfter(..., 2) the count goes 2, 1, 0: two statements pass and the third throws. The
    // decrement leaves -1, so the fault fires once and later statements run normally.
    if (gFalha.restantes-- > 0) return;
    gArmada = false;
    throw DatabaseError(QStringLiteral("falha simulada em: %1").arg(sql.left(80)));
}

SqlQuery::SqlQuery(const QSqlDatabase& db, const QString& sql)
    : FQuery(db)
    , FSql(sql) {
    if (!db.isOpen()) throw DatabaseError(QStringLiteral("O banco de dados não está aberto."));
    // Preparing here reports bad SQL or a missing table at construction, before anything is bound.
    if (!FQuery.prepare(sql)) throw erroDe(FQuery.lastError());
}

SqlQuery& SqlQuery::bind(const QString& nome, const QVariant& valor) {
    FQuery.bindValue(nome.startsWith(':') ? nome : ':' + nome, valor);
    return *this;
}

SqlQuery& SqlQuery::exec() {
    // The statement has not reached SQLite when a simulated failure throws, so it leaves no effect
    // of its own.
    SqlFaultInjector::check(handleDoDriver(FQuery.driver()), FSql);
    if (!FQuery.exec()) throw erroDe(FQuery.lastError());
    return *this;
}

void ExecutarSQL(const QSqlDatabase& db, const QString& sql) {
    SqlFaultInjector::check(HandleSqlite(db), sql);
    QSqlQuery q(db);
    if (!q.exec(sql)) throw erroDe(q.lastError());
}

Transacao::Transacao(QSqlDatabase db)
    : FDb(std::move(db)) {
    if (!FDb.transaction()) throw erroDe(FDb.lastError());
    // Set only once the transaction has begun. The destructor rolls back while this is true, which
    // covers both early returns and exceptions.
    FAtiva = true;
}

Transacao::~Transacao() {
    if (FAtiva) FDb.rollback();
}

void Transacao::commit() {
    // A failed commit throws with FAtiva still true, so the destructor rolls the transaction back.
    if (!FDb.commit()) throw erroDe(FDb.lastError());
    FAtiva = false;
}

Savepoint::Savepoint(QSqlDatabase db, const QString& nome)
    : FDb(std::move(db))
    , FNome(nome) {
    QSqlQuery q(FDb);
    // The name is joined into the SQL text, as savepoint names cannot be bound, so it must be a
    // valid SQLite identifier.
    if (!q.exec(QStringLiteral("SAVEPOINT ") + FNome)) throw erroDe(q.lastError());
    FAtivo = true;
}

Savepoint::~Savepoint() {
    if (!FAtivo) return;
    QSqlQuery q(FDb);
    // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; the RELEASE after
    // it removes it, and the surrounding transaction goes on. Errors are not raised from the
    // destructor.
    q.exec(QStringLiteral("ROLLBACK TO ") + FNome);
    q.exec(QStringLiteral("RELEASE ") + FNome);
}

void Savepoint::release() {
    QSqlQuery q(FDb);
    if (!q.exec(QStringLiteral("RELEASE ") + FNome)) throw erroDe(q.lastError());
    FAtivo = false;
}
