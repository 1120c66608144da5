/*
 * Finds the map position of a customer's address, from its stored coordinates or else from a
 * geocoding service. Geocodificar drives the lookup: it builds the address text and the URL, sends
 * the request and hands the body to the JSON reader. Two outcomes are kept apart: a failed request
 * or unreadable answer throws, while a service that answers without a usable position gives an
 * empty optional.
 */
#include "Geocodificacao.h"

#include "app/AppError.h"
#include "net/ParamList.h"
#include "net/uVXNetHTTPRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The result keeps the order of the list below. Fields holding only blanks count as empty, and an
// additional address needs its Alterado flag as well.
QList<TIndiceEndereco> EnderecosNoMapa(const TCliente& cliente) {
    QList<TIndiceEndereco> indices;
    for (TIndiceEndereco i : {ePrincipal, eComercial, eCobranca, eEntrega}) {
        const TEndereco& e = cliente.Enderecos[i];
        if ((i == ePrincipal || e.Alterado) && !e.Rua.trimmed().isEmpty() && !e.Cidade.trimmed().isEmpty())
            indices.append(i);
    }
    return indices;
}

QString TituloEndereco(TIndiceEndereco indice) {
    switch (indice) {
    case ePrincipal:
        return QStringLiteral("Principal");
    case eComercial:
        return QStringLiteral("Comercial");
    case eCobranca:
        return QStringLiteral("Cobrança");
    case eEntrega:
        return QStringLiteral("Entrega");
    }
    // Reached only by a value outside the four cases.
    return {};
}

// Empty parts are kept, so they leave adjacent commas: "Rua A", "10", no complement and "Centro"
// begin the text as "Rua,A,10,,Centro".
QString TextoGeocodificacao(const TEndereco& e) {
    const QStringList partes{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.UF, e.Pais.Nome};
    return partes.join(',').replace(' ', ',');
}

QUrl UrlGeocodificacao(const QString& base, const QString& texto, const QString& chave) {
    QUrl url(base);
    QString caminho = url.path();
    // Avoids a double slash in the joined path: a base path of "/x/" gives
    // "/x/maps/api/geocode/json", the same as "/x".
    if (caminho.endsWith('/')) caminho.chop(1);
    url.setPath(caminho + QStringLiteral("/maps/api/geocode/json"));
    ParamList params{{QStringLiteral("address"), texto}};
    if (!chave.isEmpty()) params.add(QStringLiteral("key"), chave);
    return params.applyTo(url);
}

std::optional<TCoordenada> LerGeocodificacao(const QByteArray& resposta) {
    const QJsonDocument documento = QJsonDocument::fromJson(resposta);
    if (!documento.isObject()) throw AppError(MensagemErroGeocodificacao);
    const QJsonObject raiz = documento.object();
    if (raiz.value(QStringLiteral("status")).toString() != QLatin1String("OK")) return std::nullopt;
    // No step needs its own check. Qt returns an undefined value or an empty object for a missing
    // key or an empty array, so a gap anywhere ends in the number test below.
    const QJsonObject local = raiz.value(QStringLiteral("results"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("geometry"))
                                  .toObject()
                                  .value(QStringLiteral("location"))
                                  .toObject();
    const QJsonValue lat = local.value(QStringLiteral("lat")), lng = local.value(QStringLiteral("lng"));
    if (!lat.isDouble() || !lng.isDouble()) return std::nullopt;
    return TCoordenada{lat.toDouble(), lng.toDouble()};
}

std::optional<TCoordenada> Geocodificar(const TEndereco& endereco, const QString& base, const QString& chave,
                                        const QNetworkProxy& proxy) {
    // A latitude of 0 means that no coordinates are stored; the longitude is not consulted for
    // this.
    if (endereco.Latitude != 0) return TCoordenada{endereco.Latitude, endereco.Longitude};
    if (base.isEmpty()) throw AppError(MensagemErroGeocodificacao);
    TVXNetHTTPRequest http(proxy);
    http.UpdateTimeOut(10000, 10000);
    const TRespostaHTTP resposta = http.Get(UrlGeocodificacao(base, TextoGeocodificacao(endereco), chave));
    if (!resposta.Sucesso) throw AppError(MensagemErroGeocodificacao);
    return LerGeocodificacao(resposta.Corpo);
}
