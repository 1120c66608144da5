/*
 * Draws the main menu and turns its tiles and buttons into calls on the route objects. A click on
 * a tile reaches eventFilter, which opens the group's pop-up or, for the queries, the query screen
 * itself; a button there triggers a QAction that may first check the person and the database. The
 * routes share one structure holding the session, the navigator, the layout and the recount
 * callbacks. Colours and background come from the open factory through PrepararFabrica, and a
 * timer refreshes the warning bars while the screen is visible.
 */
#include "uPrincipal.h"

#include "BarrasAviso.h"
#include "DataModules.h"
#include "IconesMenuPrincipal.h"
#include "Navegador.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "login/LoginSession.h"
#include "menu/MenuRules.h"
#include "orders/RestauracaoPedido.h"
#include "screens/consultas/uConsultaPedidos.h"
#include "screens/sync/uNotificacoes.h"
#include "store/udmGlobal.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// "object TStyleContainer": a background sent as a style document of another toolkit.
const QString kDocumentoEstilo = QStringLiteral("6F626A65637420545374796C65436F6E7461696E6572");
constexpr int kAlturaCabecalho = 64;
constexpr int kLadoGrupo = 150;

// A translucent menu colour as it shows over the background: a pop-up floats over other groups, so it
// must hide what is behind it.
QColor Opaca(QRgb cor, QRgb fundo) {
    // Mixes each channel by the alpha of the menu colour and drops the alpha from the result. With
    // alpha 51 the share is 0.2, so a channel of 255 over a background of 100 gives 51 + 80 = 131.
    const qreal a = qAlpha(cor) / 255.0;
    const auto mistura = [a](int c, int f) { return qRound(c * a + f * (1 - a)); };
    return QColor(mistura(qRed(cor), qRed(fundo)), mistura(qGreen(cor), qGreen(fundo)),
                  mistura(qBlue(cor), qBlue(fundo)));
}
} // namespace

// One group of the menu: a framed tile with its icon and name.
struct TfrmPrincipal::TGrupoMenu {
    TGrupo Grupo;
    RectangleWidget* Quadro = nullptr;
    TVXImage* Icone = nullptr;
    TVXLabel* Rotulo = nullptr;
    // Null for the queries group, which opens its screen directly; code that walks the groups has
    // to test it, as it does Fundo.
    TVXPopup* Popup = nullptr;
    RectangleWidget* Fundo = nullptr; // the pop-up's fill, in the factory's menu colour
    QList<TVXSpeedButton*> Botoes;
};

// The routes receive FCompartilhado, and the update routes also receive the order and customer
// routes, so those must be initialised first. In the body the groups come before the actions,
// because novaAcao looks up its group in FGrupos.
TfrmPrincipal::TfrmPrincipal(LoginSession& sessao, TNavegador& navegador, QWidget* parent)
    : TfrmPadrao(parent)
    , FSessao(sessao)
    , FCompartilhado{.Sessao = sessao,
                     .Navegador = navegador,
                     .Layout = MainLayout,
                     .TotalizaNotificacoes = [this] { TotalizaNotificacoes(); },
                     .TotalizaAvisos = [this] { TotalizaAvisos(); }}
    , FPedidos(std::make_unique<TRotasPedido>(FCompartilhado))
    , FClientes(std::make_unique<TRotasCliente>(FCompartilhado))
    , FAtualizacoes(std::make_unique<TRotasSincronizacao>(FCompartilhado, *FPedidos, *FClientes))
    , FConsultas(std::make_unique<TRotasConsulta>(FCompartilhado))
    , FSistema(std::make_unique<TRotasSistema>(FCompartilhado)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    // Lets the order routes make the restore offer, although the question and its cache are
    // handled by this screen.
    FPedidos->VerificarCachePedido = [this](bool limpar) { return VerificarCachePedido(limpar); };
    // The application's colours, not those of the window that hosts the screen.
    setPalette(QApplication::palette());
    rectTit->hide();
    TIconesMenu& icones = FSessao.Icones();
    // The icon list belongs to the session, so it is filled only when empty; a later menu screen
    // on the same session finds it ready.
    if (icones.FImagesPrincipal.isEmpty()) {
        icones.FImagesPrincipal = IconesMenuPrincipal();
        icones.ReloadImageList(TIconesMenu::CorPadraoIcones);
    }
    criarCabecalho();
    layMenu = new QWidget(MainLayout);
    layMenu->setObjectName(QStringLiteral("layMenu"));
    criarGrupos();
    criarAcoes();
    criarBarras();
    timerUpdate = new QTimer(this);
    // Thirty seconds between refreshes. The timer is only configured here; showEvent starts it and
    // hideEvent stops it.
    timerUpdate->setInterval(30000);
    connect(timerUpdate, &QTimer::timeout, this, [this] {
        // The notifications screen may not have been created yet, in which case only the bars are
        // recounted.
        if (TfrmNotificacoes* notificacoes = FCompartilhado.Navegador.Notificacoes())
            notificacoes->Atualizar();
        TotalizaNotificacoes();
        TotalizaAvisos();
    });
    connect(&icones, &TIconesMenu::corIconesAlterada, this, [this](QRgb) { recolorirIcones(); });
    recolorirIcones();
}

