#pragma once

#include "ParamList.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;
class QNetworkReply;

// The outcome of one HTTP exchange. Anything but a 2xx answer received in full is a failure.
struct TRespostaHTTP {
    bool Sucesso = false;
    int Status = 0; // HTTP status, 0 when none arrived
    QByteArray Corpo;
    QString Erro;   // what went wrong, never holding the URL or the body
    QString Cookie; // the raw Set-Cookie text of the answer
    QString Texto() const { return QString::fromUtf8(Corpo); }
};

// One request at a time on the calling thread, through that thread's QNetworkAccessManager (one per
// thread: managers, like their cookies, belong to the thread that made them). The call waits in a local
// event loop, so the main thread keeps painting. Redirects are followed, TLS is verified and its errors
// are never ignored.
//
// Two time-outs, each 0 for none: the connection time-out runs until the request has been sent, the
// response time-out then runs while the server is silent (it restarts with every piece of data).
class TVXNetHTTPRequest {
public:
    explicit TVXNetHTTPRequest(const QNetworkProxy& proxy);

    void UpdateTimeOut(int ConnectionTimeout, int ResponseTimeout);
    int ConnectionTimeout() const { return FConnectionTimeout; }
    int ResponseTimeout() const { return FResponseTimeout; }
    void setProxy(const QNetworkProxy& proxy) { FProxy = proxy; }

    // Receive progress: bytes read so far and the announced length (-1 when unknown).
    std::function<void(qint64 lidos, qint64 total)> OnReceiveData;
    // Send progress of a request body: bytes sent so far and its total (-1 when unknown).
    std::function<void(qint64 enviados, qint64 total)> OnSendData;
    // When set, the answer's body is written here as it arrives instead of being kept in `Corpo`, so a
    // large file never sits in memory. A failed write aborts the exchange.
    QIODevice* Destino = nullptr;

    TRespostaHTTP Get(const QUrl& url);
    // A form POST (application/x-www-form-urlencoded).
    TRespostaHTTP Post(const QUrl& url, const ParamList& form);
    // A multipart POST: the file at `caminho` as part `campo` (under its own file name), then `campos` as
    // text parts. The file is streamed, not read into memory. Fails without a request when the file cannot be
    // read.
    TRespostaHTTP PostArquivo(const QUrl& url, const QString& campo, const QString& caminho,
                              const ParamList& campos);

    // Test seam: every time-out is multiplied by this factor (1 in the application).
    static void setTimeoutScale(double fator);

private:
    TRespostaHTTP aguardar(QNetworkReply* reply);

    int FConnectionTimeout = 60000;
    int FResponseTimeout = 60000;
    QNetworkProxy FProxy;
};
