#pragma once

#include <QStringList>
#include <functional>

// One command of the command-line client: its words ("db init") and what it runs.
struct CliCommand {
    QStringList palavras;
    QString uso;
    std::function<int(const QStringList& argumentos)> executar;
};

// Every command; each group of commands registers itself in its own file.
QList<CliCommand>& ComandosRegistrados();
struct RegistrarComando {
    explicit RegistrarComando(CliCommand comando) { ComandosRegistrados().append(std::move(comando)); }
};

// Finds the command named by the first arguments and runs it; prints usage on stderr when none matches.
int ExecutarComando(const QStringList& argumentos);

// Helpers shared by the commands.
QString ValorOpcao(const QStringList& argumentos, const QString& opcao, const QString& padrao = {});
void Escrever(const QString& texto);
void EscreverErro(const QString& texto);
