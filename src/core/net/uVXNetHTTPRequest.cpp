/*
 * Carries out blocking HTTP exchanges, one per call. Get, Post and PostArquivo each start a reply
 * on the calling thread's network manager and hand it to aguardar, which waits for the end, turns
 * the outcome into a TRespostaHTTP and deletes the reply. The manager is shared by the request
 * objects of a thread, so each call first sets its own proxy on it. The time-out factor is shared
 * by all threads.
 */
#include "uVXNetHTTPRequest.h"

#include "EsperaResposta.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadStorage>
#include <atomic>

namespace {
// Atomic because requests on worker threads read it while another thread may be setting it.
std::atomic<double> escalaTempo{1.0};

// QThreadStorage owns the manager and deletes it when its thread ends, so a caller must not delete
// it.
QNetworkAccessManager& gerenciadorDaThread() {
    static QThreadStorage<QNetworkAccessManager*> porThread;
    if (!porThread.hasLocalData()) porThread.setLocalData(new QNetworkAccessManager);
    return *porThread.localData();
}

// Zero or less stays 0, meaning no time-out. A positive value never shrinks to 0, which would
// switch the time-out off: with a factor of 0.001, 60000 becomes 60, while 500 gives 0.5, is cut
// to 0 and raised to 1.
int escalar(int milissegundos) {
    return milissegundos <= 0 ? 0 : qMax(1, int(milissegundos * escalaTempo.load()));
}

QString descreverErro(QNetworkReply::NetworkError erro) {
    // The enum's own name: errorString() would quote the URL, which may carry a password.
    const char* nome = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(erro);
    // valueToKey gives null for a value without a name in the enum; the number is then reported
    // instead.
    return nome ? QString::fromLatin1(nome) : QStringLiteral("Erro de rede %1").arg(int(erro));
}
// A body must be as long as announced. The network layer may resend a request whose connection closed
// while the answer was arriving, and a body streamed to a file then holds the cut part and the whole
// answer after it; it may also end a cut answer as if it were whole. A compressed answer announces its
// compressed length and is not checked.
bool corpoCompleto(const QNetworkReply& reply, qint64 recebidos) {
    const QVariant anunciado = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray codificacao = reply.rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed().toLower();
    if (!anunciado.isValid() || !(codificacao.isEmpty() || codificacao == "identity")) return true;
    // Both directions count as incomplete: with 1000 bytes announced, 600 received is a cut answer
    // and 1600 is a cut part followed by the whole answer.
    return recebidos == anunciado.toLongLong();
}
} // namespace

TVXNetHTTPRequest::TVXNetHTTPRequest(const QNetworkProxy& proxy)
    : FProxy(proxy) {}

void TVXNetHTTPRequest::UpdateTimeOut(int ConnectionTimeout, int ResponseTimeout) {
    FConnectionTimeout = ConnectionTimeout;
    FResponseTimeout = ResponseTimeout;
}

void TVXNetHTTPRequest::setTimeoutScale(double fator) {
    escalaTempo = fator;
}

TRespostaHTTP TVXNetHTTPRequest::Get(const QUrl& url) {
    QNetworkAccessManager& gerenciador = gerenciadorDaThread();
    gerenciador.setProxy(FProxy);
    return aguardar(gerenciador.get(QNetworkRequest(url)));
}

TRespostaHTTP TVXNetHTTPRequest::PostArquivo(const QUrl& url, const QString& campo, const QString& caminho,
                                             const ParamList& campos) {
    auto* arquivo = new QFile(caminho);
    if (!arquivo->open(QIODevice::ReadOnly)) {
        // The file has no parent yet at this point, so it is deleted by hand.
        delete arquivo;
        TRespostaHTTP falha;
        falha.Erro =
            QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QFileInfo(caminho).fileName());
        return falha;
    }
    auto* partes = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart parteArquivo;
    parteArquivo.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(campo, QFileInfo(caminho).fileName()));
    parteArquivo.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    parteArquivo.setBodyDevice(arquivo);
    // setBodyDevice does not take ownership, and the file must stay open while it is being sent,
    // so it lives as long as the multipart.
    arquivo->setParent(partes);
    partes->append(parteArquivo);
    for (const auto& [nome, valor] : campos.pares()) {
        QHttpPart texto;
        texto.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"%1\"").arg(nome));
        texto.setBody(valor.toUtf8());
        partes->append(texto);
    }
    QNetworkAccessManager& gerenciador = gerenciadorDaThread();
    gerenciador.setProxy(FProxy);
    QNetworkReply* reply = gerenciador.post(QNetworkRequest(url), partes);
    // The multipart is read during the sending and must outlive this function's post call. As a
    // child of the reply it goes, with the file, when aguardar deletes the reply.
    partes->setParent(reply);
    return aguardar(reply);
}

TRespostaHTTP TVXNetHTTPRequest::Post(const QUrl& url, const ParamList& form) {
    QNetworkAccessManager& gerenciador = gerenciadorDaThread();
    gerenciador.setProxy(FProxy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return aguardar(gerenciador.post(request, form.encoded()));
}

TRespostaHTTP TVXNetHTTPRequest::aguardar(QNetworkReply* reply) {
    EsperaResposta espera(
        reply, {escalar(FConnectionTimeout), escalar(FResponseTimeout), Destino, OnReceiveData, OnSendData});
    const QString esgotado = espera.Aguardar();

    TRespostaHTTP r;
    r.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With Destino set the body has already been written there, so Corpo stays empty and the
    // length check below uses the count of bytes written.
    if (!Destino) r.Corpo = reply->readAll();
    r.Cookie = QString::fromLatin1(reply->rawHeader(QByteArrayLiteral("Set-Cookie")));
    // The first cause that applies is kept: the wait's own text, a reply error, a status outside
    // 2xx, then a wrong body length. A reply error that came with a status reads like "HTTP 404";
    // without a status it is the error's enum name.
    if (!esgotado.isEmpty())
        r.Erro = esgotado;
    else if (reply->error() != QNetworkReply::NoError)
        r.Erro = r.Status ? QStringLiteral("HTTP %1").arg(r.Status) : descreverErro(reply->error());
    else if (r.Status < 200 || r.Status > 299)
        r.Erro = QStringLiteral("HTTP %1").arg(r.Status);
    else if (!corpoCompleto(*reply, Destino ? espera.Gravados() : r.Corpo.size()))
        r.Erro = QStringLiteral("Resposta incompleta");
    r.Sucesso = r.Erro.isEmpty();
    delete reply;
    return r;
}
