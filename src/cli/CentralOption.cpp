/*
 * Settles which central service address a command works with. An address on the command line
 * replaces the one in TConfig for the run, and can then be stored for later runs; ExigirCentral
 * stops a command that still has none.
 */
#include "CentralOption.h"

#include "CliCommands.h"
#include "app/AppError.h"
#include "net/ServiceSettings.h"
#include "net/TConfig.h"
#include "store/DataRoot.h"

namespace {
QString centralDaLinha(const QStringList& argumentos) {
    const QString central = ValorOpcao(argumentos, QStringLiteral("--central"));
    // Empty means the option was not given and stays empty. Otherwise the address ends in a slash:
    // "host/api" becomes "host/api/".
    return central.isEmpty() || central.endsWith('/') ? central : central + '/';
}
} // namespace

void UsarCentral(TConfig& config, const QStringList& argumentos) {
    const QString central = centralDaLinha(argumentos);
    if (!central.isEmpty()) config.VarnixGateway = central;
}

void LembrarCentral(const TConfig& config, const QStringList& argumentos) {
    // The option only decides whether to save; the value comes from config, so UsarCentral must
    // have run before.
    if (!centralDaLinha(argumentos).isEmpty()) ServiceSettings::GravarCentralUrl(config.VarnixGateway);
}

QString MensagemSemCentral() {
    return QStringLiteral("Nenhum serviço central configurado para a pasta de dados %1: faça o login com "
                          "--central URL (ou defina TRELVANOMIST_CENTRAL_URL).")
        .arg(DataRoot::caminho());
}

void ExigirCentral(const TConfig& config) {
    if (config.VarnixGateway.isEmpty()) throw AppError(MensagemSemCentral());
}
