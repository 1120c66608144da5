#include "uVisita.h"

#include "orders/SqlValues.h"
#include "store/Database.h"

QList<TTipoVisita> TiposVisita(const QSqlDatabase& db) {
    QList<TTipoVisita> tipos;
    SqlQuery q(db, QStringLiteral("select * from tipovisita where codigo > 0 order by descricao"));
    q.exec();
    while (q.next())
        tipos.append(
            {q.value(QStringLiteral("codigo")).toString(), q.value(QStringLiteral("descricao")).toString()});
    return tipos;
}

void InserirVisita(const QSqlDatabase& db, TVisita& visita) {
    SqlQuery q(db, QStringLiteral(
                       "insert into visita(data,tipo,latitude,longitude,representante,situacao,numeropedido,"
                       "motivo,tipocancelamento,cliente) values (:data,:tipo,:latitude,:longitude,"
                       ":representante,:situacao,:numeropedido,:motivo,:tipocancelamento,:cliente )"));
    q.bind(QStringLiteral("data"), DataSql(visita.Data))
        .bind(QStringLiteral("tipo"), visita.Tipo)
        .bind(QStringLiteral("latitude"), visita.Latitude)
        .bind(QStringLiteral("longitude"), visita.Longitude)
        .bind(QStringLiteral("representante"), visita.Representante)
        .bind(QStringLiteral("situacao"), TextoSql(visita.Situacao))
        .bind(QStringLiteral("numeropedido"), TextoSql(visita.NumeroPedido))
        .bind(QStringLiteral("motivo"), TextoSql(visita.Motivo))
        .bind(QStringLiteral("tipocancelamento"), visita.TipoCancelamento)
        .bind(QStringLiteral("cliente"), visita.Cliente)
        .exec();
    visita.Codigo = q.lastInsertId().toInt();
}

QString NomeCliente(const QSqlDatabase& db, int cliente) {
    SqlQuery q(db, QStringLiteral("select nome from cliente where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), cliente).exec();
    return q.next() ? q.value(0).toString() : QString();
}
