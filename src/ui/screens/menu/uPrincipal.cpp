#include "uPrincipal.h"

#include "DataModules.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "app/uFuncoes.h"
#include "catalog/ConsultasGaleria.h"
#include "customers/CustomerRules.h"
#include "customers/CustomerStore.h"
#include "customers/VisitQueries.h"
#include "login/LoginSession.h"
#include "menu/MenuRules.h"
#include "menu/NovoPedido.h"
#include "net/ServiceSettings.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "orders/CarregarPedido.h"
#include "orders/CopiarPedido.h"
#include "orders/Desistencia.h"
#include "orders/OrderModule.h"
#include "orders/PermissaoPedido.h"
#include "orders/RestauracaoPedido.h"
#include "orders/uPedido.h"
#include "printing/uDMImpressao.h"
#include "prontaentrega/EnvioProntaEntrega.h"
#include "prontaentrega/EstoquePronto.h"
#include "screens/common/CatalogProgress.h"
#include "screens/common/MaintenancePrompt.h"
#include "screens/consultas/uConsultaPedidos.h"
#include "screens/customers/uCadCliente.h"
#include "screens/customers/uVisitas2.h"
#include "screens/details/uDetalhes.h"
#include "screens/gallery/uGaleria.h"
#include "screens/login/uLogin.h"
#include "screens/media/uMarketing.h"
#include "screens/orders/OrderEntry.h"
#include "screens/sync/uNotificacoes.h"
#include "screens/sync/uSincronizacao.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/udmGlobal.h"
#include "toolkit/Aguarde.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/PosicaoDispositivo.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/uDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmPrincipal* frmPrincipal = nullptr;

namespace {
const QString kSemProdutosCliente =
    QStringLiteral("Não foram encontrados produtos disponíveis para o cliente selecionado.");
// "object TStyleContainer": a background sent as a style document of another toolkit.
const QString kDocumentoEstilo = QStringLiteral("6F626A65637420545374796C65436F6E7461696E6572");
constexpr int kAlturaBarra = 44;
constexpr int kMargemBarra = 10;
constexpr int kAlturaCabecalho = 64;
constexpr int kLadoGrupo = 150;

// A translucent menu colour as it shows over the background: a pop-up floats over other groups, so it
// must hide what is behind it.
QColor Opaca(QRgb cor, QRgb fundo) {
    const qreal a = qAlpha(cor) / 255.0;
    const auto mistura = [a](int c, int f) { return qRound(c * a + f * (1 - a)); };
    return QColor(mistura(qRed(cor), qRed(fundo)), mistura(qGreen(cor), qGreen(fundo)),
                  mistura(qBlue(cor), qBlue(fundo)));
}

// One message after the other, each shown when the previous one is closed.
void MostrarEmSequencia(QStringList mensagens) {
    if (mensagens.isEmpty()) return;
    const QString primeira = mensagens.takeFirst();
    Mensagem(primeira, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK},
             [mensagens](TMsgDlgBtn) { MostrarEmSequencia(mensagens); });
}

QImage desenharIcone(const std::function<void(QPainter&)>& desenho) {
    QImage icone(96, 96, QImage::Format_ARGB32);
    icone.fill(Qt::transparent);
    QPainter p(&icone);
    p.setRenderHint(QPainter::Antialiasing);
    // White: a white icon colour ("no tint") shows them as drawn, and any other colour replaces it.
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    desenho(p);
    return icone;
}
} // namespace

QList<QImage> IconesMenuPrincipal() {
    return {
        desenharIcone([](QPainter& p) { // a clipboard with lines: orders
            p.drawRoundedRect(QRectF(20, 16, 56, 68), 6, 6);
            p.drawRect(QRectF(36, 10, 24, 12));
            for (int y : {40, 54, 68})
                p.drawLine(32, y, 64, y);
        }),
        desenharIcone([](QPainter& p) { // a person: customers
            p.drawEllipse(QPointF(48, 32), 16, 16);
            QPainterPath corpo;
            corpo.moveTo(18, 86);
            corpo.cubicTo(18, 56, 78, 56, 78, 86);
            p.drawPath(corpo);
        }),
        desenharIcone([](QPainter& p) { // a magnifier: queries
            p.drawEllipse(QPointF(42, 42), 24, 24);
            p.drawLine(60, 60, 84, 84);
        }),
        desenharIcone([](QPainter& p) { // two arrows in a circle: updates
            p.drawArc(QRectF(18, 18, 60, 60), 30 * 16, 150 * 16);
            p.drawArc(QRectF(18, 18, 60, 60), 210 * 16, 150 * 16);
            p.drawLine(72, 26, 74, 40);
            p.drawLine(74, 40, 60, 38);
            p.drawLine(24, 70, 22, 56);
            p.drawLine(22, 56, 36, 58);
        }),
        desenharIcone([](QPainter& p) { // a gear: system
            p.drawEllipse(QPointF(48, 48), 12, 12);
            p.drawEllipse(QPointF(48, 48), 28, 28);
            for (int i = 0; i < 8; ++i) {
                const qreal a = i * M_PI / 4;
                p.drawLine(QPointF(48 + 28 * std::cos(a), 48 + 28 * std::sin(a)),
                           QPointF(48 + 38 * std::cos(a), 48 + 38 * std::sin(a)));
            }
        }),
    };
}

// One group of the menu: a framed tile with its icon and name.
struct TfrmPrincipal::TGrupoMenu {
    TGrupo Grupo;
    RectangleWidget* Quadro = nullptr;
    TVXImage* Icone = nullptr;
    TVXLabel* Rotulo = nullptr;
    TVXPopup* Popup = nullptr;
    RectangleWidget* Fundo = nullptr; // the pop-up's fill, in the factory's menu colour
    QList<TVXSpeedButton*> Botoes;
};

