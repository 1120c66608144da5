/*
 * Fetches the printed document of an order in two requests and stores it on disk. The gateway
 * session authorises the first request, whose JSON answer carries another session that identifies
 * the prepared report for the second. Each step returns its own message as soon as it fails, and
 * the file is written only after the whole body has arrived and looks like a PDF.
 */
#include "RelatorioPedido.h"

#include "app/AppError.h"
#include "net/Gateway.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/DurableFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString falhaHttp(const TRespostaHTTP& r) {
    // A status above zero means the server did answer; otherwise only the request's own error text
    // can explain the failure.
    return r.Status > 0 ? QStringLiteral("O servidor respondeu %1.").arg(r.Status) : r.Erro;
}

} // namespace

QString BaseRelatorio(const QString& gateway) {
    // The match is greedy, so with several occurrences the text before the last "mobileservice" is
    // taken.
    static const QRegularExpression antes(QStringLiteral(".*(?=mobileservice)"));
    const QRegularExpressionMatch m = antes.match(gateway);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString GerarRelatorioPedido(const TConfig& config, const QString& pedido, const QString& destino,
                             const std::function<void()>& imprimindo) {
    const QString base = BaseRelatorio(config.GatewayUtilizar());
    if (base.isEmpty()) return QStringLiteral("O servidor não oferece a impressão de pedidos.");
    const QString sessao = SessaoGateway(config);
    if (sessao.isEmpty()) return QStringLiteral("Não foi possível abrir uma sessão no servidor.");
    TVXNetHTTPRequest http(config.Proxy());
    const TRespostaHTTP gerado =
        http.Get(UrlServico(base, QStringLiteral("zorbalt/pedido/gerarpdfpedido"),
                            {{QStringLiteral("sessao"), sessao}, {QStringLiteral("pedido"), pedido}}));
    if (!gerado.Sucesso || gerado.Status != 200) return falhaHttp(gerado);
    const QString relatorio =
        QJsonDocument::fromJson(gerado.Corpo).object().value(QStringLiteral("sessao")).toString();
    if (relatorio.isEmpty()) return QStringLiteral("O servidor não preparou o pedido para impressão.");
    // An empty function is allowed and skipped. It is called on the thread running this function,
    // so it must not touch widgets directly.
    if (imprimindo) imprimindo();
    const TRespostaHTTP pdf =
        http.Get(UrlServico(base, QStringLiteral("zorbalt/reports/index.php/reportpedido/imprimir"),
                            {{QStringLiteral("tipo"), QStringLiteral("2")},
                             {QStringLiteral("imprimirobs"), QStringLiteral("true")},
                             {QStringLiteral("sessao"), relatorio}}));
    if (!pdf.Sucesso || pdf.Status != 200) return falhaHttp(pdf);
    // A status of 200 can still carry an error page; this check keeps such a body from replacing
    // an earlier document.
    if (!pdf.Corpo.startsWith("%PDF-")) return QStringLiteral("O servidor não devolveu um documento PDF.");
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return QStringLiteral("Não foi possível criar a pasta de %1.").arg(destino);
    try {
        // Failure to write arrives as an exception and is turned into a message like the other
        // failures.
        DurableFile::GravarPrivado(destino, pdf.Corpo);
    } catch (const AppError& e) {
        return e.mensagem();
    }
    return {};
}
