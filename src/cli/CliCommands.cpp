#include "CliCommands.h"

#include "app/AppError.h"

#include <QTextStream>
#include <cstdio>

QList<CliCommand>& ComandosRegistrados() {
    static QList<CliCommand> comandos;
    return comandos;
}

QString ValorOpcao(const QStringList& argumentos, const QString& opcao, const QString& padrao) {
    const int i = argumentos.indexOf(opcao);
    if (i < 0)
        return padrao;
    if (i + 1 >= argumentos.size())
        throw AppError(QStringLiteral("%1 precisa de um valor.").arg(opcao));
    return argumentos.at(i + 1);
}

void Escrever(const QString& texto) {
    QTextStream out(stdout);
    out << texto << Qt::endl;
}

void EscreverErro(const QString& texto) {
    QTextStream err(stderr);
    err << texto << Qt::endl;
}

namespace {
void escreverUso() {
    EscreverErro(QStringLiteral("Uso: trelvanomist-cli <comando> [opções]"));
    for (const CliCommand& c : ComandosRegistrados())
        EscreverErro(QStringLiteral("  ") + c.uso);
}
} // namespace

int ExecutarComando(const QStringList& argumentos) {
    for (const CliCommand& c : ComandosRegistrados()) {
        if (argumentos.mid(0, c.palavras.size()) != c.palavras)
            continue;
        try {
            return c.executar(argumentos.mid(c.palavras.size()));
        } catch (const AppError& e) {
            EscreverErro(e.mensagem());
            return 1;
        }
    }
    escreverUso();
    return 2;
}