TfrmPrincipal::~TfrmPrincipal() {
    qDeleteAll(FGrupos); // the groups' widgets go with the screen; these only point at them
}

void TfrmPrincipal::criarCabecalho() {
    rectFabrica = new RectangleWidget(MainLayout, FCorMenu);
    rectFabrica->setObjectName(QStringLiteral("rectFabrica"));
    rectFabrica->Stroke = QColor(0x22000000);
    rectFabrica->BottomSideOnly = true;
    imgFabrica = new TVXImage(rectFabrica);
    imgFabrica->setObjectName(QStringLiteral("imgFabrica"));
    imgFabrica->setAlignment(TVXImageAlignment::iaLeft);
    lblFabrica = new TVXLabel(rectFabrica);
    lblFabrica->setObjectName(QStringLiteral("lblFabrica"));
    lblFabrica->setFont(Theme::font(20, true));
    lblFabrica->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFabrica->setWordWrap(true); // a long name takes a second line on a narrow screen
}

void TfrmPrincipal::criarGrupos() {
    const QList<QPair<TGrupo, QString>> grupos{{TGrupo::Pedidos, QStringLiteral("Pedidos")},
                                               {TGrupo::Clientes, QStringLiteral("Clientes")},
                                               {TGrupo::Consultas, QStringLiteral("Consultas")},
                                               {TGrupo::Atualizacoes, QStringLiteral("Atualizações")},
                                               {TGrupo::Sistema, QStringLiteral("Sistema")}};
    const QStringList nomes{QStringLiteral("layPedidos"), QStringLiteral("layClientes"),
                            QStringLiteral("layConsultas"), QStringLiteral("layAtualizacoes"),
                            QStringLiteral("laySistema")};
    // The two lists run in parallel, and the position of a group in FGrupos must equal the integer
    // value of its TGrupo, because the other methods index with int(grupo). A new group has to
    // keep both orders.
    for (int i = 0; i < grupos.size(); ++i) {
        auto* g = new TGrupoMenu{grupos[i].first};
        g->Quadro = new RectangleWidget(layMenu, FCorMenu);
        g->Quadro->setObjectName(nomes[i]);
        g->Quadro->Radius = 14;
        g->Quadro->setCursor(Qt::PointingHandCursor);
        g->Icone = new TVXImage(g->Quadro);
        // Icon and label let the mouse through, so a click on them lands on the frame, the only
        // widget of the tile that eventFilter recognises.
        g->Icone->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->Rotulo = new TVXLabel(grupos[i].second, g->Quadro);
        g->Rotulo->setAlignment(Qt::AlignCenter);
        g->Rotulo->setFont(Theme::font(18, true));
        g->Rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->Quadro->installEventFilter(this);
        if (g->Grupo != TGrupo::Consultas) {
            g->Popup = new TVXPopup(this);
            // Swaps the three-letter prefix: layPedidos becomes popPedidos.
            g->Popup->setObjectName(QStringLiteral("pop") + nomes[i].mid(3));
            g->Popup->PlacementTarget = g->Quadro;
            g->Popup->Placement = TPlacement::Left;
            g->Fundo = new RectangleWidget(g->Popup, FCorMenu);
            g->Fundo->Radius = 10;
            g->Fundo->Stroke = QColor(0x33000000);
            // Sent to the back so that it lies behind the buttons, which it would otherwise cover.
            g->Fundo->lower();
            new QVBoxLayout(g->Popup);
            g->Popup->layout()->setContentsMargins(8, 8, 8, 8);
            g->Popup->layout()->setSpacing(0);
        }
        FGrupos.append(g);
    }
}

