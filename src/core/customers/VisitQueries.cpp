/*
 * Sends the visits screen's queries to the gateway and reduces each answer to a result code and a
 * JSON array. A session is obtained first and travels in the URL, while the query's own fields
 * form the POST body.
 */
#include "VisitQueries.h"

#include "net/Gateway.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"

#include <QJsonDocument>

// The dates go out as year, month and day whatever the locale; an invalid date becomes an empty
// text.
ParamList ParametrosVisitas(const TConsultaVisitas& c) {
    const QString formato = QStringLiteral("yyyy-MM-dd");
    return {{QStringLiteral("identific"), c.Identific},
            {QStringLiteral("repres"), QString::number(c.Repres)},
            {QStringLiteral("preposto"), QString::number(c.Preposto)},
            {QStringLiteral("grupo"), c.Grupo},
            {QStringLiteral("regiao"), c.Regiao},
            {QStringLiteral("tipo"), QString::number(c.Tipo)},
            {QStringLiteral("inicio"), c.Inicio.toString(formato)},
            {QStringLiteral("fim"), c.Fim.toString(formato)}};
}

TRespostaMapa ConsultarMapa(const TConfig& config, const QString& caminho, const ParamList& form) {
    TRespostaMapa resposta;
    const QString sessao = SessaoGateway(config);
    // Reported apart from Falha, and no query is sent.
    if (sessao.isEmpty()) {
        resposta.Resultado = TRespostaMapa::TResultado::SemSessao;
        return resposta;
    }
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(10000, 10000);
    const TRespostaHTTP r =
        http.Post(UrlServico(config.GatewayUtilizar(), caminho, {{QStringLiteral("sessao"), sessao}}), form);
    const QJsonDocument documento = QJsonDocument::fromJson(r.Corpo);
    // Returns the default result, Falha, with no rows. A JSON object, such as an error message,
    // ends here too.
    if (!r.Sucesso || !documento.isArray()) return resposta;
    resposta.Resultado = TRespostaMapa::TResultado::Ok;
    resposta.Linhas = documento.array();
    return resposta;
}
