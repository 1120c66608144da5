#include "MediaDownloads.h"

#include "MediaStorage.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "app/uSystem.h"
#include "net/MainThread.h"
#include "net/ServiceFeedback.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/DataRoot.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

struct Operacao {
    TipoMidia tipo;
    const char* arquivo;
    bool imagem; // "imagem=1": the picture package, not the video, of the same kind of row
    bool res;
    const char* size;
    int tentativas;
    int pausaMs;
    const char* falha;
};

// In the order they run.
const Operacao kOperacoes[] = {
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

const Operacao& operacao(TipoMidia tipo) {
    for (const Operacao& o : kOperacoes)
        if (o.tipo == tipo)
            return o;
    return kOperacoes[0];
}

bool ehVideo(TipoMidia tipo) { return tipo == TipoMidia::Video || tipo == TipoMidia::VideoMarketing; }

// Pictures are committed in batches: a sync per picture would cost more than the download.
constexpr int kImagensPorLote = 100;
constexpr int kTempoLimiteMs = 120000;

void avisar(const QString& texto) {
    RunOnMainThread([texto] { ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, texto); });
}

} // namespace

MediaDownloads::MediaDownloads(TdmServices& servicos, QSqlDatabase db, QString sessao, TGatewayDividido gateway, int res,
                               WaitLimits& limites)
    : FServicos(servicos)
    , FDb(std::move(db))
    , FSessao(std::move(sessao))
    , FGateway(std::move(gateway))
    , FRes(res)
    , FLimites(limites) {}

QString MediaDownloads::ArquivoVideo(const QString& chave, const ArquivoMidia& video) {
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_-]+$"));
    static const QRegularExpression extensao(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    const QString ext = video.extensao.isEmpty() ? QStringLiteral(".avi") : video.extensao;
    if (!simples.match(chave).hasMatch() || !simples.match(video.id).hasMatch() || !extensao.match(ext).hasMatch())
        return {};
    const QString nome = (video.tipo == TipoMidia::Video ? QStringLiteral("det") : QStringLiteral("mark")) + video.id + ext;
    return DataRoot::videos() + '/' + chave + '/' + nome;
}

QList<ArquivoMidia> MediaDownloads::Baixar(const QList<ArquivoMidia>& arquivos, int totalImagens, const QString& textoVideos) {
    QList<ArquivoMidia> faltando;
    const auto totalVideos = int(std::count_if(arquivos.cbegin(), arquivos.cend(), [](const ArquivoMidia& a) { return ehVideo(a.tipo); }));
    // The document's count, unless the files of earlier runs make more.
    totalImagens = qMax(totalImagens, int(arquivos.size()) - totalVideos);
    int imagens = 0, videos = 0;
    bool prazoAvisado = false;
    for (const Operacao& op : kOperacoes) {
        if (op.tipo == TipoMidia::Video) {
            FServicos.ProgressoTexto(textoVideos);
            mostrarContador(0, totalVideos);
        }
        bool encerrada = false;
        for (const ArquivoMidia& arquivo : arquivos) {
            if (arquivo.tipo != op.tipo)
                continue;
            if (!encerrada && FLimites.prazoEsgotado()) {
                encerrada = true;
                if (!prazoAvisado)
                    avisar(WaitLimits::MensagemPrazo);
                prazoAvisado = true;
            }
            if (encerrada) {
                if (arquivo.buscar)
                    faltando.append(arquivo);
                continue;
            }
            if (arquivo.buscar && !baixar(arquivo)) {
                faltando.append(arquivo);
                encerrada = true;
                avisar(QString::fromUtf8(op.falha));
            }
            if (ehVideo(op.tipo))
                mostrarContador(++videos, totalVideos);
            else
                mostrarContador(++imagens, totalImagens);
        }
    }
    terminarLote(true);
    return faltando;
}