// Creates the action and, when its group has a pop-up, the button that triggers it. An action of
// the queries group gets no button but can still be reached by name through Acao.
QAction* TfrmPrincipal::novaAcao(const QString& nome, const QString& texto, TGrupo grupo,
                                 std::function<void()> executar, bool verificar) {
    auto* acao = new QAction(texto, this);
    acao->setObjectName(nome);
    TGrupoMenu* g = FGrupos[int(grupo)];
    // The pop-up closes before anything else, so it doesn't stay over a message or the screen
    // being opened. With verificar set, a failed check ends the action there, Verificar having
    // already reported the reason.
    connect(acao, &QAction::triggered, this, [this, g, executar, verificar] {
        if (g->Popup) g->Popup->ClosePopup();
        if (verificar && !Verificar()) return;
        executar();
    });
    FAcoes.append(acao);
    if (g->Popup) {
        auto* b = new TVXSpeedButton(texto, TVXSpeedButton::TEstilo::Texto, g->Popup);
        // Turns acPedidoNovo into btnPedidoNovo. AbrirGrupo looks up the visibility rules by these
        // button names, so renaming an order action means changing its key there too.
        b->setObjectName(QStringLiteral("btn") + nome.mid(2));
        b->setFixedSize(220, 48);
        b->setFont(Theme::font(16));
        b->setAction(acao);
        g->Popup->layout()->addWidget(b);
        g->Botoes.append(b);
    }
    return acao;
}

// Builds every menu entry from one table, in the order in which the buttons appear in the pop-ups.
// The last column tells whether Verificar must pass first; updates and system entries skip it, so
// they stay available when the person is unknown or the database is out of date.
void TfrmPrincipal::criarAcoes() {
    using G = TGrupo;
    TRotasPedido* p = FPedidos.get();
    TRotasCliente* c = FClientes.get();
    TRotasSincronizacao* a = FAtualizacoes.get();
    TRotasConsulta* q = FConsultas.get();
    TRotasSistema* s = FSistema.get();
    // The order and customer entries and the queries need the person and an up-to-date database.
    const struct {
        const char* Nome;
        const char* Texto;
        G Grupo;
        std::function<void()> Executar;
        bool Verificar;
    } entradas[] = {
        {"acPedidoNovo", "Inserir", G::Pedidos, [p] { p->acPedidoNovo(); }, true},
        {"acPedidoEditar", "Editar", G::Pedidos, [p] { p->acPedidoEditar(); }, true},
        {"acPedidoCopiar", "Copiar", G::Pedidos, [p] { p->acPedidoCopiar(); }, true},
        {"acPedidoCatalogo", "Catálogo", G::Pedidos, [p] { p->acPedidoCatalogo(); }, true},
        {"acImprimir", "Imprimir", G::Pedidos, [p] { p->acImprimir(); }, true},
        {"acPedidoMarketing", "Marketing", G::Pedidos, [p] { p->acPedidoMarketing(); }, true},
        {"acPedidoProntaEntrega", "Pronta Entrega", G::Pedidos, [p] { p->acPedidoProntaEntrega(); }, true},
        {"acClienteNovo", "Inserir", G::Clientes, [c] { c->acClienteNovo(); }, true},
        {"acClienteEditar", "Editar", G::Clientes, [c] { c->acClienteEditar(); }, true},
        {"acClienteVisitas", "Visitas", G::Clientes, [c] { c->acClienteVisitas(); }, true},
        {"acConsultaOnline", "Consulta online", G::Consultas,
         [q] { q->abrirConsulta(TTipoPaginaConsulta::Pedidos); }, true},
        {"acConsultaRanking", "Ranking de vendas", G::Consultas,
         [q] { q->abrirConsulta(TTipoPaginaConsulta::Ranking); }, true},
        {"acConsultaProntaEntrega", "Pronta entrega", G::Consultas,
         [q] { q->abrirConsulta(TTipoPaginaConsulta::ProntaEntrega); }, true},
        {"acAtualizacoesAtualizar", "Atualizar", G::Atualizacoes, [a] { a->acAtualizacoesAtualizar(); },
         false},
        {"acAtualizacoesSincronizar", "Sincronizar", G::Atualizacoes, [a] { a->acAtualizacoesSincronizar(); },
         false},
        {"acAtualizacoesNotificacoes", "Notificações", G::Atualizacoes,
         [a] { a->abrirNotificacoes(&TfrmNotificacoes::AbrirDoMenu); }, false},
        {"acSistemaLogout", "Logout", G::Sistema, [this] { Q_EMIT logoutPedido(); }, false},
        {"acSistemaTrocarFabrica", "Fábricas", G::Sistema, [this] { Q_EMIT trocaDeFabricaPedida(); }, false},
        {"acSistemaAlterarSenha", "Alterar Senha", G::Sistema, [s] { s->acSistemaAlterarSenha(); }, false},
        {"acSistemaManutencao", "Manutenção", G::Sistema, [s] { s->acSistemaManutencao(); }, false},
    };
    // The texts hold accented letters, hence the explicit conversion from UTF-8.
    for (const auto& e : entradas)
        novaAcao(QString::fromUtf8(e.Nome), QString::fromUtf8(e.Texto), e.Grupo, e.Executar, e.Verificar);
}

