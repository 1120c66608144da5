/*
 * Searches the ready-delivery stock, shows the lots as cards and adds the ticked ones to an order.
 * Exibir takes the order and a callback, clears the filters and starts a search; Pesquisar sends
 * the query to a background thread and has the answer handled on the main thread, where
 * mostrarResposta turns it into cards. FGeracao numbers the searches, so an answer counts only
 * while its number is still the current one. Confirming hands the ticked lots to the order and
 * closes, which empties the list and outdates any search still running.
 */
#include "uProntaEntregaPedido.h"

#include "FiltroProntaEntrega.h"
#include "ProntaEntregaItem.h"
#include "app/AppError.h"
#include "net/MainThread.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "prontaentrega/AceiteLote.h"
#include "prontaentrega/ItemEstoque.h"
#include "screens/sync/TListaPaginada.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

const QString kAguarde = QStringLiteral("Aguarde. Consultando Pronta Entrega.");

} // namespace

TfrmProntaEntregaPedido::TfrmProntaEntregaPedido(OrderModule& dm, TConsultar consultar, QWidget* parent)
    : TfrmPadrao(parent)
    , Lista(new TListaPaginada(QStringLiteral("ProntaEntrega"), MainLayout))
    , Filtro(new TFiltroProntaEntrega(MainLayout))
    , FDm(dm)
    , FConsultar(std::move(consultar)) {
    setObjectName(QStringLiteral("frmProntaEntregaPedido"));
    setWindowTitle(QStringLiteral("Itens Pronta Entrega"));
    // The title bar lays its buttons from right to left.
    acConfirmar =
        acao(QStringLiteral("acConfirmar"), QStringLiteral("Confirmar"), [this] { acConfirmarExecute(); });
    acFiltrar = acao(QStringLiteral("acFiltrar"), QStringLiteral("Filtrar"), [this] { Filtro->Abrir(); });
    acVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { acVoltarExecute(); });
    // Finds the button by the name that acao gave it, so this must come after acFiltrar is
    // created.
    FBotaoFiltrar = flMenuBar->findChild<TVXSpeedButton*>(QStringLiteral("btnFiltrar"));
    // One pixel more than the card's Altura, which the card paints as its separating line.
    Lista->Paginas->setItemHeight(TProntaEntregaItem::AlturaNaLista);
    // A card holds its picture only while its page is shown.
    Lista->Paginas->OnLoadItem = [this](TVXPageItems*, QWidget* card) {
        // The cast holds because mostrarResposta adds nothing but TProntaEntregaItem to these
        // pages.
        auto* item = static_cast<TProntaEntregaItem*>(card);
        item->CarregarMiniatura(LoadThumbPad(FDm.db(), item->Lote().Referencia, item->Lote().CodPad));
    };
    Lista->Paginas->OnUnloadItem = [](TVXPageItems*, QWidget* card) {
        static_cast<TProntaEntregaItem*>(card)->LiberarMiniatura();
    };
    Filtro->OnEscolher = [this](TFiltroProntaEntrega::TCampo campo) { EscolherFiltro(campo); };
    Filtro->OnPesquisar = [this] { Pesquisar(); };
    // The Filtrar button is hidden while the drawer is open and returns when it closes.
    Filtro->OnAbertaAlterada = [this](bool aberta) { FBotaoFiltrar->setVisible(!aberta); };
    estadoVazio();
}

QAction* TfrmProntaEntregaPedido::acao(const QString& nome, const QString& texto,
                                       std::function<void()> executar) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, std::move(executar));
    // mid(2) drops "ac", so "acFiltrar" names its button "btnFiltrar".
    AdicionarBotaoMenu(a)->setObjectName(QStringLiteral("btn") + nome.mid(2));
    return a;
}

void TfrmProntaEntregaPedido::Exibir(TPedido& pedido,
                                     std::function<void(const std::vector<TListaCompraItem*>&)> aoAdicionar) {
    // Only the address is kept, so the order must outlive its use by this screen.
    FPedido = &pedido;
    FAoAdicionar = std::move(aoAdicionar);
    // Cleared before the search below, which therefore runs without the filters of an earlier
    // visit.
    Filtro->Limpar();
    Filtro->Fechar();
    estadoVazio();
    ExibirTela(this);
    dispor();
    Pesquisar();
}

QList<TProntaEntregaItem*> TfrmProntaEntregaPedido::Cartoes() const {
    QList<TProntaEntregaItem*> cartoes;
    // Goes through the cards of all pages, so lots ticked on a page no longer shown are confirmed
    // too.
    for (int i = 0; i < Lista->Paginas->Count(); ++i)
        cartoes << static_cast<TProntaEntregaItem*>(Lista->Paginas->Item(i));
    return cartoes;
}

