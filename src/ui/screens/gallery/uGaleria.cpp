/*
 * Runs the gallery screen, which browses products by tab and strip, shows the variants of the
 * chosen product and, in the order modes, adds them to or removes them from the order. Selection
 * flows one way: tab, product, query, variants, large picture with labels and price. Preparar must
 * come before Exibir, since it sets the mode, the order and the products everything else reads.
 * Landscape lists the variants in a column and portrait in four reusable cells with pages, so
 * turning the screen rebuilds the chain. Order changes are followed by a write to the restoration
 * cache and a refresh of the check marks.
 */
#include "uGaleria.h"

#include "GaleriaItens.h"
#include "TFaixaGaleria.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "catalog/PaginasPadronizacao.h"
#include "orders/CopiarPedido.h"
#include "orders/ItemGaleria.h"
#include "orders/OrderModule.h"
#include "orders/Precos.h"
#include "orders/RestauracaoPedido.h"
#include "orders/ResumoPedido.h"
#include "orders/uPedido.h"
#include "printing/OrderPrintSource.h"
#include "screens/media/Compartilhar.h"
#include "screens/media/IconesMidia.h"
#include "screens/orders/MenuPreco.h"
#include "screens/orders/PrecosPrazos.h"
#include "store/Exclusoes.h"
#include "toolkit/Mensagem.h"
#include "toolkit/SwipeTracker.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/ToqueLongo.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "uAbaGaleria.h"
#include "uReferenciasGrupo.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace {
// The tab bar's thickness, the variant column's width in landscape, and the sideways distance a
// drag on the large picture must exceed to change product.
constexpr int kBarraAbas = 42;
constexpr int kColunaPadronizacoes = 80;
constexpr int kArrasteProduto = 30;

TVXLabel* rotulo(QWidget* pai, const QString& nome, int tamanho, bool negrito = false) {
    auto* l = new TVXLabel(QString(), pai);
    l->setObjectName(nome);
    l->setFont(Theme::font(tamanho, negrito));
    return l;
}

// The magnifier of the search button.
QImage iconeLupa(const QColor& cor, int lado = 64) {
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = lado;
    p.setPen(QPen(cor, l * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(l * 0.42, l * 0.42), l * 0.24, l * 0.24);
    p.drawLine(QPointF(l * 0.6, l * 0.6), QPointF(l * 0.82, l * 0.82));
    return imagem;
}

QAction* acaoDeMenu(QObject* dono, const QString& nome, const QString& texto, std::function<void()> executar,
                    bool marcavel = false) {
    auto* a = new QAction(texto, dono);
    a->setObjectName(nome);
    a->setCheckable(marcavel);
    // `dono` is both the action's parent and the connection's context, so the callback goes away
    // with the screen.
    QObject::connect(a, &QAction::triggered, dono, [executar] { executar(); });
    return a;
}

QAction* acao(TfrmPadrao* tela, const QString& nome, const QString& texto, std::function<void()> executar,
              const QImage& icone = {}) {
    TVXSpeedButton* botao = tela->AdicionarAcao(nome, texto, std::move(executar), icone);
    // The button is named after its action with the first two letters replaced: acVoltar gives
    // btnVoltar. ajustarBotoes and the menus look the buttons up by these names, so renaming an
    // action means checking them.
    botao->setObjectName(QStringLiteral("btn") + nome.mid(2));
    return botao->Action();
}
} // namespace