void TfrmPrincipal::criarBarras() {
    // The first two callbacks open the notifications filtered on failures or successes. The third
    // triggers the menu action itself, so the bar and the menu button take the same path.
    FBarras = new TBarrasAviso(
        MainLayout, [this] { FAtualizacoes->abrirNotificacoes(&TfrmNotificacoes::AbrirDasFalhas); },
        [this] { FAtualizacoes->abrirNotificacoes(&TfrmNotificacoes::AbrirDosSucessos); },
        [this] { Acao(QStringLiteral("acAtualizacoesSincronizar"))->trigger(); });
    rectFalhas = FBarras->rectFalhas;
    rectSucessos = FBarras->rectSucessos;
    rectSincronizar = FBarras->rectSincronizar;
    lblNotificacoes = FBarras->lblNotificacoes;
}

// Looks an action up by its object name, such as acImprimir, and returns null for an unknown name.
QAction* TfrmPrincipal::Acao(const QString& nome) const {
    for (QAction* a : FAcoes)
        if (a->objectName() == nome) return a;
    return nullptr;
}

TPesquisaPedido* TfrmPrincipal::PesquisaPedido() const {
    return FCompartilhado.PesquisaPedido;
}
TPesquisaCliente* TfrmPrincipal::PesquisaCliente() const {
    return FCompartilhado.PesquisaCliente;
}

// Returns null for the queries group, which has no pop-up.
TVXPopup* TfrmPrincipal::PopupGrupo(TGrupo grupo) const {
    return FGrupos[int(grupo)]->Popup;
}
QWidget* TfrmPrincipal::BotaoGrupo(TGrupo grupo) const {
    return FGrupos[int(grupo)]->Quadro;
}

// Applies the logo, name, background and colours of a factory. BackgroundColor has to be set
// before UpdateMenuColor, which blends the menu colour over it to fill the pop-ups; in the other
// order they would be mixed with the previous factory's background.
void TfrmPrincipal::PrepararFabrica(const TFabricaInfo& fabrica) {
    imgFabrica->SetBitmap(QImage::fromData(fabrica.Logo));
    lblFabrica->setText(fabrica.Fabrica);
    setBackground(fabrica.Background);
    // The member hides the global function of the same name, so the call needs the leading colons.
    Resolucao = ::Resolucao();
    raise();
    BackgroundColor = fabrica.CorDeFundo();
    UpdateStyleColor(fabrica.CorDosTextos());
    UpdateMenuColor(fabrica.CorDosMenus());
    update();
}

