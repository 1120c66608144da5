/*
 * Holds the one table of order situations and looks up names and colours in it, and formats money
 * for reports.
 */
#include "gateway/OrderSituations.h"

#include <QHash>
#include <QLocale>
#include <QPair>

namespace servers {

namespace {

// Built on the first call and shared afterwards. Keys must be lower case, because both lookups
// lower the letter before searching.
const QHash<QString, QPair<QString, QString>>& situacoes() {
    static const QHash<QString, QPair<QString, QString>> tabela = {
        {"f", {QStringLiteral("Totalmente faturado"), "2E7D32"}},
        {"i", {QStringLiteral("Parcialmente faturado"), "81C784"}},
        {"n", {QStringLiteral("Desbloqueado"), "1E88E5"}},
        {"p", {QStringLiteral("Em produção"), "FB8C00"}},
        {"m", {QStringLiteral("Parcialmente programado"), "FFB74D"}},
        {"b", {QStringLiteral("Bloqueado"), "E53935"}},
        {"d", {QStringLiteral("Devolvido"), "8E24AA"}},
        {"c", {QStringLiteral("Cancelado"), "757575"}},
        {"e", {QStringLiteral("Estocado"), "00897B"}},
        {"s", {QStringLiteral("Parcialmente estocado"), "4DB6AC"}},
        {"r", {QStringLiteral("Reservado"), "5E35B1"}},
        {"j", {QStringLiteral("Rejeitado"), "B71C1C"}}};
    return tabela;
}

} // namespace

// An unknown letter gives an empty name.
QString NomeSituacao(const QString& letra) {
    return situacoes().value(letra.toLower()).first;
}

// An unknown letter still gets a colour, the grey 9E9E9E.
QString CorSituacao(const QString& letra) {
    return situacoes().value(letra.toLower(), {QString(), "9E9E9E"}).second;
}

QString ValorBrasileiro(double valor) {
    // The locale is fixed, so the system's settings do not change the separators; 1234.5 becomes
    // "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace servers