TfrmPrincipal::TfrmPrincipal(LoginSession& sessao, QWidget* parent)
    : TfrmPadrao(parent)
    , FSessao(sessao) {
    setObjectName(QStringLiteral("frmPrincipal"));
    frmPrincipal = this;
    // The application's colours, not those of the window that hosts the screen.
    setPalette(QApplication::palette());
    rectTit->hide();
    TIconesMenu& icones = FSessao.Icones();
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
    timerUpdate->setInterval(30000);
    connect(timerUpdate, &QTimer::timeout, this, [this] {
        if (frmNotificacoes) frmNotificacoes->Atualizar();
        TotalizaNotificacoes();
        TotalizaAvisos();
    });
    connect(&icones, &TIconesMenu::corIconesAlterada, this, [this](QRgb) { recolorirIcones(); });
    recolorirIcones();
}

TfrmPrincipal::~TfrmPrincipal() {
    if (frmPrincipal == this) frmPrincipal = nullptr;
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
    for (int i = 0; i < grupos.size(); ++i) {
        auto* g = new TGrupoMenu{grupos[i].first};
        g->Quadro = new RectangleWidget(layMenu, FCorMenu);
        g->Quadro->setObjectName(nomes[i]);
        g->Quadro->Radius = 14;
        g->Quadro->setCursor(Qt::PointingHandCursor);
        g->Icone = new TVXImage(g->Quadro);
        g->Icone->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->Rotulo = new TVXLabel(grupos[i].second, g->Quadro);
        g->Rotulo->setAlignment(Qt::AlignCenter);
        g->Rotulo->setFont(Theme::font(18, true));
        g->Rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->Quadro->installEventFilter(this);
        if (g->Grupo != TGrupo::Consultas) {
            g->Popup = new TVXPopup(this);
            g->Popup->setObjectName(QStringLiteral("pop") + nomes[i].mid(3));
            g->Popup->PlacementTarget = g->Quadro;
            g->Popup->Placement = TPlacement::Left;
            g->Fundo = new RectangleWidget(g->Popup, FCorMenu);
            g->Fundo->Radius = 10;
            g->Fundo->Stroke = QColor(0x33000000);
            g->Fundo->lower();
            new QVBoxLayout(g->Popup);
            g->Popup->layout()->setContentsMargins(8, 8, 8, 8);
            g->Popup->layout()->setSpacing(0);
        }
        FGrupos.append(g);
    }
}

QAction* TfrmPrincipal::novaAcao(const QString& nome, const QString& texto, TGrupo grupo,
                                 std::function<void()> executar, bool verificar) {
    auto* acao = new QAction(texto, this);
    acao->setObjectName(nome);
    TGrupoMenu* g = FGrupos[int(grupo)];
    connect(acao, &QAction::triggered, this, [this, g, executar, verificar] {
        if (g->Popup) g->Popup->ClosePopup();
        if (verificar && !Verificar()) return;
        executar();
    });
    FAcoes.append(acao);
    if (g->Popup) {
        auto* b = new TVXSpeedButton(texto, TVXSpeedButton::TEstilo::Texto, g->Popup);
        b->setObjectName(QStringLiteral("btn") + nome.mid(2));
        b->setFixedSize(220, 48);
        b->setFont(Theme::font(16));
        b->setAction(acao);
        g->Popup->layout()->addWidget(b);
        g->Botoes.append(b);
    }
    return acao;
}

void TfrmPrincipal::criarAcoes() {
    using G = TGrupo;
    novaAcao(
        QStringLiteral("acPedidoNovo"), QStringLiteral("Inserir"), G::Pedidos, [this] { acPedidoNovo(); },
        true);
    novaAcao(
        QStringLiteral("acPedidoEditar"), QStringLiteral("Editar"), G::Pedidos, [this] { acPedidoEditar(); },
        true);
    novaAcao(
        QStringLiteral("acPedidoCopiar"), QStringLiteral("Copiar"), G::Pedidos, [this] { acPedidoCopiar(); },
        true);
    novaAcao(
        QStringLiteral("acPedidoCatalogo"), QStringLiteral("Catálogo"), G::Pedidos,
        [this] { acPedidoCatalogo(); }, true);
    novaAcao(
        QStringLiteral("acImprimir"), QStringLiteral("Imprimir"), G::Pedidos, [this] { acImprimir(); }, true);
    novaAcao(
        QStringLiteral("acPedidoMarketing"), QStringLiteral("Marketing"), G::Pedidos,
        [this] { acPedidoMarketing(); }, true);
    novaAcao(
        QStringLiteral("acPedidoProntaEntrega"), QStringLiteral("Pronta Entrega"), G::Pedidos,
        [this] { acPedidoProntaEntrega(); }, true);
    novaAcao(
        QStringLiteral("acClienteNovo"), QStringLiteral("Inserir"), G::Clientes, [this] { acClienteNovo(); },
        true);
    novaAcao(
        QStringLiteral("acClienteEditar"), QStringLiteral("Editar"), G::Clientes,
        [this] { acClienteEditar(); }, true);
    novaAcao(
        QStringLiteral("acClienteVisitas"), QStringLiteral("Visitas"), G::Clientes,
        [this] { acClienteVisitas(); }, true);
    novaAcao(
        QStringLiteral("acConsultaOnline"), QStringLiteral("Consulta online"), G::Consultas,
        [this] { abrirConsulta(TTipoPaginaConsulta::Pedidos); }, true);
    novaAcao(
        QStringLiteral("acConsultaRanking"), QStringLiteral("Ranking de vendas"), G::Consultas,
        [this] { abrirConsulta(TTipoPaginaConsulta::Ranking); }, true);
    novaAcao(
        QStringLiteral("acConsultaProntaEntrega"), QStringLiteral("Pronta entrega"), G::Consultas,
        [this] { abrirConsulta(TTipoPaginaConsulta::ProntaEntrega); }, true);
    novaAcao(
        QStringLiteral("acAtualizacoesAtualizar"), QStringLiteral("Atualizar"), G::Atualizacoes,
        [this] { acAtualizacoesAtualizar(); }, false);
    novaAcao(
        QStringLiteral("acAtualizacoesSincronizar"), QStringLiteral("Sincronizar"), G::Atualizacoes,
        [this] { acAtualizacoesSincronizar(); }, false);
    novaAcao(
        QStringLiteral("acAtualizacoesNotificacoes"), QStringLiteral("Notificações"), G::Atualizacoes,
        [this] { abrirNotificacoes(&TfrmNotificacoes::AbrirDoMenu); }, false);
    novaAcao(
        QStringLiteral("acSistemaLogout"), QStringLiteral("Logout"), G::Sistema, [] { frmLogin->Logout(); },
        false);
    novaAcao(
        QStringLiteral("acSistemaTrocarFabrica"), QStringLiteral("Fábricas"), G::Sistema,
        [] { frmLogin->TrocarFabrica(); }, false);
    novaAcao(
        QStringLiteral("acSistemaAlterarSenha"), QStringLiteral("Alterar Senha"), G::Sistema,
        [this] { acSistemaAlterarSenha(); }, false);
    novaAcao(
        QStringLiteral("acSistemaManutencao"), QStringLiteral("Manutenção"), G::Sistema,
        [this] { acSistemaManutencao(); }, false);
}

