#pragma once

#include "customers/uVisita.h"

#include <QString>

// What the representative fills in when a customer does not order. `Tipo` is "-1" while no visit type
// is chosen; `Cliente` is 0 while no customer is.
struct TDesistencia {
    int Cliente = 0;
    QString Tipo = QStringLiteral("-1");
    QString Motivo;
};

// The first thing missing, or an empty text when the visit can be written. A missing reason is named
// before a missing type.
QString VerificarDesistencia(const TDesistencia& desistencia);

// The visit that records the abandonment on `data` (position unknown: 0, 0).
TVisita VisitaDesistencia(const TDesistencia& desistencia, const QDate& data, int representante);
