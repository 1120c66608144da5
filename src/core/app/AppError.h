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
    using AppError::AppError;
};