void TfrmPrincipal::criarBarras() {
    const auto barra = [this](const QString& nome, QRgb cor, std::function<void()> toque) {
        auto* r = new RectangleWidget(MainLayout, QColor::fromRgba(cor));
        r->setObjectName(nome);
        r->setCursor(Qt::PointingHandCursor);
        auto* l = new TVXLabel(r);
        l->setObjectName(QStringLiteral("lbl") + nome.mid(4));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Theme::font(16, true));
        l->setStyleSheet(QStringLiteral("color: white; background: transparent"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A narrow screen wraps the text and the bar grows to hold it.
        l->setWordWrap(true);
        auto* caixa = new QVBoxLayout(r);
        caixa->setContentsMargins(kMargemBarra, kMargemBarra / 2, kMargemBarra, kMargemBarra / 2);
        caixa->addWidget(l);
        r->hide();
        r->installEventFilter(this);
        FToques.insert(r, std::move(toque));
        return r;
    };
    rectFalhas = barra(QStringLiteral("rectFalhas"), 0xFFC0392B,
                       [this] { abrirNotificacoes(&TfrmNotificacoes::AbrirDasFalhas); });
    rectSucessos = barra(QStringLiteral("rectSucessos"), 0xFF2E8B57,
                         [this] { abrirNotificacoes(&TfrmNotificacoes::AbrirDosSucessos); });
    rectSincronizar = barra(QStringLiteral("rectSincronizar"), 0xFFE08E0B,
                            [this] { Acao(QStringLiteral("acAtualizacoesSincronizar"))->trigger(); });
    lblNotificacoes = new TVXLabel(QStringLiteral("Você possui notificações não lidas."), MainLayout);
    lblNotificacoes->setObjectName(QStringLiteral("lblNotificacoes"));
    lblNotificacoes->setAlignment(Qt::AlignCenter);
    lblNotificacoes->setFont(Theme::font(14));
    lblNotificacoes->hide();
}

QAction* TfrmPrincipal::Acao(const QString& nome) const {
    for (QAction* a : FAcoes)
        if (a->objectName() == nome) return a;
    return nullptr;
}

TPopDialog* TfrmPrincipal::PromptCPF() const {
    return FPopValidaCNPJ;
}
TPopDialog* TfrmPrincipal::PromptAlterarSenha() const {
    return popAlterarSenha;
}

TPesquisaPedido* TfrmPrincipal::PesquisaPedido() const {
    return FPesquisaPedido;
}
TPesquisaCliente* TfrmPrincipal::PesquisaCliente() const {
    return FPesquisaCliente;
}

TVXPopup* TfrmPrincipal::PopupGrupo(TGrupo grupo) const {
    return FGrupos[int(grupo)]->Popup;
}
QWidget* TfrmPrincipal::BotaoGrupo(TGrupo grupo) const {
    return FGrupos[int(grupo)]->Quadro;
}

void TfrmPrincipal::PrepararFabrica(const TFabricaInfo& fabrica) {
    imgFabrica->SetBitmap(QImage::fromData(fabrica.Logo));
    lblFabrica->setText(fabrica.Fabrica);
    setBackground(fabrica.Background);
    Resolucao = ::Resolucao();
    raise();
    BackgroundColor = fabrica.CorDeFundo();
    UpdateStyleColor(fabrica.CorDosTextos());
    UpdateMenuColor(fabrica.CorDosMenus());
    update();
}

void TfrmPrincipal::setBackground(const QByteArray& dados) {
    Background = QImage();
    if (StreamToHex(dados.left(22)).toUpper() == kDocumentoEstilo)
        return; // a style of another toolkit: the background colour stands in for it
    Background = QImage::fromData(dados);
}

void TfrmPrincipal::UpdateStyleColor(QRgb Cor) {
    FCorTexto = Cor;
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
    const QRgb corIcones =
        FSessao.FabricaAtual().Codigo ? FSessao.FabricaAtual().CorDosIcones() : TIconesMenu::CorPadraoIcones;
    for (int i = 0; i < FGrupos.size(); ++i) {
        FGrupos[i]->Icone->SetBitmap(icones.value(i));
        FGrupos[i]->Quadro->Stroke = QColor::fromRgba(corIcones);
        FGrupos[i]->Quadro->update();
    }
}

void TfrmPrincipal::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(BackgroundColor));
    if (!Background.isNull()) {
        const QSize alvo = Background.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo),
                    Background);
    }
    TfrmPadrao::paintEvent(e);
}

