#include "MediaDownloads.h"

#include "MediaStorage.h"
#include "net/MainThread.h"
#include "net/ServiceFeedback.h"
#include "net/uDmServices.h"
#include "store/Database.h"
#include "store/FalhasDoBanco.h"

#include <QDebug>

namespace {

// Pictures are committed in batches: a sync per picture would cost more than the download.
constexpr int kImagensPorLote = 100;

void avisar(const QString& texto) {
    RunOnMainThread([texto] { ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, texto); });
}

} // namespace

MediaDownloads::MediaDownloads(TdmServices& servicos, QSqlDatabase db, MediaRequest pedido,
                               WaitLimits& limites, int simultaneos)
    : FServicos(servicos)
    , FDb(std::move(db))
    , FPedido(std::move(pedido))
    , FLimites(limites)
    , FTarefas(simultaneos) {}

MediaDownloads::~MediaDownloads() = default;

QList<ArquivoMidia> MediaDownloads::Baixar(const QList<ArquivoMidia>& arquivos, int totalImagens,
                                           const QString& textoVideos) {
    FFaltando.clear();
    FRecusados.clear();
    FImagens = FVideos = 0;
    FTotalVideos = int(std::count_if(arquivos.cbegin(), arquivos.cend(),
                                     [](const ArquivoMidia& a) { return EhVideo(a.tipo); }));
    // The document's count, unless the files of earlier runs make more.
    FTotalImagens = qMax(totalImagens, int(arquivos.size()) - FTotalVideos);
    for (const OperacaoMidia& op : OperacoesMidia()) {
        if (op.tipo == TipoMidia::Video) {
            FServicos.ProgressoTexto(textoVideos);
            mostrarContador(0, FTotalVideos);
        }
        QList<ArquivoMidia> daOperacao;
        std::copy_if(arquivos.cbegin(), arquivos.cend(), std::back_inserter(daOperacao),
                     [&](const ArquivoMidia& a) { return a.tipo == op.tipo; });
        baixarOperacao(op, daOperacao);
    }
    terminarLote();
    return FFaltando;
}

// The files of one operation, a few in flight at a time, taken in the order they arrive. Once one of them
// has failed (or the deadline has passed) no further file is started: those in flight are still taken, the
// rest wait for a later run.
void MediaDownloads::baixarOperacao(const OperacaoMidia& op, const QList<ArquivoMidia>& arquivos) {
    qsizetype proximo = 0;
    bool encerrada = false;
    while (proximo < arquivos.size() || FTarefas.emCurso() > 0) {
        while (!encerrada && proximo < arquivos.size() && FTarefas.livre()) {
            if (prazoEsgotado()) {
                encerrada = true;
                break;
            }
            const ArquivoMidia& arquivo = arquivos[proximo++];
            if (arquivo.buscar && !nomeRecusado(arquivo))
                FTarefas.iniciar([this, arquivo] { return Chegada{arquivo, FPedido.buscar(arquivo)}; });
            else
                contar(op.tipo); // counted, never fetched
        }
        if (encerrada)
            for (; proximo < arquivos.size(); ++proximo)
                if (arquivos[proximo].buscar && !nomeRecusado(arquivos[proximo]))
                    FFaltando.append(arquivos[proximo]);
        if (FTarefas.emCurso() == 0) continue;
        const Chegada chegada = FTarefas.proxima();
        if (!receber(chegada)) {
            FFaltando.append(chegada.arquivo);
            if (!encerrada) avisar(QString::fromUtf8(op.falha));
            encerrada = true;
        }
        contar(op.tipo);
    }
}

// A video whose id or extension cannot name a file would be fetched in full and then refused, at every
// attempt of every run: it is dropped before its request.
bool MediaDownloads::nomeRecusado(const ArquivoMidia& arquivo) {
    if (!EhVideo(arquivo.tipo) || !CaminhoVideo(FPedido.chave(), arquivo).isEmpty()) return false;
    FRecusados.append(QStringLiteral("Vídeo %1 descartado: o nome \"%2%3\" não pode ser gravado.")
                          .arg(arquivo.area(), arquivo.id, arquivo.extensao));
    return true;
}

// Tells the deadline once per run.
bool MediaDownloads::prazoEsgotado() {
    if (!FLimites.prazoEsgotado()) return false;
    if (!FPrazoAvisado) avisar(WaitLimits::MensagemPrazo);
    FPrazoAvisado = true;
    return true;
}

bool MediaDownloads::receber(const Chegada& chegada) {
    if (!chegada.corpo) return false;
    if (EhVideo(chegada.arquivo.tipo)) return true; // written by its task
    try {
        guardarImagem(chegada.arquivo, *chegada.corpo);
        return true;
    } catch (const DatabaseError& e) {
        if (FalhaDoArquivo(e)) throw; // no further picture could be stored: the run fails
        qWarning().noquote() << "Imagem" << chegada.arquivo.id << "não gravada:" << e.mensagem();
        return false;
    } catch (const AppError& e) {
        // The database refused this picture: it alone did not arrive.
        qWarning().noquote() << "Imagem" << chegada.arquivo.id << "não gravada:" << e.mensagem();
        return false;
    }
}

// A failed statement changes nothing, so the batch stays good for the pictures before and after it.
void MediaDownloads::guardarImagem(const ArquivoMidia& arquivo, const QByteArray& corpo) {
    if (!FLote) FLote = std::make_unique<Transacao>(FDb);
    switch (arquivo.tipo) {
    case TipoMidia::Marketing:
        ImportarMarketingImagem(FDb, arquivo.id, QStringLiteral("2"), corpo);
        break;
    case TipoMidia::Padronizacao:
        ImportarPadronizacaoImagem(FDb, arquivo.produto, arquivo.padroniz, QStringLiteral("3"), corpo);
        break;
    case TipoMidia::Detalhe:
        ImportarDetalheImagem(FDb, arquivo.id, QStringLiteral("2"), corpo);
        break;
    case TipoMidia::Detalhe360:
        ImportarDetalhe360Imagem(FDb, arquivo.detalhe, arquivo.linha, arquivo.coluna, corpo);
        break;
    default:
        break;
    }
    FNoLote.append(arquivo);
    if (FNoLote.size() >= kImagensPorLote) terminarLote();
}

// Commits the batch; when the commit fails, its pictures did not arrive.
void MediaDownloads::terminarLote() {
    if (!FLote) return;
    try {
        FLote->commit();
    } catch (const DatabaseError& e) {
        if (FalhaDoArquivo(e)) throw;
        qWarning().noquote() << "Lote de imagens não gravado:" << e.mensagem();
        FFaltando.append(FNoLote);
    }
    FLote.reset();
    FNoLote.clear();
}

void MediaDownloads::contar(TipoMidia tipo) {
    if (EhVideo(tipo))
        mostrarContador(++FVideos, FTotalVideos);
    else
        mostrarContador(++FImagens, FTotalImagens);
}

void MediaDownloads::mostrarContador(int feitos, int total) {
    RunOnMainThread([servicos = &FServicos, feitos, total] {
        ProgressView* dialogo = servicos->Progress;
        if (!dialogo) return;
        dialogo->setContador(QStringLiteral("%1 de %2").arg(feitos).arg(total));
        dialogo->setMaximo(total);
        dialogo->setValor(feitos);
        dialogo->setPercentual(QStringLiteral("%1%").arg(total > 0 ? qMin(100, feitos * 100 / total) : 0));
    });
}
