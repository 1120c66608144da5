/*
 * Derives the logged-in person and the gateway to use from the plain configuration fields. The
 * person is worked out anew on each call from `TipoRepres` and the stored codes, and the gateway
 * by a blocking probe of the local one.
 */
#include "TConfig.h"

#include "Gateway.h"
#include "ServiceSettings.h"
#include "orders/OrderContext.h"
#include "uVXNetHTTPRequest.h"

TConfig::TConfig()
    : VarnixGateway(ServiceSettings::CentralUrl())
    , VersaoApp(QStringLiteral(TRELVANOMIST_VERSION))
    , DeviceID(QStringLiteral("WINDOWS")) {}

TPessoaAtual TConfig::PessoaAtual() const {
    TPessoaAtual p;
    p.Papel = PapelDoTipo(TipoRepres);
    p.Representante = Representante.Codigo;
    p.Preposto = Preposto.Codigo;
    // `Codigo` is the person's own code, whatever `Representante` holds: sub-agent 7 of
    // representative 3 gets `Codigo` 7 and `Representante` 3.
    switch (p.Papel) {
    case TPapel::Representante:
        p.Codigo = Representante.Codigo;
        break;
    case TPapel::Preposto:
        p.Codigo = Preposto.Codigo;
        break;
    case TPapel::Gerente:
        p.Codigo = Gerente;
        break;
    }
    return p;
}

LoggedInPerson TConfig::UsuarioPedidos() const {
    const TPessoaAtual pessoa = PessoaAtual();
    return {pessoa.Codigo,           TipoRepres, Representante.ComissFat,
            Representante.ComissRec, VersaoApp,  pessoa.Representante};
}

QNetworkProxy TConfig::Proxy() const {
    return ProxyDaConfiguracao(ProxyConfig);
}

QString TConfig::Chave() const {
    return ChaveDoGateway(FabricaGateway);
}

bool TConfig::CheckLocal(int TempoLimite) const {
    if (FabricaGatewayLocal.isEmpty()) return false;
    TVXNetHTTPRequest http(Proxy());
    http.UpdateTimeOut(TempoLimite, TempoLimite);
    const TRespostaHTTP resposta = http.Get(UrlServico(FabricaGatewayLocal, QStringLiteral("sistema/login")));
    // A successful reply alone is not enough: some other device at that address could answer with
    // a page of its own.
    return resposta.Sucesso && TextoEntreAspas(resposta.Texto());
}

QString TConfig::GatewayUtilizar() const {
    return CheckLocal() ? FabricaGatewayLocal : FabricaGateway;
}

bool TextoEntreAspas(const QString& texto) {
    // The length check keeps a lone quote, which both starts and ends the text, from passing;
    // callers cut one character off each end.
    return texto.size() >= 2 && texto.startsWith('"') && texto.endsWith('"');
}
