/*
 * Runs a query as a chain of requests, where the answer to one starts the next: the optional
 * initial operation, the count, then page after page. `Login` has to succeed first, because the
 * session it stores goes with all the later requests. One worker serves the chain and is set up
 * again for each request. Owners may destroy the query inside the events raised through `avisar`,
 * so nothing of the object is touched after such an event until that has been checked.
 */
#include "uConsulta.h"

#include "TConfig.h"
#include "json/JsonReader.h"

TConsulta::TConsulta(const QString& Gateway)
    : Gateway(Gateway) {}

TConsulta::~TConsulta() {
    *FVivo = false;
    Finalizar();
}

void TConsulta::setMethod(const QString& nome) {
    NewMethod();
    FMethod = nome;
}

// Resets what belongs to one resource; gateway, session, proxy, page size and event handlers carry
// over to the next query.
void TConsulta::NewMethod() {
    MethodCount = QStringLiteral("contar");
    MethodLoad = QStringLiteral("listar");
    MethodInit.clear();
    CountParams.clear();
    PageParams.clear();
    InitParams.clear();
    RunInit = false;
    DownloadType.clear();
    DownloadID.clear();
    Downloads.clear();
}

TWebservice* TConsulta::Service() {
    if (!FService) FService = new TWebservice(Gateway, false);
    return FService;
}

void TConsulta::Finalizar() {
    if (FService) FService->Finalizar();
    // Forgetting the pointer makes the next `Service` call create a new worker.
    FService = nullptr;
}

template <typename F> bool TConsulta::avisar(F&& evento) {
    // The local copy keeps the flag alive when the event destroys this object; the destructor has
    // then set it to false.
    const std::shared_ptr<bool> vivo = FVivo;
    evento();
    return *vivo;
}

void TConsulta::requisitar(const QString& caminho, ParamList params, TWebservice::TExecuteEvent aoExecutar,
                           bool comArquivos) {
    TWebservice* service = Service();
    // The worker is reused, so its parameters and both handlers are replaced here, before `post`.
    // The download fields are filled in for page requests only.
    service->Clear(Gateway);
    service->Proxy = Proxy;
    if (comArquivos) {
        service->DownloadType = DownloadType;
        service->DownloadID = DownloadID;
    }
    service->Params = std::move(params);
    service->OnExecuted = std::move(aoExecutar);
    service->OnFail = [this](TWebservice*, const QString&) {
        if (OnFail) OnFail(this);
    };
    service->post(Gateway + caminho);
}

void TConsulta::Login() {
    requisitar(QStringLiteral("sistema/login"), {}, [this](TWebservice*, const QString& resposta) {
        if (!TextoEntreAspas(resposta)) {
            if (OnFail) OnFail(this);
            return;
        }
        Sessao = resposta.mid(1, resposta.size() - 2);
        if (OnLogin) OnLogin(this);
    });
}

void TConsulta::run(int PageSize) {
    this->PageSize = PageSize;
    if (!RunInit) {
        contar();
        return;
    }
    ParamList params = InitParams;
    params.set(QStringLiteral("sessao"), Sessao);
    requisitar(FMethod + '/' + MethodInit, params, [this](TWebservice*, const QString&) {
        if (OnInitExecute && !avisar([this] { OnInitExecute(this); })) return;
        contar();
    });
}

void TConsulta::contar() {
    Operation = TOperation::opCount;
    RecordCount = 0;
    RecordLoaded = 0;
    ParamList params = CountParams;
    // `set` rather than `add`, so a session left among the owner's parameters is replaced, not
    // sent twice.
    params.set(QStringLiteral("sessao"), Sessao);
    requisitar(FMethod + '/' + MethodCount, params, [this](TWebservice*, const QString& r) { aoContar(r); });
}

void TConsulta::aoContar(const QString& resposta) {
    int registros = 0;
    try {
        const JsonObjectReader json = LerObjetoJson(resposta.toUtf8());
        // A missing count is thrown as an error to share the failure path of an unreadable answer.
        if (!json.has(QStringLiteral("REGISTROS"))) throw AppError(QStringLiteral("REGISTROS"));
        registros = json.getInt(QStringLiteral("REGISTROS"));
    } catch (const AppError&) {
        if (OnFail) OnFail(this);
        return;
    }
    RecordCount = registros;
    RecordLoaded = 0;
    if (OnCountExecute && !avisar([&] { OnCountExecute(this, RecordCount, resposta); })) return;
    if (RecordCount > 0)
        carregarPagina();
    else if (OnPageLoaded)
        OnPageLoaded(this, QStringLiteral("[]"));
}

void TConsulta::carregarPagina() {
    Operation = TOperation::opLoad;
    ParamList params = PageParams;
    params.set(QStringLiteral("sessao"), Sessao);
    params.set(QStringLiteral("pageSize"), QString::number(PageSize));
    // The offset counts rows received, not pages asked for: 25 rows in pages of 10 are asked for
    // at offsets 0, 10 and 20.
    params.set(QStringLiteral("offset"), QString::number(RecordLoaded));
    requisitar(
        FMethod + '/' + MethodLoad, params, [this](TWebservice*, const QString& r) { aoCarregar(r); }, true);
}

void TConsulta::aoCarregar(const QString& resposta) {
    int linhas = 0;
    try {
        linhas = LerListaJson(resposta.toUtf8()).length();
    } catch (const AppError&) {
        linhas = -1;
    }
    // Not a list, or no rows before the count is reached: asking again would repeat the same offset for ever.
    if (linhas <= 0) {
        if (OnFail) OnFail(this);
        return;
    }
    Data = resposta;
    RecordLoaded += linhas;
    // Copied before the event so the owner finds the page's files there, and cleared after it so
    // they are not taken for the next page's.
    Downloads = FService->DownloadList;
    if (OnPageLoaded && !avisar([&] { OnPageLoaded(this, resposta); })) return;
    Downloads.clear();
    if (RecordLoaded < RecordCount) carregarPagina();
}
