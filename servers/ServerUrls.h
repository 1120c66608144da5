#pragma once

#include <QString>

namespace servers {

// The base URLs of the running listeners, as the application stores them.
struct ServerUrls {
    int centralPort = 0;
    int gatewayPort = 0;
    int localPort = 0;

    // M: ends in "services/index.php/".
    QString central() const;
    // MR: ends in "services/".
    QString servicesRoot() const;
    // G: ".../f<codigo>/mobileservice/chaveconfig/<chave>/" on the gateway listener.
    QString gateway(int codigo, const QString& chave) const;
    // The same on the "local network" listener.
    QString local(int codigo, const QString& chave) const;
    QString control() const;
};

} // namespace servers
