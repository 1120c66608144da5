/*
 * Requests one media file from the gateway and decides whether the answer is usable. A table holds
 * the parameters, attempts and pause of each operation; `url` turns a row of it into an address,
 * `buscar` repeats the request, and `aceitar` checks a picture or writes a video, throwing
 * AppError to make the attempt fail. The request object is local to each attempt and the members
 * are only read.
 */
#include "MediaRequest.h"

#include "MediaStorage.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "app/uSystem.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/DataRoot.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>

namespace {
constexpr int kTempoLimiteMs = 120000;
} // namespace

// The order of the rows is the order in which MediaDownloads runs the operations.
const QList<OperacaoMidia>& OperacoesMidia() {
    static const QList<OperacaoMidia> operacoes = {
        {TipoMidia::Marketing, "marketing", true, true, "2", 4, 0,
         "Falha na atualização do Marketing, verifique sua conexão com a internet."},
        {TipoMidia::Padronizacao, "padronizacao", false, true, "3", 6, 1500,
         "Falha na atualização das padronizações, verifique sua conexão com a internet."},
        {TipoMidia::Detalhe, "detalhe", true, true, "2", 4, 0,
         "Falha na atualização dos detalhes, verifique sua conexão com a internet."},
        {TipoMidia::Detalhe360, "detalhe360", false, false, "", 4, 0,
         "Falha na atualização dos Detalhes 360, verifique sua conexão com a internet."},
        {TipoMidia::Video, "detalhe", false, false, "", 4, 0,
         "Falha na atualização dos vídeos, verifique sua conexão com a internet."},
        {TipoMidia::VideoMarketing, "marketing", false, false, "", 4, 0,
         "Falha na atualização dos videos de Marketing, verifique sua conexão com a internet."},
    };
    return operacoes;
}

const OperacaoMidia& OperacaoDe(TipoMidia tipo) {
    for (const OperacaoMidia& o : OperacoesMidia())
        if (o.tipo == tipo) return o;
    // Each TipoMidia has a row above, so this fallback serves only a value outside the enum; a new
    // kind needs its own row or it would be requested as marketing pictures.
    return OperacoesMidia().first();
}

bool EhVideo(TipoMidia tipo) {
    return tipo == TipoMidia::Video || tipo == TipoMidia::VideoMarketing;
}

MediaRequest::MediaRequest(QString sessao, TGatewayDividido gateway, int res, QNetworkProxy proxy)
    : FSessao(std::move(sessao))
    , FGateway(std::move(gateway))
    , FRes(res)
    , FProxy(std::move(proxy)) {}

QUrl MediaRequest::url(const ArquivoMidia& arquivo) const {
    const OperacaoMidia& op = OperacaoDe(arquivo.tipo);
    ParamList params{{QStringLiteral("sessao"), FSessao},
                     {QStringLiteral("chaveconfig"), FGateway.Chave},
                     {QStringLiteral("arquivo"), QString::fromLatin1(op.arquivo)}};
    // A detail picture and a detail video both ask for "detalhe"; `imagem=1` is what tells the
    // picture from the video.
    if (op.imagem) params.add(QStringLiteral("imagem"), QStringLiteral("1"));
    if (op.res) params.add(QStringLiteral("res"), QString::number(FRes));
    params.add(QStringLiteral("id"), arquivo.id);
    if (*op.size) params.add(QStringLiteral("size"), QString::fromLatin1(op.size));
    return UrlServico(FGateway.Prefixo, QStringLiteral("arquivos/download.php"), params);
}

std::optional<QByteArray> MediaRequest::buscar(const ArquivoMidia& arquivo) const {
    const OperacaoMidia& op = OperacaoDe(arquivo.tipo);
    const QUrl endereco = url(arquivo);
    for (int tentativa = 0; tentativa < op.tentativas; ++tentativa) {
        // No pause comes before the first attempt: six attempts at 1500 ms wait five times, 7.5
        // seconds in all, besides the requests themselves.
        if (tentativa > 0 && op.pausaMs > 0) Clock::instance().sleep(op.pausaMs);
        TVXNetHTTPRequest http(FProxy);
        http.UpdateTimeOut(kTempoLimiteMs, kTempoLimiteMs);
        const TRespostaHTTP resposta = http.Get(endereco);
        if (!resposta.Sucesso) continue;
        try {
            aceitar(arquivo, resposta.Corpo);
            // For a video the empty array still means success; failure is the empty optional,
            // which MediaDownloads tests.
            return EhVideo(arquivo.tipo) ? QByteArray() : resposta.Corpo;
        } catch (const AppError& e) {
            // A package that does not fit its lengths, a file that cannot be written: this attempt failed.
            qWarning().noquote() << "Arquivo de mídia" << arquivo.id << "recusado:" << e.mensagem();
        }
    }
    return std::nullopt;
}

void MediaRequest::aceitar(const ArquivoMidia& arquivo, const QByteArray& corpo) const {
    if (!EhVideo(arquivo.tipo)) {
        const char* size = OperacaoDe(arquivo.tipo).size;
        // Called only for its check: the opened package is dropped and the caller receives the
        // body as it came.
        if (*size) AbrirPacote(corpo, QString::fromLatin1(size));
        return;
    }
    // This counts as arrived, so the video is neither retried nor left pending, and no file is
    // written.
    if (corpo.isEmpty()) // no file on the server
        return;
    const QString caminho = DataRoot::ArquivoVideo(
        FGateway.Chave,
        arquivo.tipo == TipoMidia::Video ? DataRoot::OrigemVideo::Detalhe : DataRoot::OrigemVideo::Marketing,
        arquivo.id, arquivo.extensao);
    if (caminho.isEmpty())
        throw AppError(QStringLiteral("Nome de vídeo inválido: \"%1%2\".").arg(arquivo.id, arquivo.extensao));
    // QSaveFile does not create folders; if this fails, the open below fails and reports it.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // Written beside and renamed when complete: a cut download never leaves half a video.
    QSaveFile arquivoVideo(caminho);
    // The tests run in order, so the commit is reached only after a full write; otherwise the
    // temporary file is discarded and an existing video stays.
    if (!arquivoVideo.open(QIODevice::WriteOnly) || arquivoVideo.write(corpo) != corpo.size() ||
        !arquivoVideo.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o vídeo \"%1\".").arg(caminho));
    // Set after the commit, once the file exists under its final name.
    TSistema::SetBackupFlag(caminho, false);
}
