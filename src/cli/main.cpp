#include "CliCommands.h"

#include "app/uFormatos.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/stat.h>

namespace {
// The terminal is the user's: Qt's own diagnostics reach it only when asked for (TRELVANOMIST_DEBUG=1).
void mensagensDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    static const bool depurar = qEnvironmentVariableIntValue("TRELVANOMIST_DEBUG") != 0;
    if (depurar || tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}
} // namespace

int main(int argc, char** argv) {
    // Whatever the client writes under the data root is its user's alone.
    ::umask(077);
    qInstallMessageHandler(mensagensDoQt);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trelvanomist-cli"));
    ConfigurarFormatos();
    return ExecutarComando(QCoreApplication::arguments().mid(1));
}
