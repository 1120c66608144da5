#pragma once

#include "app/AppError.h"

#include <QSqlDatabase>
#include <QString>

// Failures of the database file itself, as opposed to failures of one statement: its disk is full, or the
// file is damaged. Work on such a file must stop where it is, since nothing further can be written safely.

// A DatabaseError that knows SQLite's result code.
class ErroSqlite : public DatabaseError {
public:
    ErroSqlite(const QString& mensagem, int codigoSqlite)
        : DatabaseError(mensagem)
        , FCodigo(codigoSqlite & 0xff) {}
    // SQLite's primary result code (SQLITE_FULL…).
    int codigoSqlite() const noexcept { return FCodigo; }
    bool discoCheio() const noexcept;
    bool danificado() const noexcept; // SQLITE_CORRUPT or SQLITE_NOTADB

private:
    int FCodigo;
};

// True for an error of the file itself (ErroSqlite with a full disk or damage).
bool FalhaDoArquivo(const AppError& erro);

// What the user is told for such an error while working on the database `arquivo`: the folder that is full,
// or the damaged file and how to repair it. Empty for any other error.
QString MensagemFalhaDoArquivo(const AppError& erro, const QString& arquivo);

// PRAGMA quick_check on an open connection; a file that fails it raises ErroSqlite (danificado) with what the
// check found.
void ConferirBanco(const QSqlDatabase& db);

// Test seam, a disk that fills up: every connection to the file opened from now on may add only `paginas`
// pages to it (PRAGMA max_page_count). Lifted by SqlFaultInjector::disarm.
void LimitarCrescimentoDoBanco(const QString& arquivo, int paginas);
