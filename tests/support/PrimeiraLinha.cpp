/*
 * Flattens one row to text; a NULL column becomes an empty field, so 1, NULL, x reads "1||x".
 */
#include "PrimeiraLinha.h"

#include "store/Database.h"

#include <QStringList>

QString PrimeiraLinha(const QSqlDatabase& db, const QString& consulta) {
    SqlQuery q(db, consulta);
    q.exec();
    if (!q.next()) return QStringLiteral("(nenhuma linha)");
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i)
        campos << q.value(i).toString();
    return campos.join('|');
}
