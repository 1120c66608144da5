#pragma once

#include "data/DemoData.h"

#include <QString>
#include <QStringList>

namespace servers {

// How the stand-in servers run. The secrets (demo password, error-report marker, maintenance account)
// come from the environment or the command line; the defaults only suit a local demo.
struct ServerOptions {
    int centralPort = 0; // 0: any free port
    int gatewayPort = 0;
    int localPort = 0;
    DemoSize tamanho;
    int fabricas = 2;
    QString stateDir; // protocols survive a restart when set; the URLs are written there too

    QString demoPassword;
    QString errorReportMarker;
    QString maintenanceCnpj;
    QString maintenancePassword;

    int sessionMinutes = 60;
    int protocolPendingQueries = 1; // result queries answered "Em processamento" before the outcome
    int updatePollStep = 0;         // records per poll of a catalogue job; 0: a third of the job
    int databasePollStep = 0;

    // Defaults, with the secrets taken from TRELVANOMIST_DEMO_PASSWORD, TRELVANOMIST_ERROR_MARKER,
    // TRELVANOMIST_MAINTENANCE_CNPJ and TRELVANOMIST_MAINTENANCE_PASSWORD when set.
    static ServerOptions fromEnvironment();
    // Reads `--port N` (central N, gateway N+1, local N+2), `--size small|large|N`, `--state DIR`,
    // `--factories N`, `--password P`, `--error-marker M`, `--maintenance-cnpj C`, `--maintenance-password
    // P`. Returns an error message, or an empty text when every argument was understood.
    static QString parseArguments(const QStringList& arguments, ServerOptions& options);
};

} // namespace servers
