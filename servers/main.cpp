// trelvanomist-servers: the stand-in central service and factory gateways for demos and manual tests.
// Prints its URLs and demo logins first, one per line, then serves until interrupted.

#include "StandInServers.h"

#include <QGuiApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The C++ standard lets a signal handler write this type; volatile makes the timer's check read it
// afresh.
volatile std::sig_atomic_t interrompido = 0;

// Only sets the flag, because Qt calls are not allowed inside a signal handler. The timer in
// main() does the quitting.
void aoSinal(int) {
    interrompido = 1;
}

void imprimir(const QString& linha) {
    std::fputs(linha.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char** argv) {
    // Pictures and fonts need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    servers::ServerOptions options = servers::ServerOptions::fromEnvironment();
    // Parsed into the options already read from the environment; element 0, the program name, is
    // skipped.
    const QString erro = servers::ServerOptions::parseArguments(app.arguments().mid(1), options);
    if (!erro.isEmpty()) {
        std::fprintf(stderr,
                     "trelvanomist-servers: %s\nusage: trelvanomist-servers [--port N] "
                     "[--size small|large|N] [--state DIR] [--factories N]\n",
                     erro.toUtf8().constData());
        // Exit code 2 means bad arguments, 1 a failed start.
        return 2;
    }

    servers::StandInServers servers(options);
    try {
        servers.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trelvanomist-servers: %s\n", e.what());
        return 1;
    }
    imprimir(QStringLiteral("central ") + servers.centralUrl());
    for (int fabrica : servers.fabricas())
        imprimir(QStringLiteral("gateway %1 %2").arg(fabrica).arg(servers.gatewayUrl(fabrica)));
    for (const servers::DemoCredential& login : servers.logins())
        imprimir(QStringLiteral("login %1 %2 %3").arg(login.cnpj, login.senha, login.tipo));
    imprimir(QStringLiteral("maintenance %1 %2").arg(options.maintenanceCnpj, options.maintenancePassword));
    // Output to a pipe is buffered in blocks: without the flush a program waiting for these lines
    // might not see them while the event loop runs.
    std::fflush(stdout);

    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &app, [] {
        if (interrompido) QCoreApplication::quit();
    });
    // An interrupt is noticed within about 200 ms. One that arrives before exec() stays in the
    // flag until the first tick.
    vigia.start(200);
    const int resultado = app.exec();
    servers.stop();
    return resultado;
}
