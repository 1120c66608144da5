/*
 * Answers the central HTTP routes: login, factory list, password change, error reports, access
 * rows, maintenance scripts and database files. A login yields a token, which later comes back as
 * the "pid" parameter and is resolved to an account before the routes that need one do their work.
 * Handlers return a reply, or throw HttpError to end the request with a status. Data from the
 * world is read under its shared lock and leaves it as finished JSON or as copies, while received
 * material goes to the inbox.
 */
#include "central/CentralService.h"

#include "app/uFuncoes.h"
#include "central/FactoryListDocument.h"
#include "gateway/FactoryDatabaseFile.h"
#include "gateway/PersonScope.h"
#include "media/PictureFactory.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace servers {

namespace {

const QString Api = QStringLiteral("/services/index.php/");

// A refused login is an ordinary JSON answer with code "-1", not an HttpError. It has the same
// keys as a successful one, so a client can read both alike.
QJsonObject loginRecusado() {
    return {{QStringLiteral("COD_RE"), QStringLiteral("-1")},
            {QStringLiteral("NOME_RE"), QString()},
            {QStringLiteral("CNPJ_RE"), QString()},
            {QStringLiteral("UPDATE_RE"), QString()},
            {QStringLiteral("TOKEN"), QString()}};
}

// CNPJ 12345678000199 linked to factory 47 gives "tn12345678000199f47.db", the form baixarBanco()
// accepts as a file name. The two must change together. Links to a factory absent from the world
// are left out.
QJsonArray copiasOferecidas(const DemoWorld& world, const DemoLogin& login) {
    QJsonArray copias;
    for (const DemoFactoryLink& link : login.fabricas)
        if (const DemoFactory* f = world.fabrica(link.fabrica))
            copias.append(QJsonObject{
                {QStringLiteral("codigo"), QStringLiteral("tn%1f%2.db").arg(login.cnpj).arg(f->codigo)},
                {QStringLiteral("nome"), QString(f->nome + QStringLiteral(" (cópia do banco)"))}});
    return copias;
}

// Empty text is a parse error too, so a missing parameter ends in a 400. The result can be an
// array or an object, and callers that need one of them must check.
QJsonValue parseJson(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw HttpError(400, QStringLiteral("invalid JSON: %1").arg(error.errorString()));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

CentralService::CentralService(const WorldStore& world, CentralAccounts& accounts, CentralInbox& inbox,
                               const ServerUrls& urls, const QString& errorReportMarker, MediaStore& media,
                               const ServerClock& clock)
    : FWorld(world)
    , FAccounts(accounts)
    , FInbox(inbox)
    , FUrls(urls)
    , FMarker(errorReportMarker)
    , FMedia(media)
    , FClock(clock) {}

void CentralService::registerRoutes(Router& router) {
    // Wraps a member function as a route handler. The handler keeps this, so the service must stay
    // at its address for as long as the router can call it.
    const auto bind = [this](HttpReply (CentralService::*handler)(const HttpRequest&)) {
        return [this, handler](const HttpRequest& request) { return (this->*handler)(request); };
    };
    router.add({QStringLiteral("GET"), QStringLiteral("POST")}, Api + QStringLiteral("login/validateuser"),
               bind(&CentralService::validarUsuario));
    router.get(Api + QStringLiteral("fabricas/listar_mobile"), bind(&CentralService::listarFabricas));
    router.get(Api + QStringLiteral("gerencia/alterarsenharepres"), bind(&CentralService::alterarSenha));
    router.post(Api + QStringLiteral("error/report"), bind(&CentralService::relatorioErros));
    router.post(Api + QStringLiteral("sistema/acessos_mobile"), bind(&CentralService::acessos));
    router.get(Api + QStringLiteral("sistema/retornaimagem"),
               [](const HttpRequest&) { return HttpReply::bytes(PictureFactory::sonda(), "image/jpeg"); });
    router.get(Api + QStringLiteral("scriptsmobile/buscar"), bind(&CentralService::buscarScript));
    router.post(Api + QStringLiteral("scriptsmobile/atualizar"), bind(&CentralService::atualizarScript));
    router.post(QStringLiteral("/services/analise\\.php"), bind(&CentralService::receberAnalise));
    router.get(QStringLiteral("/services/download\\.php"), bind(&CentralService::baixarBanco));
}

// "senha" is compared as a digest here, whereas alterarSenha() receives the current password
// itself.
HttpReply CentralService::validarUsuario(const HttpRequest& request) {
    QString token;
    const auto account = FAccounts.validate(request.param(QStringLiteral("cnpj")),
                                            request.param(QStringLiteral("senha")), token);
    if (!account) return HttpReply::json(loginRecusado());
    const DemoLogin& login = account->login;
    QJsonObject answer{{QStringLiteral("COD_RE"), QString::number(login.codigo)},
                       {QStringLiteral("NOME_RE"), login.nome},
                       {QStringLiteral("CNPJ_RE"), login.cnpj},
                       {QStringLiteral("UPDATE_RE"), account->stamp},
                       {QStringLiteral("TOKEN"), token}};
    // Such a login gets code "-111", an empty token and the list of database copies instead of its
    // own code. insert() overwrites the values set above.
    if (login.oferecerBancos) {
        answer.insert(QStringLiteral("COD_RE"), QStringLiteral("-111"));
        answer.insert(QStringLiteral("TOKEN"), QString());
        answer.insert(QStringLiteral("DATABASE"),
                      FWorld.read([&](const DemoWorld& w) { return copiasOferecidas(w, login); }));
    }
    HttpReply reply = HttpReply::json(answer);
    // The cookie holds the first 26 of the token's 32 characters. Accounts are looked up by "pid",
    // so the cookie does not identify anyone here.
    reply.headers.append({"Set-Cookie", "PHPSESSID=" + token.left(26).toLatin1() + "; Path=/"});
    return reply;
}

// Either returns an account or throws a 401, so callers need no check of their own.
CentralAccounts::Account CentralService::contaDoToken(const HttpRequest& request) const {
    const auto account = FAccounts.byToken(request.param(QStringLiteral("pid")));
    if (!account) throw HttpError(401, QStringLiteral("unknown pid"));
    return *account;
}

// An unknown token gives 401 from contaDoToken(); a known person who is not the maintenance
// account gives 403.
CentralAccounts::Account CentralService::contaDeManutencao(const HttpRequest& request) const {
    const CentralAccounts::Account account = contaDoToken(request);
    if (!FAccounts.isMaintenance(account.login.cnpj))
        throw HttpError(403, QStringLiteral("not the maintenance account"));
    return account;
}

HttpReply CentralService::listarFabricas(const HttpRequest& request) {
    const CentralAccounts::Account account = contaDoToken(request);
    // The JSON is built inside read(), so no reference into the world is used after the lock is
    // released.
    const QJsonArray fabricas =
        FWorld.read([&](const DemoWorld& w) { return FabricasDoLogin(w, account.login, FUrls); });
    return HttpReply::json(QJsonObject{{QStringLiteral("fabricas"), fabricas}});
}

// A token that does not belong to the given CNPJ is an HTTP error, but a blank new password or a
// wrong current one is a normal answer with success false and a message to show. The blank check
// comes before the change, so nothing is altered in that case.
HttpReply CentralService::alterarSenha(const HttpRequest& request) {
    const CentralAccounts::Account account = contaDoToken(request);
    const QString cnpj = request.param(QStringLiteral("cnpj"));
    if (cnpj != account.login.cnpj) throw HttpError(401, QStringLiteral("pid of another person"));
    const QString nova = request.param(QStringLiteral("novasenha"));
    const auto answer = [](bool success, const QString& message) {
        return HttpReply::json(
            QJsonObject{{QStringLiteral("success"), success}, {QStringLiteral("message"), message}});
    };
    if (nova.isEmpty()) return answer(false, QStringLiteral("A nova senha não pode ficar em branco."));
    if (!FAccounts.changePassword(cnpj, request.param(QStringLiteral("senha")), nova))
        return answer(false, QStringLiteral("Senha atual incorreta."));
    return answer(true, QStringLiteral("Senha alterada com sucesso."));
}

HttpReply CentralService::relatorioErros(const HttpRequest& request) {
    const QJsonValue document = parseJson(request.param(QStringLiteral("data")));
    if (!document.isObject()) throw HttpError(400, QStringLiteral("the report is not an object"));
    const QJsonObject report = document.toObject();
    // The key is the MD5 of marker, user and source joined in that order. A missing user or source
    // counts as empty text.
    const QString expected = HashMD5(FMarker + report.value(QLatin1String("user")).toString() +
                                     report.value(QLatin1String("source")).toString());
    const bool keyValid = report.value(QLatin1String("key")).toString() == expected;
    // Stored before the key is judged, so a report refused with 403 still shows up in the inbox,
    // with keyValid false.
    FInbox.addErrorReport({QDateTime::currentDateTime(), report, keyValid});
    if (!keyValid) throw HttpError(403, QStringLiteral("invalid key"));
    return HttpReply::json(QJsonObject{{QStringLiteral("success"), true}});
}

HttpReply CentralService::acessos(const HttpRequest& request) {
    const QJsonValue rows = parseJson(request.param(QStringLiteral("acessos")));
    if (!rows.isArray()) throw HttpError(400, QStringLiteral("acessos is not an array"));
    FInbox.addAccessRows(rows.toArray());
    // The ids go back in the order of the rows: IDs 7 and 9 give [{"id":7},{"id":9}]. A row
    // without "ID" gives an empty object, so positions still correspond.
    QJsonArray ids;
    for (const QJsonValue& row : rows.toArray())
        ids.append(QJsonObject{{QStringLiteral("id"), row.toObject().value(QLatin1String("ID"))}});
    return HttpReply::json(ids);
}

HttpReply CentralService::buscarScript(const HttpRequest& request) {
    // Called for its exceptions; the account it returns is not needed.
    contaDeManutencao(request);
    MaintenanceScript script;
    if (!FInbox.script(request.param(QStringLiteral("codigo")), script))
        throw HttpError(404, QStringLiteral("unknown script"));
    // Fetching does not change the flag. It turns to "1" once atualizarScript() has reported a
    // result for the code.
    return HttpReply::json(QJsonObject{
        {QStringLiteral("executado"), script.executado ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("script"), script.script}});
}

HttpReply CentralService::atualizarScript(const HttpRequest& request) {
    contaDeManutencao(request);
    const QJsonValue retorno = parseJson(request.param(QStringLiteral("retorno")));
    // Valid JSON that is an array becomes an empty object here, and the script still counts as
    // executed.
    if (!FInbox.reportScript(request.param(QStringLiteral("codigo")), retorno.toObject()))
        throw HttpError(404, QStringLiteral("unknown script"));
    return HttpReply::json(QJsonObject{{QStringLiteral("success"), true}});
}

HttpReply CentralService::receberAnalise(const HttpRequest& request) {
    const HttpPart* arquivo = request.part(QStringLiteral("arquivo"));
    if (!arquivo) throw HttpError(400, QStringLiteral("missing file part \"arquivo\""));
    const HttpPart* nome = request.part(QStringLiteral("nome"));
    // The "nome" part takes precedence over the file name of the upload. The content is kept in
    // the inbox, and the name is stored only as text.
    FInbox.addUpload({QDateTime::currentDateTime(),
                      nome ? QString::fromUtf8(nome->content) : arquivo->fileName, arquivo->content});
    return HttpReply::json(QJsonObject{{QStringLiteral("success"), true}});
}

// A database copy, or the maintenance download of a device's database: "tn" + a person's CNPJ + "f" +
// a factory code + ".db", built for that person. Any other name is unknown; never a path.
HttpReply CentralService::baixarBanco(const HttpRequest& request) {
    // The CNPJ class also matches the letter f, so the pattern relies on backtracking. In
    // "tn12345678901f47.db" the first group initially takes "12345678901f47", then gives back
    // three characters until "f", "47" and ".db" fit.
    static const QRegularExpression forma(QStringLiteral("^tn([0-9A-Za-z]{11,14})f(\\d+)\\.db$"));
    const QRegularExpressionMatch m = forma.match(request.param(QStringLiteral("filename")));
    if (!m.hasMatch()) throw HttpError(404, QStringLiteral("unknown database file"));
    // The servers' shared clock, not the system time, so the file agrees with the other services
    // that use that clock.
    const QDateTime agora = FClock.now();
    // Copies the factory and the link out of the lock, so building the database file does not hold
    // up a writer. The person must exist and be linked to that factory; knowing two valid codes is
    // not enough.
    const auto copia =
        FWorld.read([&](const DemoWorld& w) -> std::optional<std::pair<DemoFactory, DemoFactoryLink>> {
            const DemoLogin* login = w.login(m.captured(1));
            const DemoFactory* f = w.fabrica(m.captured(2).toInt());
            if (!login || !f) return std::nullopt;
            for (const DemoFactoryLink& link : login->fabricas)
                if (link.fabrica == f->codigo) return std::make_pair(*f, link);
            return std::nullopt;
        });
    // A malformed name, an unknown person, an unknown factory and a missing link all give the same
    // 404.
    if (!copia) throw HttpError(404, QStringLiteral("unknown database file"));
    const auto& [fabrica, link] = *copia;
    // The link has one code, and its type decides which argument carries it: code 12 is passed as
    // 0 and 12 for type "P", and as 12 and 0 otherwise.
    const bool preposto = link.tipo == QLatin1String("P");
    const PersonScope pessoa(fabrica, link.tipo, preposto ? 0 : link.codRepresFabrica,
                             preposto ? link.codRepresFabrica : 0);
    return HttpReply::bytes(GerarBancoFabrica(fabrica, pessoa, agora, FMedia).arquivo,
                            "application/x-sqlite3");
}

} // namespace servers
