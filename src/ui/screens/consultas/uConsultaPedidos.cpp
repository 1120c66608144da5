/*
 * Hosts the query pages in a stack under a strip of tabs and steers them from one set of title-bar
 * actions. MudarPagina is the single way to change page: it closes the drawer of the page being
 * left, switches the stack, restyles the tabs and recomputes which actions apply. FTodas and
 * FBotoesAbas run in parallel, so one index names both a page and its tab. The orders and
 * financial pages hand their detail answers back through OnDetalhe, and these open detail screens
 * that are created on first use. Exibir resets every page before a showing, and fechar ends their
 * work before the screen closes.
 */
#include "uConsultaPedidos.h"

#include "PaginaContaCorrente.h"
#include "PaginaFinanceira.h"
#include "PaginaPedidos.h"
#include "PaginaPendencias.h"
#include "PaginaProntaEntrega.h"
#include "PaginaRanking.h"
#include "toolkit/Aguarde.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "uConsultaClienteDetalhe.h"
#include "uConsultaPedidosDetalhe.h"

#include <QKeyEvent>
#include <QStackedWidget>

namespace {
constexpr int kAlturaAbas = 46;
// The smallest letters the tabs share the width with; below them the strip scrolls sideways instead.
constexpr int kMenorLetraAbas = 13;
// disporAbas starts from this size and steps down one at a time towards the smallest.
constexpr int kMaiorLetraAbas = 15;

// ProntaEntrega leaves the switch for the final return, which also answers a value outside the
// cases; a new page type needs its own case or its tab will read "Pronta entrega".
QString nomeDaAba(TTipoPaginaConsulta pagina) {
    switch (pagina) {
    case TTipoPaginaConsulta::Pedidos:
        return QStringLiteral("Pedidos");
    case TTipoPaginaConsulta::Financeira:
        return QStringLiteral("Financeiro");
    case TTipoPaginaConsulta::ContaCorrente:
        return QStringLiteral("Conta corrente");
    case TTipoPaginaConsulta::Pendencias:
        return QStringLiteral("Pendências");
    case TTipoPaginaConsulta::Ranking:
        return QStringLiteral("Ranking");
    case TTipoPaginaConsulta::ProntaEntrega:
        break;
    }
    return QStringLiteral("Pronta entrega");
}
} // namespace

TfrmConsulta::TfrmConsulta(const TContextoConsulta& contexto, QWidget* parent)
    : TfrmPadrao(parent)
    , FContexto(contexto)
    , FAbas(new TVXScrollBox(MainLayout))
    , FPaginas(new QStackedWidget(MainLayout)) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consultas"));
    // Makes an action, ties it to a method and adds its title-bar button, so the buttons are added
    // in the order of the calls below.
    const auto acao = [this](const QString& nome, const QString& texto, void (TfrmConsulta::*executar)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, executar);
        AdicionarBotaoMenu(a);
        return a;
    };
    acVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), &TfrmConsulta::acVoltarExecute);
    acImprimir =
        acao(QStringLiteral("acImprimir"), QStringLiteral("Imprimir"), &TfrmConsulta::acImprimirExecute);
    acDetalhar =
        acao(QStringLiteral("acDetalhar"), QStringLiteral("Detalhar"), &TfrmConsulta::acDetalharExecute);
    acFiltrar = acao(QStringLiteral("acFiltrar"), QStringLiteral("Filtrar"), &TfrmConsulta::acFiltrarExecute);
    FPedidos = new TPaginaPedidos(FContexto, MainLayout);
    FFinanceira = new TPaginaFinanceira(FContexto, MainLayout);
    FRanking = new TPaginaRanking(FContexto, MainLayout);
    // This order is the order of the tabs, and criarAbas must run after it is filled because it
    // makes one button per entry.
    FTodas = {FPedidos,
              FFinanceira,
              new TPaginaContaCorrente(FContexto, MainLayout),
              new TPaginaPendencias(FContexto, MainLayout),
              FRanking,
              new TPaginaProntaEntrega(FContexto, MainLayout)};
    for (TPaginaConsulta* p : FTodas) {
        FPaginas->addWidget(p);
        // Opening or closing a drawer changes whether "Filtrar" is offered, so the page calls back
        // to have the actions worked out again.
        p->AoMudarGaveta = [this] { atualizarAcoes(); };
    }
    FPedidos->OnDetalhe = [this](const QJsonObject& d) { mostrarPedido(d); };
    FFinanceira->OnDetalhe = [this](const QJsonObject& c) { mostrarCliente(c); };
    criarAbas();
}

// The detail screens are created without a parent, so nothing else here frees them. A QPointer
// that was never set, or whose screen is already gone, is null, and deleting null does nothing.
TfrmConsulta::~TfrmConsulta() {
    delete FDetalhePedido;
    delete FDetalheCliente;
}

TfrmConsultaPedidoDetalhes* TfrmConsulta::DetalhePedido() const {
    return FDetalhePedido;
}

