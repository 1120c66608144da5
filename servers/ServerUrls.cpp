#include "ServerUrls.h"

namespace servers {

namespace {

QString base(int port) {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// Code 47 with key "abc" gives "f47/mobileservice/chaveconfig/abc/".
QString factoryPath(int codigo, const QString& chave) {
    return QStringLiteral("f%1/mobileservice/chaveconfig/%2/").arg(codigo).arg(chave);
}

} // namespace

QString ServerUrls::central() const {
    return servicesRoot() + QStringLiteral("index.php/");
}

QString ServerUrls::servicesRoot() const {
    return base(centralPort) + QStringLiteral("services/");
}

QString ServerUrls::gateway(int codigo, const QString& chave) const {
    return base(gatewayPort) + factoryPath(codigo, chave);
}

QString ServerUrls::local(int codigo, const QString& chave) const {
    return base(localPort) + factoryPath(codigo, chave);
}

QString ServerUrls::control() const {
    return base(centralPort) + QStringLiteral("__sim/");
}

} // namespace servers
