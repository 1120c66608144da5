#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversions between the order's values and the factory database's column values.

// Boolean columns hold 0 for false and 1 or -1 (as the server sends it) for true.
bool LerBooleano(const QVariant& valor);
// A text bound as it is: an empty text is stored as '' and never as NULL.
QVariant TextoSql(const QString& texto);
// Dates are stored as text "yyyy-mm-dd", date-times as "yyyy-mm-dd hh:nn:ss"; an invalid value as NULL.
QVariant DataSql(const QDate& data);
QVariant DataHoraSql(const QDateTime& momento);
// Reads a stored date or date-time; an invalid value when the column holds none.
QDate LerData(const QVariant& valor);
QDateTime LerDataHora(const QVariant& valor);