void TfrmPrincipal::dispor() {
    const QRect cliente = AreaCliente();
    // The open factory heads the screen: its logo on the left, its name on the right.
    rectFabrica->setGeometry(cliente.left(), cliente.top(), cliente.width(), kAlturaCabecalho);
    imgFabrica->setGeometry(16, 8, qMin(200, cliente.width() / 3), kAlturaCabecalho - 16);
    lblFabrica->setGeometry(imgFabrica->geometry().right() + 16, 0,
                            cliente.width() - imgFabrica->geometry().right() - 32, kAlturaCabecalho);
    const QRect area = cliente.adjusted(0, kAlturaCabecalho, 0, 0);
    const bool retrato = area.height() >= area.width();
    const int colunas = retrato ? 2 : 5;
    const int linhas = (FGrupos.size() + colunas - 1) / colunas;
    const int espaco = 24;
    const int largura = colunas * kLadoGrupo + (colunas - 1) * espaco;
    const int altura = linhas * kLadoGrupo + (linhas - 1) * espaco;
    layMenu->setGeometry(area.center().x() - largura / 2,
                         area.top() + qMax(20, (area.height() - altura) / 2 - 60), largura, altura);
    for (int i = 0; i < FGrupos.size(); ++i) {
        const int linha = i / colunas;
        int coluna = i % colunas;
        // An odd last row is centred.
        const int naLinha = qMin(colunas, int(FGrupos.size()) - linha * colunas);
        const int deslocamento = (colunas - naLinha) * (kLadoGrupo + espaco) / 2;
        TGrupoMenu* g = FGrupos[i];
        g->Quadro->setGeometry(deslocamento + coluna * (kLadoGrupo + espaco), linha * (kLadoGrupo + espaco),
                               kLadoGrupo, kLadoGrupo);
        g->Icone->setGeometry(35, 18, 80, 80);
        g->Rotulo->setGeometry(0, 104, kLadoGrupo, 32);
    }
    // The bars stack at the bottom: failures, executed, waiting (the lowest).
    int base = area.bottom() + 1;
    for (RectangleWidget* r : {rectSincronizar, rectSucessos, rectFalhas})
        if (!r->isHidden()) {
            const int texto = r->findChild<TVXLabel*>()->heightForWidth(area.width() - 2 * kMargemBarra);
            const int altura = qMax(kAlturaBarra, texto + kMargemBarra);
            base -= altura;
            r->setGeometry(area.left(), base, area.width(), altura);
            r->raise();
        }
    lblNotificacoes->setGeometry(area.left(), base - 30, area.width(), 26);
}

void TfrmPrincipal::resizeEvent(QResizeEvent* e) {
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
    TotalizaNotificacoes();
    TotalizaAvisos();
    QPointer<TfrmPrincipal> self(this);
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
    try {
        const TTotalNotificacoes falhas = ::TotalizaNotificacoes(dmGlobal->sqlConn(), QStringLiteral("F"));
        const TTotalNotificacoes sucessos = ::TotalizaNotificacoes(dmGlobal->sqlConn(), QStringLiteral("R"));
        rectFalhas->findChild<TVXLabel*>()->setText(TextoFalhas(falhas.Qtde));
        rectFalhas->setVisible(falhas.Qtde > 0);
        rectSucessos->findChild<TVXLabel*>()->setText(TextoSincronizacoes(sucessos.Qtde));
        rectSucessos->setVisible(sucessos.Qtde > 0);
        lblNotificacoes->setVisible(falhas.Qtde + sucessos.Qtde > 0);
    } catch (const AppError& e) {
        qWarning().noquote() << "Notificações não contadas:" << e.mensagem();
    }
    dispor();
}

void TfrmPrincipal::TotalizaAvisos() {
    try {
        const int n = PedidosAguardando(dmGlobal->sqlConn());
        rectSincronizar->findChild<TVXLabel*>()->setText(TextoPedidosAguardando(n));
        rectSincronizar->setVisible(n > 0);
    } catch (const AppError& e) {
        qWarning().noquote() << "Pedidos aguardando não contados:" << e.mensagem();
    }
    dispor();
}

bool TfrmPrincipal::Verificar() {
    if (!FSessao.PessoaConhecida()) {
        frmLogin->PreencherPessoa();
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
        if (Verificar()) abrirConsulta(TTipoPaginaConsulta::Pedidos);
        return;
    }
    int altura = 16 + 48 * int(std::count_if(g->Botoes.cbegin(), g->Botoes.cend(),
                                             [](auto* b) { return !b->isHidden(); }));
    if (grupo == TGrupo::Pedidos) {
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
    g->Popup->setFixedSize(236, altura);
    g->Fundo->setGeometry(g->Popup->rect());
    // Beside the group on its left; a group at the left edge has no room there, so its pop-up opens on the
    // right.
    const int esquerda = g->Quadro->mapTo(this, QPoint(0, 0)).x();
    g->Popup->Placement = esquerda >= g->Popup->width() + 8 ? TPlacement::Left : TPlacement::Right;
    g->Popup->Popup(this, false);
}

bool TfrmPrincipal::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (TGrupoMenu* g : FGrupos)
            if (alvo == g->Quadro) {
                AbrirGrupo(g->Grupo);
                return true;
            }
        if (FToques.contains(alvo)) {
            FToques.value(alvo)();
            return true;
        }
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        // The innermost open choice closes first; with none open, back logs out.
        if (FPesquisaCliente && FPesquisaCliente->isOpen()) {
            if (TPesquisa* escolha = FPesquisaCliente->EscolhaAberta())
                escolha->setIsOpen(false);
            else
                FPesquisaCliente->setIsOpen(false);
        } else if (FPesquisaPedido && FPesquisaPedido->isOpen()) {
            FPesquisaPedido->setIsOpen(false);
        } else if (FPopValidaCNPJ && FPopValidaCNPJ->isOpen()) {
            FEdtCnpj->clear();
            FPopValidaCNPJ->setIsOpen(false);
        } else {
            frmLogin->Logout();
        }
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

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
                     RestaurarPedido(cache);
                     return;
                 }
                 if (!Limpar) return;
                 Mensagem(QStringLiteral(
                              "Ao criar um novo pedido, a restauração do pedido anterior não estará mais "
                              "disponível. Deseja continuar?"),
                          TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                          [](TMsgDlgBtn b) {
                              if (b != TMsgDlgBtn::mbYes) return;
                              dmGlobal->removeCache(ChaveRestauracaoPedido);
                              frmPrincipal->EscolherClienteNovoPedido();
                          });
             });
    return true;
}