void TfrmPrincipal::setBackground(const QByteArray& dados) {
    // Cleared first, so the early return leaves no image of the previous factory and paintEvent
    // shows the plain colour. Data that can't be decoded also yields a null image, with the same
    // effect.
    Background = QImage();
    // The marker is 22 bytes long, or 44 hexadecimal digits, so only that much of the data is
    // converted. Upper case matches the way the constant is written.
    if (StreamToHex(dados.left(22)).toUpper() == kDocumentoEstilo)
        return; // a style of another toolkit: the background colour stands in for it
    Background = QImage::fromData(dados);
}

void TfrmPrincipal::UpdateStyleColor(QRgb Cor) {
    FCorTexto = Cor;
    // The name keeps the alpha, so 0x80FFFFFF is written as #80ffffff and the text stays
    // translucent.
    const QString estilo =
        QStringLiteral("color: %1; background: transparent").arg(QColor::fromRgba(Cor).name(QColor::HexArgb));
    for (TGrupoMenu* g : FGrupos) {
        g->Rotulo->setStyleSheet(estilo);
        for (TVXSpeedButton* b : g->Botoes)
            b->setTextColor(QColor::fromRgba(Cor));
    }
    lblNotificacoes->setStyleSheet(estilo);
    lblFabrica->setStyleSheet(estilo);
}

// The tiles and the header take the colour with its transparency, while the pop-up fills get the
// blended opaque one. The colour is also kept in FCorMenu.
void TfrmPrincipal::UpdateMenuColor(QRgb Cor) {
    FCorMenu = Cor;
    rectFabrica->Fill = QColor::fromRgba(Cor);
    rectFabrica->update();
    for (TGrupoMenu* g : FGrupos) {
        g->Quadro->Fill = QColor::fromRgba(Cor);
        g->Quadro->update();
        if (g->Fundo) {
            g->Fundo->Fill = Opaca(Cor, BackgroundColor);
            g->Fundo->update();
        }
    }
}

void TfrmPrincipal::recolorirIcones() {
    const QList<QImage>& icones = FSessao.Icones().imgPrincipal;
    // A factory code of zero means that none is open, and the default icon colour is used for the
    // frames.
    const QRgb corIcones =
        FSessao.FabricaAtual().Codigo ? FSessao.FabricaAtual().CorDosIcones() : TIconesMenu::CorPadraoIcones;
    for (int i = 0; i < FGrupos.size(); ++i) {
        // Icons are matched to groups by position; value() gives an empty image instead of failing
        // when the list is shorter.
        FGrupos[i]->Icone->SetBitmap(icones.value(i));
        FGrupos[i]->Quadro->Stroke = QColor::fromRgba(corIcones);
        FGrupos[i]->Quadro->update();
    }
}

void TfrmPrincipal::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(BackgroundColor));
    if (!Background.isNull()) {
        // Scaled to cover the whole screen without distortion, then centred so that the excess is
        // cut equally on both sides. An image of 1000 by 500 on a screen of 800 by 800 becomes
        // 1600 by 800 and is drawn from x = -400.
        const QSize alvo = Background.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo),
                    Background);
    }
    TfrmPadrao::paintEvent(e);
}

