#include "CliRun.h"

#include <QProcess>

ExecucaoCli ExecutarCli(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(TRELVANOMIST_BUILD_DIR "/src/cli/trelvanomist-cli"), argumentos);
    ExecucaoCli e;
    if (!p.waitForFinished(120000)) {
        e.erros = QStringLiteral("não terminou: ") + p.errorString();
        return e;
    }
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}