bool TfrmPrincipal::RestaurarPedido(const QString& Dados) {
    if (Dados.isEmpty()) return false;
    std::unique_ptr<TPedido> pedido;
    try {
        pedido = ::RestaurarPedido(Pedidos(), Dados);
    } catch (const AppError& e) {
        // The cache entry stays: nothing typed is thrown away by a failed restore.
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return true;
    }
    const QString recusa = abrirGaleria(TTipoGaleria::tgPedido, std::move(pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) Mensagem(recusa);
    return true;
}

void TfrmPrincipal::acPedidoNovo() {
    if (VerificarCachePedido(true)) return;
    EscolherClienteNovoPedido();
}

OrderContext TfrmPrincipal::contextoPedidos() const {
    return OrderContext{dmGlobal->sqlConn(), ConfiguracoesDoBanco(dmGlobal->sqlConn()),
                        FSessao.Configuracao().UsuarioPedidos()};
}

OrderModule& TfrmPrincipal::Pedidos() {
    FPedidos = std::make_unique<OrderModule>(contextoPedidos());
    return *FPedidos;
}

void TfrmPrincipal::PrepararPesquisaCliente() {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaCliente) FPesquisaCliente = new TPesquisaCliente(MainLayout, TdmGlobal::ConexaoFabrica);
    FPesquisaCliente->ReiniciarArgumentos();
    FPesquisaCliente->RepresLogado = config.Representante.Codigo;
    FPesquisaCliente->SubAgenteLogado = config.PessoaAtual().EhPreposto();
}

void TfrmPrincipal::EscolherClienteNovoPedido() {
    PrepararPesquisaCliente();
    FPesquisaCliente->onOKClick = [this](const QString& cliente) {
        NovoPedido(cliente, TTipoGaleria::tgPedido);
    };
    FPesquisaCliente->Popup();
}

