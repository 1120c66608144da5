#pragma once

#include <QSqlDatabase>
#include <QString>

// The first row of a query as its values joined by "|", or "(nenhuma linha)": one readable value to compare
// a stored record with.
QString PrimeiraLinha(const QSqlDatabase& db, const QString& consulta);
