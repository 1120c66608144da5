/*
 * Keeps visits in the local database and turns one into the document for the factory. A visit
 * filled in by the caller goes through InserirVisita, which stores it and writes the new key back
 * into it; CarregarVisita rebuilds it from that key, and DocumentoVisita makes JSON text of it.
 * The functions share nothing but the connection passed in, and they catch no errors themselves. A
 * new visit has to be inserted before its document is made, because CODIGO carries the local key.
 */
#include "uVisita.h"

#include "app/Formatos.h"
#include "orders/SqlValues.h"
#include "store/Database.h"
#include "json/uVXJson.h"

QList<TTipoVisita> TiposVisita(const QSqlDatabase& db) {
    QList<TTipoVisita> tipos;
    // Rows with a code of zero or below stay out of the list.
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
    // The key exists only once the insert has run; until then Codigo keeps whatever the caller had
    // in it.
    visita.Codigo = q.lastInsertId().toInt();
}

QString NomeCliente(const QSqlDatabase& db, int cliente) {
    SqlQuery q(db, QStringLiteral("select nome from cliente where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), cliente).exec();
    return q.next() ? q.value(0).toString() : QString();
}

TVisita CarregarVisita(const QSqlDatabase& db, int codigo) {
    TVisita v;
    SqlQuery q(db, QStringLiteral("select * from visita where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    if (!q.next()) return v;
    v.Codigo = q.value(QStringLiteral("codigo")).toInt();
    v.Data = LerData(q.value(QStringLiteral("data")));
    v.Tipo = q.value(QStringLiteral("tipo")).toInt();
    v.Latitude = q.value(QStringLiteral("latitude")).toDouble();
    v.Longitude = q.value(QStringLiteral("longitude")).toDouble();
    v.Representante = q.value(QStringLiteral("representante")).toInt();
    v.Situacao = q.value(QStringLiteral("situacao")).toString();
    v.CodigoFabrica = q.value(QStringLiteral("codigofabrica")).toInt();
    v.NumeroPedido = q.value(QStringLiteral("numeropedido")).toString();
    v.Motivo = q.value(QStringLiteral("motivo")).toString();
    v.TipoCancelamento = q.value(QStringLiteral("tipocancelamento")).toInt();
    v.Cliente = q.value(QStringLiteral("cliente")).toInt();
    return v;
}

QString DocumentoVisita(const QSqlDatabase& db, const TVisita& visita) {
    SqlQuery cliente(db, QStringLiteral("select codigofabrica from cliente where codigo = :codigo"));
    cliente.bind(QStringLiteral("codigo"), visita.Cliente).exec();
    // A customer that is not found, or has no factory code yet, goes out as 0.
    const int codigoFabrica = cliente.next() ? cliente.value(0).toInt() : 0;
    // Coordinates travel as text with two decimals, in the invariant format so that regional
    // settings do not change the separator: 12.3456 becomes "12.35".
    const auto coordenada = [](double valor) {
        return FormatFloat(QStringLiteral("######0.00"), valor, FormatoInvariante());
    };
    TJSONObject json;
    // ID_CV is a constant 0. The situation and the cancellation type are not part of the document,
    // and an invalid date gives an empty DATA_CV.
    json.put("CODIGO", visita.Codigo)
        .put("ID_CV", 0)
        .put("CLIENTE_CV", codigoFabrica)
        .put("DATA_CV", visita.Data.toString(QStringLiteral("dd/MM/yyyy")))
        .put("TIPO_CV", visita.Tipo)
        .put("LATITUDE_CV", coordenada(visita.Latitude))
        .put("LONGITUDE_CV", coordenada(visita.Longitude))
        .put("NUM_PEDIDO_CV", visita.NumeroPedido)
        .put("MOTIVO_CV", visita.Motivo)
        .put("REPRES_CV", visita.Representante);
    return json.ToString();
}
