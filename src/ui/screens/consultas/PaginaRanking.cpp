/*
 * Builds the filter drawer, turns its fields into a ranking request and shows the answer as grid,
 * chart and title. Pesquisar collects and validates the fields, then the base class posts them and
 * hands the text to aoReceber, which shows it and may store it. AoEntrar sends the stored text
 * through the same aoReceber. FTipo ties these steps together: it picks the columns, the titles
 * and whether a bar has a picture, so it must be set before an answer is shown. The lists that
 * need the database are filled by preencherListas, not by the constructor.
 */
#include "PaginaRanking.h"

#include "CampoEscolha.h"
#include "Grafico.h"
#include "TGavetaConsulta.h"
#include "consultas/ConsultaLocal.h"
#include "screens/orders/TFormularioPedido.h"
#include "store/Configuracoes.h"
#include "toolkit/Aguarde.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Height of the title strip; Dispor gives the grid what is left below it.
constexpr int kTitulo = 36;
// Side of the square picture pop-up; MostrarFoto also uses half of it to centre the pop-up on the
// tap.
constexpr int kFoto = 220;

} // namespace

// The initialisers depend on their order: CriarGrade creates the grid and its dots, Dots() then
// reads them, and CriarGrafico adds its page to that same grid. The pop-up is a child of `tela`,
// not of this page, so its position must be given in the coordinates of `tela`.
TPaginaRanking::TPaginaRanking(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::Ranking, contexto, tela)
    , lblTitulo(new TVXLabel(this))
    , grdRanking(CriarGrade(QStringLiteral("grdRanking"), 14))
    , dotsRanking(grdRanking->Dots())
    , Grafico(CriarGrafico(QStringLiteral("graficoRanking")))
    , popImagem(new TVXPopup(tela))
    , imgProduto(new TVXImage(popImagem)) {
    setObjectName(QStringLiteral("tabRankingVendas"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(Theme::font(20, true));
    lblTitulo->setAlignment(Qt::AlignCenter);
    Grafico->OnBarra = [this](const QString& rotulo, QPointF ponto) { MostrarFoto(rotulo, ponto); };
    popImagem->setObjectName(QStringLiteral("popImagem"));
    popImagem->Placement = TPlacement::Absolute;
    popImagem->resize(kFoto, kFoto);
    popImagem->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #D5D5D5; border-radius: 8px"));
    imgProduto->setObjectName(QStringLiteral("imgProduto"));
    // Leaves a 6 pixel margin on each side: 220 - 12 = 208 pixels of picture inside the frame.
    imgProduto->setGeometry(6, 6, kFoto - 12, kFoto - 12);
    popImagem->hide();
    criarFiltros();
}

void TPaginaRanking::criarFiltros() {
    CriarGaveta();
    // "Limpar" is a full restart: besides the filters it drops the request underway, closes the
    // drawer and empties the results.
    Gaveta->OnLimpar = [this] { Reiniciar(); };
    const QString conexao = FContexto.Db.connectionName();
    const TPessoaConsulta pessoa = PessoaConsulta(FContexto.Config);
    cbTipoRelatorio = new TListaEscolha(QStringLiteral("cbTipoRelatorio"));
    cbRegiao = new TListaEscolha(QStringLiteral("cbRegiao"), RegioesRanking());
    cbPeriodo = new TListaEscolha(QStringLiteral("cbPeriodo"), PeriodosRanking());
    cbTipoPedido = new TListaEscolha(QStringLiteral("cbTipoPedido"));
    // Connected while the list is still empty. The slot uses the drawer and both row lists, which
    // are ready by the time preencherListas adds the reports.
    connect(cbTipoRelatorio, &QComboBox::currentIndexChanged, this, [this] { mudarRelatorio(); });
    edtGrupo = new TCampoEscolha(
        QStringLiteral("edtGrupo"),
        AbrirPesquisa<TPesquisaGrupo>(FTela, conexao, QStringLiteral("É necessário selecionar um grupo.")));
    edtLinha = new TCampoEscolha(
        QStringLiteral("edtLinha"),
        AbrirPesquisa<TPesquisaLinha>(FTela, conexao, QStringLiteral("É necessário selecionar uma linha.")));
    // `pessoa` is captured by value because it is a local of this method, while the picker is set
    // up through the callback. A user who is a preposto cannot change this field.
    edtPreposto =
        new TCampoEscolha(QStringLiteral("edtPreposto"),
                          AbrirPesquisa<TPesquisaPreposto>(
                              FTela, conexao, QStringLiteral("É necessário selecionar um preposto."),
                              [pessoa](TPesquisaPreposto* p) { p->Repres = pessoa.Representante; }));
    edtPreposto->setEnabled(!pessoa.EhPreposto());
    auto* situacoes = new QWidget;
    auto* grade = new QGridLayout(situacoes);
    grade->setContentsMargins(0, 4, 0, 4);
    for (const TSituacaoRanking& s : SituacoesRanking()) {
        auto* caixa = new QCheckBox(s.Nome);
        caixa->setObjectName(QStringLiteral("ck") + s.Letra);
        caixa->setFont(Theme::font(14));
        caixa->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 22px; height: 22px; }"));
        caixa->setMinimumHeight(34);
        // Two boxes per row, placed by the count before appending: the fourth box sees size 3 and
        // lands in row 1, column 1.
        grade->addWidget(caixa, int(ckSituacoes.size()) / 2, int(ckSituacoes.size()) % 2);
        // The boxes keep the order of SituacoesRanking(), since filtro finds each letter by the
        // box's index.
        ckSituacoes.append(caixa);
    }
    const auto data = [](const char* nome) { return CampoData(QString::fromLatin1(nome)); };
    edtEmissaoInicio = data("edtEmissaoInicio");
    edtEmissaoFim = data("edtEmissaoFim");
    edtDigitacaoInicio = data("edtDigitacaoInicio");
    edtDigitacaoFim = data("edtDigitacaoFim");
    edtFaturamentoInicio = data("edtFaturamentoInicio");
    edtFaturamentoFim = data("edtFaturamentoFim");
    edtEntregaInicio = data("edtEntregaInicio");
    edtEntregaFim = data("edtEntregaFim");
    TFormularioPedido* f = Gaveta->Formulario();
    f->AdicionarLinha(QStringLiteral("Relatório:"), cbTipoRelatorio);
    // The rows returned by the form are kept in two groups, so that mudarRelatorio can swap one
    // for the other.
    FLinhasRegiao = {f->AdicionarLinha(QStringLiteral("Região:"), cbRegiao),
                     f->AdicionarLinha(QStringLiteral("Período:"), cbPeriodo)};
    FLinhasGerais = {f->AdicionarLinha(QStringLiteral("Grupo:"), edtGrupo),
                     f->AdicionarLinha(QStringLiteral("Linha:"), edtLinha),
                     f->AdicionarLinha(QStringLiteral("Preposto:"), edtPreposto),
                     f->AdicionarLinha(QStringLiteral("Tipo de pedido:"), cbTipoPedido),
                     f->AdicionarLinha(QStringLiteral("Situação:"), situacoes),
                     f->AdicionarLinha(QStringLiteral("Data de emissão"), edtEmissaoInicio),
                     f->AdicionarLinha(QStringLiteral("até:"), edtEmissaoFim),
                     f->AdicionarLinha(QStringLiteral("Data de digitação"), edtDigitacaoInicio),
                     f->AdicionarLinha(QStringLiteral("até:"), edtDigitacaoFim),
                     f->AdicionarLinha(QStringLiteral("Data de faturamento"), edtFaturamentoInicio),
                     f->AdicionarLinha(QStringLiteral("até:"), edtFaturamentoFim),
                     f->AdicionarLinha(QStringLiteral("Previsão de Entrega"), edtEntregaInicio),
                     f->AdicionarLinha(QStringLiteral("até:"), edtEntregaFim)};
}

// Called from both Reiniciar and AoEntrar, whichever comes first. Each list is filled only while
// empty, so later calls neither duplicate entries nor disturb the selection.
void TPaginaRanking::preencherListas() {
    if (cbTipoRelatorio->count() == 0) {
        const QString feira = getConfiguracao(FContexto.Db, QStringLiteral("PEDVENDA"),
                                              QStringLiteral("REPRESENTANTE_FEIRA"), QStringLiteral("-1"));
        cbTipoRelatorio->addItems(RelatoriosRanking(PessoaConsulta(FContexto.Config).CodigoProprio, feira));
    }
    PreencherTiposPedido(cbTipoPedido);
}

// Shows the filters that go with the chosen report: region and period for the product-by-region
// ranking, the general group for the others. Hidden fields keep their values, and filtro still
// reads them.
void TPaginaRanking::mudarRelatorio() {
    const bool regiao = cbTipoRelatorio->currentIndex() == int(TTipoRanking::ProdutoRegiao);
    for (QWidget* linha : FLinhasRegiao)
        linha->setVisible(regiao);
    for (QWidget* linha : FLinhasGerais)
        linha->setVisible(!regiao);
    // Hiding or showing rows changes the height of the form, so the drawer is laid out again.
    Gaveta->Dispor(rect());
}

void TPaginaRanking::Reiniciar() {
    // Must come first: index 0 cannot be selected in a list that is still empty.
    preencherListas();
    cbTipoRelatorio->setCurrentIndex(0);
    // Index -1 leaves the region unchosen, while index 5 below preselects the sixth period.
    cbRegiao->setCurrentIndex(-1);
    cbPeriodo->setCurrentIndex(5);
    cbTipoPedido->setCurrentIndex(0);
    for (TCampoEscolha* c : {edtGrupo, edtLinha, edtPreposto})
        c->Limpar();
    for (QCheckBox* c : ckSituacoes)
        c->setChecked(false);
    for (TouchLineEdit* c : {edtEmissaoInicio, edtEmissaoFim, edtDigitacaoInicio, edtDigitacaoFim,
                             edtFaturamentoInicio, edtFaturamentoFim, edtEntregaInicio, edtEntregaFim})
        c->clear();
    // Called directly because setCurrentIndex(0) emits no change signal when the first report was
    // already selected.
    mudarRelatorio();
    // Last step: the base class shows the empty default. FTipo is left alone, so the empty grid
    // keeps the columns of the last ranking.
    TPaginaConsulta::Reiniciar();
}

void TPaginaRanking::AoEntrar() {
    preencherListas();
    if (FCacheCarregado) return;
    // Set before the cache is read, so the attempt is made once per page object even when nothing
    // was stored.
    FCacheCarregado = true;
    const QString cache = getCache(FContexto.Db, CacheRanking, QString());
    if (cache.isEmpty()) return;
    ExibirAguarde(FTela, QStringLiteral("Aguarde. Carregando o ranking de vendas."));
    const int tipo = getCache(FContexto.Db, CacheRankingTipo, QStringLiteral("0")).toInt();
    // The stored kind is an index into a list built from the user's code and the fair setting. An
    // index past the end falls back to the first report: 4 in a list of four entries becomes 0.
    cbTipoRelatorio->setCurrentIndex(tipo < cbTipoRelatorio->count() ? tipo : 0);
    // Needed before aoReceber, because Mostrar takes the columns and titles from FTipo and not
    // from the list.
    FTipo = cbTipoRelatorio->currentIndex();
    aoReceber(cache.toUtf8());
    FecharAguarde();
}

TFiltroRanking TPaginaRanking::filtro() const {
    TFiltroRanking f;
    f.Tipo = cbTipoRelatorio->currentIndex();
    f.Regiao = cbRegiao->currentIndex();
    f.Periodo = cbPeriodo->currentIndex();
    f.Grupo = edtGrupo->Codigo();
    f.Linha = edtLinha->Codigo();
    // An empty code becomes 0 here, as toInt gives 0 for text that is not a number.
    f.Preposto = edtPreposto->Codigo().toInt();
    f.TipoPedido = cbTipoPedido->currentData().toString();
    for (int i = 0; i < ckSituacoes.size(); ++i)
        if (ckSituacoes[i]->isChecked()) f.Situacoes.append(SituacoesRanking().at(i).Letra);
    f.EmissaoInicio = TextoData(edtEmissaoInicio);
    f.EmissaoFim = TextoData(edtEmissaoFim);
    f.DigitacaoInicio = TextoData(edtDigitacaoInicio);
    f.DigitacaoFim = TextoData(edtDigitacaoFim);
    f.FaturamentoInicio = TextoData(edtFaturamentoInicio);
    f.FaturamentoFim = TextoData(edtFaturamentoFim);
    f.EntregaInicio = TextoData(edtEntregaInicio);
    f.EntregaFim = TextoData(edtEntregaFim);
    return f;
}

void TPaginaRanking::Pesquisar() {
    const TFiltroRanking f = filtro();
    // A refused filter stops here, with FTipo, the page and the open drawer unchanged.
    if (Recusar(ValidarRanking(f))) return;
    FTipo = f.Tipo;
    // Path and form both come from the filter, so the long form of Consultar is used; only the
    // busy text is the page's default. The callback can hold a plain `this` because Consultar
    // checks that the page still exists before running it.
    Consultar(CaminhoRanking(f), FormularioRanking(f, PessoaConsulta(FContexto.Config)), Definicao().Aguarde,
              [this](const QByteArray& texto) { aoReceber(texto); });
}

void TPaginaRanking::aoReceber(const QByteArray& texto) {
    // Text that cannot be read is never stored, so the earlier cached answer survives a bad reply.
    if (!LerEMostrar(texto)) return;
    const QString resposta = QString::fromUtf8(texto);
    // The answer and its kind are stored as a pair: AoEntrar needs the kind to choose the columns
    // for the text.
    if (GravarNoCache(Fechando(), resposta, getCache(FContexto.Db, CacheRanking, QString()))) {
        updateCache(FContexto.Db, CacheRanking, resposta);
        updateCache(FContexto.Db, CacheRankingTipo, QString::number(cbTipoRelatorio->currentIndex()));
    }
}

// Also runs for the empty default. Without "registros" the array is empty, so the grid gives way
// to the "no result" text and the title is hidden.
void TPaginaRanking::Mostrar(const QJsonObject& resposta) {
    const QJsonArray registros = resposta.value(QStringLiteral("registros")).toArray();
    // FTipo is this class's own ranking kind; the base class has a private member of the same name
    // for the kind of page.
    const TRelatorioRanking& relatorio = RelatorioRanking(FTipo);
    // Columns go in before the rows, which MostrarLinhas sets below.
    DefinirGrade(GradeRanking(FTipo));
    Grafico->PreencheDados(registros, TGrafico::TTipoGrafico::tgBar, {}, QStringLiteral("quant"),
                           relatorio.CampoGrafico, relatorio.TituloGrafico);
    lblTitulo->setText(relatorio.Titulo);
    lblTitulo->setVisible(MostrarLinhas(registros));
}

void TPaginaRanking::MostrarFoto(const QString& rotulo, QPointF ponto) {
    if (!RelatorioRanking(FTipo).FotoNaBarra) return;
    QImage foto;
    // The bar's label serves as the product reference for the lookup. No picture, or data that
    // cannot be decoded, leaves a null image and no pop-up opens.
    foto.loadFromData(ImagemReferencia(FContexto.Db, rotulo));
    if (foto.isNull()) return;
    imgProduto->SetBitmap(foto);
    // The first bar with this label wins; a label not found counts as bar 0.
    const int indice = [&] {
        for (int i = 0; i < Grafico->Pontos().size(); ++i)
            if (Grafico->Pontos().at(i).Rotulo == rotulo) return i;
        return 0;
    }();
    const QPointF barra = Grafico->TopoDaBarra(indice);
    qreal x = barra.x() + Grafico->LarguraUnidade();
    // The pop-up goes to the right of the bar unless it would pass the chart's edge. In a chart
    // 800 wide with units of 40, a bar at 700 gives 740 + 220 = 960, so it moves left to 700 - 220
    // - 2 = 478.
    if (x + popImagem->width() > Grafico->width()) x = barra.x() - popImagem->width() - 2;
    // A tap below the chart is pulled up to 20 pixels above its bottom edge. With a height of 400,
    // a tap at 450 counts as 380, and the pop-up starts at 380 - 110 = 270.
    const qreal y = (ponto.y() > Grafico->height() ? Grafico->height() - 20 : ponto.y()) - kFoto / 2.0;
    // mapTo requires FTela to be an ancestor of the chart, so the page must already sit inside it.
    const QPoint canto = Grafico->mapTo(FTela, QPoint(qRound(x), qRound(y)));
    popImagem->PlacementRectangle = QRectF(canto, popImagem->size());
    popImagem->Popup(FTela, false);
}

void TPaginaRanking::Dispor(const QRect& area) {
    lblTitulo->setGeometry(area.left(), area.top(), area.width(), kTitulo);
    DisporGrade(area.adjusted(0, kTitulo, 0, 0));
}
