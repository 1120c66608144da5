#include "CliCommands.h"

#include "app/Clock.h"
#include "app/Formatos.h"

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
// With TRELVANOMIST_SEM_PAUSAS=1 the attempts of a request follow each other without the pauses between
// them: scripted checks and the tests then do not wait seconds on a server that is down.
class RelogioSemPausas : public Clock {
public:
    void sleep(int) override {}
};
} // namespace

int main(int argc, char** argv) {
    // Whatever the client writes under the data root is its user's alone.
    ::umask(077);
    qInstallMessageHandler(mensagensDoQt);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trelvanomist-cli"));
    ConfigurarFormatos();
    if (qEnvironmentVariableIntValue("TRELVANOMIST_SEM_PAUSAS") != 0)
        Clock::install(std::make_shared<RelogioSemPausas>());
    return ExecutarComando(QCoreApplication::arguments().mid(1));
}