void TfrmPrincipal::NovoPedido(const QString& pCliente, TTipoGaleria TipoGaleria) {
    TNovoPedido novo;
    try {
        novo = ::NovoPedido(Pedidos(), FSessao.Configuracao().PessoaAtual(), pCliente, TipoGaleria);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    if (!novo.Pedido) {
        Mensagem(novo.Recusa, novo.RecusaInformativa ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
        return;
    }
    if (FPesquisaCliente) FPesquisaCliente->setIsOpen(false);
    EsconderTeclado();
    // The notices first; a customer without products is told after them.
    QStringList mensagens = novo.Avisos;
    const QString recusa = abrirGaleria(TipoGaleria, std::move(novo.Pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) mensagens << recusa;
    MostrarEmSequencia(mensagens);
}

TfrmGaleria* TfrmPrincipal::Galeria() const {
    return FGaleria;
}

OrderEntry* TfrmPrincipal::EntradaPedido() const {
    return FEntradaPedido;
}

QString TfrmPrincipal::abrirGaleria(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido,
                                    const QString& semProdutos) {
    OrderModule& dm = *FPedidos;
    std::vector<TRefInfo> produtos;
    try {
        const TRegraAgrupamento agrupar = LerRegraAgrupamento(dm);
        produtos = tipo == TTipoGaleria::tgCatalogo
                       ? ListarReferenciaRepres(dm.db(), agrupar, dm.RepresLogado(), false, true, dm.hoje())
                       : ListarReferenciaCliente(dm, agrupar, pedido->Cliente.Codigo, dm.RepresLogado(),
                                                 dm.hoje(), pedido->ProntaEntrega != 0);
    } catch (const AppError& e) {
        return e.mensagem();
    }
    if (produtos.empty()) return semProdutos;
    // The previous gallery goes before the module its order was built on.
    delete FGaleria;
    FModuloGaleria = std::move(FPedidos);
    FGaleria = new TfrmGaleria(*FModuloGaleria);
    FGaleria->OnDownload = [this](TfrmGaleria& galeria) {
        AbrirExportacao(origemExportacao(), QStringLiteral("R"), ItensDosProdutos(galeria.Produtos()));
    };
    FGaleria->OnDetalhes = [this](TfrmGaleria& galeria) {
        AbrirDetalhes(galeria.Modulo().db(), FSessao.Configuracao().Chave(), galeria.PadSelected());
    };
    const TConfig& config = FSessao.Configuracao();
    FEntradaPedido = new OrderEntry(*FGaleria, contextoPedidos(), config.PessoaAtual().Codigo);
    // The ready-delivery stock query and send run on workers with their own copy of the configuration.
    FEntradaPedido->ConsultarEstoque = [config](const TFiltroEstoque& filtro) {
        return ConsultarEstoque(config, filtro);
    };
    FEntradaPedido->EnviarProntaEntrega = [config](const TPedidoParaEnvio& envio, ServiceFeedback& feedback,
                                                   QObject* Layout) {
        return EnviarProntaEntrega(envio, config, Clock::instance(), feedback, Layout);
    };
    FGaleria->Preparar(tipo, std::move(pedido), std::move(produtos));
    FGaleria->Exibir();
    return {};
}

void TfrmPrincipal::acPedidoProntaEntrega() {
    Mensagem(
        QStringLiteral("O pedido para Pronta Entrega será confirmado como válido apenas após processamento "
                       "pela empresa. É necessário conexão com a internet para o funcionamento total deste "
                       "recurso."),
        TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, [this](TMsgDlgBtn) {
            PrepararPesquisaCliente();
            FPesquisaCliente->onOKClick = [this](const QString& cliente) {
                int fabrica = 0;
                try {
                    fabrica = dmGlobal->ClienteFabrica(cliente.toInt());
                } catch (const AppError& e) {
                    Mensagem(e.mensagem(), TMsgDlgType::mtError);
                    return;
                }
                if (fabrica <= 0) {
                    Mensagem(QStringLiteral("É necessário sincronizar este cliente antes de poder "
                                            "utilizá-lo no cadastro de Pronta Entrega."));
                    return;
                }
                NovoPedido(cliente, TTipoGaleria::tgProntaEntrega);
            };
            FPesquisaCliente->Popup();
        });
}

void TfrmPrincipal::acPedidoCatalogo() {
    Pedidos();
    const QString recusa =
        abrirGaleria(TTipoGaleria::tgCatalogo, nullptr,
                     QStringLiteral("Não foram encontrados produtos disponíveis para o representante."));
    if (!recusa.isEmpty()) Mensagem(recusa);
}

void TfrmPrincipal::acPedidoEditar() {
    EscolherPedido(QStringLiteral("A"), [this](int pedido) { editarPedido(pedido); });
}

void TfrmPrincipal::EscolherPedido(const QString& situacao, std::function<void(int pedido)> escolhido) {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaPedido) FPesquisaPedido = new TPesquisaPedido(MainLayout, TdmGlobal::ConexaoFabrica);
    FPesquisaPedido->ReiniciarArgumentos();
    FPesquisaPedido->Situacao = situacao;
    FPesquisaPedido->Repres = config.Representante.Codigo;
    FPesquisaPedido->Preposto = config.PessoaAtual().PrepostoLogado();
    FPesquisaPedido->RepresLogado = config.Representante.Codigo;
    FPesquisaPedido->onOKClick = [this, escolhido](const QString& codigos, const QString&) {
        const int pedido = QString(codigos).remove('\'').section(',', 0, 0).trimmed().toInt();
        if (pedido <= 0) {
            Mensagem(QStringLiteral("É necessário selecionar um pedido para continuar."));
            return;
        }
        FPesquisaPedido->setIsOpen(false);
        escolhido(pedido);
    };
    FPesquisaPedido->Popup();
}

bool TfrmPrincipal::editarPedido(int codigo) {
    const TConfig& config = FSessao.Configuracao();
    std::unique_ptr<TPedido> pedido;
    try {
        OrderModule& dm = Pedidos();
        pedido = CarregarPedido(dm, codigo, true);
        const TUsuarioPedido usuario = UsuarioDaPessoa(
            config.PessoaAtual(),
            dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("REPRESENTANTE_FEIRA"), QString()));
        const QString recusa = RecusaAlterarPedido(*pedido, usuario);
        if (!recusa.isEmpty()) {
            Mensagem(recusa, TMsgDlgType::mtError);
            return false;
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return false;
    }
    const QString recusa =
        abrirGaleria(TTipoGaleria::tgAlterarPedido, std::move(pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) Mensagem(recusa);
    return true;
}

TOrigemExportacao TfrmPrincipal::origemExportacao() const {
    return {dmGlobal->sqlConn().databaseName(), FSessao.Configuracao().Chave()};
}

void TfrmPrincipal::acPedidoMarketing() {
    bool temMaterial = false;
    try {
        temMaterial = TemMaterialMarketing(dmGlobal->sqlConn());
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    if (!temMaterial) {
        Mensagem(QStringLiteral("Não existe nenhum material disponível para essa empresa."));
        return;
    }
    if (!frmMarketing) new TfrmMarketing(dmGlobal->sqlConn(), FSessao.Configuracao().Chave());
    frmMarketing->Exibir();
}

void TfrmPrincipal::acAtualizacoesAtualizar() {
    Mensagem(QStringLiteral("Deseja baixar as atualizações do catálogo?"), TMsgDlgType::mtConfirmation,
             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
                 if (b == TMsgDlgBtn::mbYes) AtualizarCatalogo(MainLayout);
             });
}

void TfrmPrincipal::acAtualizacoesSincronizar() {
    if (!frmSincronizacao) {
        LiberarTelas<TfrmSincronizacao>();
        new TfrmSincronizacao(dmGlobal->sqlConn(), Clock::instance());
        frmSincronizacao->AoEnfileirar = [this] {
            TotalizaNotificacoes();
            TotalizaAvisos();
        };
    }
    frmSincronizacao->btPesquisarClick();
    ExibirTela(frmSincronizacao);
}

TEdicaoRecusados TfrmPrincipal::edicaoRecusados() {
    TEdicaoRecusados edicao;
    edicao.SituacaoPedido = [this](int codigo) {
        const std::unique_ptr<TPedido> pedido = CarregarPedido(Pedidos(), codigo, false);
        return pedido->Codigo == codigo ? pedido->Situacao : QString();
    };
    edicao.EditarPedido = [this](int codigo) { return editarPedido(codigo); };
    edicao.EditarCliente = [this](TCliente cliente) {
        abrirCadastroCliente(std::move(cliente), TTipoCadCliente::tccAlterarCliente);
    };
    edicao.Usuario = [this] {
        const TConfig& config = FSessao.Configuracao();
        return UsuarioDaPessoa(config.PessoaAtual(),
                               getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("PEDVENDA"),
                                               QStringLiteral("REPRESENTANTE_FEIRA"), QString()));
    };
    return edicao;
}

void TfrmPrincipal::abrirNotificacoes(void (TfrmNotificacoes::*entrada)()) {
    if (!frmNotificacoes) {
        LiberarTelas<TfrmNotificacoes>();
        new TfrmNotificacoes(dmGlobal->sqlConn(), Clock::instance(), edicaoRecusados());
        frmNotificacoes->AoLer = [this] { TotalizaNotificacoes(); };
    }
    (frmNotificacoes->*entrada)();
    ExibirTela(frmNotificacoes);
}

void TfrmPrincipal::acClienteEditar() {
    PrepararPesquisaCliente();
    FPesquisaCliente->onOKClick = [this](const QString& codigo) {
        if (codigo.isEmpty()) {
            Mensagem(QStringLiteral("É necessário selecionar um cliente para continuar."));
            return;
        }
        TCliente cliente;
        try {
            cliente = CarregarCliente(dmGlobal->sqlConn(), codigo.toInt());
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        const TEdicaoCliente edicao = PrepararEdicaoCliente(cliente);
        if (!edicao.Permitida) {
            Mensagem(edicao.Mensagem);
            return;
        }
        FPesquisaCliente->setIsOpen(false);
        abrirCadastroCliente(std::move(cliente), TTipoCadCliente::tccAlterarCliente);
        if (!edicao.Mensagem.isEmpty()) Mensagem(edicao.Mensagem, TMsgDlgType::mtInformation);
    };
    FPesquisaCliente->Popup();
}

void TfrmPrincipal::abrirCadastroCliente(TCliente cliente, TTipoCadCliente tipo) {
    const TConfig& config = FSessao.Configuracao();
    const QSqlDatabase db = dmGlobal->sqlConn();
    auto* cadastro = new TfrmCadCliente(db, ConfiguracoesDoBanco(db), !config.PessoaAtual().EhPreposto());
    cadastro->PesquisarCEP = [cadastro](const QString& cep, std::function<void(const QString&)> aoResponder) {
        try {
            dmServices->PesquisarCEP(cep, cadastro, [aoResponder](TWebservice*, const QString& resposta) {
                aoResponder(resposta);
            });
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
        }
    };
    cadastro->Geocodificar = [base = ServiceSettings::GeocodificacaoUrl(),
                              chave = ServiceSettings::GeocodificacaoChave(),
                              proxy = config.Proxy()](const TEndereco& endereco) {
        return ::Geocodificar(endereco, base, chave, proxy);
    };
    cadastro->setTiles(ServiceSettings::MapaTilesUrl(), DataRoot::caminho() + QStringLiteral("/mapas"));
    FCadastroCliente = cadastro;
    cadastro->Exibir(std::move(cliente), tipo);
}

void TfrmPrincipal::acClienteVisitas() {
    const TConfig& config = FSessao.Configuracao();
    const TPessoaAtual pessoa = config.PessoaAtual();
    TConsultaProximos quem;
    quem.Identific = config.TipoRepres;
    quem.Repres = config.Representante.Codigo;
    quem.Preposto = pessoa.PrepostoLogado();
    if (!FPosicao) FPosicao = new PosicaoDispositivo(this);
    // The queries run on a worker with their own copy of the configuration.
    auto consultar = [config](const QString& caminho, const ParamList& form) {
        return ConsultarMapa(config, caminho, form);
    };
    delete FVisitas;
    FVisitas = new TfrmVisitas2(contextoPedidos(), quem, config.PessoaAtual().Codigo, FPosicao, consultar);
    FVisitas->setTiles(ServiceSettings::MapaTilesUrl(), DataRoot::caminho() + QStringLiteral("/mapas"));
    FVisitas->Exibir();
}

void TfrmPrincipal::abrirConsulta(TTipoPaginaConsulta pagina) {
    const TConfig& config = FSessao.Configuracao();
    // The screen is kept for the run, but it belongs to one factory and one person.
    if (FConsulta && (FConsulta->Contexto().Config.FabricaGateway != config.FabricaGateway ||
                      FConsulta->Contexto().Config.Representante.Codigo != config.Representante.Codigo ||
                      FConsulta->Contexto().Db.databaseName() != dmGlobal->sqlConn().databaseName()))
        delete FConsulta;
    if (!FConsulta) {
        TContextoConsulta contexto;
        contexto.Db = dmGlobal->sqlConn();
        contexto.Config = config;
        contexto.ArquivoRelatorio = DataRoot::reports() + QStringLiteral("/Pedido.pdf");
        contexto.Visualizar = [](const QString& arquivo) { dmImpressao->Print(arquivo); };
        FConsulta = new TfrmConsulta(contexto);
    }
    const bool contaCorrente =
        getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("TRELVA_NOMIST"),
                        QStringLiteral("CONSULTA_CCREPRES"), QStringLiteral("N")) == QLatin1String("S");
    const bool prontaEntrega = pagina == TTipoPaginaConsulta::ProntaEntrega ||
                               getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("TRELVA_NOMIST"),
                                               QStringLiteral("PRONTA_ENTREGA_CONSULTA_ONLINE"),
                                               QStringLiteral("N")) == QLatin1String("S");
    FConsulta->Exibir(pagina, contaCorrente, prontaEntrega);
}

TfrmConsulta* TfrmPrincipal::Consulta() const {
    return FConsulta;
}

TfrmVisitas2* TfrmPrincipal::Visitas() const {
    return FVisitas;
}

TfrmCadCliente* TfrmPrincipal::CadastroCliente() const {
    return FCadastroCliente;
}

void TfrmPrincipal::acClienteNovo() {
    if (!FPopValidaCNPJ) {
        FPopValidaCNPJ = new TPopDialog(MainLayout);
        FPopValidaCNPJ->setObjectName(QStringLiteral("dlgCPF"));
        FPopValidaCNPJ->setTitle(QStringLiteral("Informe o CPF/CNPJ"));
        FPopValidaCNPJ->setWindowSize(420, 110);
        QWidget* conteudo = FPopValidaCNPJ->CarregarModelo(QStringLiteral("layCPF"));
        FEdtCnpj = BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtCnpj"));
        FEdtCnpj->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdtCnpj));
        FPopValidaCNPJ->setOnCancelClick([this] {
            FEdtCnpj->clear();
            FPopValidaCNPJ->setIsOpen(false);
        });
        FPopValidaCNPJ->setOnOKClick([this] {
            const TValidacaoCNPJ v = ValidarNovoCliente(dmGlobal->sqlConn(), FEdtCnpj->text());
            if (!v.Valido()) {
                Mensagem(v.Mensagem, v.Erro ? TMsgDlgType::mtError : TMsgDlgType::mtWarning);
                return;
            }
            const TConfig& config = FSessao.Configuracao();
            TCliente novo;
            try {
                novo = NovoCliente(dmGlobal->sqlConn(), FEdtCnpj->text(), config.Representante.Codigo,
                                   config.PessoaAtual().PrepostoLogado(), Pedidos().hoje());
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
                return;
            }
            FEdtCnpj->clear();
            FPopValidaCNPJ->setIsOpen(false);
            abrirCadastroCliente(std::move(novo), TTipoCadCliente::tccCliente);
        });
    }
    FPopValidaCNPJ->Popup();
    FEdtCnpj->setFocus();
}

