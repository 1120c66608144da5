#pragma once

#include "MediaFiles.h"
#include "net/Gateway.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <optional>

// How the gateway serves one kind of media file, in the order the operations run.
struct OperacaoMidia {
    TipoMidia tipo;
    const char* arquivo;
    bool imagem; // "imagem=1": the picture package, not the video, of the same kind of row
    bool res;
    const char* size;
    int tentativas;
    int pausaMs;
    const char* falha;
};
const QList<OperacaoMidia>& OperacoesMidia();
const OperacaoMidia& OperacaoDe(TipoMidia tipo);
bool EhVideo(TipoMidia tipo);

// The file request of one media file, safe to use from several threads at once: each call sends its own
// requests. An answer counts only once it can be used: a picture package whose lengths fit its body, or a
// video written whole to its file.
class MediaRequest {
public:
    MediaRequest(QString sessao, TGatewayDividido gateway, int res, QNetworkProxy proxy);

    // The picture package of `arquivo` (empty for a video: it is in its file by then), after up to the
    // operation's attempts with its pause between them; nothing when none of them brought a usable answer.
    std::optional<QByteArray> buscar(const ArquivoMidia& arquivo) const;
    // The factory's key, which names its video folder.
    const QString& chave() const { return FGateway.Chave; }

private:
    QUrl url(const ArquivoMidia& arquivo) const;
    void aceitar(const ArquivoMidia& arquivo, const QByteArray& corpo) const;

    QString FSessao;
    TGatewayDividido FGateway;
    int FRes;
    QNetworkProxy FProxy;
};
