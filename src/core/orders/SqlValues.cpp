/*
 * Converts between Qt values and the text, numbers and NULL kept in the database; both date
 * directions share the two formats below.
 */
#include "SqlValues.h"

namespace {
const QString kFormatoData = QStringLiteral("yyyy-MM-dd");
const QString kFormatoDataHora = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

bool LerBooleano(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    return valor.toDouble() != 0;
}

QVariant TextoSql(const QString& texto) {
    // A null QString would be bound as NULL, which the NOT NULL text columns refuse.
    return texto.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(texto);
}

QVariant DataSql(const QDate& data) {
    return data.isValid() ? QVariant(data.toString(kFormatoData)) : QVariant();
}

QVariant DataHoraSql(const QDateTime& momento) {
    return momento.isValid() ? QVariant(momento.toString(kFormatoDataHora)) : QVariant();
}

QDate LerData(const QVariant& valor) {
    return QDate::fromString(valor.toString().left(10), kFormatoData);
}

// Text holding only a date becomes the start of that day; without a valid date the result is
// invalid too.
QDateTime LerDataHora(const QVariant& valor) {
    const QString texto = valor.toString();
    const QDateTime completo = QDateTime::fromString(texto.left(19), kFormatoDataHora);
    return completo.isValid() ? completo : LerData(valor).startOfDay();
}