TfrmGaleria::TfrmGaleria(OrderModule& dm, QWidget* parent)
    : TfrmPadrao(parent)
    , FDm(dm)
    , FPedido(std::make_unique<TPedido>(dm))
    , FAgrupar(LerRegraAgrupamento(dm))
    , FTipoAbas(TipoAbasPadrao(dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("ABA_PADRAO"),
                                                  QStringLiteral("L")))) {
    setObjectName(QStringLiteral("frmGaleria"));
    setWindowTitle(QStringLiteral("Galeria"));
    // The strips share the order module's clock, the same one tocarAba uses to time its second
    // press.
    const auto agora = [this] { return FDm.agora(); };
    acCompartilhar = acao(
        this, QStringLiteral("acCompartilhar"), QStringLiteral("Compartilhar"),
        [this] { acCompartilharImagem(); }, IconeCompartilhar(Theme::accent));
    acDownloadImgs = acao(this, QStringLiteral("acDownloadImgs"), QStringLiteral("Download"), [this] {
        if (OnDownload) OnDownload(*this);
    });
    acDetalhes =
        acao(this, QStringLiteral("acDetalhes"), QStringLiteral("Detalhes"), [this] { AbrirDetalhes(); });
    acVoltar = acao(this, QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { Voltar(); });
    acExcluir = acao(this, QStringLiteral("acExcluir"), QStringLiteral("Excluir"), [this] { Excluir(); });
    acDesistir = acao(this, QStringLiteral("acDesistir"), QStringLiteral("Desistir"), [this] { Desistir(); });
    acResumo = acao(this, QStringLiteral("acResumo"), QStringLiteral("Resumo"), [this] {
        if (OnResumo) OnResumo(*this);
    });
    acCopiarPedido =
        acao(this, QStringLiteral("acCopiarPedido"), QStringLiteral("Copiar"), [this] { CopiarPedido(); });
    acTabelaPreco =
        acao(this, QStringLiteral("acTabelaPreco"), QStringLiteral("Preços"), [this] { AbrirMenuPreco(); });
    acPesquisar = acao(
        this, QStringLiteral("acPesquisar"), QStringLiteral("Pesquisar"), [this] { Pesquisar(); },
        iconeLupa(Theme::accent));

    // The order is fetched through a function on each use because FPedido is replaced when an
    // order is prepared, copied, left or deleted. A stored reference would then point to a
    // destroyed order.
    FPrecos = new TPrecosPrazos([this]() -> TPedido& { return *FPedido; }, MainLayout, this);
    FPrecos->Catalogo = [this] { return FTipo == TTipoGaleria::tgCatalogo; };
    FPrecos->AoAlterar = [this] { pedidoAlterado(); };
    acPesquisarPadronizacao = acaoDeMenu(this, QStringLiteral("acPesquisarPadronizacao"),
                                         QStringLiteral("Padronização"), [this] { PesquisarPadronizacao(); });
    acPesquisarReferencia = acaoDeMenu(this, QStringLiteral("acPesquisarReferencia"),
                                       QStringLiteral("Referência"), [this] { PesquisarReferencia(); });
    FMenuPesquisa = new TMenuPreco({{QString(), acPesquisarPadronizacao}, {QString(), acPesquisarReferencia}},
                                   MainLayout);
    FMenuPesquisa->setObjectName(QStringLiteral("popMenuPesquisa"));
    const auto agruparPor = [this](const QString& nome, const QString& texto, TTipoAbas tipo) {
        return acaoDeMenu(
            this, nome, texto, [this, tipo] { AgruparPor(tipo); }, true);
    };
    acAgruparGrupo =
        agruparPor(QStringLiteral("acAgruparGrupo"), QStringLiteral("Grupo"), TTipoAbas::taGrupo);
    acAgruparLinha =
        agruparPor(QStringLiteral("acAgruparLinha"), QStringLiteral("Linha"), TTipoAbas::taLinha);
    acAgruparColecao =
        agruparPor(QStringLiteral("acAgruparColecao"), QStringLiteral("Coleção"), TTipoAbas::taColecao);
    acAgruparMarca =
        agruparPor(QStringLiteral("acAgruparMarca"), QStringLiteral("Marca"), TTipoAbas::taMarca);
    // Does nothing itself: it gives the menu an entry that leaves the grouping unchanged.
    acAgruparCancelar =
        acaoDeMenu(this, QStringLiteral("acAgruparCancelar"), QStringLiteral("Cancelar"), [] {});
    FMenuAgrupamento = new TMenuPreco({{QString(), acAgruparGrupo},
                                       {QString(), acAgruparLinha},
                                       {QString(), acAgruparColecao},
                                       {QString(), acAgruparMarca},
                                       {QString(), acAgruparCancelar}},
                                      MainLayout);
    FMenuAgrupamento->setObjectName(QStringLiteral("popMenuAgrupamento"));

    faixaAbas = new TFaixaGaleria(Qt::Horizontal, agora, MainLayout);
    faixaAbas->setObjectName(QStringLiteral("faixaAbas"));
    btnAgrupar = new TVXSpeedButton(QStringLiteral("☰"), TVXSpeedButton::TEstilo::Plano, MainLayout);
    btnAgrupar->setObjectName(QStringLiteral("btnAgrupar"));
    btnAgrupar->setFont(Theme::font(18, true));
    btnAgrupar->OnMouseUp = [this](TVXSpeedButton*) { AbrirMenuAgrupamento(); };
    faixaProdutos = new TFaixaGaleria(Qt::Horizontal, agora, MainLayout);
    faixaProdutos->setObjectName(QStringLiteral("faixaProdutos"));
    colunaPadronizacoes = new TFaixaGaleria(Qt::Vertical, agora, MainLayout);
    colunaPadronizacoes->setObjectName(QStringLiteral("colunaPadronizacoes"));

    imgGrande = new TVXImage(MainLayout);
    imgGrande->setObjectName(QStringLiteral("imgGrande"));
    chkGrande = new TVXCheckImage(imgGrande);
    chkGrande->setObjectName(QStringLiteral("chkGrande"));
    chkGrande->OnCheck = [this](TVXCheckImage*, bool, bool novo, bool& permitir) {
        // FSelectedPad is read at the moment of the tap, so this one check mark serves whichever
        // variant the large picture shows.
        marcarPadronizacao(FSelectedPad, novo, permitir);
    };
    imgGrande->installEventFilter(this);
    new ToqueLongo(imgGrande, [this] {
        // A long press has no button that could be hidden, so it checks the share action's
        // visibility itself and follows the same setting.
        if (acCompartilhar->isVisible()) acCompartilharImagem();
    });
    FSwipeImagem = new SwipeTracker(imgGrande);
    FSwipeImagem->onPan = [this](QPoint inicio, QPoint fim) {
        const int dx = fim.x() - inicio.x();
        // Dragging left goes forward: a drag from x 200 to 150 gives -50 and moves to the next
        // product, while one of 30 or less is ignored. In landscape the picture does not react.
        if (retrato() && std::abs(dx) > kArrasteProduto) MoverProduto(dx < 0 ? 1 : -1);
    };

    lblTitulo = rotulo(MainLayout, QStringLiteral("lblTitulo"), 17, true);
    lblDescricao = rotulo(MainLayout, QStringLiteral("lblDescricao"), 14);
    lblRef = rotulo(MainLayout, QStringLiteral("lblRef"), 14, true);
    lblPad = rotulo(MainLayout, QStringLiteral("lblPad"), 14);
    lblGrade = rotulo(MainLayout, QStringLiteral("lblGrade"), 14);
    lblUnitario = rotulo(MainLayout, QStringLiteral("lblUnitario"), 15, true);
    lblUnitario->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (TVXLabel* l : {lblDescricao, lblPad, lblGrade}) {
        QPalette cores = l->palette();
        cores.setColor(QPalette::WindowText, Theme::dimText);
        l->setPalette(cores);
    }

    gradePadronizacoes = new QWidget(MainLayout);
    gradePadronizacoes->setObjectName(QStringLiteral("gradePadronizacoes"));
    // The cells are created once and refilled by carregarPagina. Unused ones are hidden, and
    // Padronizacoes relies on that to tell which hold a variant.
    for (int i = 0; i < 4; ++i) {
        auto* celula = new TPadItem(gradePadronizacoes);
        celula->OnItemClick = [this](TPadItem* item) { SelecionarPadronizacao(item); };
        celula->OnCheckChange = [this](TPadItem* item, bool marcar, bool& permitir) {
            marcarPadronizacao(item, marcar, permitir);
        };
        FCelulas << celula;
    }
    btnAnterior = new TVXSpeedButton(QStringLiteral("‹"), TVXSpeedButton::TEstilo::Plano, MainLayout);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnAnterior->setFont(Theme::font(30, true));
    btnAnterior->OnMouseUp = [this](TVXSpeedButton*) { PaginaAnterior(); };
    btnProxima = new TVXSpeedButton(QStringLiteral("›"), TVXSpeedButton::TEstilo::Plano, MainLayout);
    btnProxima->setObjectName(QStringLiteral("btnProxima"));
    btnProxima->setFont(Theme::font(30, true));
    btnProxima->OnMouseUp = [this](TVXSpeedButton*) { ProximaPagina(); };
    dots = new TVXDotz(MainLayout);
    dots->setObjectName(QStringLiteral("dots"));
    dots->OnChange = [this](TVXDotz*, int, bool& permitir, int nova) {
        // A page outside the range is refused before FPagina changes, so the page index and the
        // cells stay in step.
        permitir = nova >= 0 && nova < QuantidadePaginas(FTotal);
        if (!permitir) return;
        FPagina = nova;
        carregarPagina();
    };
}

TfrmGaleria::~TfrmGaleria() = default;

bool TfrmGaleria::retrato() const {
    return Orientation() == TFormOrientation::foVertical;
}

// True for a new or a reopened order. The catalogue and ready-delivery modes get no check marks
// and leave the restoration cache unwritten.
bool TfrmGaleria::modoPedido() const {
    return FTipo == TTipoGaleria::tgPedido || FTipo == TTipoGaleria::tgAlterarPedido;
}