void TfrmProntaEntregaPedido::estadoVazio() {
    Lista->Limpar();
    Lista->Paginas->hide();
}

void TfrmProntaEntregaPedido::Pesquisar() {
    Lista->lblNenhumResultado->hide();
    Filtro->Fechar();
    ExibirAguarde(this, kAguarde);
    // If search 4 is still running when search 5 starts, the answer to 4 finds FGeracao at 5 and
    // is dropped.
    const int geracao = ++FGeracao;
    FConsultando = true;
    QPointer<TfrmProntaEntregaPedido> viva(this);
    // The query function and the filter are copied here on the main thread, so the background work
    // touches neither the screen nor its widgets.
    RunInBackground([viva, geracao, consultar = FConsultar, filtro = Filtro->Filtro()] {
        TConsultaEstoque resposta;
        try {
            resposta = consultar(filtro);
        } catch (...) {
            // Whatever the query throws becomes a failed answer, so the main thread is still told
            // and can remove the waiting notice.
            resposta.Resultado = TConsultaEstoque::TResultado::Falha;
        }
        // Handled on the main thread, and only while the screen still waits for this search.
        RunOnMainThread([viva, geracao, resposta] {
            // The pointer is tested first: it is null if the screen was destroyed in the meantime.
            if (!viva || geracao != viva->FGeracao) return;
            viva->FConsultando = false;
            if (resposta.Resultado == TConsultaEstoque::TResultado::Ok)
                viva->mostrarResposta(resposta.Texto);
            else
                viva->falhou();
        });
    });
    // The product list is complete before the answer is examined: the answer is queued behind this.
    try {
        FProdutos = ProdutosDoRepresentante(FDm.db(), FDm.usuario().Codigo, FDm.hoje());
    } catch (const AppError&) {
        // The failure is reported right here, so the query's own answer is outdated; otherwise it
        // would be examined without the product list just asked for.
        ++FGeracao;
        falhou();
    }
}

void TfrmProntaEntregaPedido::falhou() {
    FConsultando = false;
    // The waiting notice goes away before the error message appears.
    FecharAguarde();
    Lista->lblNenhumResultado->show();
    Mensagem(MensagemFalhaConsultaEstoque, TMsgDlgType::mtError);
}

void TfrmProntaEntregaPedido::mostrarResposta(const QByteArray& texto) {
    FecharAguarde();
    TRespostaEstoque resposta;
    try {
        // Without this setting the default "N" applies, and descricaoProduto is false.
        const bool descricaoProduto =
            FDm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("IMPRIMIR_DESCR_PRODUTO"),
                                QStringLiteral("N")) == QLatin1String("S");
        // The acceptance check uses FProdutos, which Pesquisar fills before this can run.
        resposta = LerLotesEstoque(texto, descricaoProduto, TAceiteLote(FDm.db(), FProdutos));
    } catch (const AppError&) {
        // An unreadable answer also removes the cards of the search before it.
        estadoVazio();
        falhou();
        return;
    }
    Lista->Paginas->Clear();
    // Emptiness is judged by Elementos and not by the lots kept: the no-result label stays hidden
    // if there were elements but Lotes is empty.
    const bool vazia = resposta.Elementos == 0;
    Lista->lblNenhumResultado->setVisible(vazia);
    Lista->Paginas->setVisible(!vazia);
    for (TLoteEstoque& lote : resposta.Lotes)
        Lista->Paginas->AddItem(new TProntaEntregaItem(std::move(lote), true));
    Lista->Paginas->CalculateItems();
    Lista->Pontos->setVisible(!vazia);
}

void TfrmProntaEntregaPedido::acConfirmarExecute() {
    // These pointers lead into the cards themselves, so they have to be used before fechar empties
    // the list.
    std::vector<const TLoteEstoque*> marcados;
    for (TProntaEntregaItem* cartao : Cartoes())
        if (cartao->Selected()) marcados.push_back(&cartao->Lote());
    if (FPedido && !marcados.empty()) {
        const std::vector<TListaCompraItem*> novos = AdicionarLotes(*FPedido, marcados);
        // The callback is told only about items really added. With nothing ticked the screen
        // simply closes.
        if (!novos.empty() && FAoAdicionar) FAoAdicionar(novos);
    }
    Filtro->Fechar();
    fechar();
}

void TfrmProntaEntregaPedido::acVoltarExecute() {
    // With the drawer open, the first Voltar only closes it and a second one leaves the screen.
    if (Filtro->Aberta())
        Filtro->Fechar();
    else
        fechar();
}

