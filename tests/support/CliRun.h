#pragma once

#include <QString>
#include <QStringList>

// One run of this build's command-line client.
struct ExecucaoCli {
    int codigo = -1; // the exit code; -1 when it did not end normally in time
    QString saida;
    QString erros;
    QString texto() const { return saida + erros; }
};

ExecucaoCli ExecutarCli(const QStringList& argumentos);
