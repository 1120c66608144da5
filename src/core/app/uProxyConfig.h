#pragma once

#include <QString>

// Proxy settings applied to every HTTP client of the servers; all zero/empty at start.
struct TProxyConfig {
    bool BasicAuthentication = false;
    int ProxyPort = 0;
    QString ProxyPassword;
    QString ProxyUsername;
    QString ProxyServer; // host name or address, without scheme
    bool Active = false;
};

// Reads the desktop start-up argument "proxy:" + server + ":" + port (prefix compared case-insensitively).
// Returns false when the argument is not of that form.
bool LerArgumentoProxy(const QString& argumento, QString& servidor, int& porta);

#include <QNetworkProxy>
// The proxy an HTTP client uses: the server of `config` when active, otherwise none.
QNetworkProxy ProxyDaConfiguracao(const TProxyConfig& config);
