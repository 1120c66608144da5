#pragma once

#include "app/AppError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

struct sqlite3;

// Opens (creating the file when missing) a SQLite connection owned by the calling thread, with a busy
// timeout, because the screens and the synchronisation thread share files, and foreign keys left off,
// because the schema declares cascades the catalogue import must not trigger.
// Throws DatabaseError naming the file when it cannot be opened.
QSqlDatabase AbrirBanco(const QString& nomeConexao, const QString& arquivo);
void FecharBanco(const QString& nomeConexao);
// The raw handle, for bulk work with prepared statements.
sqlite3* HandleSqlite(const QSqlDatabase& db);

// Test seam: makes the N-th statement from now (0 = the next) of one connection fail with a DatabaseError.
// Statements of other connections (another thread's, the in-process stand-in servers') are not counted.
class SqlFaultInjector {
public:
    static void failAfter(const QSqlDatabase& conexao, int statements);
    // Counts the statements of every connection to the file, also of one opened later (a worker's own).
    static void failAfter(const QString& arquivo, int statements);
    static void disarm();
    // Called by every statement before it runs; throws when the armed count is reached.
    static void check(sqlite3* conexao, const QString& sql);
};

// A prepared statement that reports every failure as a DatabaseError.
class SqlQuery {
public:
    SqlQuery(const QSqlDatabase& db, const QString& sql);
    // Binds a named parameter; the name may be given with or without the leading ":".
    SqlQuery& bind(const QString& nome, const QVariant& valor);
    SqlQuery& exec();
    bool next() { return FQuery.next(); }
    QVariant value(const QString& coluna) const { return FQuery.value(coluna); }
    QVariant value(int indice) const { return FQuery.value(indice); }
    QSqlRecord record() const { return FQuery.record(); }
    int numRowsAffected() const { return FQuery.numRowsAffected(); }
    QVariant lastInsertId() const { return FQuery.lastInsertId(); }
    QSqlQuery& query() { return FQuery; }

private:
    QSqlQuery FQuery;
    QString FSql;
};

// Runs one statement without parameters.
void ExecutarSQL(const QSqlDatabase& db, const QString& sql);

// A savepoint inside the current transaction; rolled back to on destruction unless released.
class Savepoint {
public:
    Savepoint(QSqlDatabase db, const QString& nome);
    ~Savepoint();
    void release();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

private:
    QSqlDatabase FDb;
    QString FNome;
    bool FAtivo = false;
};

// One transaction; rolled back on destruction unless committed.
class Transacao {
public:
    explicit Transacao(QSqlDatabase db);
    ~Transacao();
    void commit();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

private:
    QSqlDatabase FDb;
    bool FAtiva = false;
};
