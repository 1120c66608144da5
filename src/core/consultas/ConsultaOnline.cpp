/*
 * Posts a query form to the gateway under the current session and reports the outcome with the
 * body received.
 */
#include "ConsultaOnline.h"

#include "net/Gateway.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "net/uWebservice.h"

TRespostaConsulta ConsultarGateway(const TConfig& config, const QString& caminho, const ParamList& form,
                                   Clock& relogio) {
    TRespostaConsulta resposta;
    const QString sessao = SessaoGateway(config);
    // Without a session, it returns before any request is made.
    if (sessao.isEmpty()) {
        resposta.Resultado = TRespostaConsulta::TResultado::SemSessao;
        return resposta;
    }
    const QUrl url = UrlServico(config.GatewayUtilizar(), caminho, {{QStringLiteral("sessao"), sessao}});
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(TempoLimiteConsulta, TempoLimiteConsulta);
    TRespostaHTTP r;
    // The response is kept outside the lambda, so the body of the successful attempt is still
    // there once Tentar returns.
    const auto postar = [&] {
        r = http.Post(url, form);
        return r.Sucesso;
    };
    if (TWebservice::Tentar(relogio, postar)) {
        resposta.Resultado = TRespostaConsulta::TResultado::Ok;
        resposta.Corpo = r.Corpo;
    }
    return resposta;
}
