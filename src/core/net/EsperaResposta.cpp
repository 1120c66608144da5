/*
 * Makes an asynchronous reply look like a blocking call by running a local event loop until the
 * reply finishes. The constructor wires the signals, and Aguardar then starts the timers and
 * enters the loop. A time-out, a write failure or an interruption records its reason and aborts
 * the reply, whose finished signal ends the loop.
 */
#include "EsperaResposta.h"

#include <QNetworkReply>
#include <QThread>
#include <algorithm>

namespace {
// 1 << 20 is 1,048,576 bytes; each readAll empties the buffer and lets the transfer go on.
constexpr qint64 kBufferDestino = 1 << 20;
constexpr int kIntervaloInterrupcao = 100;

void iniciar(QTimer& timer, int milissegundos) {
    // Zero or less leaves the timer stopped, which means no limit.
    if (milissegundos > 0) timer.start(milissegundos);
}
} // namespace

EsperaResposta::EsperaResposta(QNetworkReply* reply, Ajustes ajustes)
    : FReply(reply)
    , FAjustes(std::move(ajustes)) {
    FConexao.setSingleShot(true);
    FResposta.setSingleShot(true);
    connect(FReply, SIGNAL(requestSent()), this, SLOT(servidorRespondendo()));
    connect(FReply, SIGNAL(metaDataChanged()), this, SLOT(servidorRespondendo()));
    connect(FReply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(recebendo(qint64, qint64)));
    connect(FReply, SIGNAL(uploadProgress(qint64, qint64)), this, SLOT(enviando(qint64, qint64)));
    connect(FReply, SIGNAL(finished()), &FLoop, SLOT(quit()));
    connect(&FConexao, SIGNAL(timeout()), this, SLOT(conexaoEsgotada()));
    connect(&FResposta, SIGNAL(timeout()), this, SLOT(respostaEsgotada()));
    connect(&FInterrupcao, SIGNAL(timeout()), this, SLOT(verificarInterrupcao()));
    if (FAjustes.Destino) {
        // A bounded buffer makes the network layer wait for the file instead of queueing the whole answer.
        FReply->setReadBufferSize(kBufferDestino);
        connect(FReply, SIGNAL(readyRead()), this, SLOT(gravarRecebido()));
    }
}

QString EsperaResposta::Aguardar() {
    // A worker being shut down stops waiting at once instead of sitting out its time-outs.
    FInterrupcao.start(kIntervaloInterrupcao);
    iniciar(FConexao, FAjustes.TempoConexao);
    // If the reply has already finished, its signal will not come again and the loop would never
    // quit.
    if (!FReply->isFinished()) FLoop.exec();
    // Picks up bytes still buffered when the reply ended.
    if (FAjustes.Destino) gravarRecebido();
    return FCorte;
}

void EsperaResposta::servidorRespondendo() {
    FConexao.stop();
    // Starting a running timer restarts it: with a limit of 30 s, data arriving after 25 s moves
    // the deadline to 55 s.
    iniciar(FResposta, FAjustes.TempoResposta);
}

void EsperaResposta::recebendo(qint64 lidos, qint64 total) {
    servidorRespondendo();
    if (FAjustes.AoReceber) FAjustes.AoReceber(lidos, total);
}

void EsperaResposta::enviando(qint64 enviados, qint64 total) {
    if (FAjustes.AoEnviar) FAjustes.AoEnviar(enviados, total);
}

void EsperaResposta::conexaoEsgotada() {
    cortar(QStringLiteral("Tempo de conexão esgotado"));
}

void EsperaResposta::respostaEsgotada() {
    cortar(QStringLiteral("Tempo de resposta esgotado"));
}

void EsperaResposta::gravarRecebido() {
    const QByteArray parte = FReply->readAll();
    const qint64 gravados = FAjustes.Destino->write(parte);
    // write returns -1 on error, which must not lower the count.
    FGravados += std::max<qint64>(gravados, 0);
    // A partial write also counts as a failure; the test on FCorte keeps an earlier reason from
    // being replaced.
    if (gravados != parte.size() && FCorte.isEmpty())
        cortar(QStringLiteral("Falha ao gravar o arquivo recebido"));
}

void EsperaResposta::verificarInterrupcao() {
    if (QThread::currentThread()->isInterruptionRequested()) cortar(QStringLiteral("Interrompido"));
}

void EsperaResposta::cortar(const QString& motivo) {
    // Set before abort, which can emit signals before it returns, so slots run by it already see
    // the reason.
    FCorte = motivo;
    FReply->abort();
}
