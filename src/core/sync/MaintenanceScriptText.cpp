/*
 * Separates an optional leading database clause from the rest of a script and picks the command
 * from how that rest begins; nothing is executed here.
 */
#include "MaintenanceScriptText.h"

#include <QRegularExpression>

namespace {
TComandoManutencao comandoDe(const QString& texto) {
    if (texto.startsWith(QLatin1String("DOWNLOADDB"))) return TComandoManutencao::BaixarBanco;
    if (texto.startsWith(QLatin1String("UPLOADDB"))) return TComandoManutencao::EnviarBanco;
    if (texto.startsWith(QLatin1String("UPLOADJSON"))) return TComandoManutencao::EnviarCopias;
    // The three transfer words match in capitals only, SELECT in any case; a query opening with
    // WITH falls through to Comando.
    if (texto.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
        return TComandoManutencao::Consulta;
    return TComandoManutencao::Comando;
}
} // namespace

TScriptManutencao LerScriptManutencao(const QString& script) {
    static const QRegularExpression clausula(QStringLiteral("^\\s*SELECT\\s+DATABASE\\s+\"([^\"]*)\"\\s*;"),
                                             QRegularExpression::CaseInsensitiveOption);
    TScriptManutencao lido;
    const QRegularExpressionMatch m = clausula.match(script);
    if (m.hasMatch()) {
        // Empty quotes still set `banco`, to an empty string, which differs from no clause.
        lido.banco = m.captured(1);
        lido.texto = script.mid(m.capturedEnd()).trimmed();
    } else {
        lido.texto = script.trimmed();
    }
    lido.comando = comandoDe(lido.texto);
    return lido;
}
