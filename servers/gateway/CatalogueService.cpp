/*
 * Serves the catalogue scripts: two POST routes start a build and a third polls or fetches it. The
 * handlers check the session first, then the dbindex, and use the resulting key to reach the job
 * in CatalogueJobs, the state these requests share. An update document is built in full within the
 * request and then counted out in steps, whereas a database file is built on a thread of its own.
 * Refusals such as an unknown representative are answered with success false; a wrong method, key
 * or job state raises HttpError.
 */
#include "gateway/CatalogueService.h"

#include "gateway/FactoryDatabaseFile.h"
#include "gateway/PersonScope.h"
#include "gateway/UpdateDocument.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace servers {

namespace {

// The size field is left out unless given, so the database answers carry it, as 0 on refusal, and
// the update answers do not.
HttpReply resultado(bool success, const QString& message, std::optional<int> size = std::nullopt) {
    QJsonObject answer{{QStringLiteral("success"), success}, {QStringLiteral("message"), message}};
    if (size) answer.insert(QStringLiteral("size"), *size);
    return HttpReply::json(answer);
}

// The match is exact: "1", "TRUE" or an empty value count as false.
bool verdadeiro(const HttpRequest& request, const QString& nome) {
    return request.param(nome) == QLatin1String("true");
}

void exigirMetodo(const HttpRequest& request, const char* metodo) {
    if (request.method != QLatin1String(metodo)) throw HttpError(405, QStringLiteral("Method not allowed"));
}

} // namespace

CatalogueService::CatalogueService(const WorldStore& world, const GatewayAccess& access, CatalogueJobs& jobs,
                                   MediaStore& media, const ServerClock& clock)
    : FWorld(world)
    , FAccess(access)
    , FJobs(jobs)
    , FMedia(media)
    , FClock(clock) {}

// The route names are regular expressions, hence the escaped dots. The polling route accepts both
// methods because verificar picks the required one by mode.
void CatalogueService::registerRoutes(Router& router) {
    router.post(GatewayFilesRoute(QStringLiteral("criaratualizacao\\.php")),
                [this](const HttpRequest& r) { return criarAtualizacao(r); });
    router.post(GatewayFilesRoute(QStringLiteral("criarcatalogo\\.php")),
                [this](const HttpRequest& r) { return criarCatalogo(r); });
    router.add({QStringLiteral("GET"), QStringLiteral("POST")},
               GatewayFilesRoute(QStringLiteral("verificar\\.php")),
               [this](const HttpRequest& r) { return verificar(r); });
}

// D = "tn" + the person's CNPJ + "f" + the factory code: the device's database file name.
QString CatalogueService::chaveDoJob(const HttpRequest& request, int fabrica) const {
    // The digits after the last "f" must equal the factory of the session: for factory 47 the name
    // has to end in "f47". This keeps a session from addressing a job under another factory's
    // name.
    const QString dbindex = request.param(QStringLiteral("dbindex"));
    static const QRegularExpression forma(QStringLiteral("^tn[0-9A-Za-z]{11,14}f(\\d+)$"));
    const QRegularExpressionMatch m = forma.match(dbindex);
    if (!m.hasMatch() || m.captured(1).toInt() != fabrica)
        throw HttpError(400,
                        QStringLiteral("dbindex does not name this factory's database: %1").arg(dbindex));
    return CatalogueJobs::chave(fabrica, request.param(QStringLiteral("sessao")), dbindex);
}

HttpReply CatalogueService::criarAtualizacao(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString chave = chaveDoJob(request, fabrica);
    if (request.param(QStringLiteral("arquivo")) != QLatin1String("catalogo"))
        return resultado(false, QStringLiteral("Arquivo de atualização desconhecido."));
    const PedidoAtualizacao pedido = PedidoAtualizacao::fromRequest(request);
    const QDateTime agora = FClock.now();
    // The document is assembled inside the read callback because f refers to data in the store. An
    // empty optional means that the person has no scope in this factory.
    const auto documento = FWorld.read([&](const DemoWorld& w) -> std::optional<DocumentoAtualizacao> {
        const DemoFactory& f = *w.fabrica(fabrica);
        if (PersonScope(f, pedido.tipo, pedido.repres, pedido.preposto).vazio()) return std::nullopt;
        return MontarDocumentoAtualizacao(f, pedido, agora);
    });
    if (!documento) return resultado(false, QStringLiteral("Representante não encontrado nesta fábrica."));
    // The bytes are complete before the job exists; the total just decides how the polls count up
    // to it.
    FJobs.iniciarAtualizacao(chave, QJsonDocument(documento->documento).toJson(QJsonDocument::Compact),
                             documento->total);
    return resultado(true, QString());
}

