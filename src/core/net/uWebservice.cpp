/*
 * Runs queued HTTP requests one after another on a worker thread and delivers each outcome on the
 * main thread. post puts a copy of the current settings in FFila and starts the thread if needed;
 * run takes requests out through proximo, executar sends them with retries, and entregar calls
 * OnExecuted or OnFail. FMutex guards FFila and FTerminar, which the posting thread and the worker
 * share. A simple task serves one request and deletes itself after delivery.
 */
#include "uWebservice.h"

#include "Gateway.h"
#include "MainThread.h"
#include "ServiceFeedback.h"
#include "app/Clock.h"
#include "app/uProxyConfig.h"
#include "uVXNetHTTPRequest.h"
#include "json/JsonReader.h"

namespace {
const int kPausaAntes = 1000;
const int kPausaAposFalha = 2000;

// Fetches every file the answer lists; false when one of them fails.
bool baixarArquivos(TVXNetHTTPRequest& http, const QString& gateway, const QString& resposta,
                    const QString& campoId, const QString& tipo, QList<TDownload>& downloads) {
    // An AppError thrown while the list is read passes up to executar, which turns it into a
    // failed attempt.
    const JsonArrayReader lista = LerListaJson(resposta.toUtf8());
    const TGatewayDividido dividido = DividirGateway(gateway);
    for (int i = 0; i < lista.length(); ++i) {
        TDownload d{lista.getJSONObject(i).getString(campoId), tipo, {}};
        const TRespostaHTTP arquivo =
            http.Get(UrlArquivo(dividido, QStringLiteral("download.php"),
                                {{QStringLiteral("arquivo"), tipo}, {QStringLiteral("id"), d.ID}}));
        // Files fetched before the failing one stay in the list; executar empties it before the
        // next attempt.
        if (!arquivo.Sucesso) return false;
        d.Stream = arquivo.Corpo;
        downloads.append(d);
    }
    return true;
}
} // namespace

TWebservice::TWebservice(const QString& NGateway, bool SimpleTask)
    : Gateway(NGateway)
    , FSimpleTask(SimpleTask)
    , FSelf(this) {}

TWebservice::~TWebservice() {
    // The interruption stops further retries in Tentar, while FTerminar ends the wait in proximo.
    // Both are needed before wait(), which blocks until run has returned and no longer uses this
    // object's members.
    requestInterruption();
    {
        std::lock_guard lock(FMutex);
        FTerminar = true;
        FFila.clear();
    }
    FTemPedido.notify_all();
    wait();
}

// Resets the object for another request; TimeOut and Proxy keep their values. Requests already
// queued are not affected, as they hold their own copies.
void TWebservice::Clear(const QString& NGateway) {
    Gateway = NGateway;
    Params.clear();
    Method = TMethod::mtGet;
    OnExecuted = nullptr;
    OnFail = nullptr;
    DownloadID.clear();
    DownloadType.clear();
    Cookie.clear();
    LastError.clear();
    DownloadList.clear();
}

void TWebservice::post(const QString& url) {
    {
        std::lock_guard lock(FMutex);
        // Each request takes the settings as they are now, on the thread that set them.
        FFila.enqueue(
            {url, Gateway, Method, Params, TimeOut, DownloadID, DownloadType, Proxy, OnExecuted, OnFail});
    }
    FTemPedido.notify_all();
    // The first request starts the thread and later ones only wake it. Once run has ended, the
    // thread is not started again.
    if (!isRunning() && !isFinished()) start();
}

// Discards the object without blocking the caller, unlike the destructor: queued requests are
// dropped, and FDescartado makes entregar ignore a result that still arrives. The object must be
// on the heap, since it ends by deleteLater.
void TWebservice::Finalizar() {
    FDescartado = true;
    requestInterruption();
    {
        std::lock_guard lock(FMutex);
        FTerminar = true;
        FFila.clear();
    }
    FTemPedido.notify_all();
    // Connected before the running test, so a thread that ends between the two lines still leads
    // to deletion. A second deleteLater does no harm.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (!isRunning()) deleteLater();
}