void TfrmGaleria::Preparar(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido,
                           std::vector<TRefInfo> produtos) {
    // The mode and the order are set first because the ranking depends on both: it uses the
    // order's customer in the order modes and 0 otherwise.
    FTipo = tipo;
    // A null order is replaced by an empty one, so the rest of the screen can use FPedido without
    // testing it.
    FPedido = pedido ? std::move(pedido) : std::make_unique<TPedido>(FDm);
    FProdutos = std::move(produtos);
    AplicarRanking(FDm.db(), FProdutos, modoPedido() ? FPedido->Cliente.Codigo : 0);
    ajustarBotoes();
    FRetratoAnterior = retrato();
    // The tabs are created before the layout because dispor gives the existing ones their places.
    // The null code selects the first tab.
    montarAbas(QString());
    dispor();
}

void TfrmGaleria::Exibir() {
    ExibirTela(this);
    // A stored order is edited from its summary; a ready-delivery order is filled from the stock screen,
    // which the summary opens, so the catalogue is not shown for it.
    const bool resumo = FTipo == TTipoGaleria::tgAlterarPedido || FTipo == TTipoGaleria::tgProntaEntrega;
    if (resumo && OnResumo) OnResumo(*this);
}

void TfrmGaleria::Desistir() {
    // Without the abandonment screen the order is left as it is: the restore cache keeps it.
    if (OnDesistir)
        OnDesistir(*this);
    else
        Close(true);
}

void TfrmGaleria::ajustarBotoes() {
    // The optional callbacks are tested here, so OnResumo, OnDownload and OnDetalhes have to be
    // assigned before Preparar for their buttons to appear.
    acVoltar->setVisible(FTipo != TTipoGaleria::tgPedido);
    acResumo->setVisible(FTipo != TTipoGaleria::tgCatalogo && OnResumo);
    acDesistir->setVisible(FTipo == TTipoGaleria::tgPedido);
    acExcluir->setVisible(FTipo == TTipoGaleria::tgAlterarPedido);
    acCopiarPedido->setVisible(modoPedido());
    acTabelaPreco->setVisible(FTipo != TTipoGaleria::tgProntaEntrega);
    const bool exportar = SimNao(FDm.getConfiguracao(
        QStringLiteral("TRELVA_NOMIST"), QStringLiteral("EXPORTAR_IMAGENS_CATALOGO"), QStringLiteral("N")));
    // Downloading needs both the factory's export setting and a listener, sharing needs just the
    // setting.
    acDownloadImgs->setVisible(OnDownload && exportar);
    acCompartilhar->setVisible(exportar);
    acDetalhes->setVisible(bool(OnDetalhes));
    // Visibility is decided on the actions and then copied to their buttons, found in the menu bar
    // by name. A button that is not found is skipped.
    for (QAction* a : {acVoltar, acResumo, acDesistir, acExcluir, acDownloadImgs, acCompartilhar, acDetalhes,
                       acCopiarPedido, acTabelaPreco})
        if (auto* b = flMenuBar->findChild<TVXSpeedButton*>(QStringLiteral("btn") + a->objectName().mid(2)))
            b->setVisible(a->isVisible());
}

void TfrmGaleria::montarAbas(const QString& codigoMantido) {
    // The strip deletes the tabs, so FAbas holds dangling pointers until it is cleared on the next
    // line. Nothing may read it in between.
    faixaAbas->Limpar();
    FAbas.clear();
    const QList<TAgrupamento> abas = MontarAbas(FProdutos, FTipoAbas);
    int selecionar = 0;
    for (int i = 0; i < abas.size(); ++i) {
        // Positions passed to the tabs count from 1, while the index captured for tocarAba counts
        // from 0.
        auto* aba = new TAbaGaleria(abas[i].Descricao, abas[i].Codigo, i + 1);
        aba->setObjectName(QStringLiteral("aba_") +
                           (abas[i].Codigo.isEmpty() ? TextoOutros : abas[i].Codigo));
        aba->Orientacao = retrato() ? TOrientacaoAba::abVertical : TOrientacaoAba::abHorizontal;
        aba->OnSelect = [this, i](TAbaGaleria*) { tocarAba(i); };
        faixaAbas->Adicionar(aba);
        FAbas << aba;
        // A null code means that no tab is to be kept, while an empty code is compared like any
        // other and can match a group without a code. Without a match the first tab is selected.
        if (!codigoMantido.isNull() && abas[i].Codigo == codigoMantido) selecionar = i;
    }
    // With no tabs the index stays -1, which AfterOrientation tests before it reads FAbas.
    FAbaSelecionada = -1;
    if (!FAbas.isEmpty()) SelecionarAba(selecionar);
}

// A press selects the tab; a second press on the same tab within 400 ms opens its product picker.
void TfrmGaleria::tocarAba(int indice) {
    // The release that ends a pan also reaches the tab under the finger, so taps shortly after a
    // pan are dropped.
    if (faixaAbas->PanRecente(AtrasoPan)) return;
    const QDateTime agora = FDm.agora();
    const bool segundo =
        indice == FAbaTocada && FToqueAba.isValid() && FToqueAba.msecsTo(agora) <= IntervaloSegundoToque;
    FAbaTocada = indice;
    // After a second press the time is cleared, so a third starts a new pair. With presses at 0,
    // 300 and 500 ms, the one at 300 opens the picker and the one at 500 counts as a first press.
    FToqueAba = segundo ? QDateTime() : agora;
    if (segundo && indice == FAbaSelecionada) {
        AbrirReferenciasGrupo();
        return;
    }
    if (indice != FAbaSelecionada) SelecionarAba(indice);
}

void TfrmGaleria::SelecionarAba(int indice) {
    // MoverProduto and the tab taps pass plain indices, and one out of range leaves the current
    // selection as it is.
    if (indice < 0 || indice >= FAbas.size()) return;
    FAbaSelecionada = indice;
    for (int i = 0; i < FAbas.size(); ++i)
        FAbas[i]->setSelecionada(i == indice);
    faixaAbas->MostrarItem(FAbas[indice]);
    // FNaFaixa holds indices into FProdutos, in the order of the strip's tiles. A position in one
    // is therefore a position in the other, which IrParaProduto and MoverProduto depend on.
    FNaFaixa = ProdutosDaAba(FProdutos, FTipoAbas, FAbas[indice]->Reference());
    montarFaixa();
    SelecionarProduto(0);
}

void TfrmGaleria::montarFaixa() {
    // Cleared before the strip deletes its tiles, so no pointer to a deleted tile is left behind.
    FSelectedRef = nullptr;
    faixaProdutos->Limpar();
    for (int indice : FNaFaixa) {
        auto* item = new TRefItem(FProdutos[indice], indice);
        item->OnItemClick = [this](TRefItem* r) {
            if (faixaProdutos->PanRecente(AtrasoPan)) return;
            // The position is looked up at the time of the tap, because SelecionarProduto takes a
            // place in the strip and not the product's index in the full list.
            SelecionarProduto(int(ProdutosNaFaixa().indexOf(r)));
        };
        faixaProdutos->Adicionar(item);
    }
    faixaProdutos->Dispor(0, 6, 4);
}

// The plain cast holds because montarFaixa puts nothing but TRefItem into this strip.
QList<TRefItem*> TfrmGaleria::ProdutosNaFaixa() const {
    QList<TRefItem*> r;
    for (QWidget* w : faixaProdutos->Itens())
        r << static_cast<TRefItem*>(w);
    return r;
}

