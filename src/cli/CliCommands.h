#pragma once

#include <QStringList>
#include <functional>

// One command of the command-line client: its words ("db init"), how it is called, what it does in one
// line, and what it runs.
struct CliCommand {
    QStringList palavras;
    QString uso;
    QString descricao;
    std::function<int(const QStringList& argumentos)> executar;
};

// Every command; each group of commands registers itself in its own file.
QList<CliCommand>& ComandosRegistrados();
struct RegistrarComando {
    explicit RegistrarComando(CliCommand comando) { ComandosRegistrados().append(std::move(comando)); }
};

// Finds the command named by the first arguments and runs it. "help", "--help" or "-h" print the usage on
// stdout (exit 0); no command or an unknown one prints it on stderr (exit 2).
int ExecutarComando(const QStringList& argumentos);

// Helpers shared by the commands.
QString ValorOpcao(const QStringList& argumentos, const QString& opcao, const QString& padrao = {});
// --root DIR: the data root of this run (otherwise TRELVANOMIST_ROOT or the user's default).
void UsarRaiz(const QStringList& argumentos);
// A record's code as typed: a whole number above 0, otherwise AppError(recusa + ": " + texto).
int CodigoInformado(const QString& texto, const QString& recusa);
void Escrever(const QString& texto);
void EscreverErro(const QString& texto);