// Places the header, the grid of tiles and the warning bars. It runs on each resize and after each
// recount of the bars, so it sets every position from the current sizes and keeps nothing between
// calls.
void TfrmPrincipal::dispor() {
    const QRect cliente = AreaCliente();
    // The open factory heads the screen: its logo on the left, its name on the right.
    rectFabrica->setGeometry(cliente.left(), cliente.top(), cliente.width(), kAlturaCabecalho);
    imgFabrica->setGeometry(16, 8, qMin(200, cliente.width() / 3), kAlturaCabecalho - 16);
    lblFabrica->setGeometry(imgFabrica->geometry().right() + 16, 0,
                            cliente.width() - imgFabrica->geometry().right() - 32, kAlturaCabecalho);
    const QRect area = cliente.adjusted(0, kAlturaCabecalho, 0, 0);
    // A portrait area gets two columns and a landscape one five. The row count rounds up: five
    // groups in two columns make (5 + 1) / 2 = 3 rows, a grid of 324 by 498.
    const bool retrato = area.height() >= area.width();
    const int colunas = retrato ? 2 : 5;
    const int linhas = (FGrupos.size() + colunas - 1) / colunas;
    const int espaco = 24;
    const int largura = colunas * kLadoGrupo + (colunas - 1) * espaco;
    const int altura = linhas * kLadoGrupo + (linhas - 1) * espaco;
    // Centred across, and 60 pixels above the middle in height, but at least 20 below the header.
    layMenu->setGeometry(area.center().x() - largura / 2,
                         area.top() + qMax(20, (area.height() - altura) / 2 - 60), largura, altura);
    for (int i = 0; i < FGrupos.size(); ++i) {
        const int linha = i / colunas;
        int coluna = i % colunas;
        // An odd last row is centred.
        const int naLinha = qMin(colunas, int(FGrupos.size()) - linha * colunas);
        // Each missing tile shifts the row by half a tile and half a gap. In portrait the fifth
        // group is alone in its row, so it moves (2 - 1) * 174 / 2 = 87, which centres its 150
        // pixels in 324.
        const int deslocamento = (colunas - naLinha) * (kLadoGrupo + espaco) / 2;
        TGrupoMenu* g = FGrupos[i];
        g->Quadro->setGeometry(deslocamento + coluna * (kLadoGrupo + espaco), linha * (kLadoGrupo + espaco),
                               kLadoGrupo, kLadoGrupo);
        g->Icone->setGeometry(35, 18, 80, 80);
        g->Rotulo->setGeometry(0, 104, kLadoGrupo, 32);
    }
    FBarras->Dispor(area);
}