TfrmConsultaClienteDetalhes* TfrmConsulta::DetalheCliente() const {
    return FDetalheCliente;
}

void TfrmConsulta::criarAbas() {
    FAbas->setObjectName(QStringLiteral("layAbas"));
    FAbas->setScrollBars(TVXScrollBox::bsHorizontal);
    FAbas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the finger moves the strip
    for (TPaginaConsulta* p : FTodas) {
        auto* b = new TVXSpeedButton(nomeDaAba(p->Tipo()), TVXSpeedButton::TEstilo::Plano, FAbas->Content());
        b->setObjectName(QStringLiteral("aba") + p->objectName());
        b->setFont(Theme::font(kMaiorLetraAbas, true));
        b->Radius = 18;
        // The type is copied into the handler; the loop variable no longer exists when the tab is
        // tapped.
        b->OnMouseUp = [this, tipo = p->Tipo()](TVXSpeedButton*) { MudarPagina(tipo); };
        FBotoesAbas.append(b);
    }
}

// Finds the page by its own Tipo, not by position, and gives null when no page has that type.
TPaginaConsulta* TfrmConsulta::Pagina(TTipoPaginaConsulta pagina) const {
    for (TPaginaConsulta* p : FTodas)
        if (p->Tipo() == pagina) return p;
    return nullptr;
}

TPaginaConsulta* TfrmConsulta::PaginaAtual() const {
    // The cast relies on the stack holding nothing but TPaginaConsulta widgets, which the
    // constructor ensures.
    return static_cast<TPaginaConsulta*>(FPaginas->currentWidget());
}

TVXSpeedButton* TfrmConsulta::Aba(TTipoPaginaConsulta pagina) const {
    // For an unknown type Pagina gives null, indexOf then gives -1 and the result is null instead
    // of an index out of range.
    const int i = int(FTodas.indexOf(Pagina(pagina)));
    return i < 0 ? nullptr : FBotoesAbas.at(i);
}

// Starts a showing afresh: every page is reset, not just the one asked for, so no filter drawer or
// closing flag set by fechar carries over. The tabs' visibility is settled before the final
// dispor, which shares the width among the visible ones only.
void TfrmConsulta::Exibir(TTipoPaginaConsulta pagina, bool contaCorrente, bool prontaEntrega) {
    for (TPaginaConsulta* p : FTodas) {
        p->setFechando(false);
        p->Reiniciar();
    }
    Aba(TTipoPaginaConsulta::ContaCorrente)->setVisible(contaCorrente);
    Aba(TTipoPaginaConsulta::ProntaEntrega)->setVisible(prontaEntrega);
    ExibirTela(this);
    // A type without a page falls back to the orders page, so there is always an active tab.
    MudarPagina(Pagina(pagina) ? pagina : TTipoPaginaConsulta::Pedidos);
    dispor();
}

void TfrmConsulta::MudarPagina(TTipoPaginaConsulta pagina) {
    TPaginaConsulta* alvo = Pagina(pagina);
    if (!alvo) return;
    // Has to happen before the stack switches, since PaginaAtual would then already be the new
    // page. Tapping the current tab again leaves its drawer as it is.
    if (PaginaAtual() != alvo) PaginaAtual()->FecharGaveta();
    FPaginas->setCurrentWidget(alvo);
    for (int i = 0; i < FTodas.size(); ++i) {
        FBotoesAbas[i]->setEstilo(FTodas[i] == alvo ? TVXSpeedButton::TEstilo::Primario
                                                    : TVXSpeedButton::TEstilo::Plano);
        FTodas[i]->ManterDesenho(FTodas[i] == alvo);
    }
    // Called once the stack and tabs point at the new page, so anything the page triggers on
    // entering finds it current.
    alvo->AoEntrar();
    atualizarAcoes();
}

// Offers just the actions that fit the current page: details for orders and financial, printing
// for orders, and the filter while no drawer is open. On the financial page with its drawer open,
// only "Detalhar" and "Voltar" remain.
void TfrmConsulta::atualizarAcoes() {
    const TTipoPaginaConsulta tipo = PaginaAtual()->Tipo();
    acDetalhar->setVisible(tipo == TTipoPaginaConsulta::Pedidos || tipo == TTipoPaginaConsulta::Financeira);
    acImprimir->setVisible(tipo == TTipoPaginaConsulta::Pedidos);
    acFiltrar->setVisible(!PaginaAtual()->GavetaAberta());
    // The title-bar buttons follow their actions.
    for (TVXSpeedButton* b : flMenuBar->findChildren<TVXSpeedButton*>())
        if (b->Action()) b->setVisible(b->Action()->isVisible());
    dispor();
}

// All the drawers are closed first, so the current page's Filtrar starts with none open.
void TfrmConsulta::acFiltrarExecute() {
    for (TPaginaConsulta* p : FTodas)
        p->FecharGaveta();
    PaginaAtual()->Filtrar();
}

