/*
 * Looks up local data for the query screen: order types, a customer's factory code and details,
 * and a product picture. Each function runs its own query on the connection it is given, and a
 * lookup that finds no row returns an empty result.
 */
#include "ConsultaLocal.h"

#include "store/Database.h"

QList<QPair<QString, QString>> TiposPedido(const QSqlDatabase& db) {
    // Added in code, so the list has this entry even when the table is empty.
    QList<QPair<QString, QString>> tipos{{QStringLiteral("T"), QStringLiteral("Todos")}};
    SqlQuery q(db, QStringLiteral("SELECT codigo, descricao FROM tipopedido ORDER BY descricao"));
    q.exec();
    while (q.next())
        tipos.append({q.value(0).toString(), q.value(1).toString()});
    return tipos;
}

QString ClienteNaFabrica(const QSqlDatabase& db, const QString& codigoLocal) {
    SqlQuery q(db, QStringLiteral("select codigofabrica from cliente where codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigoLocal).exec();
    return q.next() ? q.value(0).toString() : QString();
}

TClienteLocal ClienteLocal(const QSqlDatabase& db, const QString& codigoLocal) {
    // The outer join keeps a customer that has no address of type '00'; city and state are then
    // empty.
    SqlQuery q(
        db, QStringLiteral("select cliente.*,ce.cidade,ce.uf from cliente left outer join clienteendereco ce "
                           "on (ce.cliente = cliente.codigo and ce.tipo='00') where cliente.codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigoLocal).exec();
    if (!q.next()) return {};
    // Read by name because "cliente.*" does not fix the position of the columns.
    const auto texto = [&](const char* coluna) { return q.value(QString::fromLatin1(coluna)).toString(); };
    return {texto("nome"), texto("cnpj"), texto("cidade"), texto("uf"), texto("fone")};
}

QByteArray ImagemReferencia(const QSqlDatabase& db, const QString& referencia) {
    // Variants without a picture are excluded in the query, so "limit 1" cannot stop at one of
    // them.
    SqlQuery q(db, QStringLiteral("select imagem from padronizacao pad where (not pad.imagem is null) and "
                                  "pad.produto=:referencia limit 1"));
    q.bind(QStringLiteral("referencia"), referencia).exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}
