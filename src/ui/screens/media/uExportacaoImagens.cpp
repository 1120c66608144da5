/*
 * Offers a list of rows to tick and exports the ticked ones in the background. Oferecer replaces
 * the rows, notes their kind and shows the screen; acExportar asks its questions and leads to
 * Exportar. That method copies all the work needs into a PedidoExportacao and passes it to
 * executar on another thread. From there the interface is reached only through RunOnMainThread,
 * for progress, warnings and the closing message.
 */
#include "uExportacaoImagens.h"

#include "ExportacaoItem.h"
#include "app/AppError.h"
#include "catalog/ExportacaoImagens.h"
#include "net/MainThread.h"
#include "screens/sync/TListaPaginada.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"

namespace {
const QString kAguarde = QStringLiteral("Exportando imagens.");

// Runs on the pool: it holds only its own copy of what to export, so the screen may go meanwhile.
void executar(const PedidoExportacao& pedido) {
    AvisosExportacao avisos;
    avisos.Progresso = [](int feitos, int total) {
        // The callback comes from the working thread, so the two numbers are copied into a call
        // that the main thread runs later.
        RunOnMainThread([feitos, total] {
            // The busy indicator may be absent by the time this runs.
            if (DialogoAguarde())
                DialogoAguarde()->setTexto(kAguarde + QStringLiteral(" %1 de %2").arg(feitos).arg(total));
        });
    };
    avisos.Aviso = [](const QString& mensagem) {
        RunOnMainThread([mensagem] { Mensagem(mensagem, TMsgDlgType::mtInformation); });
    };
    // The one message that ends the export, after the busy indicator.
    const auto terminar = [](const QString& texto, TMsgDlgType tipo) {
        RunOnMainThread([texto, tipo] {
            FecharAguarde();
            Mensagem(texto, tipo);
        });
    };
    // Both handlers end in terminar, so a failed export also closes the busy indicator; an
    // exception left in the future would leave it on screen. AppError comes first and shows its
    // own text without the general prefix.
    try {
        terminar(ExportarImagens(pedido, avisos).Mensagem(), TMsgDlgType::mtInformation);
    } catch (const AppError& e) {
        terminar(e.mensagem(), TMsgDlgType::mtError);
    } catch (const std::exception& e) {
        terminar(QStringLiteral("Falha na exportação das imagens: %1").arg(QString::fromLocal8Bit(e.what())),
                 TMsgDlgType::mtError);
    }
}
} // namespace

TfrmExportacaoImagens::TfrmExportacaoImagens(TOrigemExportacao origem, QWidget* parent)
    : TfrmPadrao(parent)
    , Lista(new TListaPaginada(QStringLiteral("ExportacoesItens"), MainLayout))
    , FOrigem(std::move(origem)) {
    setObjectName(QStringLiteral("frmExportacaoImagens"));
    setWindowTitle(QStringLiteral("Exportação"));
    Lista->lblNenhumResultado->setText(QStringLiteral("Nenhum item para exportar."));
    const auto acao = [this](const QString& nome, const QString& texto, std::function<void()> fazer) {
        return AdicionarAcao(nome, texto, std::move(fazer))->Action();
    };
    // The title bar fills from the right: back, all, none, export, from left to right.
    acaoExportar = acao(QStringLiteral("acExportar"), QStringLiteral("Exportar"), [this] { acExportar(); });
    acaoNenhum = acao(QStringLiteral("acNenhum"), QStringLiteral("Nenhum"), [this] { acNenhum(); });
    acaoTodos = acao(QStringLiteral("acTodos"), QStringLiteral("Todos"), [this] { acTodos(); });
    acaoVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { Close(); });
}

TfrmExportacaoImagens::~TfrmExportacaoImagens() = default;

void TfrmExportacaoImagens::AddLista(TExportacaoItem* Item) {
    FExportacaoItens.append(Item);
}

void TfrmExportacaoImagens::Limpar() {
    // The pointers are dropped together with the rows, so marcarTodos and Exportar work only on
    // the current offer.
    FExportacaoItens.clear();
    Lista->Limpar();
}

void TfrmExportacaoImagens::marcarTodos(bool marcar) {
    for (TExportacaoItem* item : FExportacaoItens)
        item->setExportar(marcar);
}

void TfrmExportacaoImagens::acTodos() {
    marcarTodos(true);
}

void TfrmExportacaoImagens::acNenhum() {
    marcarTodos(false);
}

// The answers arrive in callbacks, so this returns before anything is exported. "No" to the first
// question stops here. The second is asked only for products, and "No" there still exports, just
// without the details.
void TfrmExportacaoImagens::acExportar() {
    Mensagem(QStringLiteral("Deseja exportar as imagens dos itens selecionados?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
                 if (b != TMsgDlgBtn::mbYes) return;
                 if (TipoExportacao != QLatin1String("R")) return Exportar(false);
                 Mensagem(QStringLiteral("Deseja exportar também os detalhes dos itens selecionados?"),
                          TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                          [this](TMsgDlgBtn d) { Exportar(d == TMsgDlgBtn::mbYes); });
             });
}

void TfrmExportacaoImagens::Exportar(bool pDetalhes) {
    PedidoExportacao pedido;
    // Any kind other than "R" is exported as marketing.
    pedido.Tipo = TipoExportacao == QLatin1String("R") ? PedidoExportacao::TTipo::Produtos
                                                       : PedidoExportacao::TTipo::Marketing;
    pedido.ArquivoBanco = FOrigem.ArquivoBanco;
    pedido.ChaveConfiguracao = FOrigem.ChaveConfiguracao;
    pedido.Detalhes = pDetalhes;
    // The ticks are read once, here, in row order; changing them later does not affect an export
    // already started.
    for (const TExportacaoItem* item : FExportacaoItens)
        if (item->Exportar()) pedido.Chaves << item->Chave;
    // Put up before the task starts, so that its progress has an indicator to write to.
    ExibirAguarde(MainLayout, kAguarde);
    // The request is captured by value and nothing of the screen goes with it.
    FTarefa = RunInBackground([pedido] { executar(pedido); });
}

void TfrmExportacaoImagens::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmExportacaoImagens::dispor() {
    Lista->setGeometry(AreaCliente());
    Lista->Concluir();
}

QList<TItemOferecido> ItensDosProdutos(const std::vector<TRefInfo>& produtos) {
    QList<TItemOferecido> itens;
    // Thumbnail bytes that are empty or cannot be decoded give a null image, and the product is
    // still offered.
    for (const TRefInfo& p : produtos)
        itens.append({p.Ref, p.Nome, p.Ref, QImage::fromData(p.Thumb)});
    return itens;
}

void TfrmExportacaoImagens::Oferecer(const QString& tipo, const QList<TItemOferecido>& itens) {
    // Rows of an earlier offer go first, so the same screen can serve products and then marketing
    // items.
    Limpar();
    for (const TItemOferecido& oferecido : itens) {
        auto* item = new TExportacaoItem(this);
        item->setTitulo(oferecido.Titulo);
        item->setMensagem(oferecido.Mensagem);
        item->Chave = oferecido.Chave;
        item->setImage(oferecido.Imagem);
        Lista->Paginas->AddItem(item);
        AddLista(item);
    }
    // Has to match the rows just added: it decides whether the details question is asked and how
    // their keys are exported.
    TipoExportacao = tipo;
    Lista->Concluir();
    ExibirTela(this);
}
