#pragma once

#include <QString>
#include <stdexcept>

// The application's exception: carries the message a screen shows the user as it stands.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
        , FMensagem(mensagem) {}
    const QString& mensagem() const noexcept { return FMensagem; }

private:
    QString FMensagem;
};

// A failed SQL statement or connection.
class DatabaseError : public AppError {
public:
    // `codigoSqlite`: SQLite's result code of the failure, when it came from SQLite.
    explicit DatabaseError(const QString& mensagem, int codigoSqlite = 0)
        : AppError(mensagem)
        , FCodigo(codigoSqlite & 0xff) {}
    // SQLite's primary result code (SQLITE_FULL…), 0 when unknown.
    int codigoSqlite() const noexcept { return FCodigo; }
    // The file itself failed, not the statement: its disk is full, or it is damaged (SQLITE_CORRUPT,
    // SQLITE_NOTADB). Work on it must stop there, since nothing further can be written safely.
    bool discoCheio() const noexcept;
    bool danificado() const noexcept;

private:
    int FCodigo;
};
