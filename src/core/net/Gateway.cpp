/*
 * Splits a factory gateway into prefix and key, and builds service addresses from the parts.
 * UrlArquivo puts the key back as a query parameter and leaves the joining to UrlServico.
 */
#include "Gateway.h"

namespace {
const QString kSegmentoChave = QStringLiteral("chaveconfig/");
}

QString ChaveDoGateway(const QString& gateway) {
    return DividirGateway(gateway).Chave;
}

TGatewayDividido DividirGateway(const QString& gateway) {
    const int inicio = int(gateway.indexOf(kSegmentoChave, 0, Qt::CaseInsensitive));
    if (inicio < 0) return {gateway, QString()};
    const int inicioChave = inicio + int(kSegmentoChave.size());
    const int fim = int(gateway.indexOf('/', inicioChave));
    // With "base/chaveconfig/K1/" the segment starts at 5, the key at 17 and the next slash is at
    // 19, giving "K1" and the prefix "base/"; without a closing slash the key runs to the end.
    const QString chave = fim < 0 ? gateway.mid(inicioChave) : gateway.mid(inicioChave, fim - inicioChave);
    return {gateway.left(inicio), chave};
}

QUrl UrlArquivo(const TGatewayDividido& gateway, const QString& script, const ParamList& extras) {
    ParamList params;
    if (!gateway.Chave.isEmpty()) params.add(QStringLiteral("chaveconfig"), gateway.Chave);
    params.append(extras);
    return UrlServico(gateway.Prefixo, QStringLiteral("arquivos/") + script, params);
}

QUrl UrlServico(const QString& base, const QString& caminho, const ParamList& params) {
    return params.applyTo(QUrl(base + caminho));
}
