#pragma once

#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The text of the statement last run by an import, with its values: what a failed step reports.
struct SqlLog {
    QString texto;
    const void* ultimo = nullptr; // the statement that ran last, while it is alive
};

// A prepared statement on the raw SQLite handle. The catalogue import binds UTF-8 views straight from the
// update document, which QtSql cannot; every failure is a DatabaseError, and every run passes through
// SqlFaultInjector like the other statements of the application.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const QString& sql, SqlLog* log = nullptr);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers them.
    // `estavel`: the bytes outlive the statement (a view into the update document), so SQLite need not copy
    // them.
    SqlStatement& bind(int indice, QByteArrayView textoUtf8, bool estavel = false);
    SqlStatement& bind(int indice, const QString& texto);
    SqlStatement& bind(int indice, qint64 valor);
    SqlStatement& bind(int indice, int valor) { return bind(indice, qint64(valor)); }
    SqlStatement& bind(int indice, double valor);
    SqlStatement& bindNull(int indice);
    SqlStatement& bindBlob(int indice, QByteArrayView dados);

    // Runs a statement that returns no rows and makes it ready for the next run.
    void exec();
    // Steps a query: true with a row to read, false at its end (the statement is then ready again).
    bool next();
    void reset();

    qint64 inteiro(int coluna) const;
    QByteArrayView texto(int coluna) const;
    bool nulo(int coluna) const;
    int tipo(int coluna) const; // SQLITE_INTEGER, SQLITE_TEXT…

    // The SQL with the values bound now.
    QString comValores() const;
    // The table an insert, update or delete writes; empty for other statements.
    QString tabela() const;

private:
    [[noreturn]] void falha();
    void iniciar();

    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
    QString FSql;
    SqlLog* FLog;
    bool FEmCurso = false;
};

// Runs SQL without parameters (several statements allowed) on the raw handle.
void ExecutarSQL(sqlite3* db, const QString& sql);
