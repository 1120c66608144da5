/*
 * Holds the table of commands and runs the one the command line names, with shared helpers for
 * options and output. Commands enter the table during static initialisation; ExecutarComando later
 * compares their words, strips them and hands over the rest. The exit code is the command's own, 0
 * for help, 1 after an AppError and 2 when nothing matches.
 */
#include "CliCommands.h"

#include "app/AppError.h"

#include <QTextStream>
#include <cstdio>

QList<CliCommand>& ComandosRegistrados() {
    // Created on first use, so the list exists even when a registering object in another file is
    // initialised before this one.
    static QList<CliCommand> comandos;
    return comandos;
}

QString ValorOpcao(const QStringList& argumentos, const QString& opcao, const QString& padrao) {
    // The first occurrence counts: "--factory 3 --factory 5" gives 3. An absent option yields the
    // default, while one at the very end raises an error.
    const int i = argumentos.indexOf(opcao);
    if (i < 0) return padrao;
    if (i + 1 >= argumentos.size()) throw AppError(QStringLiteral("%1 precisa de um valor.").arg(opcao));
    return argumentos.at(i + 1);
}

void UsarRaiz(const QStringList& argumentos) {
    const QString raiz = ValorOpcao(argumentos, QStringLiteral("--root"));
    // The folder travels through the environment, so this has to run before the data root is first
    // used. Without --root the variable stays as it was.
    if (!raiz.isEmpty()) qputenv("TRELVANOMIST_ROOT", raiz.toUtf8());
}

int CodigoInformado(const QString& texto, const QString& recusa) {
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    // toInt also fails on overflow, so 3000000000 is refused just like "12a", 0 or a negative
    // number.
    if (!ok || codigo <= 0) throw AppError(recusa + QStringLiteral(": ") + texto);
    return codigo;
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
QString uso() {
    QString texto = QStringLiteral("Uso: trelvanomist-cli <comando> [opções]\n\nComandos:\n");
    for (const CliCommand& c : ComandosRegistrados())
        texto += QStringLiteral("  %1\n      %2\n").arg(c.uso, c.descricao);
    texto += QStringLiteral("\n--root DIR escolhe a pasta de dados (senão TRELVANOMIST_ROOT, ou "
                            "~/.local/share/Trelvanomist).\nhelp, --help ou -h mostram esta ajuda.");
    return texto;
}

bool pedeAjuda(const QStringList& argumentos) {
    // "help" counts only as the first word, the two options anywhere, even behind a complete
    // command.
    return argumentos.value(0) == QLatin1String("help") || argumentos.contains(QLatin1String("--help")) ||
           argumentos.contains(QLatin1String("-h"));
}
} // namespace

int ExecutarComando(const QStringList& argumentos) {
    if (pedeAjuda(argumentos)) {
        Escrever(uso());
        return 0;
    }
    // The longest match wins, so "sync queue" is not taken for "sync" whatever order they registered in.
    const CliCommand* escolhido = nullptr;
    for (const CliCommand& c : ComandosRegistrados()) {
        // mid() returns fewer words when the line is shorter than the command, so "customer" alone
        // does not match "customer document".
        if (argumentos.mid(0, c.palavras.size()) != c.palavras) continue;
        if (!escolhido || c.palavras.size() > escolhido->palavras.size()) escolhido = &c;
    }
    if (escolhido) {
        try {
            return escolhido->executar(argumentos.mid(escolhido->palavras.size()));
        } catch (const AppError& e) {
            EscreverErro(e.mensagem());
            return 1;
        }
    }
    // Only the first word: the rest may hold a password.
    if (!argumentos.isEmpty())
        EscreverErro(QStringLiteral("Comando desconhecido: %1\n").arg(argumentos.first()));
    EscreverErro(uso());
    return 2;
}
