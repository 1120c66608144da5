#pragma once

#include "MediaFiles.h"
#include "WaitLimits.h"
#include "net/Gateway.h"

#include <QSqlDatabase>

class TdmServices;

// The six media operations of a catalogue run (marketing pictures, variant pictures, detail pictures,
// 360-degree frames, detail videos, marketing videos), one file per request from the gateway's download
// script. Pictures go into the factory database, videos into the factory's video folder.
class MediaDownloads {
public:
    MediaDownloads(TdmServices& servicos, QSqlDatabase db, QString sessao, TGatewayDividido gateway, int res,
                   WaitLimits& limites);

    // Fetches `arquivos` in their order, driving the dialog's counters (pictures of `totalImagens`, then
    // videos). A file that fails all its attempts ends its operation with the operation's message; the
    // rest of that operation is not tried. Returns the files that did not arrive.
    QList<ArquivoMidia> Baixar(const QList<ArquivoMidia>& arquivos, int totalImagens,
                               const QString& textoVideos = QStringLiteral("Efetuando download dos videos"));

    // The video file of a detail ("det") or marketing ("mark") video, in the factory's folder; empty when
    // the key, id or extension from the server is not a bare, plain name.
    static QString ArquivoVideo(const QString& chave, const ArquivoMidia& video);

private:
    bool baixar(const ArquivoMidia& arquivo);
    void guardar(const ArquivoMidia& arquivo, const QByteArray& corpo);
    void mostrarContador(int feitos, int total);
    void terminarLote(bool forcar);

    TdmServices& FServicos;
    QSqlDatabase FDb;
    QString FSessao;
    TGatewayDividido FGateway;
    int FRes;
    WaitLimits& FLimites;
    int FNoLote = 0; // pictures stored since the last commit
};
