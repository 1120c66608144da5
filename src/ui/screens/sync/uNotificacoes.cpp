/*
 * Runs the notifications screen: a filters drawer, a paged list of rows and a pop-up for the
 * opened row. The entry points for the menu, failures and successes adjust the filters through a
 * preset and then search; Pesquisar() rebuilds the rows from the database. Opening a row marks it
 * as read, then fills the pop-up, which offers editing for some notifications. Database errors
 * arrive as AppError and are handled in the method that made the call, so the screen stays usable.
 */
#include "uNotificacoes.h"

#include "FiltroNotificacoes.h"
#include "NotificacaoItem.h"
#include "TListaPaginada.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "customers/CustomerStore.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/uDialogs.h"

#include <QDebug>
#include <QKeyEvent>

namespace {
constexpr int kLarguraPopup = 659;
constexpr int kMargemPopup = 20;
constexpr int kAlturaTituloPopup = 50;
constexpr int kMargemJanela = 8; // the pop-up keeps this far from the screen's edges
} // namespace

// The message label lives inside the pop-up's contents, so popNotificacao has to be initialised
// before lblMensagemPopup.
TfrmNotificacoes::TfrmNotificacoes(const QSqlDatabase& db, Clock& relogio, TEdicaoRecusados edicao,
                                   QWidget* parent)
    : TfrmPadrao(parent)
    , Lista(new TListaPaginada(QStringLiteral("Notificacoes"), MainLayout))
    , filtroNotificacoes(new TFiltroNotificacoesGaveta(MainLayout))
    , popNotificacao(new TPopDialog(MainLayout))
    , lblMensagemPopup(new TVXLabel(popNotificacao->RectContents))
    , FDb(db)
    , FRelogio(relogio)
    , FEdicao(std::move(edicao)) {
    setObjectName(QStringLiteral("frmNotificacoes"));
    setWindowTitle(QStringLiteral("Notificações"));
    const auto acao = [this](const QString& nome, const QString& texto,
                             void (TfrmNotificacoes::*executar)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, [this, executar] { (this->*executar)(); });
        AdicionarBotaoMenu(a);
        return a;
    };
    // The title bar fills from the right: back, then filter, from left to right.
    acaoFiltrar = acao(QStringLiteral("acFiltrar"), QStringLiteral("Filtrar"), &TfrmNotificacoes::acFiltrar);
    acaoVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), &TfrmNotificacoes::acVoltar);
    // The numbers are positions in the drawer's option lists, so reordering those lists changes
    // the starting filter. The period starts as today only.
    filtroNotificacoes->setFiltro({2, 0, 2, FRelogio.now().date(), FRelogio.now().date()});
    filtroNotificacoes->OnPesquisar = [this] { Pesquisar(); };
    filtroNotificacoes->OnLimpar = [this] { Limpar(); };
    popNotificacao->setObjectName(QStringLiteral("popNotificacao"));
    popNotificacao->Title->Elide = true;
    lblMensagemPopup->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagemPopup->setFont(Theme::font(16));
    lblMensagemPopup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMensagemPopup->setWordWrap(true);
}

TfrmNotificacoes::~TfrmNotificacoes() = default;