// Does nothing on the other pages, matching the visibility set in atualizarAcoes.
void TfrmConsulta::acDetalharExecute() {
    if (PaginaAtual() == FPedidos)
        FPedidos->Detalhar();
    else if (PaginaAtual() == FFinanceira)
        FFinanceira->Detalhar();
}

void TfrmConsulta::acImprimirExecute() {
    if (PaginaAtual() == FPedidos) FPedidos->Imprimir();
}

void TfrmConsulta::acVoltarExecute() {
    // A true result means that a drawer was closed, and that uses up this press; the screen closes
    // only when there was none.
    if (!PaginaAtual()->FecharGaveta()) fechar();
}

// Each page is flagged as closing before Encerrar, so whatever Encerrar sets off already finds the
// flag. The flag stays up until the next Exibir lowers it. The wait notice and the focus are
// released before the screen closes, so neither outlives it.
void TfrmConsulta::fechar() {
    for (TPaginaConsulta* p : FTodas) {
        p->setFechando(true);
        p->Encerrar();
    }
    FecharAguarde();
    if (focusWidget()) focusWidget()->clearFocus();
    Close(true);
}

void TfrmConsulta::mostrarPedido(const QJsonObject& detalhe) {
    // Kept for the next order; if the screen was destroyed meanwhile the QPointer is null and a
    // new one is made. It is filled before being shown, so the previous order is not seen.
    if (!FDetalhePedido) FDetalhePedido = new TfrmConsultaPedidoDetalhes;
    FDetalhePedido->Atualizar(detalhe);
    ExibirTela(FDetalhePedido);
}

void TfrmConsulta::mostrarCliente(const QJsonObject& cliente) {
    if (!FDetalheCliente) FDetalheCliente = new TfrmConsultaClienteDetalhes;
    FDetalheCliente->Atualizar(cliente);
    ExibirTela(FDetalheCliente);
}

void TfrmConsulta::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

// The tabs take the top 46 pixels of the client area and the page stack takes the rest.
void TfrmConsulta::dispor() {
    const QRect area = AreaCliente();
    disporAbas(QRect(area.left(), area.top(), area.width(), kAlturaAbas));
    FPaginas->setGeometry(area.adjusted(0, kAlturaAbas, 0, 0));
}

// Lays out the visible tabs in one of two ways: all equally wide when every name fits, or each as
// wide as its name in a strip that scrolls.
void TfrmConsulta::disporAbas(const QRect& faixa) {
    FAbas->setGeometry(faixa);
    QList<TVXSpeedButton*> visiveis;
    // isHidden reflects only an explicit hide; isVisible would be false for every tab while the
    // screen itself is not yet shown.
    for (TVXSpeedButton* b : FBotoesAbas)
        if (!b->isHidden()) visiveis.append(b);
    // The 8 are the margins of 4 at both ends. A strip 368 wide with five tabs gives (368 - 8) / 5
    // = 72 each, so a name may take 72 - 28 = 44 pixels. The lower bound of 1 avoids a division by
    // zero when no tab is visible.
    const int larguraIgual = (faixa.width() - 8) / std::max<int>(1, int(visiveis.size()));
    const auto larguraDoNome = [](TVXSpeedButton* b, int tamanho) {
        return QFontMetrics(Theme::font(tamanho, true)).horizontalAdvance(b->text()) + 28;
    };
    const auto dividem = [&](int tamanho) {
        return std::all_of(visiveis.begin(), visiveis.end(),
                           [&](TVXSpeedButton* b) { return larguraDoNome(b, tamanho) <= larguraIgual; });
    };
    // The largest letters with which the tabs share the width and every name fits whole; on a narrow
    // screen each tab takes its name's width and the strip scrolls.
    int tamanho = kMaiorLetraAbas;
    while (tamanho > kMenorLetraAbas && !dividem(tamanho))
        --tamanho;
    // Tested again because the loop also stops at the smallest size without knowing whether the
    // names fit there.
    const bool divididas = dividem(tamanho);
    int x = 4;
    for (TVXSpeedButton* b : visiveis) {
        const int largura = divididas ? larguraIgual : larguraDoNome(b, tamanho);
        b->setFont(Theme::font(tamanho, true));
        // Each tab is drawn 2 pixels inside its share on both sides, which leaves 4 between
        // neighbours.
        b->setGeometry(x + 2, 5, largura - 4, kAlturaAbas - 10);
        x += largura;
    }
    // With five equal shares of 72, x ends at 364 and the minimum is 368, the strip's own width,
    // so nothing scrolls; wider names push it beyond the strip.
    FAbas->Content()->setMinimumWidth(x + 4);
    // In a scrolling strip the active tab could lie outside the visible part. There is no current
    // page before the stack is filled, hence the check.
    if (TPaginaConsulta* atual = PaginaAtual()) FAbas->ensureWidgetVisible(Aba(atual->Tipo()), 8, 0);
}

void TfrmConsulta::keyPressEvent(QKeyEvent* e) {
    // Both keys act as "Voltar", so they too close an open drawer first, and they are not passed
    // on to the base class.
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltarExecute();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}
