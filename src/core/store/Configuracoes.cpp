/*
 * Reads and writes two small stores in a factory database: settings found by group and parameter,
 * and a cache found by a single key. Each function runs its statements at once on the connection
 * it is given and keeps no state in between. Readers return the caller's default when no row
 * exists; writers create the row or replace its value.
 */
#include "Configuracoes.h"

#include "Database.h"

QString getConfiguracao(const QSqlDatabase& db, const QString& Grupo, const QString& Parametro,
                        const QString& Default) {
    SqlQuery q(db,
               QStringLiteral("SELECT * FROM configuracoes WHERE grupo =:grupo AND parametro=:parametro"));
    q.bind(QStringLiteral("grupo"), Grupo).bind(QStringLiteral("parametro"), Parametro).exec();
    // The default stands for a missing row only; a row whose value is empty gives an empty string.
    return q.next() ? q.value(QStringLiteral("valor")).toString() : Default;
}

void setConfiguracao(const QSqlDatabase& db, const QString& Grupo, const QString& Parametro,
                     const QString& Valor) {
    SqlQuery existe(
        db, QStringLiteral("SELECT 1 FROM configuracoes WHERE grupo = :grupo and parametro = :parametro"));
    existe.bind(QStringLiteral("grupo"), Grupo).bind(QStringLiteral("parametro"), Parametro).exec();
    // Chooses the statement by whether the row exists, so it needs no unique key on grupo and
    // parametro. Both statements use the same three names, which lets one chain of binds serve
    // either.
    const QString sql =
        existe.next()
            ? QStringLiteral(
                  "UPDATE configuracoes set valor = :valor WHERE grupo = :grupo and parametro = :parametro")
            : QStringLiteral(
                  "INSERT INTO configuracoes (grupo, parametro, valor) values (:grupo,:parametro,:valor)");
    SqlQuery(db, sql)
        .bind(QStringLiteral("grupo"), Grupo)
        .bind(QStringLiteral("parametro"), Parametro)
        .bind(QStringLiteral("valor"), Valor)
        .exec();
}

QString getCache(const QSqlDatabase& db, const QString& Chave, const QString& Default) {
    SqlQuery q(db, QStringLiteral("select * from cache where chave=:chave"));
    q.bind(QStringLiteral("chave"), Chave).exec();
    // The text is kept as UTF-8 bytes, so this decoding must match the toUtf8 in updateCache.
    return q.next() ? QString::fromUtf8(q.value(QStringLiteral("data")).toByteArray()) : Default;
}

void updateCache(const QSqlDatabase& db, const QString& Chave, const QString& Data) {
    // One statement inserts or replaces; ON CONFLICT(chave) works only while the table has a
    // unique or primary key on chave.
    SqlQuery(db, QStringLiteral("INSERT INTO cache (chave, data) VALUES (:chave, :data) "
                                "ON CONFLICT(chave) DO UPDATE SET data = excluded.data"))
        .bind(QStringLiteral("chave"), Chave)
        .bind(QStringLiteral("data"), Data.toUtf8())
        .exec();
}

void removeCache(const QSqlDatabase& db, const QString& Chave) {
    // SQL table and column names ignore case here, so this is the same `cache` table. An absent
    // key deletes nothing.
    SqlQuery(db, QStringLiteral("DELETE FROM CACHE WHERE CHAVE=:chave"))
        .bind(QStringLiteral("chave"), Chave)
        .exec();
}
