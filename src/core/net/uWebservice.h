#pragma once

#include "ParamList.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QPointer>
#include <QQueue>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <mutex>

enum class TMethod { mtGet, mtPost };

// A file fetched with an answer that lists downloads (see DownloadID).
struct TDownload {
    QString ID;
    QString Tipo;
    QByteArray Stream;
};

// A worker thread for requests whose answer comes back later, on the main thread.
// The long-lived worker (`Sistema.Service`) serves one request after another for the whole run; a one-shot
// worker (SimpleTask) serves one request and frees itself once its callback has run.
// Each request gets up to 3 attempts (1 s pause before each, 2 s after a failure); after the last failure
// OnFail runs, or, without one, the user is told to check the connection.
class Clock;

class TWebservice : public QThread {
    Q_OBJECT
public:
    using TExecuteEvent = std::function<void(TWebservice* Sender, const QString& Data)>;
    using TFailEvent = std::function<void(TWebservice* Sender, const QString& Erro)>;

    static inline const int Tentativas = 3;

    // Runs `tentativa` as a request of the worker is run: up to Tentativas times, pausing on `relogio`
    // before each and longer after a failure, until it succeeds or the thread is asked to stop. True when
    // one succeeded.
    static bool Tentar(Clock& relogio, const std::function<bool()>& tentativa);

    TWebservice(const QString& NGateway, bool SimpleTask);
    // Waits for the request underway; use Finalizar to let the worker go without waiting.
    ~TWebservice() override;

    // The next request, set on the main thread. post takes a copy, so a later Clear cannot touch a
    // request that is already running.
    QString Gateway;
    ParamList Params;
    TMethod Method = TMethod::mtGet;
    TExecuteEvent OnExecuted;
    TFailEvent OnFail;
    int TimeOut = 15000; // connection and response time-outs, ms
    QNetworkProxy Proxy{QNetworkProxy::NoProxy};
    // When set, the answer is a JSON array of files: each element's DownloadID member is fetched from the
    // gateway's download script as a file of kind DownloadType, before OnExecuted.
    QString DownloadID;
    QString DownloadType;

    // What the last request brought, filled on the main thread just before its callback.
    QString Cookie;
    QString LastError;
    QList<TDownload> DownloadList;

    bool SimpleTask() const { return FSimpleTask; }

    void Clear(const QString& NGateway);
    // Queues a request to `url` with the settings above and starts the thread on first use.
    void post(const QString& url);
    // Ends after the request underway, delivers nothing more, and frees itself.
    void Finalizar();

protected:
    void run() override;

private:
    struct TPedido {
        QString Url;
        QString Gateway;
        TMethod Method;
        ParamList Params;
        int TimeOut;
        QString DownloadID;
        QString DownloadType;
        QNetworkProxy Proxy;
        TExecuteEvent OnExecuted;
        TFailEvent OnFail;
    };
    struct TResultado {
        bool Sucesso = false;
        QString Resposta;
        QString Erro;
        QString Cookie;
        QList<TDownload> Downloads;
    };

    bool proximo(TPedido& pedido);
    static TResultado executar(const TPedido& pedido);
    void entregar(const TPedido& pedido, const TResultado& resultado);

    const bool FSimpleTask;
    bool FDescartado = false; // main thread only
    QPointer<TWebservice> FSelf;
    // The standard ones rather than Qt's: ThreadSanitizer sees their waits release the lock.
    std::mutex FMutex;
    std::condition_variable FTemPedido;
    QQueue<TPedido> FFila;
    bool FTerminar = false;
};
