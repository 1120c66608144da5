/*
 * Checks what was entered when a customer does not order and turns it into a visit. Run
 * VerificarDesistencia first: VisitaDesistencia converts Tipo unchecked, so "-1" would be stored
 * as type -1.
 */
#include "Desistencia.h"

QString VerificarDesistencia(const TDesistencia& d) {
    if (d.Cliente <= 0) return QStringLiteral("É necessário selecionar um cliente.");
    if (d.Motivo.trimmed().isEmpty()) return QStringLiteral("Informe o motivo da desistência.");
    if (d.Tipo.isEmpty() || d.Tipo == QLatin1String("-1"))
        return QStringLiteral("É necessário selecionar um tipo de visita para continuar.");
    return {};
}

TVisita VisitaDesistencia(const TDesistencia& d, const QDate& data, int representante) {
    TVisita v;
    v.Data = data;
    v.Tipo = d.Tipo.toInt();
    v.Representante = representante;
    v.Motivo = d.Motivo;
    v.Cliente = d.Cliente;
    return v;
}
