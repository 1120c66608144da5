#include "uVXNetHTTPRequest.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <atomic>

namespace {
std::atomic<double> escalaTempo{1.0};
constexpr qint64 kBufferDestino = 1 << 20;

QNetworkAccessManager& gerenciadorDaThread() {
    static QThreadStorage<QNetworkAccessManager*> porThread;
    if (!porThread.hasLocalData()) porThread.setLocalData(new QNetworkAccessManager);
    return *porThread.localData();
}

int escalar(int milissegundos) {
    return milissegundos <= 0 ? 0 : qMax(1, int(milissegundos * escalaTempo.load()));
}

void iniciar(QTimer& timer, int milissegundos) {
    if (milissegundos > 0) timer.start(milissegundos);
}

QString descreverErro(QNetworkReply::NetworkError erro) {
    // The enum's own name: errorString() would quote the URL, which may carry a password.
    const char* nome = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(erro);
    return nome ? QString::fromLatin1(nome) : QStringLiteral("Erro de rede %1").arg(int(erro));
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
    QEventLoop loop;
    QTimer conexao, resposta;
    conexao.setSingleShot(true);
    resposta.setSingleShot(true);
    QString esgotado;

    const int tempoResposta = escalar(FResponseTimeout);
    auto servidorRespondendo = [&] {
        conexao.stop();
        iniciar(resposta, tempoResposta);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, servidorRespondendo);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, servidorRespondendo);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 lidos, qint64 total) {
        servidorRespondendo();
        if (OnReceiveData) OnReceiveData(lidos, total);
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 enviados, qint64 total) {
        if (OnSendData) OnSendData(enviados, total);
    });
    QObject::connect(&conexao, &QTimer::timeout, &loop, [&] {
        esgotado = QStringLiteral("Tempo de conexão esgotado");
        reply->abort();
    });
    QObject::connect(&resposta, &QTimer::timeout, &loop, [&] {
        esgotado = QStringLiteral("Tempo de resposta esgotado");
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const auto gravarRecebido = [&] {
        const QByteArray parte = reply->readAll();
        if (Destino->write(parte) != parte.size() && esgotado.isEmpty()) {
            esgotado = QStringLiteral("Falha ao gravar o arquivo recebido");
            reply->abort();
        }
    };
    if (Destino) {
        // A bounded buffer makes the network layer wait for the file instead of queueing the whole answer.
        reply->setReadBufferSize(kBufferDestino);
        QObject::connect(reply, &QIODevice::readyRead, &loop, gravarRecebido);
    }
    // A worker being shut down stops waiting at once instead of sitting out its time-outs.
    QTimer interrupcao;
    QObject::connect(&interrupcao, &QTimer::timeout, &loop, [&] {
        if (QThread::currentThread()->isInterruptionRequested()) {
            esgotado = QStringLiteral("Interrompido");
            reply->abort();
        }
    });
    interrupcao.start(100);

    iniciar(conexao, escalar(FConnectionTimeout));
    if (!reply->isFinished()) loop.exec();

    TRespostaHTTP r;
    r.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (Destino)
        gravarRecebido();
    else
        r.Corpo = reply->readAll();
    r.Cookie = QString::fromLatin1(reply->rawHeader(QByteArrayLiteral("Set-Cookie")));
    if (!esgotado.isEmpty())
        r.Erro = esgotado;
    else if (reply->error() != QNetworkReply::NoError)
        r.Erro = r.Status ? QStringLiteral("HTTP %1").arg(r.Status) : descreverErro(reply->error());
    else if (r.Status < 200 || r.Status > 299)
        r.Erro = QStringLiteral("HTTP %1").arg(r.Status);
    r.Sucesso = r.Erro.isEmpty();
    delete reply;
    return r;
}
