#pragma once

#include "MediaFiles.h"
#include "MediaRequest.h"
#include "WaitLimits.h"
#include "net/ParallelTasks.h"

#include <QSqlDatabase>
#include <memory>

class TdmServices;
class Transacao;

// The six media operations of a catalogue run (marketing pictures, variant pictures, detail pictures,
// 360-degree frames, detail videos, marketing videos) from the gateway's download script, a few files at a
// time (`simultaneos`; 1 fetches them one by one). Pictures go into the factory database in batches on the
// run's connection, videos into the factory's video folder.
class MediaDownloads {
public:
    MediaDownloads(TdmServices& servicos, QSqlDatabase db, MediaRequest pedido, WaitLimits& limites,
                   int simultaneos);
    ~MediaDownloads();

    // Fetches `arquivos` operation by operation, driving the dialog's counters (pictures of `totalImagens`,
    // then videos). A file that fails all its attempts ends its operation with the operation's message: no
    // further file of it is started. Returns the files that did not arrive. A picture that cannot be stored
    // because the disk is full or the database damaged raises that DatabaseError: the batch in hand is
    // rolled back and the run must fail.
    QList<ArquivoMidia> Baixar(const QList<ArquivoMidia>& arquivos, int totalImagens,
                               const QString& textoVideos = QStringLiteral("Efetuando download dos videos"));
    // The files of the last Baixar whose names can never be stored, one line each for the run's report: they
    // are not fetched, and not returned among the files that did not arrive, so no later run asks again.
    const QStringList& Recusados() const { return FRecusados; }

private:
    struct Chegada {
        ArquivoMidia arquivo;
        std::optional<QByteArray> corpo;
    };

    void baixarOperacao(const OperacaoMidia& op, const QList<ArquivoMidia>& arquivos);
    bool nomeRecusado(const ArquivoMidia& arquivo);
    bool prazoEsgotado();
    bool receber(const Chegada& chegada);
    void guardarImagem(const ArquivoMidia& arquivo, const QByteArray& corpo);
    void terminarLote();
    void contar(TipoMidia tipo);
    void mostrarContador(int feitos, int total);

    TdmServices& FServicos;
    QSqlDatabase FDb;
    const MediaRequest FPedido;
    WaitLimits& FLimites;
    ParallelTasks<Chegada> FTarefas;
    QList<ArquivoMidia> FFaltando;
    QStringList FRecusados;
    std::unique_ptr<Transacao> FLote; // the pictures stored since the last commit
    QList<ArquivoMidia> FNoLote;
    int FImagens = 0, FTotalImagens = 0, FVideos = 0, FTotalVideos = 0;
    bool FPrazoAvisado = false;
};