HttpReply CatalogueService::criarCatalogo(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString chave = chaveDoJob(request, fabrica);
    const QString tipo = request.param(QStringLiteral("tipo"));
    const int repres = request.param(QStringLiteral("repres")).toInt();
    const int preposto = request.param(QStringLiteral("preposto")).toInt();
    // The build works on its own copy (shared, copy-on-write), so uploads accepted meanwhile cannot disturb
    // it.
    const DemoFactory copia = FWorld.read([&](const DemoWorld& w) { return *w.fabrica(fabrica); });
    const PersonScope pessoa(copia, tipo, repres, preposto);
    if (pessoa.vazio())
        return resultado(false, QStringLiteral("Representante não encontrado nesta fábrica."), 0);
    // Counted before the build starts, since the size is both the answer to the client and the
    // total that the polls work towards.
    const int tamanho = ContarRegistrosBanco(copia, pessoa);
    const QDateTime agora = FClock.now();
    MediaStore& media = FMedia;
    // The task captures its values and rebuilds the scope from its own copy of the factory,
    // because the locals here end with this call while the build goes on. The media store is
    // captured by reference, so it must outlive the running builds.
    FJobs.iniciarBanco(chave, tamanho, [copia, tipo, repres, preposto, agora, &media] {
        return GerarBancoFabrica(copia, PersonScope(copia, tipo, repres, preposto), agora, media).arquivo;
    });
    return resultado(true, QString(), tamanho);
}

// Two flags give three paths: update alone polls the document, neither flag polls the database,
// and download fetches whichever of the two update names. Polling uses GET although it moves the
// job forward; fetching uses POST.
HttpReply CatalogueService::verificar(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString chave = chaveDoJob(request, fabrica);
    const bool atualizacao = verdadeiro(request, QStringLiteral("update"));
    const bool download = verdadeiro(request, QStringLiteral("download"));
    if (atualizacao && !download) {
        exigirMetodo(request, "GET");
        const auto progresso = FJobs.avancarAtualizacao(chave);
        if (!progresso) throw HttpError(404, QStringLiteral("no update being built for this session"));
        return HttpReply::json(QJsonObject{{QStringLiteral("total"), progresso->total},
                                           {QStringLiteral("executados"), progresso->executados}});
    }
    if (!atualizacao && !download) {
        exigirMetodo(request, "GET");
        const auto escritos = FJobs.avancarBanco(chave);
        if (!escritos) throw HttpError(404, QStringLiteral("no database being built for this session"));
        // The body is a bare number: the records written so far, or -1 once the file can be
        // fetched. A failed build surfaces from avancarBanco instead.
        return HttpReply::text(QByteArray::number(*escritos));
    }
    exigirMetodo(request, "POST");
    QByteArray bytes;
    // Fetching does not advance the job, so a client that skips the polls keeps getting 409.
    const CatalogueJobs::Estado estado =
        atualizacao ? FJobs.documento(chave, bytes) : FJobs.banco(chave, bytes);
    if (estado == CatalogueJobs::Estado::Desconhecido)
        throw HttpError(404, QStringLiteral("nothing built for this session"));
    if (estado == CatalogueJobs::Estado::Pendente)
        throw HttpError(409, QStringLiteral("still building: poll until it is ready"));
    return atualizacao ? HttpReply::bytes(bytes, "application/json; charset=utf-8")
                       : HttpReply::bytes(bytes, "application/x-sqlite3");
}

} // namespace servers