bool MediaDownloads::baixar(const ArquivoMidia& arquivo) {
    const Operacao& op = operacao(arquivo.tipo);
    ParamList params{{QStringLiteral("sessao"), FSessao}, {QStringLiteral("chaveconfig"), FGateway.Chave},
                     {QStringLiteral("arquivo"), QString::fromLatin1(op.arquivo)}};
    if (op.imagem)
        params.add(QStringLiteral("imagem"), QStringLiteral("1"));
    if (op.res)
        params.add(QStringLiteral("res"), QString::number(FRes));
    params.add(QStringLiteral("id"), arquivo.id);
    if (*op.size)
        params.add(QStringLiteral("size"), QString::fromLatin1(op.size));
    const QUrl url = UrlServico(FGateway.Prefixo, QStringLiteral("arquivos/download.php"), params);
    for (int tentativa = 0; tentativa < op.tentativas; ++tentativa) {
        if (tentativa > 0 && op.pausaMs > 0)
            Clock::instance().sleep(op.pausaMs);
        TVXNetHTTPRequest http;
        http.UpdateTimeOut(kTempoLimiteMs, kTempoLimiteMs);
        const TRespostaHTTP resposta = http.Get(url);
        if (!resposta.Sucesso)
            continue;
        try {
            guardar(arquivo, resposta.Corpo);
            return true;
        } catch (const AppError& e) {
            // A package that does not fit its lengths, a file that cannot be written: this file failed.
            qWarning().noquote() << "Arquivo de mídia" << arquivo.id << "recusado:" << e.mensagem();
        }
    }
    return false;
}

void MediaDownloads::guardar(const ArquivoMidia& arquivo, const QByteArray& corpo) {
    if (ehVideo(arquivo.tipo)) {
        if (corpo.isEmpty()) // no file on the server
            return;
        const QString caminho = ArquivoVideo(FGateway.Chave, arquivo);
        if (caminho.isEmpty())
            throw AppError(QStringLiteral("Nome de vídeo inválido: \"%1%2\".").arg(arquivo.id, arquivo.extensao));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        // Written beside and renamed when complete: a cut download never leaves half a video.
        QSaveFile arquivoVideo(caminho);
        if (!arquivoVideo.open(QIODevice::WriteOnly) || arquivoVideo.write(corpo) != corpo.size() || !arquivoVideo.commit())
            throw AppError(QStringLiteral("Não foi possível gravar o vídeo \"%1\".").arg(caminho));
        if (Sistema)
            Sistema->SetBackupFlag(caminho, false);
        return;
    }
    if (FNoLote == 0)
        FDb.transaction();
    switch (arquivo.tipo) {
    case TipoMidia::Marketing: ImportarMarketingImagem(FDb, arquivo.id, QStringLiteral("2"), corpo); break;
    case TipoMidia::Padronizacao:
        ImportarPadronizacaoImagem(FDb, arquivo.produto, arquivo.padroniz, QStringLiteral("3"), corpo);
        break;
    case TipoMidia::Detalhe: ImportarDetalheImagem(FDb, arquivo.id, QStringLiteral("2"), corpo); break;
    case TipoMidia::Detalhe360: ImportarDetalhe360Imagem(FDb, arquivo.detalhe, arquivo.linha, arquivo.coluna, corpo); break;
    default: break;
    }
    ++FNoLote;
    terminarLote(false);
}

void MediaDownloads::terminarLote(bool forcar) {
    if (FNoLote > 0 && (forcar || FNoLote >= kImagensPorLote)) {
        FDb.commit();
        FNoLote = 0;
    }
}

void MediaDownloads::mostrarContador(int feitos, int total) {
    RunOnMainThread([servicos = &FServicos, feitos, total] {
        ProgressView* dialogo = servicos->Progress;
        if (!dialogo)
            return;
        dialogo->setContador(QStringLiteral("%1 de %2").arg(feitos).arg(total));
        dialogo->setMaximo(total);
        dialogo->setValor(feitos);
        dialogo->setPercentual(QStringLiteral("%1%").arg(total > 0 ? qMin(100, feitos * 100 / total) : 0));
    });
}
