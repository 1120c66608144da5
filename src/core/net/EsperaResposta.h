#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

class QIODevice;
class QNetworkReply;

// Follows one reply on the calling thread until it ends: the connection time-out until the server answers,
// then the response time-out, restarted by every piece of data; the body written to a destination as it
// arrives; the progress callbacks; a stop asked of the thread. Its connections name their slots instead of
// holding slot objects: Qt frees a connection's slot object on whichever thread lets go of it last (the
// network thread, at times), which ThreadSanitizer cannot follow.
class EsperaResposta : public QObject {
    Q_OBJECT
public:
    struct Ajustes {
        int TempoConexao = 0; // ms, 0: none
        int TempoResposta = 0;
        QIODevice* Destino = nullptr;
        std::function<void(qint64 lidos, qint64 total)> AoReceber;
        std::function<void(qint64 enviados, qint64 total)> AoEnviar;
    };

    EsperaResposta(QNetworkReply* reply, Ajustes ajustes);

    // Waits for the reply's end. Returns why it was cut short ("Tempo de conexão esgotado", "Tempo de
    // resposta esgotado", "Falha ao gravar o arquivo recebido", "Interrompido"), empty when it ended by
    // itself.
    QString Aguardar();
    // Bytes written to the destination.
    qint64 Gravados() const { return FGravados; }

private Q_SLOTS:
    void servidorRespondendo();
    void recebendo(qint64 lidos, qint64 total);
    void enviando(qint64 enviados, qint64 total);
    void conexaoEsgotada();
    void respostaEsgotada();
    void gravarRecebido();
    void verificarInterrupcao();

private:
    void cortar(const QString& motivo);

    QNetworkReply* FReply;
    Ajustes FAjustes;
    QEventLoop FLoop;
    QTimer FConexao, FResposta, FInterrupcao;
    QString FCorte;
    qint64 FGravados = 0;
};
