/*
 * Converts protocol records and number counters to JSON and back. Each toJson and its fromJson
 * must use the same keys, since a key that differs silently reads back as a default value.
 */
#include "gateway/Protocol.h"

namespace servers {

// True for the two operations that submit an order; the comparison is exact, including case.
bool Protocolo::ehPedido() const {
    return operacao == QLatin1String("INCLUIRPEDIDO") ||
           operacao == QLatin1String("INCLUIRPRONTAENTREGA_MOBILE");
}

// The state is written as its number, so reordering the enumerators would change the meaning of
// records already written.
QJsonObject Protocolo::toJson() const {
    return {{QStringLiteral("numero"), numero},
            {QStringLiteral("fabrica"), fabrica},
            {QStringLiteral("repres"), repres},
            {QStringLiteral("operacao"), operacao},
            {QStringLiteral("codigoDocumento"), codigoDocumento},
            {QStringLiteral("documento"), documento},
            {QStringLiteral("estado"), int(estado)},
            {QStringLiteral("consultas"), consultas},
            {QStringLiteral("codErro"), codErro},
            {QStringLiteral("erro"), erro},
            {QStringLiteral("NUM_PV"), numPV},
            {QStringLiteral("COD_CL"), codCL},
            {QStringLiteral("ID_CV"), idCV}};
}

// Absent fields become 0, an empty string or an empty object; nothing is reported as missing.
Protocolo Protocolo::fromJson(const QJsonObject& o) {
    Protocolo p;
    // Read through a double, which holds whole numbers exactly up to 2 to the power of 53.
    p.numero = qint64(o.value(QLatin1String("numero")).toDouble());
    p.fabrica = o.value(QLatin1String("fabrica")).toInt();
    p.repres = o.value(QLatin1String("repres")).toInt();
    p.operacao = o.value(QLatin1String("operacao")).toString();
    p.codigoDocumento = o.value(QLatin1String("codigoDocumento")).toInt();
    p.documento = o.value(QLatin1String("documento")).toObject();
    p.estado = Estado(o.value(QLatin1String("estado")).toInt());
    p.consultas = o.value(QLatin1String("consultas")).toInt();
    p.codErro = o.value(QLatin1String("codErro")).toInt();
    p.erro = o.value(QLatin1String("erro")).toString();
    p.numPV = o.value(QLatin1String("NUM_PV")).toString();
    p.codCL = o.value(QLatin1String("COD_CL")).toString();
    p.idCV = o.value(QLatin1String("ID_CV")).toString();
    return p;
}

QJsonObject Numeracao::toJson() const {
    return {{QStringLiteral("protocolo"), proximoProtocolo},
            {QStringLiteral("pedido"), proximoPedido},
            {QStringLiteral("cliente"), proximoCliente},
            {QStringLiteral("visita"), proximaVisita}};
}

// An absent counter starts at its default, so an empty object yields a fresh numbering: protocols
// from 500, orders from 100000, customers from 9000 and visits from 3000. Counters are
// independent, so one missing key does not reset the others.
Numeracao Numeracao::fromJson(const QJsonObject& o) {
    Numeracao n;
    n.proximoProtocolo = qint64(o.value(QLatin1String("protocolo")).toDouble(500));
    n.proximoPedido = o.value(QLatin1String("pedido")).toInt(100000);
    n.proximoCliente = o.value(QLatin1String("cliente")).toInt(9000);
    n.proximaVisita = o.value(QLatin1String("visita")).toInt(3000);
    return n;
}

} // namespace servers
