/*
 * Edits one order item through FEdicao, a working state that Editar creates from the item. The
 * size columns, the multiplier, the two price fields, the boxes and the brand picker write into
 * FEdicao, and the matching mostrar or preencher method then reads the result back to the screen.
 * Confirmar checks that state, writes it to the item, closes the window and calls the caller's
 * function. Editar has to run before the rest, since the handlers use FEdicao without testing it.
 * All controls are placed by hand in dispor.
 */
#include "PopupResumoItem.h"

#include "AbaPersonalizacoes.h"
#include "ResumoCaixa.h"
#include "app/Formatos.h"
#include "orders/ConferenciaItem.h"
#include "orders/DescricaoItem.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "prontaentrega/AceiteLote.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QImage>
#include <QPixmap>

namespace {

constexpr int kMargem = 8;
constexpr int kAlturaAbas = 48;
constexpr int kAlturaValores = 120;
constexpr int kLarguraPainel = 330; // the discount fields side by side and the values
constexpr int kAlturaColunas = TGradeColuna::AlturaCelula * (TGradeColuna::Celulas + 1);
constexpr int kAlturaCabecalho = 48; // the picture, the product and the brand above the columns
constexpr int kLarguraMarca = 240;

QString moeda(double valor) {
    return FormatFloat(QStringLiteral("R$ #,##0.00"), valor);
}

// Only an exact "S" counts as on; any other value, an empty one included, reads as off.
bool ligado(const OrderModule& dm, const QString& parametro) {
    return dm.getConfiguracao(QStringLiteral("PEDVENDA"), parametro, QStringLiteral("N")) ==
           QLatin1String("S");
}

} // namespace

// FMult is created without a parent and moved into the scroll content in the body. It lives as
// long as the dialog, while the size columns are made anew for each item.
TPopupResumoItem::TPopupResumoItem(QWidget* area, TPedido& pedido)
    : TPopDialog(area)
    , edtDesconto(new TVXNumberEdit(RectContents))
    , edtUnitarioLiquido(new TVXNumberEdit(RectContents))
    , lblProduto(new TVXLabel(RectContents))
    , lblValores(new TVXLabel(RectContents))
    , imgProduto(new TVXLabel(RectContents))
    , btnMarca(new TVXSpeedButton(QString(), TVXSpeedButton::TEstilo::Plano, RectContents))
    , btnAbaResumo(
          new TVXSpeedButton(QStringLiteral("Resumo do item"), TVXSpeedButton::TEstilo::Plano, RectContents))
    , btnAbaPersonalizacoes(
          new TVXSpeedButton(QStringLiteral("Personalizações"), TVXSpeedButton::TEstilo::Plano, RectContents))
    , FPedido(pedido)
    , FRolagem(new TVXScrollBox(RectContents))
    , FMult(new TGradeColuna)
    , FCaixas(new TResumoCaixa(RectContents))
    , lblDesconto(new TVXLabel(QStringLiteral("Desconto (%)"), RectContents))
    , lblUnitario(new TVXLabel(QStringLiteral("Preço líquido"), RectContents))
    , FAbaPersonalizacoes(new TAbaPersonalizacoes(RectContents)) {
    setObjectName(QStringLiteral("popResumoItem"));
    setTitle(QStringLiteral("Resumo do item"));
    FRolagem->setScrollBars(TVXScrollBox::bsHorizontal);
    // The content keeps the size dispor gives it instead of following the viewport, which is what
    // lets wide grids scroll sideways.
    FRolagem->setWidgetResizable(false);
    FMult->setNumero(QStringLiteral("Mult"));
    FMult->setParent(FRolagem->Content());
    FMult->OnChange = [this](TGradeColuna*, int, int, int novo) {
        FEdicao->Mult = novo;
        mostrarValores();
    };
    lblProduto->setFont(Theme::font(16, true));
    imgProduto->setAlignment(Qt::AlignCenter);
    btnMarca->setObjectName(QStringLiteral("btnMarca"));
    btnMarca->setFont(Theme::font(14, true));
    connect(btnMarca, &QAbstractButton::clicked, this, [this] { EscolherMarca(); });
    lblValores->setFont(Theme::font(14));
    lblValores->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblValores->setTextFormat(Qt::RichText);
    for (TVXLabel* l : {lblDesconto, lblUnitario})
        l->setFont(Theme::font(13, true));
    edtDesconto->DecimalPlaces = 2;
    // The value is taken when the keyboard closes, not at each key. mostrarValores then rewrites
    // both price fields, so a new discount refreshes the net price, and the handler below does the
    // same the other way round.
    edtDesconto->OnCloseKeyboard = [this](TVXNumberEdit* campo) {
        FEdicao->setPDesconto(campo->Value());
        mostrarValores();
    };
    edtUnitarioLiquido->DecimalPlaces = 2;
    edtUnitarioLiquido->OnCloseKeyboard = [this](TVXNumberEdit* campo) {
        FEdicao->setUnitarioLiquido(campo->Value());
        mostrarValores();
    };
    // A box changes the quantities in FEdicao behind the columns' backs, so the columns have to be
    // refilled before the totals are shown.
    FCaixas->OnAplicar = [this](const TGradeItem& sortimento) {
        FEdicao->AplicarCaixa(sortimento);
        preencherColunas();
        mostrarValores();
    };
    // The personalisations tab covers the summary's controls while it is shown.
    QPalette fundo = FAbaPersonalizacoes->palette();
    fundo.setColor(QPalette::Window, Theme::surface);
    FAbaPersonalizacoes->setPalette(fundo);
    // A plain child widget paints no background of its own; without this the summary's controls
    // would show through the tab.
    FAbaPersonalizacoes->setAutoFillBackground(true);
    for (TVXSpeedButton* b : {btnAbaResumo, btnAbaPersonalizacoes})
        b->setFont(Theme::font(15, true));
    connect(btnAbaResumo, &QAbstractButton::clicked, this, [this] { MostrarAba(0); });
    connect(btnAbaPersonalizacoes, &QAbstractButton::clicked, this, [this] { MostrarAba(1); });
    setOnOKClick([this] { Confirmar(); });
    setOnCancelClick([this] { setIsOpen(false); });
}

