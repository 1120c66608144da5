#pragma once

#include "uCliente.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <optional>

// Placing a customer's addresses on the map: which addresses, their text for the geocoding service, and
// the service's answer.

struct TCoordenada {
    double Latitude = 0;
    double Longitude = 0;
};

inline const QString MensagemErroGeocodificacao = QStringLiteral("Erro ao buscar o endereço.");

// The principal address and every other address the user typed in, when it has a street and a city.
QList<TIndiceEndereco> EnderecosNoMapa(const TCliente& cliente);
// "Principal", "Comercial", "Cobrança" or "Entrega".
QString TituloEndereco(TIndiceEndereco indice);

// Street, number, complement, district, city, state and country joined by ",", every blank made a ",".
QString TextoGeocodificacao(const TEndereco& endereco);
// GET base + "/maps/api/geocode/json" with `address` (and `key` only when one is set).
QUrl UrlGeocodificacao(const QString& base, const QString& texto, const QString& chave);
// The first result's location when the answer's status is "OK"; nothing for any other status.
// An answer that is not a JSON object throws AppError(MensagemErroGeocodificacao).
std::optional<TCoordenada> LerGeocodificacao(const QByteArray& resposta);

// The stored coordinates of an address, or the service's answer for it (asked on the calling thread).
// A failed request throws AppError(MensagemErroGeocodificacao).
std::optional<TCoordenada> Geocodificar(const TEndereco& endereco, const QString& base, const QString& chave,
                                        const QNetworkProxy& proxy);