// The preset works on a copy of the current filters, so what it leaves alone keeps the user's
// choice. If it fails, the message is shown and the search still runs with whatever the copy holds
// by then.
void TfrmNotificacoes::aplicar(const std::function<void(TFiltroNotificacoes&)>& preset) {
    TFiltroNotificacoes filtro = filtroNotificacoes->Filtro();
    try {
        preset(filtro);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    filtroNotificacoes->setFiltro(filtro);
    Pesquisar();
}

void TfrmNotificacoes::AbrirDoMenu() {
    aplicar([this](TFiltroNotificacoes& f) { PresetMenu(f, FDb, FRelogio.now().date()); });
}

void TfrmNotificacoes::AbrirDasFalhas() {
    aplicar([this](TFiltroNotificacoes& f) { PresetFalhas(f, FDb); });
}

void TfrmNotificacoes::AbrirDosSucessos() {
    aplicar([this](TFiltroNotificacoes& f) { PresetSucessos(f, FDb); });
}

void TfrmNotificacoes::Pesquisar() {
    mostrarFiltro(false);
    ExibirAguarde(MainLayout, QStringLiteral("Pesquisando notificações."));
    // Emptied before the list, because Limpar() frees the rows these pointers refer to.
    FItens.clear();
    Lista->Limpar();
    try {
        for (const TNotificacao& n : PesquisarNotificacoes(FDb, filtroNotificacoes->Filtro())) {
            auto* item = new TNotificacaoItem(this);
            item->Exibir(n);
            item->OnAbrir = [this](TNotificacaoItem* aberto) { Abrir(aberto); };
            Lista->Paginas->AddItem(item);
            FItens.append(item);
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // Reached after a caught error too, so a failed search ends with the empty-list text and the
    // wait notice closed.
    Lista->Concluir();
    FecharAguarde();
}

// Resets the filters and empties the list without searching; the drawer is left as it is, ready
// for new choices.
void TfrmNotificacoes::Limpar() {
    const QDate hoje = FRelogio.now().date();
    filtroNotificacoes->setFiltro({0, 0, 0, hoje, hoje});
    FItens.clear();
    Lista->Limpar();
}

// Re-reads only the rows on display, one query each, and keeps their order and number. A
// notification that no longer exists gives no value, and its row stays as it was.
void TfrmNotificacoes::Atualizar() {
    for (QWidget* card : Lista->Paginas->CardsShown()) {
        auto* item = qobject_cast<TNotificacaoItem*>(card);
        if (!item) continue;
        try {
            if (const std::optional<TNotificacao> atual = LerNotificacao(FDb, item->Codigo()))
                item->Exibir(*atual);
        } catch (const AppError& e) {
            // The next refresh tries again; the row keeps what it showed.
            qWarning().noquote() << "Notificação não atualizada:" << e.mensagem();
        }
    }
}

void TfrmNotificacoes::Abrir(TNotificacaoItem* item) {
    try {
        // The database comes first: if marking fails, the row keeps its unread look, AoLer isn't
        // called and the pop-up doesn't open.
        MarcarLida(FDb, item->Codigo());
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    if (AoLer) AoLer();
    item->setLido(true);
    prepararPopup(item);
    popNotificacao->Popup();
}

// One pop-up serves all rows, so its texts, buttons and handlers are set again at each opening.
void TfrmNotificacoes::prepararPopup(TNotificacaoItem* item) {
    popNotificacao->setTitle(item->Notificacao().Titulo());
    lblMensagemPopup->setText(item->Notificacao().Mensagem());
    ajustarPopup();
    const bool edicao = item->Notificacao().OfereceEdicao();
    popNotificacao->ButtonCancel->setVisible(edicao);
    popNotificacao->ButtonOK->setText(edicao ? QStringLiteral("Editar") : QStringLiteral("OK"));
    popNotificacao->ButtonCancel->setText(QStringLiteral("Cancelar"));
    // The short circuit loads the refused record only when editing is offered. A plain
    // notification always has its button enabled.
    popNotificacao->ButtonOK->setEnabled(!edicao || carregarRecusado(item));
    popNotificacao->setOnCancelClick([this] { popNotificacao->setIsOpen(false); });
    // The handler keeps the row's pointer, so the row must stay in the list for as long as the
    // pop-up can be confirmed.
    popNotificacao->setOnOKClick([this, item, edicao] {
        if (edicao)
            editar(item);
        else
            popNotificacao->setIsOpen(false);
    });
}

// Needs the message text already set, since the height comes from its wrapping. On a screen 500
// wide the window counts as 484 and the text gets 444; a text 60 high then makes the pop-up 50 +
// 60 + 40 = 150 high.
void TfrmNotificacoes::ajustarPopup() {
    // A screen narrower than the pop-up narrows it, and the message wraps within what is left.
    const int janela = qMin(kLarguraPopup, MainLayout->width() - 2 * kMargemJanela);
    const int largura = janela - 2 * kMargemPopup;
    const int altura = lblMensagemPopup->heightForWidth(largura);
    lblMensagemPopup->setGeometry(kMargemPopup, kMargemPopup, largura, altura);
    popNotificacao->setWindowSize(kLarguraPopup, kAlturaTituloPopup + altura + 2 * kMargemPopup);
}

// Returns whether the refused record may be edited, judged by its type and present situation.
// After an error the situation stays empty, just as for a missing record.
bool TfrmNotificacoes::carregarRecusado(TNotificacaoItem* item) {
    const TNotificacao& n = item->Notificacao();
    QString situacao; // empty when the record is gone
    try {
        if (n.Tipo == QLatin1String("P")) {
            situacao = FEdicao.SituacaoPedido(n.Chave);
        } else if (n.Tipo == QLatin1String("C")) {
            item->Cliente = CarregarCliente(FDb, n.Chave);
            // A customer whose code differs from the requested key means that the record wasn't
            // found, so its situation isn't used.
            if (item->Cliente->Codigo == n.Chave) situacao = item->Cliente->Situacao;
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    return EdicaoHabilitada(n.Tipo, situacao);
}

void TfrmNotificacoes::editar(TNotificacaoItem* item) {
    if (item->Notificacao().Tipo == QLatin1String("C")) {
        editarCliente(item);
        return;
    }
    // The pop-up stays open when the order isn't taken up for editing, so the user can still read
    // the message or cancel.
    if (FEdicao.EditarPedido(item->Notificacao().Chave)) popNotificacao->setIsOpen(false);
}

void TfrmNotificacoes::editarCliente(TNotificacaoItem* item) {
    // Without a loaded customer there is nothing to edit, and the pop-up stays as it is.
    if (!item->Cliente) return;
    TRecusaEdicao recusa;
    try {
        // Permission is asked at the moment of the click, for the current user. A database error
        // is turned into a refusal flagged as an error, so both cases share the message below.
        recusa = RecusaAlterarCliente(FDb, *item->Cliente, FEdicao.Usuario());
    } catch (const AppError& e) {
        recusa = {e.mensagem(), true};
    }
    if (!recusa.Permitida()) {
        Mensagem(recusa.Mensagem, recusa.Erro ? TMsgDlgType::mtError : TMsgDlgType::mtWarning);
        return;
    }
    // Closed before the editor is called, so the pop-up isn't left over the customer's screen.
    popNotificacao->setIsOpen(false);
    FEdicao.EditarCliente(*item->Cliente);
}

void TfrmNotificacoes::mostrarFiltro(bool visivel) {
    if (visivel)
        filtroNotificacoes->Abrir();
    else
        filtroNotificacoes->Fechar();
    // The filter button is found by its action and hidden while the drawer is open. This runs even
    // if the drawer was already closed, so the button comes back in either case.
    for (TVXSpeedButton* b : flMenuBar->findChildren<TVXSpeedButton*>())
        if (b->Action() == acaoFiltrar) b->setVisible(!visivel);
}

void TfrmNotificacoes::acFiltrar() {
    mostrarFiltro(true);
}

// Goes back one step at a time: an open drawer is closed first, and only the next call closes the
// screen.
void TfrmNotificacoes::acVoltar() {
    if (filtroNotificacoes->Aberta()) {
        mostrarFiltro(false);
        return;
    }
    Close();
}

void TfrmNotificacoes::dispor() {
    const QRect area = AreaCliente();
    Lista->setGeometry(area);
    filtroNotificacoes->Dispor(area);
    // A new width changes how the message wraps, so an open pop-up is measured again; a closed one
    // gets its size at the next opening.
    if (popNotificacao->isOpen()) ajustarPopup();
}

void TfrmNotificacoes::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmNotificacoes::keyPressEvent(QKeyEvent* e) {
    // The device's back key and Escape follow the same path as the Voltar button and are not
    // passed on to the base class.
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltar();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}
