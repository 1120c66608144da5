/*
 * Answers address lookups from the built-in city list: the address is folded to plain lower case,
 * the best matching city is found, and a hash of the text moves the point slightly.
 */
#include "central/GeocodingService.h"

#include "data/BrazilianNames.h"
#include "data/DemoFaker.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace servers {

namespace {

HttpReply geocodificar(const HttpRequest& request) {
    // The application joins the words of the address with ",".
    const QString endereco =
        DemoFaker::semAcentosMinusculo(request.param(QStringLiteral("address")).replace(',', ' '));
    const DemoCidade* achada = nullptr;
    // The longest name wins: "vitoria da conquista" also contains "vitoria", and the first hit
    // alone could be the wrong city.
    for (const DemoCidade& cidade : CidadesBrasil())
        if (endereco.contains(DemoFaker::semAcentosMinusculo(cidade.nome)) &&
            (!achada || cidade.nome.size() > achada->nome.size()))
            achada = &cidade;
    if (!achada)
        return HttpReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("ZERO_RESULTS")},
                                           {QStringLiteral("results"), QJsonArray()}});
    // The same address always lands on the same point, a few hundred metres around the city centre.
    const QByteArray hash = QCryptographicHash::hash(endereco.toUtf8(), QCryptographicHash::Md5);
    // Byte 0 gives -0.02 degrees, 128 gives 0 and 192 gives +0.01. The cast matters because char
    // may be signed, which would push the offset out of that range.
    const double dLat = (quint8(hash.at(0)) - 128) / 128.0 * 0.02,
                 dLon = (quint8(hash.at(1)) - 128) / 128.0 * 0.02;
    const QJsonObject local{{QStringLiteral("lat"), achada->latitude + dLat},
                            {QStringLiteral("lng"), achada->longitude + dLon}};
    return HttpReply::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
                    {QStringLiteral("results"),
                     QJsonArray{QJsonObject{
                         {QStringLiteral("geometry"), QJsonObject{{QStringLiteral("location"), local}}}}}}});
}

} // namespace

void GeocodingService::registerRoutes(Router& router) {
    router.get(QStringLiteral("/maps/api/geocode/json"), geocodificar);
}

} // namespace servers
