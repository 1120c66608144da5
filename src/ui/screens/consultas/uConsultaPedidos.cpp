#include "uConsultaPedidos.h"

#include "PaginaContaCorrente.h"
#include "PaginaFinanceira.h"
#include "PaginaPedidos.h"
#include "PaginaPendencias.h"
#include "PaginaProntaEntrega.h"
#include "PaginaRanking.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/uAguarde.h"
#include "toolkit/uTelas.h"
#include "uConsultaClienteDetalhe.h"
#include "uConsultaPedidosDetalhe.h"

#include <QKeyEvent>
#include <QStackedWidget>

namespace {
constexpr int kAlturaAbas = 46;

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
    , FAbas(new QWidget(MainLayout))
    , FPaginas(new QStackedWidget(MainLayout)) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consultas"));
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
    FTodas = {FPedidos,
              FFinanceira,
              new TPaginaContaCorrente(FContexto, MainLayout),
              new TPaginaPendencias(FContexto, MainLayout),
              FRanking,
              new TPaginaProntaEntrega(FContexto, MainLayout)};
    for (TPaginaConsulta* p : FTodas) {
        FPaginas->addWidget(p);
        p->AoMudarGaveta = [this] { atualizarAcoes(); };
    }
    FPedidos->OnDetalhe = [this](const QJsonObject& d) { mostrarPedido(d); };
    FFinanceira->OnDetalhe = [this](const QJsonObject& c) { mostrarCliente(c); };
    criarAbas();
}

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
    for (TPaginaConsulta* p : FTodas) {
        auto* b = new TVXSpeedButton(nomeDaAba(p->Tipo()), TVXSpeedButton::TEstilo::Plano, FAbas);
        b->setObjectName(QStringLiteral("aba") + p->objectName());
        b->setFont(Theme::font(15, true));
        b->Radius = 18;
        b->OnMouseUp = [this, tipo = p->Tipo()](TVXSpeedButton*) { MudarPagina(tipo); };
        FBotoesAbas.append(b);
    }
}

TPaginaConsulta* TfrmConsulta::Pagina(TTipoPaginaConsulta pagina) const {
    for (TPaginaConsulta* p : FTodas)
        if (p->Tipo() == pagina) return p;
    return nullptr;
}

TPaginaConsulta* TfrmConsulta::PaginaAtual() const {
    return static_cast<TPaginaConsulta*>(FPaginas->currentWidget());
}

TVXSpeedButton* TfrmConsulta::Aba(TTipoPaginaConsulta pagina) const {
    const int i = int(FTodas.indexOf(Pagina(pagina)));
    return i < 0 ? nullptr : FBotoesAbas.at(i);
}

void TfrmConsulta::Exibir(TTipoPaginaConsulta pagina, bool contaCorrente, bool prontaEntrega) {
    for (TPaginaConsulta* p : FTodas) {
        p->setFechando(false);
        p->Reiniciar();
    }
    Aba(TTipoPaginaConsulta::ContaCorrente)->setVisible(contaCorrente);
    Aba(TTipoPaginaConsulta::ProntaEntrega)->setVisible(prontaEntrega);
    ExibirTela(this);
    MudarPagina(Pagina(pagina) ? pagina : TTipoPaginaConsulta::Pedidos);
    dispor();
}

void TfrmConsulta::MudarPagina(TTipoPaginaConsulta pagina) {
    TPaginaConsulta* alvo = Pagina(pagina);
    if (!alvo) return;
    if (PaginaAtual() != alvo) PaginaAtual()->FecharGaveta();
    FPaginas->setCurrentWidget(alvo);
    for (int i = 0; i < FTodas.size(); ++i)
        FBotoesAbas[i]->setEstilo(FTodas[i] == alvo ? TVXSpeedButton::TEstilo::Primario
                                                    : TVXSpeedButton::TEstilo::Plano);
    alvo->AoEntrar();
    atualizarAcoes();
}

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

void TfrmConsulta::acFiltrarExecute() {
    for (TPaginaConsulta* p : FTodas)
        p->FecharGaveta();
    PaginaAtual()->Filtrar();
}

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
    if (!PaginaAtual()->FecharGaveta()) fechar();
}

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

void TfrmConsulta::dispor() {
    const QRect area = AreaCliente();
    FAbas->setGeometry(area.left(), area.top(), area.width(), kAlturaAbas);
    QList<TVXSpeedButton*> visiveis;
    for (TVXSpeedButton* b : FBotoesAbas)
        if (!b->isHidden()) visiveis.append(b);
    const int largura = (area.width() - 8) / std::max<int>(1, int(visiveis.size()));
    // The largest letters with which every tab's name fits whole.
    int tamanho = 15;
    const auto cabe = [&](int t) {
        const QFontMetrics fm(Theme::font(t, true));
        return std::all_of(visiveis.begin(), visiveis.end(), [&](TVXSpeedButton* b) {
            return fm.horizontalAdvance(b->text()) + 14 <= largura - 4;
        });
    };
    while (tamanho > 10 && !cabe(tamanho))
        --tamanho;
    for (int i = 0; i < visiveis.size(); ++i) {
        visiveis[i]->setFont(Theme::font(tamanho, true));
        visiveis[i]->setGeometry(4 + i * largura + 2, 5, largura - 4, kAlturaAbas - 10);
    }
    FPaginas->setGeometry(area.adjusted(0, kAlturaAbas, 0, 0));
}

void TfrmConsulta::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltarExecute();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}