void TfrmPrincipal::resizeEvent(QResizeEvent* e) {
    // The side and place of a pop-up are worked out when it opens, so an open one is closed before
    // the tiles move.
    fecharPopups();
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmPrincipal::fecharPopups() {
    for (TGrupoMenu* g : FGrupos)
        if (g->Popup && g->Popup->isOpen()) g->Popup->ClosePopup();
}

void TfrmPrincipal::showEvent(QShowEvent* e) {
    TfrmPadrao::showEvent(e);
    timerUpdate->start();
    // Counted at once, because the timer first fires only after a full interval.
    TotalizaNotificacoes();
    TotalizaAvisos();
    QPointer<TfrmPrincipal> self(this);
    // The restore question waits a second after the screen appears and is dropped if the screen
    // has been hidden meanwhile. Passing false means that a refusal leaves the cached order in
    // place.
    QTimer::singleShot(1000, this, [self] {
        if (self && self->isVisible()) self->VerificarCachePedido(false);
    });
}

void TfrmPrincipal::hideEvent(QHideEvent* e) {
    timerUpdate->stop();
    fecharPopups();
    TfrmPadrao::hideEvent(e);
}

void TfrmPrincipal::TotalizaNotificacoes() {
    FBarras->TotalizaNotificacoes();
    dispor();
}

void TfrmPrincipal::TotalizaAvisos() {
    FBarras->TotalizaAvisos();
    dispor();
}

// Guards the entries that need a known person and a current database. The person is checked first
// and a failure is sent out as a signal, while an outdated database is answered here with a
// message. False means the user has already been answered, so callers just stop.
bool TfrmPrincipal::Verificar() {
    if (!FSessao.PessoaConhecida()) {
        Q_EMIT pessoaDesconhecida();
        return false;
    }
    FBancoAtualizado = BancoAtualizado(dmGlobal->sqlConn());
    if (!FBancoAtualizado) {
        Mensagem(MensagemBancoDesatualizado);
        return false;
    }
    return true;
}

void TfrmPrincipal::AbrirGrupo(TGrupo grupo) {
    TGrupoMenu* g = FGrupos[int(grupo)];
    if (grupo == TGrupo::Consultas) {
        if (Verificar()) FConsultas->abrirConsulta(TTipoPaginaConsulta::Pedidos);
        return;
    }
    // The 16 covers the layout margins above and below, and each button not hidden adds its 48:
    // three of them give 160.
    int altura = 16 + 48 * int(std::count_if(g->Botoes.cbegin(), g->Botoes.cend(),
                                             [](auto* b) { return !b->isHidden(); }));
    if (grupo == TGrupo::Pedidos) {
        // For the order group the rules decide which buttons show and also give the height,
        // replacing the one just counted. Both are read again at each opening. Buttons missing
        // from the map, printing and marketing, stay visible through the default of true.
        const TGrupoPedidos regras = RegrasGrupoPedidos(dmGlobal->sqlConn());
        const QMap<QString, bool> visivel{{QStringLiteral("btnPedidoNovo"), regras.Inserir},
                                          {QStringLiteral("btnPedidoEditar"), regras.Editar},
                                          {QStringLiteral("btnPedidoCopiar"), regras.Copiar},
                                          {QStringLiteral("btnPedidoCatalogo"), regras.Catalogo},
                                          {QStringLiteral("btnPedidoProntaEntrega"), regras.ProntaEntrega}};
        for (TVXSpeedButton* b : g->Botoes)
            b->setVisible(visivel.value(b->objectName(), true));
        altura = regras.Altura;
    }
    // The width is that of a button, 220, plus margins of 8 on each side.
    g->Popup->setFixedSize(236, altura);
    g->Fundo->setGeometry(g->Popup->rect());
    // Beside the group on its left; a group at the left edge has no room there, so its pop-up opens on the
    // right.
    const int esquerda = g->Quadro->mapTo(this, QPoint(0, 0)).x();
    // The left side needs the pop-up's 236 pixels plus a gap of 8, so a tile starting at x = 244
    // or beyond opens to the left and one at x = 100 to the right.
    g->Popup->Placement = esquerda >= g->Popup->width() + 8 ? TPlacement::Left : TPlacement::Right;
    g->Popup->Popup(this, false);
}

bool TfrmPrincipal::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (TGrupoMenu* g : FGrupos)
            if (alvo == g->Quadro) {
                AbrirGrupo(g->Grupo);
                // The release is consumed here and goes no further.
                return true;
            }
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        // The innermost open choice closes first; with none open, back logs out.
        TPesquisaCliente* clientes = FCompartilhado.PesquisaCliente;
        TPesquisaPedido* pedidos = FCompartilhado.PesquisaPedido;
        if (clientes && clientes->isOpen()) {
            // The customer search can have a further choice open on top of it, and that one closes
            // first, leaving the search itself for the next press.
            if (TPesquisa* escolha = clientes->EscolhaAberta())
                escolha->setIsOpen(false);
            else
                clientes->setIsOpen(false);
        } else if (pedidos && pedidos->isOpen()) {
            pedidos->setIsOpen(false);
        } else if (FClientes->PromptCPF() && FClientes->PromptCPF()->isOpen()) {
            FClientes->FecharPromptCPF();
        } else {
            Q_EMIT logoutPedido();
        }
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

// Offers to restore an unfinished order. True means only that the question was put, since the
// answer is handled in the callback; an outdated database, a read failure or an empty cache gives
// false and the caller goes on. Limpar tells whether a refusal leads on to a new order.
bool TfrmPrincipal::VerificarCachePedido(bool Limpar) {
    QString cache;
    try {
        FBancoAtualizado = BancoAtualizado(dmGlobal->sqlConn());
        if (!FBancoAtualizado) return false;
        cache = dmGlobal->getCache(ChaveRestauracaoPedido, QString());
    } catch (const AppError&) {
        return false;
    }
    if (cache.isEmpty()) return false;
    Mensagem(QStringLiteral("Existe um pedido que não foi concluído, deseja restaurá-lo?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
             [this, cache, Limpar](TMsgDlgBtn botao) {
                 if (botao == TMsgDlgBtn::mbYes) {
                     FPedidos->RestaurarPedido(cache);
                     return;
                 }
                 // Without Limpar a refusal changes nothing, so the same order is offered again
                 // the next time.
                 if (!Limpar) return;
                 Mensagem(QStringLiteral(
                              "Ao criar um novo pedido, a restauração do pedido anterior não estará mais "
                              "disponível. Deseja continuar?"),
                          TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                          [this](TMsgDlgBtn b) {
                              if (b != TMsgDlgBtn::mbYes) return;
                              // The cached order is removed only after this second confirmation;
                              // answering no to it keeps the order and starts nothing.
                              dmGlobal->removeCache(ChaveRestauracaoPedido);
                              FPedidos->EscolherClienteNovoPedido();
                          });
             });
    return true;
}
