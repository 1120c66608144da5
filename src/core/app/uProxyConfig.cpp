/*
 * Reads a proxy address from a start-up argument and builds the Qt proxy object from stored
 * settings.
 */
#include "uProxyConfig.h"

bool LerArgumentoProxy(const QString& argumento, QString& servidor, int& porta) {
    static const QLatin1String prefixo("proxy:");
    if (!argumento.startsWith(prefixo, Qt::CaseInsensitive)) return false;
    const QString resto = argumento.mid(prefixo.size());
    // The last colon splits server and port, so the server part may itself contain colons. A
    // missing colon or an empty server is refused.
    const int doisPontos = resto.lastIndexOf(':');
    if (doisPontos <= 0) return false;
    bool ok = false;
    const int p = resto.mid(doisPontos + 1).toInt(&ok);
    if (!ok || p <= 0 || p > 65535) return false;
    // The outputs are written only after all checks pass, so a refused argument leaves the
    // caller's values unchanged.
    servidor = resto.left(doisPontos);
    porta = p;
    return true;
}

QNetworkProxy ProxyDaConfiguracao(const TProxyConfig& config) {
    if (!config.Active) return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, config.ProxyServer, quint16(config.ProxyPort),
                         config.ProxyUsername, config.ProxyPassword);
}
