/*
 * Runs the built command-line client to its end while the calling test blocks, then hands back its
 * exit code and both output streams.
 */
#include "CliRun.h"

#include <QProcess>

ExecucaoCli ExecutarCli(const QStringList& argumentos) {
    QProcess p;
    // The client's pauses between attempts would only make the tests wait.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TRELVANOMIST_SEM_PAUSAS"), QStringLiteral("1"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(TRELVANOMIST_BUILD_DIR "/src/cli/trelvanomist-cli"), argumentos);
    ExecucaoCli e;
    // On a timeout or a failed start codigo keeps its -1 and erros gives the reason.
    if (!p.waitForFinished(120000)) {
        e.erros = QStringLiteral("não terminou: ") + p.errorString();
        return e;
    }
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}
