#pragma once

#include "ParamList.h"

#include <QString>
#include <QUrl>

// A factory gateway URL has the shape …/mobileservice/chaveconfig/<key>/. The key identifies the factory's
// configuration; the file scripts live beside "chaveconfig/", under the prefix, and take the key as a
// parameter.

// The text after "chaveconfig/" (any case) up to the next "/"; empty when the segment is missing.
QString ChaveDoGateway(const QString& gateway);

struct TGatewayDividido {
    QString Prefixo; // everything before "chaveconfig/" (the whole gateway when there is no such segment)
    QString Chave;
};
TGatewayDividido DividirGateway(const QString& gateway);

// Prefix + "arquivos/" + script, with "chaveconfig" = key first (left out when the key is empty), then
// `extras`.
QUrl UrlArquivo(const TGatewayDividido& gateway, const QString& script, const ParamList& extras = {});

// base + path (the base ends in "/"), with `params` as the query.
QUrl UrlServico(const QString& base, const QString& caminho, const ParamList& params = {});
