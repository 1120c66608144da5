/*
 * Builds the server options in two layers. fromEnvironment takes the credentials and the error
 * marker from environment variables, with a default for each; parseArguments can then overwrite
 * single fields from name and value pairs. It reports through its return value: an empty string
 * for success, otherwise the error text.
 */
#include "ServerOptions.h"

#include "net/ServiceSettings.h"

#include <QProcessEnvironment>

namespace servers {

ServerOptions ServerOptions::fromEnvironment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ServerOptions options;
    options.demoPassword =
        env.value(QStringLiteral("TRELVANOMIST_DEMO_PASSWORD"), QStringLiteral("demo1234"));
    options.errorReportMarker =
        env.value(QStringLiteral("TRELVANOMIST_ERROR_MARKER"), ServiceSettings::MarcadorErrosPadrao());
    options.maintenanceCnpj =
        env.value(QStringLiteral("TRELVANOMIST_MAINTENANCE_CNPJ"), QStringLiteral("11222333000181"));
    options.maintenancePassword =
        env.value(QStringLiteral("TRELVANOMIST_MAINTENANCE_PASSWORD"), QStringLiteral("manutencao-demo"));
    return options;
}

// Arguments are applied as they are read, so on an error the options before it are already stored;
// a repeated option keeps its last value.
QString ServerOptions::parseArguments(const QStringList& arguments, ServerOptions& options) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        // Every option takes a value, so this test comes before the name is looked at.
        if (i + 1 >= arguments.size()) return QStringLiteral("missing value after %1").arg(name);
        const QString value = arguments.at(++i);
        bool ok = true;
        if (name == QLatin1String("--port")) {
            const int port = value.toInt(&ok);
            // The gateway and local ports are the next two, so 65533 is the highest start that
            // stays within 65535: 8000 gives 8001 and 8002. A port of 0 is kept as 0 for all
            // three.
            if (!ok || port < 0 || port > 65533) return QStringLiteral("invalid port: %1").arg(value);
            options.centralPort = port;
            options.gatewayPort = port == 0 ? 0 : port + 1;
            options.localPort = port == 0 ? 0 : port + 2;
        } else if (name == QLatin1String("--size")) {
            if (!DemoSize::parse(value, options.tamanho))
                return QStringLiteral("invalid size: %1 (small, large or a number of references)").arg(value);
        } else if (name == QLatin1String("--factories")) {
            options.fabricas = value.toInt(&ok);
            if (!ok || options.fabricas < 1 || options.fabricas > 20)
                return QStringLiteral("invalid number of factories: %1").arg(value);
        } else if (name == QLatin1String("--state")) {
            options.stateDir = value;
        } else if (name == QLatin1String("--password")) {
            options.demoPassword = value;
        } else if (name == QLatin1String("--error-marker")) {
            options.errorReportMarker = value;
        } else if (name == QLatin1String("--maintenance-cnpj")) {
            options.maintenanceCnpj = value;
        } else if (name == QLatin1String("--maintenance-password")) {
            options.maintenancePassword = value;
        } else {
            return QStringLiteral("unknown option: %1").arg(name);
        }
    }
    return {};
}

} // namespace servers