// The variants on display: the used cells of the current page in portrait, the whole column in
// landscape. Callers that need a variant from another page must load that page first, as
// IrParaPadronizacao does.
QList<TPadItem*> TfrmGaleria::Padronizacoes() const {
    if (retrato()) {
        QList<TPadItem*> r;
        // isHidden tests the cell's own flag. isVisible would be false for every cell while the
        // screen itself is not yet shown, which is the case during Preparar.
        for (TPadItem* c : FCelulas)
            if (!c->isHidden()) r << c;
        return r;
    }
    QList<TPadItem*> r;
    for (QWidget* w : colunaPadronizacoes->Itens())
        r << static_cast<TPadItem*>(w);
    return r;
}

void TfrmGaleria::SelecionarProduto(int posicao) {
    const QList<TRefItem*> itens = ProdutosNaFaixa();
    // Also catches the -1 that indexOf gives for a product not in the strip, and position 0 of an
    // empty strip.
    if (posicao < 0 || posicao >= itens.size()) return;
    for (TRefItem* r : itens) {
        r->Selecionado = false;
        r->update();
    }
    FSelectedRef = itens[posicao];
    FSelectedRef->Selecionado = true;
    faixaProdutos->MostrarItem(FSelectedRef);
    const TRefInfo& info = FSelectedRef->Info();
    lblTitulo->setText(info.Ref + QStringLiteral(" - ") + info.Nome);
    lblDescricao->setText(info.Descricao);
    // The query is bound to one product, or to one group when grouping is on, so it is rebuilt on
    // each selection. FPagina returns to 0 with it, as the old page may not exist for the new
    // product.
    FConsulta = std::make_unique<TConsultaPadronizacoes>(
        FDm.db(), FAgrupar, info.Ref,
        FDm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("APENAS_PADRONIZ_PERSONALIZADA"),
                            QStringLiteral("N")) == QLatin1String("S"));
    FPagina = 0;
    carregarPadronizacoes();
}

// The selected variant goes with its column: a reload queued before would read it.
void TfrmGaleria::limparPadronizacoes() {
    FSelectedPad = nullptr;
    colunaPadronizacoes->Limpar();
}