// Closing leaves the screen empty; an answer still on its way is dropped.
void TfrmProntaEntregaPedido::fechar() {
    ++FGeracao;
    FConsultando = false;
    // Done here because an outdated answer returns before it reaches the code that removes the
    // notice.
    FecharAguarde();
    estadoVazio();
    Close(true);
}

void TfrmProntaEntregaPedido::EscolherFiltro(int campo) {
    switch (campo) {
    case TFiltroProntaEntrega::Referencia:
        escolherReferencia();
        break;
    case TFiltroProntaEntrega::Padronizacao:
        escolherPadronizacao();
        break;
    case TFiltroProntaEntrega::Marca:
        escolherMarca();
        break;
    default:
        escolherLinha();
    }
}

void TfrmProntaEntregaPedido::escolherReferencia() {
    auto* p = PesquisaCompartilhada<TPesquisaReferencia>(MainLayout, FDm.db().connectionName());
    // The reference has its code as its text, so the text is enough to mark the current choice.
    p->setSelecionado(Filtro->Texto(TFiltroProntaEntrega::Referencia));
    p->onOKClick = [this, p](const QString& codigo, const QString&) {
        p->setIsOpen(false);
        Filtro->setCampo(TFiltroProntaEntrega::Referencia, codigo, codigo);
        // A variant is chosen within a reference, so the former one must not be combined with the
        // new reference.
        Filtro->LimparCampo(TFiltroProntaEntrega::Padronizacao);
    };
    p->Popup();
}

void TfrmProntaEntregaPedido::escolherPadronizacao() {
    const QString referencia = Filtro->Texto(TFiltroProntaEntrega::Referencia);
    // The variant picker works within one reference, so without it the user gets a message and no
    // picker opens.
    if (referencia.isEmpty()) {
        Mensagem(QStringLiteral("É necessário informa uma referência antes de escolher a padronização."));
        return;
    }
    auto* p = PesquisaCompartilhada<TPesquisaPadronizacao>(MainLayout, FDm.db().connectionName());
    // Set on each opening and before Popup, since the reference may have changed since the last
    // time.
    p->Referencia = referencia;
    p->setSelecionado(Filtro->Codigo(TFiltroProntaEntrega::Padronizacao));
    p->onOKClick = [this, p](const QString& codigo, const QString& descricao) {
        p->setIsOpen(false);
        // The description is what the field shows; the code is what Filtro sends and what marks
        // the choice at the next opening.
        Filtro->setCampo(TFiltroProntaEntrega::Padronizacao, descricao, codigo);
    };
    p->Popup();
}

void TfrmProntaEntregaPedido::escolherMarca() {
    auto* p = PesquisaCompartilhada<TPesquisaMarca>(MainLayout, FDm.db().connectionName());
    p->setSelecionado(Filtro->Codigo(TFiltroProntaEntrega::Marca));
    p->onOKClick = [this, p](const QString& codigo, const QString& descricao) {
        p->setIsOpen(false);
        // Unlike a new reference, a new brand leaves the other three filters as they are.
        Filtro->setCampo(TFiltroProntaEntrega::Marca, descricao, codigo);
    };
    p->Popup();
}

void TfrmProntaEntregaPedido::escolherLinha() {
    auto* p = PesquisaCompartilhada<TPesquisaLinha>(MainLayout, FDm.db().connectionName());
    p->setSelecionado(Filtro->Codigo(TFiltroProntaEntrega::Linha));
    p->onOKClick = [this, p](const QString& codigo, const QString& descricao) {
        p->setIsOpen(false);
        Filtro->setCampo(TFiltroProntaEntrega::Linha, descricao, codigo);
    };
    // Cancelling closes the picker and leaves the line filter unchanged.
    p->onCancelClick = [p] { p->setIsOpen(false); };
    p->Popup();
}

void TfrmProntaEntregaPedido::keyPressEvent(QKeyEvent* e) {
    // The device's back key and Escape act like Voltar, so they too close an open drawer first.
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltarExecute();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

void TfrmProntaEntregaPedido::AfterOrientation() {
    dispor();
    // The new area is laid out first, then the list starts again at its first page.
    Lista->Paginas->setPageIndex(0);
}

void TfrmProntaEntregaPedido::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmProntaEntregaPedido::dispor() {
    const QRect area = AreaCliente();
    Lista->setGeometry(area);
    // List and drawer get the same area: the open drawer covers the right part of the cards
    // instead of narrowing them.
    Filtro->Dispor(area);
}
