#include "uGaleria.h"

#include "GaleriaItens.h"
#include "TFaixaGaleria.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "catalog/PaginasPadronizacao.h"
#include "orders/ItemGaleria.h"
#include "orders/OrderModule.h"
#include "orders/Precos.h"
#include "orders/RestauracaoPedido.h"
#include "orders/uPedido.h"
#include "printing/OrderPrintSource.h"
#include "screens/media/Compartilhar.h"
#include "screens/media/IconesMidia.h"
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
#include "uAbaGaleria.h"

#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>

namespace {
constexpr int kBarraAbas = 42;
constexpr int kColunaPadronizacoes = 80;
constexpr int kArrasteProduto = 30;

TVXLabel* rotulo(QWidget* pai, const QString& nome, int tamanho, bool negrito = false) {
    auto* l = new TVXLabel(QString(), pai);
    l->setObjectName(nome);
    l->setFont(Theme::font(tamanho, negrito));
    return l;
}

QAction* acao(TfrmPadrao* tela, const QString& nome, const QString& texto, std::function<void()> executar,
              const QImage& icone = {}) {
    TVXSpeedButton* botao = tela->AdicionarAcao(nome, texto, std::move(executar), icone);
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

    faixaAbas = new TFaixaGaleria(Qt::Horizontal, agora, MainLayout);
    faixaAbas->setObjectName(QStringLiteral("faixaAbas"));
    faixaProdutos = new TFaixaGaleria(Qt::Horizontal, agora, MainLayout);
    faixaProdutos->setObjectName(QStringLiteral("faixaProdutos"));
    colunaPadronizacoes = new TFaixaGaleria(Qt::Vertical, agora, MainLayout);
    colunaPadronizacoes->setObjectName(QStringLiteral("colunaPadronizacoes"));

    imgGrande = new TVXImage(MainLayout);
    imgGrande->setObjectName(QStringLiteral("imgGrande"));
    chkGrande = new TVXCheckImage(imgGrande);
    chkGrande->setObjectName(QStringLiteral("chkGrande"));
    chkGrande->OnCheck = [this](TVXCheckImage*, bool, bool novo, bool& permitir) {
        marcarPadronizacao(FSelectedPad, novo, permitir);
    };
    imgGrande->installEventFilter(this);
    new ToqueLongo(imgGrande, [this] {
        if (acCompartilhar->isVisible()) acCompartilharImagem();
    });
    FSwipeImagem = new SwipeTracker(imgGrande);
    FSwipeImagem->onPan = [this](QPoint inicio, QPoint fim) {
        const int dx = fim.x() - inicio.x();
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

bool TfrmGaleria::modoPedido() const {
    return FTipo == TTipoGaleria::tgPedido || FTipo == TTipoGaleria::tgAlterarPedido;
}

void TfrmGaleria::Preparar(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido,
                           std::vector<TRefInfo> produtos) {
    FTipo = tipo;
    FPedido = pedido ? std::move(pedido) : std::make_unique<TPedido>(FDm);
    FProdutos = std::move(produtos);
    AplicarRanking(FDm.db(), FProdutos, modoPedido() ? FPedido->Cliente.Codigo : 0);
    ajustarBotoes();
    FRetratoAnterior = retrato();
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
    acVoltar->setVisible(FTipo != TTipoGaleria::tgPedido);
    acResumo->setVisible(FTipo != TTipoGaleria::tgCatalogo && OnResumo);
    acDesistir->setVisible(FTipo == TTipoGaleria::tgPedido);
    acExcluir->setVisible(FTipo == TTipoGaleria::tgAlterarPedido);
    const bool exportar = SimNao(FDm.getConfiguracao(
        QStringLiteral("TRELVA_NOMIST"), QStringLiteral("EXPORTAR_IMAGENS_CATALOGO"), QStringLiteral("N")));
    acDownloadImgs->setVisible(OnDownload && exportar);
    acCompartilhar->setVisible(exportar);
    acDetalhes->setVisible(bool(OnDetalhes));
    for (QAction* a : {acVoltar, acResumo, acDesistir, acExcluir, acDownloadImgs, acCompartilhar, acDetalhes})
        if (auto* b = flMenuBar->findChild<TVXSpeedButton*>(QStringLiteral("btn") + a->objectName().mid(2)))
            b->setVisible(a->isVisible());
}

void TfrmGaleria::montarAbas(const QString& codigoMantido) {
    faixaAbas->Limpar();
    FAbas.clear();
    const QList<TAgrupamento> abas = MontarAbas(FProdutos, FTipoAbas);
    int selecionar = 0;
    for (int i = 0; i < abas.size(); ++i) {
        auto* aba = new TAbaGaleria(abas[i].Descricao, abas[i].Codigo, i + 1);
        aba->setObjectName(QStringLiteral("aba_") +
                           (abas[i].Codigo.isEmpty() ? TextoOutros : abas[i].Codigo));
        aba->Orientacao = retrato() ? TOrientacaoAba::abVertical : TOrientacaoAba::abHorizontal;
        aba->OnSelect = [this, i](TAbaGaleria*) {
            if (!faixaAbas->PanRecente(AtrasoPan) && i != FAbaSelecionada) SelecionarAba(i);
        };
        faixaAbas->Adicionar(aba);
        FAbas << aba;
        if (!codigoMantido.isNull() && abas[i].Codigo == codigoMantido) selecionar = i;
    }
    FAbaSelecionada = -1;
    if (!FAbas.isEmpty()) SelecionarAba(selecionar);
}

void TfrmGaleria::SelecionarAba(int indice) {
    if (indice < 0 || indice >= FAbas.size()) return;
    FAbaSelecionada = indice;
    for (int i = 0; i < FAbas.size(); ++i)
        FAbas[i]->setSelecionada(i == indice);
    faixaAbas->MostrarItem(FAbas[indice]);
    FNaFaixa = ProdutosDaAba(FProdutos, FTipoAbas, FAbas[indice]->Reference());
    montarFaixa();
    SelecionarProduto(0);
}

void TfrmGaleria::montarFaixa() {
    FSelectedRef = nullptr;
    faixaProdutos->Limpar();
    for (int indice : FNaFaixa) {
        auto* item = new TRefItem(FProdutos[indice], indice);
        item->OnItemClick = [this](TRefItem* r) {
            if (faixaProdutos->PanRecente(AtrasoPan)) return;
            SelecionarProduto(int(ProdutosNaFaixa().indexOf(r)));
        };
        faixaProdutos->Adicionar(item);
    }
    faixaProdutos->Dispor(0, 6, 4);
}

QList<TRefItem*> TfrmGaleria::ProdutosNaFaixa() const {
    QList<TRefItem*> r;
    for (QWidget* w : faixaProdutos->Itens())
        r << static_cast<TRefItem*>(w);
    return r;
}

QList<TPadItem*> TfrmGaleria::Padronizacoes() const {
    if (retrato()) {
        QList<TPadItem*> r;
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

void TfrmGaleria::carregarPadronizacoes() {
    limparPadronizacoes();
    try {
        FTotal = FConsulta->Contar();
        if (retrato()) {
            carregarPagina();
            return;
        }
        for (const TPadInfo& info : FConsulta->Todas()) {
            auto* item = new TPadItem;
            item->Carregar(info);
            item->ShowTitle = false;
            item->Check->ReadOnly = true;
            item->Check->setVisible(modoPedido());
            item->OnItemClick = [this](TPadItem* p) {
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
    SelecionarPadronizacao(itens.isEmpty() ? nullptr : itens.first());
}

void TfrmGaleria::carregarPagina() {
    std::vector<TPadInfo> pagina;
    try {
        pagina = FConsulta->Pagina(FTotal, FPagina);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    for (int i = 0; i < FCelulas.size(); ++i) {
        const bool usada = i < int(pagina.size());
        if (usada) FCelulas[i]->Carregar(pagina[size_t(i)]);
        FCelulas[i]->Check->setVisible(modoPedido());
        FCelulas[i]->setVisible(usada);
    }
    gradePadronizacoes->setVisible(FTotal >= 2);
    dots->setPages(std::max(QuantidadePaginas(FTotal), 1));
    dots->setPageIndex(FPagina);
    dots->setVisible(QuantidadePaginas(FTotal) > 1);
    btnAnterior->setEnabled(FPagina > 0);
    btnProxima->setEnabled(FPagina < QuantidadePaginas(FTotal) - 1);
    RecarregarPadronizacao();
    dispor();
    SelecionarPadronizacao(pagina.empty() ? nullptr : FCelulas.first());
}

void TfrmGaleria::PaginaAnterior() {
    if (FPagina <= 0) return;
    --FPagina;
    carregarPagina();
}

void TfrmGaleria::ProximaPagina() {
    if (FPagina >= QuantidadePaginas(FTotal) - 1) return;
    ++FPagina;
    carregarPagina();
}

void TfrmGaleria::SelecionarPadronizacao(TPadItem* item) {
    for (TPadItem* p : Padronizacoes()) {
        p->Selecionado = p == item;
        p->update();
    }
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
    imgGrande->SetBitmap(DecodificarImagem(sel.Imagem));
    FNomeSelecionado = sel.Nome;
    const TRefInfo& ref = FSelectedRef->Info();
    if (FAgrupar.Agrupa()) {
        lblTitulo->setText(pad.Prod + QStringLiteral(" - ") + sel.Nome);
        lblDescricao->setText(sel.DescricaoProduto);
    }
    lblRef->setText(QStringLiteral("Ref.: ") + pad.Prod + QStringLiteral(" - ") + sel.Nome);
    lblPad->setText(retrato() ? item->Titulo() : QStringLiteral("Pad.: ") + item->Titulo());
    lblGrade->setText(QStringLiteral("Grade: ") + ref.TamInicial + QStringLiteral(" AO ") + ref.TamFinal);
    mostrarPreco(pad);
    chkGrande->setVisible(modoPedido() && (!retrato() || gradePadronizacoes->isHidden()));
    RecarregarPadronizacao();
}

TPadDetalhe TfrmGaleria::PadSelected() const {
    if (!FSelectedPad) return {};
    const TPadInfo& pad = FSelectedPad->Info();
    return {pad.Prod, FNomeSelecionado, pad.Padron, pad.Descr};
}

void TfrmGaleria::AbrirDetalhes() {
    if (OnDetalhes && FSelectedPad) OnDetalhes(*this);
}

void TfrmGaleria::acCompartilharImagem() {
    if (FSelectedPad) Compartilhamento().Imagem(imgGrande->Bitmap(), TextoCompartilhamento(PadSelected()));
}

bool TfrmGaleria::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == imgGrande && evento->type() == QEvent::MouseButtonDblClick) {
        AbrirDetalhes();
        return true;
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmGaleria::mostrarPreco(const TPadInfo& pad) {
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
        permitir = false;
        return;
    }
    const TPadInfo pad = item->Info();
    if (marcar) {
        try {
            const TRefInfo& ref = FSelectedRef->Info();
            AddItemListaCompra(*FPedido, pad.Prod, pad.Padron, pad.Descr, ref.CXColet, ref.Marca,
                               ref.MarcaCodigo);
        } catch (const AppError& e) {
            permitir = false;
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        UpdateCache();
        QTimer::singleShot(0, this, [this] { RecarregarPadronizacao(); });
        return;
    }
    const int vezes = OcorrenciasPadronizacao(*FPedido, pad.Prod, pad.Padron);
    if (vezes > 1) {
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
    RemoverPadronizacao(*FPedido, pad.Prod, pad.Padron, false);
    UpdateCache();
    QTimer::singleShot(0, this, [this] { RecarregarPadronizacao(); });
}

void TfrmGaleria::UpdateCache() {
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
    if (alvo >= 0 && alvo < FNaFaixa.size()) {
        SelecionarProduto(alvo);
        return;
    }
    const int aba = FAbaSelecionada + direcao;
    if (aba < 0 || aba >= FAbas.size()) return;
    SelecionarAba(aba);
    if (direcao < 0) SelecionarProduto(int(FNaFaixa.size()) - 1);
}

void TfrmGaleria::Voltar() {
    if (FTipo == TTipoGaleria::tgAlterarPedido) {
        // Left, saved or not, a reopened order no longer needs restoring.
        esquecerRestauracao(FPedido->Codigo);
        FPedido = std::make_unique<TPedido>(FDm);
    }
    limparPadronizacoes();
    Close(true);
}

void TfrmGaleria::Concluir() {
    // Only a new order owns the restoration cache whatever it holds; a ready-delivery order never enters it
    // and a reopened one takes out only its own entry.
    const bool novo = FTipo == TTipoGaleria::tgPedido;
    Voltar();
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
    QTimer::singleShot(50, this, [this] { Concluir(); });
}

void TfrmGaleria::Excluir() {
    Mensagem(QStringLiteral("Esta operação irá excluir o pedido atual. Deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
                 if (b != TMsgDlgBtn::mbYes) return;
                 try {
                     ExcluirPedido(FDm.db(), FPedido->Codigo);
                 } catch (const AppError& e) {
                     Mensagem(e.mensagem(), TMsgDlgType::mtError);
                     return;
                 }
                 esquecerRestauracao(FPedido->Codigo);
                 FPedido = std::make_unique<TPedido>(FDm);
                 Close(true);
             });
}

void TfrmGaleria::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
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
    const bool mudou = retrato() != FRetratoAnterior;
    FRetratoAnterior = retrato();
    if (mudou && FAbaSelecionada >= 0) {
        const QString codigo = FAbas[FAbaSelecionada]->Reference();
        const int posicao = int(ProdutosNaFaixa().indexOf(FSelectedRef));
        dispor();
        montarAbas(codigo);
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
    faixaAbas->setOrientacao(retrato() ? Qt::Vertical : Qt::Horizontal);
    faixaProdutos->setOrientacao(retrato() ? Qt::Vertical : Qt::Horizontal);
    if (retrato())
        disporRetrato(area);
    else
        disporPaisagem(area);
    faixaProdutos->Dispor(0, 6, 4);
    const int lado = std::clamp(imgGrande->width() / 12, 30, 44);
    chkGrande->setGeometry(imgGrande->width() - lado - 8, 8, lado, lado);
}

void TfrmGaleria::disporPaisagem(const QRect& a) {
    faixaAbas->setGeometry(a.left(), a.top(), a.width(), kBarraAbas);
    const int larguraAba = (a.width() - 6) / 5 - 10;
    for (TAbaGaleria* aba : FAbas)
        aba->Orientacao = TOrientacaoAba::abHorizontal;
    // The tabs fill the strip less a margin of 5; the strip's content takes the same height, so none is cut.
    faixaAbas->Dispor(larguraAba, 10, 5);
    const bool ocultar =
        FDm.getConfiguracao(QStringLiteral("TRELVA_NOMIST"), QStringLiteral("OCULTAR_PADRONIZ_GALERIA"),
                            QStringLiteral("N")) == QLatin1String("S");
    const int coluna = ocultar ? 0 : kColunaPadronizacoes;
    colunaPadronizacoes->setVisible(!ocultar);
    colunaPadronizacoes->setGeometry(a.right() + 1 - coluna, a.top() + kBarraAbas, coluna,
                                     a.height() - kBarraAbas);
    colunaPadronizacoes->Dispor(0, 4, 4);
    const int largura = a.width() - coluna;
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
    imgGrande->setGeometry(a.left(), yTitulo + 46, largura, yRotulos - yTitulo - 50);
    gradePadronizacoes->hide();
    btnAnterior->hide();
    btnProxima->hide();
    dots->hide();
}

void TfrmGaleria::disporRetrato(const QRect& a) {
    faixaAbas->setGeometry(a.left(), a.top(), kBarraAbas, a.height());
    const int alturaAba = (a.height() - 6) / 4 - 10;
    faixaAbas->Dispor(alturaAba, 10, 0);
    for (int i = 0; i < FAbas.size(); ++i) {
        FAbas[i]->Orientacao = TOrientacaoAba::abVertical;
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
    imgGrande->setGeometry(x + 20, topoImagem + 20, largura - 40, fimImagem - topoImagem - 50);
    lblRef->setGeometry(x + 12, fimImagem - 28, largura - 24, 22);
    lblPad->setGeometry(x + 12, fimImagem - 6, largura - 24, 22);
    lblGrade->setGeometry(x + 12, fimImagem + 16, largura - 24, 22);
    lblUnitario->hide();
    const int yGrade = fimImagem + 42;
    const int alturaGrade = a.bottom() + 1 - yGrade - 22;
    btnAnterior->setGeometry(x + 4, yGrade + alturaGrade / 2 - 24, 36, 48);
    btnProxima->setGeometry(a.right() - 40, yGrade + alturaGrade / 2 - 24, 36, 48);
    gradePadronizacoes->setGeometry(x + 44, yGrade, largura - 88, alturaGrade);
    dots->setGeometry(x, a.bottom() - 20, largura, 18);
    const int w = gradePadronizacoes->width() / 2, h = gradePadronizacoes->height() / 2;
    for (int i = 0; i < FCelulas.size(); ++i)
        FCelulas[i]->setGeometry((i % 2) * w + 2, (i / 2) * h + 2, w - 4, h - 4);
    // With fewer than 3 variants the bottom row is empty, with fewer than 4 its right cell.
    btnAnterior->setVisible(FTotal > PadronizacoesPorPagina);
    btnProxima->setVisible(FTotal > PadronizacoesPorPagina);
}