bool TWebservice::proximo(TPedido& pedido) {
    std::unique_lock lock(FMutex);
    // The condition is tested before sleeping and after each wake-up, so a request queued before
    // the wait began is not missed.
    FTemPedido.wait(lock, [this] { return !FFila.isEmpty() || FTerminar; });
    if (FTerminar) return false;
    pedido = FFila.dequeue();
    return true;
}

void TWebservice::run() {
    TPedido pedido;
    while (proximo(pedido)) {
        entregar(pedido, executar(pedido));
        if (FSimpleTask) return;
    }
}

// Pauses before each attempt, the first included, and longer after a failure: 1000 before the
// first, 2000 + 1000 before each later one. An interruption is noticed only between attempts.
// False means that no attempt succeeded, whether they ran out or were cut short.
bool TWebservice::Tentar(Clock& relogio, const std::function<bool()>& tentativa) {
    for (int i = 1; i <= Tentativas && !QThread::currentThread()->isInterruptionRequested(); ++i) {
        if (i > 1) relogio.sleep(kPausaAposFalha);
        relogio.sleep(kPausaAntes);
        if (tentativa()) return true;
    }
    return false;
}

TWebservice::TResultado TWebservice::executar(const TPedido& pedido) {
    TVXNetHTTPRequest http(pedido.Proxy);
    TResultado r;
    // Tentar's own result is not needed: r keeps the outcome of the last attempt, so its error is
    // the one reported.
    Tentar(Clock::instance(), [&] {
        http.UpdateTimeOut(pedido.TimeOut, pedido.TimeOut);
        const TRespostaHTTP resposta = pedido.Method == TMethod::mtPost
                                           ? http.Post(QUrl(pedido.Url), pedido.Params)
                                           : http.Get(pedido.Params.applyTo(QUrl(pedido.Url)));
        r.Cookie = resposta.Cookie;
        r.Resposta = resposta.Texto();
        r.Erro = resposta.Erro;
        r.Downloads.clear();
        // The downloads belong to the attempt: when one fails, the next attempt sends the main
        // request again and fetches every file anew.
        if (resposta.Sucesso && !pedido.DownloadID.isEmpty()) {
            try {
                if (!baixarArquivos(http, pedido.Gateway, r.Resposta, pedido.DownloadID, pedido.DownloadType,
                                    r.Downloads))
                    r.Erro = QStringLiteral("Falha ao obter o arquivo");
            } catch (const AppError& e) {
                r.Erro = e.mensagem();
            }
        }
        r.Sucesso = r.Erro.isEmpty();
        return r.Sucesso;
    });
    return r;
}

void TWebservice::entregar(const TPedido& pedido, const TResultado& resultado) {
    // The request and result are captured by value because run reuses its pedido for the next
    // request.
    RunOnMainThread([self = FSelf, pedido, resultado] {
        if (!self || self->FDescartado) return;
        self->Cookie = resultado.Cookie;
        self->LastError = resultado.Erro;
        // Also set on failure, when it may hold only part of the files.
        self->DownloadList = resultado.Downloads;
        try {
            if (resultado.Sucesso) {
                if (pedido.OnExecuted) pedido.OnExecuted(self, resultado.Resposta);
            } else if (pedido.OnFail) {
                pedido.OnFail(self, resultado.Erro);
            } else {
                ServiceFeedback::instance().Mensagem(
                    TTipoMensagem::Erro,
                    QStringLiteral("Falha na atualização. Verifique a conexão com a internet."));
            }
        } catch (const std::exception& e) {
            // A callback that throws must not take the event loop down with it.
            ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, QString::fromUtf8(e.what()));
        }
        // self is tested again because the callback may have deleted the object.
        if (self && self->FSimpleTask) self->deleteLater();
    });
}
