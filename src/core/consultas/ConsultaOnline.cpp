#include "ConsultaOnline.h"

#include "net/Gateway.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "net/uWebservice.h"

TRespostaConsulta ConsultarGateway(const TConfig& config, const QString& caminho, const ParamList& form) {
    TRespostaConsulta resposta;
    const QString sessao = SessaoGateway(config);
    if (sessao.isEmpty()) {
        resposta.Resultado = TRespostaConsulta::TResultado::SemSessao;
        return resposta;
    }
    const QUrl url = UrlServico(config.GatewayUtilizar(), caminho, {{QStringLiteral("sessao"), sessao}});
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(TempoLimiteConsulta, TempoLimiteConsulta);
    for (int tentativa = 0; tentativa < TWebservice::Tentativas; ++tentativa) {
        const TRespostaHTTP r = http.Post(url, form);
        if (r.Sucesso) {
            resposta.Resultado = TRespostaConsulta::TResultado::Ok;
            resposta.Corpo = r.Corpo;
            return resposta;
        }
    }
    return resposta;
}
