#pragma once

#include "app/PessoaAtual.h"
#include "app/uProxyConfig.h"

#include <QString>

struct LoggedInPerson;

// A logged-in representative or sub-agent.
struct TRepres {
    int Codigo = 0;
    QString Nome;
    QString CNPJ;
    double ComissFat = 0; // commission % on invoicing
    double ComissRec = 0; // commission % on receipt
    int Responsavel = 0;  // the representative a sub-agent works for
    QString Tipo;         // "R" or "P"
};

// The running configuration: the servers in use and the person logged in.
class TConfig {
public:
    TConfig();

    QString FabricaGateway;      // the factory's service, …/chaveconfig/<key>/
    QString FabricaGatewayLocal; // the same service on the local network, may be empty
    QString VarnixGateway;       // the maker's central service, …/services/index.php/
    TRepres Representante;
    TRepres Preposto;
    QString TipoRepres; // "R", "F" (as "R"), "P" sub-agent, "G" manager
    int Gerente = 0;
    bool Local = false;
    QString VersaoApp;
    QString DeviceID;
    TProxyConfig ProxyConfig; // the proxy in use, set from the installation settings or the "proxy:" argument

    // The proxy every request to the servers goes through.
    QNetworkProxy Proxy() const;

    // The logged-in person with its role, from TipoRepres and the codes above.
    TPessoaAtual PessoaAtual() const;
    // The same person as the order routines know it: its own code and kind, the representative it works
    // for (the owner of its orders' commissions) with that representative's standard commissions.
    LoggedInPerson UsuarioPedidos() const;

    // The configuration key of the factory gateway.
    QString Chave() const;
    // True when the local gateway answers its login with a quoted text within `TempoLimite` ms.
    bool CheckLocal(int TempoLimite = 2000) const;
    // The gateway to use now: the local one when it answers, else the internet one. Probes on every call,
    // so callers read it once per operation.
    QString GatewayUtilizar() const;
};

// True for a text that begins and ends with a double quote (a JSON string: the gateway's session answer).
bool TextoEntreAspas(const QString& texto);