void TfrmPrincipal::acSistemaManutencao() {
    if (!FPopManutencao) {
        FPopManutencao = CriarPromptManutencao(MainLayout, QStringLiteral("Manutenção"));
        FPopManutencao->setObjectName(QStringLiteral("dlgManutencao"));
    }
    FPopManutencao->Popup();
    BuscarControle(FPopManutencao, QStringLiteral("edtCodigo"))->setFocus();
}

void TfrmPrincipal::acSistemaAlterarSenha() {
    if (!popAlterarSenha) {
        popAlterarSenha = new TPopDialog(MainLayout);
        popAlterarSenha->setObjectName(QStringLiteral("popAlterarSenha"));
        popAlterarSenha->setTitle(QStringLiteral("Alterar Senha"));
        popAlterarSenha->setWindowSize(400, 200);
        QWidget* conteudo = popAlterarSenha->CarregarModelo(QStringLiteral("layAlterarSenha"));
        popAlterarSenha->setOnCancelClick([this] { popAlterarSenha->setIsOpen(false); });
        popAlterarSenha->setOnOKClick([this, conteudo] {
            const QString atual =
                BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtSenhaAtual"))->text();
            const QString nova = BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtNovaSenha"))->text();
            const QString confirmacao =
                BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtConfirmarSenha"))->text();
            const QString aviso = LoginSession::ValidarNovaSenha(atual, nova, confirmacao);
            if (!aviso.isEmpty()) {
                Mensagem(aviso);
                return;
            }
            ExibirAguarde(MainLayout, QStringLiteral("Aguarde. Alterando a senha."));
            bool alterada = false;
            try {
                alterada = FSessao.AlterarSenha(atual, nova);
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
            }
            FecharAguarde();
            if (alterada) {
                EsconderTeclado();
                popAlterarSenha->setIsOpen(false);
            }
        });
    }
    for (auto* campo : popAlterarSenha->findChildren<QLineEdit*>())
        campo->clear();
    popAlterarSenha->Popup();
}