// False until Editar has set an item, so a layout pass before that reserves no room for tabs.
bool TPopupResumoItem::comAbas() const {
    return FItem && FItem->Personalizavel;
}

// The summary's controls are not hidden for tab 1, only covered, so the tab has to be raised above
// its siblings to keep them out of sight and reach.
void TPopupResumoItem::MostrarAba(int aba) {
    btnAbaResumo->setEstilo(aba == 0 ? TVXSpeedButton::TEstilo::Primario : TVXSpeedButton::TEstilo::Plano);
    btnAbaPersonalizacoes->setEstilo(aba == 1 ? TVXSpeedButton::TEstilo::Primario
                                              : TVXSpeedButton::TEstilo::Plano);
    FAbaPersonalizacoes->setVisible(aba == 1);
    FAbaPersonalizacoes->raise();
}

// Only a pointer to the item is kept, and Confirmar writes through it, so the item must stay at
// its address while the editor is open. FItem and FEdicao are set first because mostrarMarca,
// montarColunas and comAbas read them; emplace drops whatever was left of an earlier edit that was
// cancelled.
void TPopupResumoItem::Editar(TListaCompraItem& item, std::function<void()> AoConfirmar) {
    FItem = &item;
    FAoConfirmar = std::move(AoConfirmar);
    FEdicao.emplace(item);
    const OrderModule& dm = FPedido.dm();
    lblProduto->setText(RotuloItem(dm, item));
    const QImage miniatura = QImage::fromData(LoadThumbPad(dm.db(), item.Referencia, item.Padronizacao));
    // An item without a readable picture gets an empty pixmap, otherwise the picture of the item
    // edited before would remain. Scaling fits a 40 by 40 square and keeps the proportions: 200 by
    // 100 becomes 40 by 20.
    imgProduto->setPixmap(miniatura.isNull() ? QPixmap()
                                             : QPixmap::fromImage(miniatura.scaled(
                                                   kAlturaCabecalho - 8, kAlturaCabecalho - 8,
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    btnMarca->setEnabled(TEdicaoItem::MarcaEditavel(dm, item));
    mostrarMarca();
    montarColunas();
    const bool estoque = item.Situacao == QLatin1String("R");
    QStringList numeros;
    for (const TNumero& n : item.Grade)
        numeros << n.Numero;
    // Items with Situacao "R" get an empty list, and so no box buttons; for the others the item's
    // size numbers go into the lookup.
    FCaixas->Carregar(estoque ? std::vector<TCaixa>{} : CaixasDoProduto(dm.db(), item.Referencia, numeros));
    FCaixas->setVisible(FCaixas->Quantidade() > 0);
    const bool comDesconto = ligado(dm, QStringLiteral("HABILITAR_DESCONTO_ITEM"));
    edtDesconto->setVisible(comDesconto);
    lblDesconto->setVisible(comDesconto);
    // The order's own discount takes part in deciding whether the net price may be typed.
    edtUnitarioLiquido->ReadOnly = !TEdicaoItem::UnitarioEditavel(dm, FPedido.Desconto());
    FAbaPersonalizacoes->Carregar(*FEdicao, Layout());
    btnAbaResumo->setVisible(comAbas());
    btnAbaPersonalizacoes->setVisible(comAbas());
    MostrarAba(0);
    Popup();
    // dispor asks FCaixas->isVisible(), which in Qt is true only when the parents are visible too,
    // so the layout has to come after Popup().
    dispor();
    mostrarValores();
}

// Makes one column per size of the working state. Coluna holds the index into Grade(), which
// preencherColunas uses to find the quantity and dispor to find the horizontal place.
void TPopupResumoItem::montarColunas() {
    qDeleteAll(FColunas);
    FColunas.clear();
    const bool bloqueadas = TEdicaoItem::ColunasBloqueadas(FPedido.dm(), *FItem);
    for (int i = 0; i < FEdicao->Colunas(); ++i) {
        auto* coluna = new TGradeColuna(FRolagem->Content());
        coluna->Coluna = i;
        coluna->setNumero(FEdicao->Grade()[i].Numero);
        coluna->setReadOnly(bloqueadas);
        coluna->OnChange = [this](TGradeColuna*, int indice, int, int novo) {
            FEdicao->AlterarQuantidade(indice, novo);
            mostrarValores();
        };
        // A child added to a parent that is already on screen stays hidden until it is shown
        // explicitly, as happens from the second item on.
        coluna->show();
        FColunas << coluna;
    }
    FMult->setReadOnly(TEdicaoItem::MultBloqueado(FPedido.dm()));
    preencherColunas();
}

// Pushes the state into the columns, the multiplier included; it is needed after anything other
// than the columns themselves has changed the quantities.
void TPopupResumoItem::preencherColunas() {
    for (TGradeColuna* c : FColunas)
        c->setValor(FEdicao->Grade()[c->Coluna].Quantidade);
    FMult->setValor(FEdicao->Mult);
}

void TPopupResumoItem::resizeEvent(QResizeEvent* e) {
    TPopDialog::resizeEvent(e);
    dispor();
}

// Chooses column width and panel position together. Take an area 1016 wide and 12 sizes: largura
// is 1000, n is 13 with the multiplier, and a column gets 976 / 13 = 75. The grid is then 975
// wide, which leaves no room beside it, so the values go below. On a short screen the width drops
// to (976 - 330) / 13 = 49, the grid to 637, and the 339 left over hold the panel beside it.
void TPopupResumoItem::dispor() {
    QWidget* area = Layout();
    if (!area) return;
    const int abas = comAbas() ? kAlturaAbas : 0;
    // Boxes, the discount fields, the values and a margin below them.
    const int alturaPainel = (FCaixas->isVisible() ? 48 : 0) + 70 + kAlturaValores + kMargem;
    const int largura = std::min(area->width() - 2 * kMargem, 1000);
    const int n = int(FColunas.size()) + 1;
    const int larguraMaxima = (largura - 3 * kMargem) / n;
    // Below 48 the columns stop shrinking and the grid scrolls instead: 21 columns in 976 would
    // get 46 each, are held at 48 and need 1008.
    int larguraColuna = std::clamp(larguraMaxima, 48, 80);
    // Beside the columns when there is room for the values, else below them; on a short screen the
    // columns narrow to leave that room.
    const int alturaColunasEAbas = 44 + abas + kAlturaCabecalho + 6 + kAlturaColunas + 12 + 2 * kMargem;
    // The first clamp has made larguraColuna at least 48, so the upper bound here cannot fall
    // below the lower one, which std::clamp requires.
    if (area->height() - 2 * kMargem < alturaColunasEAbas + alturaPainel)
        larguraColuna = std::clamp((largura - 3 * kMargem - kLarguraPainel) / n, 48, larguraColuna);
    const int larguraGrade = n * larguraColuna;
    const bool aoLado = largura - larguraGrade - 3 * kMargem >= kLarguraPainel;
    const int alturaDesejada = alturaColunasEAbas + (aoLado ? 0 : alturaPainel);
    setWindowSize(largura, std::min(area->height() - 2 * kMargem, alturaDesejada));
    // Read only after setWindowSize, since all positions below are measured inside this rectangle.
    QRect r = RectContents->rect().adjusted(kMargem, kMargem, -kMargem, -kMargem);
    btnAbaResumo->setGeometry(r.left(), r.top(), r.width() / 2 - 2, kAlturaAbas - 8);
    btnAbaPersonalizacoes->setGeometry(r.left() + r.width() / 2 + 2, r.top(), r.width() / 2 - 2,
                                       kAlturaAbas - 8);
    // From here on r starts below the tabs. Without tabs abas is 0, the two buttons are hidden and
    // the header takes their place.
    r.setTop(r.top() + abas);
    FAbaPersonalizacoes->setGeometry(r);
    const int lado = kAlturaCabecalho - 8;
    imgProduto->setGeometry(r.left(), r.top(), lado, lado);
    const int larguraMarca = std::min(kLarguraMarca, r.width() / 2);
    lblProduto->setGeometry(r.left() + lado + kMargem, r.top(), r.width() - lado - larguraMarca - 2 * kMargem,
                            lado);
    btnMarca->setGeometry(r.right() - larguraMarca, r.top(), larguraMarca, lado);
    const int topoColunas = r.top() + kAlturaCabecalho;
    // The columns give up height when the window was capped, less the panel when it sits below
    // them, but never go under 240. The 12 added to the scroll box leaves room under the columns.
    const int alturaColunas = std::max(
        std::min(kAlturaColunas, r.height() - kAlturaCabecalho - 12 - (aoLado ? 0 : alturaPainel)), 12 * 20);
    FRolagem->setGeometry(r.left(), topoColunas, aoLado ? larguraGrade : r.width(), alturaColunas + 12);
    FRolagem->Content()->resize(larguraGrade, alturaColunas);
    for (TGradeColuna* c : FColunas)
        c->setGeometry(c->Coluna * larguraColuna, 0, larguraColuna - 2, alturaColunas);
    FMult->setGeometry(int(FColunas.size()) * larguraColuna, 0, larguraColuna - 2, alturaColunas);

    const int x = aoLado ? FRolagem->geometry().right() + 2 * kMargem : r.left();
    const int w = r.right() - x;
    int y = aoLado ? topoColunas : FRolagem->geometry().bottom() + kMargem;
    FCaixas->setGeometry(x, y, w, 40);
    if (FCaixas->isVisible()) y += 48;
    lblDesconto->setGeometry(x, y, 150, 20);
    edtDesconto->setGeometry(x, y + 22, 150, 40);
    lblUnitario->setGeometry(x + 166, y, 150, 20);
    edtUnitarioLiquido->setGeometry(x + 166, y + 22, 150, 40);
    // 316 is the width of the two fields above with the gap between them, 150 + 16 + 150, so the
    // figures end where the net price field ends.
    lblValores->setGeometry(x, y + 70, std::min(w, 316), kAlturaValores);
}

// Every figure is asked from FEdicao again, so it can be called after any change. Only the net
// total takes the order's discounts into account; the lines above it depend on the item alone.
void TPopupResumoItem::mostrarValores() {
    const TEdicaoItem& e = *FEdicao;
    edtDesconto->setValue(e.PDesconto());
    edtUnitarioLiquido->setValue(e.UnitarioLiquido());
    // Labels on the left, the figures lined up on the right.
    const QList<QPair<QString, QString>> linhas{
        {QStringLiteral("Pares"), QString::number(e.Pares())},
        {QStringLiteral("Mult"), QString::number(e.Mult)},
        {QStringLiteral("Quantidade"), QString::number(e.QuantidadeTotal())},
        {QStringLiteral("Preço unitário"), moeda(e.UnitarioBruto())},
        {QStringLiteral("Total"), moeda(e.Total())},
        {QStringLiteral("Total líquido"),
         moeda(e.TotalLiquido(FPedido.Desconto(), FPedido.DescontoTabela()))}};
    QString tabela = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    // Both texts go into one arg call, which fills the two places in a single pass, so a percent
    // sign inside a value cannot be taken for a place marker.
    for (const auto& [rotulo, valor] : linhas)
        tabela += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(rotulo, valor);
    lblValores->setText(tabela + QStringLiteral("</table>"));
}

// The code decides whether there is a brand; a name without a code still reads "Nenhuma".
void TPopupResumoItem::mostrarMarca() {
    const QString marca = FEdicao->CodigoMarca().isEmpty() ? QStringLiteral("Nenhuma") : FEdicao->Marca();
    btnMarca->setText(QStringLiteral("Marca: ") + marca);
}

// Can be called without the button, so the button's enabled state, set by Editar from
// MarcaEditavel, is tested here as well. The choice goes to the working state and reaches the item
// with OK.
void TPopupResumoItem::EscolherMarca() {
    if (!btnMarca->isEnabled()) return;
    auto* pesquisa = PesquisaCompartilhada<TPesquisaMarca>(Layout(), FPedido.dm().db().connectionName());
    pesquisa->setSelecionado(FEdicao->CodigoMarca());
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString& descricao) {
        pesquisa->setIsOpen(false);
        FEdicao->setMarca(codigo, descricao);
        mostrarMarca();
    };
    pesquisa->Popup();
}

// The check gets the working state together with the item as it still is. On a problem the window
// stays open with the edits kept; on success the item is written before the callback runs, so the
// caller already sees the new values.
void TPopupResumoItem::Confirmar() {
    const QString problema = ConferirEdicaoItem(FPedido.dm(), FEdicao->Conferencia(*FItem));
    if (!problema.isEmpty()) {
        Mensagem(problema);
        return;
    }
    FEdicao->Gravar(*FItem);
    setIsOpen(false);
    if (FAoConfirmar) FAoConfirmar();
}