// Fills the variants of the current query and selects the first one. If counting fails, the
// message is shown and no variant stays selected, because the old selection was dropped before the
// query ran.
void TfrmGaleria::carregarPadronizacoes() {
    limparPadronizacoes();
    try {
        // The total comes first: paging, the arrows and the grid's visibility are all worked out
        // from FTotal.
        FTotal = FConsulta->Contar();
        if (retrato()) {
            carregarPagina();
            return;
        }
        for (const TPadInfo& info : FConsulta->Todas()) {
            auto* item = new TPadItem;
            item->Carregar(info);
            item->ShowTitle = false;
            // In landscape the marks on the small cards just show the state. Changes go through
            // the check mark on the large picture.
            item->Check->ReadOnly = true;
            item->Check->setVisible(modoPedido());
            item->OnItemClick = [this](TPadItem* p) {
                // The column has its own waiting time after a pan, separate from the one of the
                // tabs and products.
                if (!colunaPadronizacoes->PanRecente(AtrasoPanPadronizacoes)) SelecionarPadronizacao(p);
            };
            colunaPadronizacoes->Adicionar(item);
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    colunaPadronizacoes->Dispor(0, 4, 4);
    RecarregarPadronizacao();
    const QList<TPadItem*> itens = Padronizacoes();
    // Selecting null for an empty list still matters: it clears the picture, labels and price of
    // the product shown before.
    SelecionarPadronizacao(itens.isEmpty() ? nullptr : itens.first());
}

void TfrmGaleria::carregarPagina() {
    std::vector<TPadInfo> pagina;
    try {
        pagina = FConsulta->Pagina(FTotal, FPagina);
    } catch (const AppError& e) {
        // After a failure the page stays empty, so the loop below hides all the cells and the end
        // of the method selects nothing.
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    for (int i = 0; i < FCelulas.size(); ++i) {
        const bool usada = i < int(pagina.size());
        if (usada) FCelulas[i]->Carregar(pagina[size_t(i)]);
        FCelulas[i]->Check->setVisible(modoPedido());
        FCelulas[i]->setVisible(usada);
    }
    // A single variant needs no grid, as the large picture already shows it.
    // SelecionarPadronizacao reads this flag to decide whether the large picture carries the check
    // mark, so it must be set before the selection below.
    gradePadronizacoes->setVisible(FTotal >= 2);
    dots->setPages(std::max(QuantidadePaginas(FTotal), 1));
    dots->setPageIndex(FPagina);
    dots->setVisible(QuantidadePaginas(FTotal) > 1);
    btnAnterior->setEnabled(FPagina > 0);
    btnProxima->setEnabled(FPagina < QuantidadePaginas(FTotal) - 1);
    RecarregarPadronizacao();
    // The arrows' visibility depends on FTotal and is set in the portrait layout, so the layout
    // runs again after each page load.
    dispor();
    SelecionarPadronizacao(pagina.empty() ? nullptr : FCelulas.first());
}

void TfrmGaleria::PaginaAnterior() {
    if (FPagina <= 0) return;
    --FPagina;
    carregarPagina();
}

void TfrmGaleria::ProximaPagina() {
    // The last page has index QuantidadePaginas(FTotal) - 1. With no variants this is -1 or 0, and
    // the call does nothing.
    if (FPagina >= QuantidadePaginas(FTotal) - 1) return;
    ++FPagina;
    carregarPagina();
}

void TfrmGaleria::SelecionarPadronizacao(TPadItem* item) {
    for (TPadItem* p : Padronizacoes()) {
        p->Selecionado = p == item;
        p->update();
    }
    // The old labels, picture and price are all cleared before anything is loaded. A null item or
    // a failed load therefore leaves an empty display rather than data of two variants mixed.
    FSelectedPad = item;
    FNomeSelecionado.clear();
    lblRef->clear();
    lblPad->clear();
    lblGrade->clear();
    lblUnitario->hide();
    imgGrande->Clear();
    chkGrande->setVisible(false);
    if (!item || !FSelectedRef) return;
    const TPadInfo& pad = item->Info();
    TPadronizacaoSelecionada sel;
    try {
        sel = CarregarPadronizacao(FDm.db(), pad.Prod, pad.Padron);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    const QImage imagem = DecodificarImagem(sel.Imagem);
    imgGrande->SetBitmap(imagem.isNull() ? ImagemSemFoto(QSize(400, 300)) : imagem);
    FNomeSelecionado = sel.Nome;
    const TRefInfo& ref = FSelectedRef->Info();
    // With grouping on, the strip's tile stands for a whole group, so the title and description
    // are taken from the variant's own product instead.
    if (FAgrupar.Agrupa()) {
        lblTitulo->setText(pad.Prod + QStringLiteral(" - ") + sel.Nome);
        lblDescricao->setText(sel.DescricaoProduto);
    }
    lblRef->setText(QStringLiteral("Ref.: ") + pad.Prod + QStringLiteral(" - ") + sel.Nome);
    // A product without its sizes has no grid line to show.
    const bool temGrade = !ref.TamInicial.trimmed().isEmpty() || !ref.TamFinal.trimmed().isEmpty();
    if (temGrade)
        lblGrade->setText(QStringLiteral("Grade: ") + ref.TamInicial + QStringLiteral(" AO ") + ref.TamFinal);
    lblGrade->setVisible(temGrade);
    // The price is added after the labels are set, because in portrait it is appended to the
    // variant label.
    AtualizaUnitario();
    // The large picture has the check mark in landscape, and in portrait when the grid is hidden
    // because there is a single variant. Otherwise the cells carry the marks.
    chkGrande->setVisible(modoPedido() && (!retrato() || gradePadronizacoes->isHidden()));
    // Needs the new bitmap in place, since the mark follows the rectangle in which the picture is
    // drawn.
    posicionarMarca();
    RecarregarPadronizacao();
}

void TfrmGaleria::AtualizaUnitario() {
    lblUnitario->hide();
    if (!FSelectedPad || !FSelectedRef) return;
    // The label is rewritten in full on each call. mostrarPreco appends the price to it in
    // portrait, so without this a repeated refresh would add the price again.
    lblPad->setText(retrato() ? FSelectedPad->Titulo() : QStringLiteral("Pad.: ") + FSelectedPad->Titulo());
    mostrarPreco(FSelectedPad->Info());
}

// The check mark sits on the picture's top-right corner, wherever the fitted picture is drawn.
void TfrmGaleria::posicionarMarca() {
    const int lado = std::clamp(imgGrande->width() / 12, 30, 44);
    const QRect foto = imgGrande->DrawRect().toRect().intersected(imgGrande->rect());
    // A drawn picture not larger than twice the mark in both directions is too small to hold it,
    // so the corner of the control is used. A control 480 wide gives a mark of 40.
    const QRect area = foto.width() > lado * 2 && foto.height() > lado * 2 ? foto : imgGrande->rect();
    chkGrande->setGeometry(area.right() - lado - 8, area.top() + 8, lado, lado);
}

TPadDetalhe TfrmGaleria::PadSelected() const {
    // Without a selection the result is empty. FNomeSelecionado belongs to FSelectedPad, and
    // SelecionarPadronizacao sets both.
    if (!FSelectedPad) return {};
    const TPadInfo& pad = FSelectedPad->Info();
    return {pad.Prod, FNomeSelecionado, pad.Padron, pad.Descr};
}

void TfrmGaleria::AbrirDetalhes() {
    if (OnDetalhes && FSelectedPad) OnDetalhes(*this);
}

void TfrmGaleria::acCompartilharImagem() {
    // Shares the picture held by the control, so a variant without a photo is shared with the
    // placeholder.
    if (FSelectedPad) Compartilhamento().Imagem(imgGrande->Bitmap(), TextoCompartilhamento(PadSelected()));
}

bool TfrmGaleria::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == imgGrande && evento->type() == QEvent::MouseButtonDblClick) {
        AbrirDetalhes();
        // The double click is consumed here and does not reach the picture control.
        return true;
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmGaleria::mostrarPreco(const TPadInfo& pad) {
    // A price needs both a price table and a payment term. Until the order has both, none is shown
    // and no message appears.
    if (FPedido->TabelaPreco.Codigo() <= 0 || FPedido->PrazoPagamento.Codigo() <= 0) return;
    double preco = 0;
    try {
        preco = CalcularPrecos(*FPedido, pad.Prod, pad.Padron).UnitarioBruto;
    } catch (const AppError&) {
        return; // a term the table refuses: no price to show
    }
    const QString texto = FormatarMoeda(preco);
    if (retrato()) {
        lblPad->setText(lblPad->text() + QStringLiteral(" - Unitário: ") + texto);
    } else {
        lblUnitario->setText(QStringLiteral("Unitário: ") + texto);
        lblUnitario->show();
    }
}

// Sets the check marks from the order itself, where one occurrence or more means checked. It can
// be called after any change, whether it came from a tap, a removal or a copied order.
void TfrmGaleria::RecarregarPadronizacao() {
    if (!modoPedido()) return;
    for (TPadItem* p : Padronizacoes()) {
        p->Check->setChecked(OcorrenciasPadronizacao(*FPedido, p->Info().Prod, p->Info().Padron) > 0);
    }
    if (FSelectedPad)
        chkGrande->setChecked(
            OcorrenciasPadronizacao(*FPedido, FSelectedPad->Info().Prod, FSelectedPad->Info().Padron) > 0);
}

void TfrmGaleria::marcarPadronizacao(TPadItem* item, bool marcar, bool& permitir) {
    if (!item || !modoPedido()) {
        // Outside the order modes, or with nothing selected, the mark is refused so that it cannot
        // show something the order does not hold.
        permitir = false;
        return;
    }
    // A copy, because the question below is answered later, when the page may have turned and the
    // card may hold another variant or be gone.
    const TPadInfo pad = item->Info();
    if (marcar) {
        try {
            const TRefInfo& ref = FSelectedRef->Info();
            AddItemListaCompra(*FPedido, pad.Prod, pad.Padron, pad.Descr, ref.CXColet, ref.Marca,
                               ref.MarcaCodigo);
        } catch (const AppError& e) {
            // The order did not take the item, so the mark must stay clear.
            permitir = false;
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        UpdateCache();
        // The refresh waits for the event loop, so the check mark finishes its own change before
        // its state is set from the order. It also brings the cell and the large picture into
        // agreement.
        QTimer::singleShot(0, this, [this] { RecarregarPadronizacao(); });
        return;
    }
    const int vezes = OcorrenciasPadronizacao(*FPedido, pad.Prod, pad.Padron);
    if (vezes > 1) {
        // The mark is kept for now because the answer arrives in the callback. On yes all
        // occurrences are removed and the refresh clears the mark; on no the order and the mark
        // both stay.
        permitir = false;
        Mensagem(QStringLiteral("Essa padronização está adicionada %1 vezes no pedido, deseja remover todas?")
                     .arg(vezes),
                 TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                 [this, pad](TMsgDlgBtn b) {
                     if (b != TMsgDlgBtn::mbYes) return;
                     RemoverPadronizacao(*FPedido, pad.Prod, pad.Padron, true);
                     UpdateCache();
                     RecarregarPadronizacao();
                 });
        return;
    }
    // Reached with at most one occurrence, so it is removed without asking.
    RemoverPadronizacao(*FPedido, pad.Prod, pad.Padron, false);
    UpdateCache();
    QTimer::singleShot(0, this, [this] { RecarregarPadronizacao(); });
}

void TfrmGaleria::AbrirMenuPreco() {
    // The menu opens at its button, found by the name that `acao` gave it.
    FPrecos->Abrir(flMenuBar->findChild<TVXSpeedButton*>(QStringLiteral("btnTabelaPreco")));
}

// The order's table, term or discounts changed through the price menu: an order recalculates as the
// summary does, and the price shown follows.
void TfrmGaleria::pedidoAlterado() {
    if (modoPedido()) {
        try {
            RecalcularResumo(*FPedido);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
        }
    }
    // Runs even when the recalculation failed, so the label reflects the table and term the order
    // now has.
    AtualizaUnitario();
}

void TfrmGaleria::Pesquisar() {
    // Portrait goes straight to the product search; the menu offering the variant search as well
    // is for landscape.
    if (retrato()) {
        PesquisarReferencia();
        return;
    }
    FMenuPesquisa->Abrir(flMenuBar->findChild<TVXSpeedButton*>(QStringLiteral("btnPesquisar")));
}

void TfrmGaleria::PesquisarReferencia() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaReferencia>(MainLayout, FDm.db().connectionName());
    // The search window is shared, so its handler is assigned again on each opening and replaces
    // the one left by an earlier use.
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        if (!IrParaProduto(codigo))
            Mensagem(QStringLiteral("A referência %1 não está disponível nesta galeria.").arg(codigo));
    };
    pesquisa->Popup();
}

void TfrmGaleria::PesquisarPadronizacao() {
    // The variant search is limited to the selected product, so without one there is nothing to
    // search.
    if (!FSelectedRef) return;
    auto* pesquisa = PesquisaCompartilhada<TPesquisaPadronizacao>(MainLayout, FDm.db().connectionName());
    pesquisa->Referencia = FSelectedRef->Info().Ref;
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        IrParaPadronizacao(codigo);
    };
    pesquisa->Popup();
}

bool TfrmGaleria::IrParaProduto(const QString& referencia) {
    // With grouping on, the tiles carry group codes, so the product code found by the search is
    // first translated to its group.
    const QString codigo = FAgrupar.Agrupa() ? FAgrupar.Grupo(referencia) : referencia;
    const auto produto =
        std::find_if(FProdutos.begin(), FProdutos.end(), [&](const TRefInfo& p) { return p.Ref == codigo; });
    if (produto == FProdutos.end()) return false;
    const QString aba = AgrupamentoDoProduto(*produto, FTipoAbas).Codigo;
    // The tab is changed only when the product lies under another one, because SelecionarAba
    // rebuilds the strip and loads the variants of its first product.
    for (int i = 0; i < FAbas.size(); ++i)
        if (FAbas[i]->Reference() == aba && i != FAbaSelecionada) SelecionarAba(i);
    const int indice = int(produto - FProdutos.begin());
    // Translates the index in the full list to a place in the strip: for product 7 and a strip
    // holding 3, 7 and 9 the position is 1.
    const int posicao = int(FNaFaixa.indexOf(indice));
    if (posicao < 0) return false;
    SelecionarProduto(posicao);
    return true;
}

// Selects a variant of the current product by its code and returns false when there is none or a
// page cannot be read.
bool TfrmGaleria::IrParaPadronizacao(const QString& padroniz) {
    if (!FConsulta) return false;
    const auto achar = [&]() -> TPadItem* {
        for (TPadItem* p : Padronizacoes())
            if (p->Info().Padron == padroniz) return p;
        return nullptr;
    };
    // In landscape the column already holds all the variants. In portrait the wanted one may be on
    // another page, so the pages are read one by one until it turns up.
    if (retrato() && !achar()) {
        try {
            for (int pagina = 0; pagina < QuantidadePaginas(FTotal); ++pagina) {
                const std::vector<TPadInfo> itens = FConsulta->Pagina(FTotal, pagina);
                if (std::any_of(itens.begin(), itens.end(),
                                [&](const TPadInfo& i) { return i.Padron == padroniz; })) {
                    FPagina = pagina;
                    carregarPagina();
                    break;
                }
            }
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return false;
        }
    }
    // Searched again because carregarPagina has refilled the cells and selected the first of them.
    TPadItem* item = achar();
    if (!item) return false;
    if (!retrato()) colunaPadronizacoes->MostrarItem(item, 4);
    SelecionarPadronizacao(item);
    return true;
}

void TfrmGaleria::AbrirReferenciasGrupo() {
    if (!FReferenciasGrupo) FReferenciasGrupo = new TReferenciasGrupo(MainLayout);
    QList<TReferenciasGrupo::TProduto> produtos;
    for (TRefItem* r : ProdutosNaFaixa())
        produtos.append({r->Info().Ref, r->Image});
    FReferenciasGrupo->SetLayout(MainLayout);
    // The picker's list is built in strip order, so the position it returns can go straight to
    // SelecionarProduto.
    FReferenciasGrupo->Abrir(produtos, int(ProdutosNaFaixa().indexOf(FSelectedRef)),
                             [this](int posicao) { SelecionarProduto(posicao); });
}

void TfrmGaleria::AbrirMenuAgrupamento() {
    // Triggering a checkable action flips its mark, so choosing the current grouping again would
    // leave it unchecked. Setting all four on each opening restores the true state.
    acAgruparGrupo->setChecked(FTipoAbas == TTipoAbas::taGrupo);
    acAgruparLinha->setChecked(FTipoAbas == TTipoAbas::taLinha);
    acAgruparColecao->setChecked(FTipoAbas == TTipoAbas::taColecao);
    acAgruparMarca->setChecked(FTipoAbas == TTipoAbas::taMarca);
    FMenuAgrupamento->Abrir(btnAgrupar);
}

void TfrmGaleria::AgruparPor(TTipoAbas tipo) {
    if (tipo == FTipoAbas) return;
    FTipoAbas = tipo;
    // The selected code belongs to the previous grouping and means nothing in the new one, so the
    // first tab is taken. The layout must follow, because new tabs have no geometry yet.
    montarAbas(QString());
    dispor();
}

void TfrmGaleria::CopiarPedido() {
    Mensagem(
        QStringLiteral("Esta operação irá copiar todas as informações do pedido que selecionar. Os dados "
                       "atuais do pedido serão perdidos. Deseja continuar?"),
        TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
            if (b != TMsgDlgBtn::mbYes) return;
            // Created on first use and kept, so its arguments are reset and its filters set from
            // the current order on each opening.
            if (!FPesquisaPedido)
                FPesquisaPedido = new TPesquisaPedido(MainLayout, FDm.db().connectionName());
            FPesquisaPedido->ReiniciarArgumentos();
            FPesquisaPedido->setTitle(QStringLiteral("Pedido a ser copiado"));
            FPesquisaPedido->ClienteCopiar = FPedido->Cliente.Codigo;
            FPesquisaPedido->Repres = FDm.RepresLogado();
            FPesquisaPedido->RepresLogado = FDm.RepresLogado();
            FPesquisaPedido->onOKClick = [this](const QString& codigos, const QString&) {
                // Takes the first code of the list without its quotes: '123','456' gives 123. Text
                // that is not a number gives 0, and the search then stays open with a message.
                const int codigo = QString(codigos).remove('\'').section(',', 0, 0).trimmed().toInt();
                if (codigo <= 0) {
                    Mensagem(QStringLiteral("É necessário selecionar um pedido para continuar."));
                    return;
                }
                FPesquisaPedido->setIsOpen(false);
                copiarPedido(codigo);
            };
            FPesquisaPedido->Popup();
        });
}

void TfrmGaleria::copiarPedido(int codigo) {
    std::unique_ptr<TPedido> copia;
    try {
        // The copy is built completely before the current order is touched, so a failure leaves
        // that order as it was.
        copia = CopiarItensDoPedido(*FPedido, codigo);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    FPedido = std::move(copia);
    // The old order has just been destroyed. Listeners that refer to it must take the new one
    // here, before the recalculation and the display use it.
    if (AoTrocarPedido) AoTrocarPedido();
    pedidoAlterado();
    // Written after the recalculation, so the cache receives the copied order with its new totals.
    UpdateCache();
    // Selecting the product again refreshes its marks and price from the new order. If no product
    // was selected, the first one is taken.
    SelecionarProduto(std::max(int(ProdutosNaFaixa().indexOf(FSelectedRef)), 0));
}

void TfrmGaleria::UpdateCache() {
    // Just new and reopened orders are written. A failed write is reported, and the order in
    // memory is unaffected.
    if (FTipo != TTipoGaleria::tgPedido && FTipo != TTipoGaleria::tgAlterarPedido) return;
    try {
        AtualizarCacheRestauracao(*FPedido);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
}

void TfrmGaleria::MoverProduto(int direcao) {
    const int atual = int(ProdutosNaFaixa().indexOf(FSelectedRef));
    const int alvo = atual + direcao;
    // Within the strip this moves one tile. Past its end it goes on to the neighbouring tab: from
    // the last product forward to the first of the next tab, from the first product back to the
    // last of the previous one. At the outer ends nothing happens.
    if (alvo >= 0 && alvo < FNaFaixa.size()) {
        SelecionarProduto(alvo);
        return;
    }
    const int aba = FAbaSelecionada + direcao;
    if (aba < 0 || aba >= FAbas.size()) return;
    SelecionarAba(aba);
    // SelecionarAba has already chosen the first product, which is right going forward. Going
    // back, the last one is wanted.
    if (direcao < 0) SelecionarProduto(int(FNaFaixa.size()) - 1);
}

void TfrmGaleria::Voltar() {
    if (FTipo == TTipoGaleria::tgAlterarPedido) {
        // Left, saved or not, a reopened order no longer needs restoring.
        esquecerRestauracao(FPedido->Codigo);
        // The code is used for the cache entry above, so the order may be replaced only after
        // that.
        FPedido = std::make_unique<TPedido>(FDm);
    }
    // A refresh queued by marcarPadronizacao may still run after the screen closes, and it must
    // not find a selected variant.
    limparPadronizacoes();
    Close(true);
}

void TfrmGaleria::Concluir() {
    // Only a new order owns the restoration cache whatever it holds; a ready-delivery order never enters it
    // and a reopened one takes out only its own entry.
    const bool novo = FTipo == TTipoGaleria::tgPedido;
    Voltar();
    // Passing no code empties the restoration cache instead of removing a single order's entry.
    if (novo) esquecerRestauracao(std::nullopt);
}

void TfrmGaleria::esquecerRestauracao(std::optional<int> codigo) {
    try {
        if (codigo)
            RemoverCacheRestauracao(FDm, *codigo);
        else
            RemoverCacheRestauracao(FDm);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
}

void TfrmGaleria::PedidoConclusao() {
    hide();
    // The screen disappears at once, but the order is dropped 50 ms later from the event loop, so
    // the caller can return before that happens. The timer is tied to this screen and does not
    // fire if it has been destroyed.
    QTimer::singleShot(50, this, [this] { Concluir(); });
}

void TfrmGaleria::Excluir() {
    Mensagem(QStringLiteral("Esta operação irá excluir o pedido atual. Deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
                 if (b != TMsgDlgBtn::mbYes) return;
                 try {
                     // The stored order is deleted first. If that fails, the screen stays open and
                     // both the order and its cache entry remain.
                     ExcluirPedido(FDm.db(), FPedido->Codigo);
                 } catch (const AppError& e) {
                     Mensagem(e.mensagem(), TMsgDlgType::mtError);
                     return;
                 }
                 // Without this the cache would still hold an order that no longer exists. It
                 // reads the code, so it must run before FPedido is replaced.
                 esquecerRestauracao(FPedido->Codigo);
                 FPedido = std::make_unique<TPedido>(FDm);
                 Close(true);
             });
}

// Back and Escape close one layer at a time: an open search, then the product picker, then the
// screen. A new order leaves through Desistir, the other modes through Voltar.
void TfrmGaleria::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        // An open search or picker closes first.
        for (TPesquisa* p : MainLayout->findChildren<TPesquisa*>())
            if (p->isOpen()) {
                p->setIsOpen(false);
                return;
            }
        if (FReferenciasGrupo && FReferenciasGrupo->isOpen()) {
            FReferenciasGrupo->setIsOpen(false);
            return;
        }
        if (FTipo == TTipoGaleria::tgPedido) {
            Desistir();
        } else {
            Voltar();
        }
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

void TfrmGaleria::AfterOrientation() {
    // This also runs on each resize, so the selection chain is rebuilt only when portrait and
    // landscape really swapped. Otherwise the layout alone is renewed.
    const bool mudou = retrato() != FRetratoAnterior;
    FRetratoAnterior = retrato();
    if (mudou && FAbaSelecionada >= 0) {
        const QString codigo = FAbas[FAbaSelecionada]->Reference();
        // Both the tab's code and the product's position are saved before montarAbas deletes the
        // widgets they are read from.
        const int posicao = int(ProdutosNaFaixa().indexOf(FSelectedRef));
        dispor();
        montarAbas(codigo);
        // montarAbas ends on the first product of the kept tab, so the earlier product is selected
        // again. This also loads the variants into the cells or the column, whichever the new
        // orientation uses.
        SelecionarProduto(std::max(posicao, 0));
    }
    dispor();
}

void TfrmGaleria::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    AfterOrientation();
}

void TfrmGaleria::dispor() {
    const QRect area = AreaCliente();
    if (area.isEmpty()) return;
    // The orientation must be set before Dispor, which takes the tiles' direction and thickness
    // from it.
    faixaAbas->setOrientacao(retrato() ? Qt::Vertical : Qt::Horizontal);
    faixaProdutos->setOrientacao(retrato() ? Qt::Vertical : Qt::Horizontal);
    if (retrato())
        disporRetrato(area);
    else
        disporPaisagem(area);
    // Comes after the strip has its new geometry, because the square tiles are sized from its
    // thickness. The check mark likewise waits for the picture's new place.
    faixaProdutos->Dispor(0, 6, 4);
    posicionarMarca();
}

void TfrmGaleria::disporPaisagem(const QRect& a) {
    // The grouping button closes the tab bar on the right.
    faixaAbas->setGeometry(a.left(), a.top(), a.width() - kBarraAbas, kBarraAbas);
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge. The
    // same holds for bottom() throughout the layout.
    btnAgrupar->setGeometry(a.right() + 1 - kBarraAbas, a.top() + 2, kBarraAbas - 4, kBarraAbas - 4);
    // Five tabs fit the width with a gap of 10: an area 1006 wide gives tabs of 190, one every
    // 200. Further tabs are reached by panning.
    const int larguraAba = (a.width() - 6) / 5 - 10;
    for (TAbaGaleria* aba : FAbas)
        aba->Orientacao = TOrientacaoAba::abHorizontal;
    // The tabs fill the strip less a margin of 5; the strip's content takes the same height, so none is cut.
    faixaAbas->Dispor(larguraAba, 10, 5);
    const bool ocultar =
        FDm.getConfiguracao(QStringLiteral("TRELVA_NOMIST"), QStringLiteral("OCULTAR_PADRONIZ_GALERIA"),
                            QStringLiteral("N")) == QLatin1String("S");
    // With the column hidden by the factory's setting its width counts as 0, and the picture,
    // titles and product strip take the space.
    const int coluna = ocultar ? 0 : kColunaPadronizacoes;
    colunaPadronizacoes->setVisible(!ocultar);
    colunaPadronizacoes->setGeometry(a.right() + 1 - coluna, a.top() + kBarraAbas, coluna,
                                     a.height() - kBarraAbas);
    colunaPadronizacoes->Dispor(0, 4, 4);
    const int largura = a.width() - coluna;
    // A fifth of the height, held between 84 and 150, so the tiles stay usable on small screens
    // and leave room for the picture on large ones.
    const int alturaFaixa = std::clamp(a.height() / 5, 84, 150);
    faixaProdutos->setGeometry(a.left(), a.bottom() + 1 - alturaFaixa, largura, alturaFaixa);
    const int yTitulo = a.top() + kBarraAbas + 4;
    lblTitulo->setGeometry(a.left() + 12, yTitulo, largura - 24, 24);
    lblDescricao->setGeometry(a.left() + 12, yTitulo + 24, largura - 24, 20);
    const int yRotulos = faixaProdutos->y() - 52;
    lblRef->setGeometry(a.left() + 12, yRotulos, largura / 2, 24);
    lblPad->setGeometry(a.left() + 12, yRotulos + 24, largura / 2, 22);
    lblGrade->setGeometry(a.left() + 12 + largura / 2, yRotulos + 24, largura / 4, 22);
    lblUnitario->setGeometry(a.left() + largura * 3 / 4, yRotulos + 2, largura / 4 - 12, 44);
    // The picture fills what is left between the two title lines and the labels, ending 4 above
    // the labels.
    imgGrande->setGeometry(a.left(), yTitulo + 46, largura, yRotulos - yTitulo - 50);
    // Paging belongs to portrait. The grid is shown again by carregarPagina when the screen is
    // turned back.
    gradePadronizacoes->hide();
    btnAnterior->hide();
    btnProxima->hide();
    dots->hide();
}

void TfrmGaleria::disporRetrato(const QRect& a) {
    // The grouping button closes the tab bar at the bottom.
    faixaAbas->setGeometry(a.left(), a.top(), kBarraAbas, a.height() - kBarraAbas);
    btnAgrupar->setGeometry(a.left() + 2, a.bottom() + 1 - kBarraAbas, kBarraAbas - 4, kBarraAbas - 4);
    const int alturaAba = (a.height() - 6) / 4 - 10;
    faixaAbas->Dispor(alturaAba, 10, 0);
    for (int i = 0; i < FAbas.size(); ++i) {
        FAbas[i]->Orientacao = TOrientacaoAba::abVertical;
        // Dispor has sized the strip's content; this then narrows the tabs to 32, which leaves 5
        // on either side of the bar of 42.
        FAbas[i]->setGeometry(5, 6 + i * (alturaAba + 10), 32, alturaAba);
    }
    colunaPadronizacoes->hide();
    const int larguraFaixa = std::clamp(a.width() / 6, 84, 140);
    faixaProdutos->setGeometry(a.left() + kBarraAbas, a.top(), larguraFaixa, a.height());
    const int x = faixaProdutos->geometry().right() + 1;
    const int largura = a.right() + 1 - x;
    lblTitulo->setGeometry(x + 12, a.top() + 6, largura - 24, 24);
    lblDescricao->setGeometry(x + 12, a.top() + 30, largura - 24, 20);
    const int topoImagem = a.top() + 54;
    // The picture takes 80 % of the height but leaves at least 240 below it.
    const int fimImagem = std::min(topoImagem + a.height() * 8 / 10, a.bottom() + 1 - 240);
    // With an area 1000 high starting at 0, the top is 54 and the end is min(854, 760) = 760. The
    // picture then runs from 74 to 730, and the first label starts at 732.
    imgGrande->setGeometry(x + 20, topoImagem + 20, largura - 40, fimImagem - topoImagem - 50);
    lblRef->setGeometry(x + 12, fimImagem - 28, largura - 24, 22);
    lblPad->setGeometry(x + 12, fimImagem - 6, largura - 24, 22);
    lblGrade->setGeometry(x + 12, fimImagem + 16, largura - 24, 22);
    // In portrait the price is part of the variant label, so its own label is not used.
    lblUnitario->hide();
    const int yGrade = fimImagem + 42;
    // The 22 left at the bottom hold the page dots. In the same example the grid starts at 802 and
    // is 176 high.
    const int alturaGrade = a.bottom() + 1 - yGrade - 22;
    btnAnterior->setGeometry(x + 4, yGrade + alturaGrade / 2 - 24, 36, 48);
    btnProxima->setGeometry(a.right() - 40, yGrade + alturaGrade / 2 - 24, 36, 48);
    gradePadronizacoes->setGeometry(x + 44, yGrade, largura - 88, alturaGrade);
    dots->setGeometry(x, a.bottom() - 20, largura, 18);
    // Two columns and two rows: cell 3 gets column 1 and row 1, the lower right. The inset of 2 on
    // all sides separates the cards.
    const int w = gradePadronizacoes->width() / 2, h = gradePadronizacoes->height() / 2;
    for (int i = 0; i < FCelulas.size(); ++i)
        FCelulas[i]->setGeometry((i % 2) * w + 2, (i / 2) * h + 2, w - 4, h - 4);
    // With fewer than 3 variants the bottom row is empty, with fewer than 4 its right cell.
    btnAnterior->setVisible(FTotal > PadronizacoesPorPagina);
    // Both arrows appear together as soon as there is more than one page; carregarPagina disables
    // the one that leads nowhere.
    btnProxima->setVisible(FTotal > PadronizacoesPorPagina);
}