void TfrmPrincipal::acImprimir() {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaPedido) FPesquisaPedido = new TPesquisaPedido(MainLayout, TdmGlobal::ConexaoFabrica);
    FPesquisaPedido->ReiniciarArgumentos();
    FPesquisaPedido->FMultSelect = true;
    FPesquisaPedido->ExibirProntaEntrega = true;
    FPesquisaPedido->Repres = config.Representante.Codigo;
    FPesquisaPedido->Preposto = config.PessoaAtual().PrepostoLogado();
    FPesquisaPedido->RepresLogado = config.Representante.Codigo;
    // The dialog itself refuses OK without a choice.
    FPesquisaPedido->onOKClick = [this](const QString& codigos, const QString&) {
        FPesquisaPedido->setIsOpen(false);
        try {
            dmImpressao->ImprimirPedidoComFoto(Pedidos(), FSessao.FabricaAtual().Logo, codigos);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
        }
    };
    FPesquisaPedido->Popup();
}

void TfrmPrincipal::acPedidoCopiar() {
    EscolherPedido(QString(), [this](int pedido) {
        int tabela = 0;
        try {
            tabela = TabelaPrecoDoPedido(dmGlobal->sqlConn(), pedido);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        PrepararPesquisaCliente();
        FPesquisaCliente->CheckList = true;
        FPesquisaCliente->ListarBloqueados = true;
        FPesquisaCliente->TabPreco = tabela;
        FPesquisaCliente->onOKClick = [this, pedido](const QString& clientes) {
            copiarPara(pedido, clientes);
        };
        FPesquisaCliente->Popup();
    });
}

void TfrmPrincipal::copiarPara(int pedido, const QString& clientes) {
    QList<int> codigos;
    for (const QString& c : clientes.split(',', Qt::SkipEmptyParts))
        codigos.append(c.trimmed().toInt());
    TResultadoCopia resultado;
    try {
        resultado = CopiarPedido(Pedidos(), pedido, codigos);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    FPesquisaCliente->setIsOpen(false);
    TotalizaAvisos();
    MostrarEmSequencia(resultado.Mensagens);
}
