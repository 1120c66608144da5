/*
 * Shows products as selectable tiles in a dialog and reports the chosen one by its position in the
 * list it was given. Abrir replaces the callback and the tiles. A tap moves the selection through
 * Selecionar, while a double tap or OK ends in escolher, which closes the dialog and runs the
 * callback. The selection lives only in the tiles' own flags, so Selecionado has to search for it.
 * Tile sizes come from dispor, which runs after opening and on each new window layout.
 */
#include "uReferenciasGrupo.h"

#include "GaleriaItens.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kEspaco = 10;
} // namespace

TReferenciaGrupo::TReferenciaGrupo(const QString& referencia, const QImage& imagem, QWidget* parent)
    : QWidget(parent)
    , FReferencia(referencia)
    , FImagem(imagem) {
    setObjectName(QStringLiteral("refgrupo_") + referencia);
    setCursor(Qt::PointingHandCursor);
}

void TReferenciaGrupo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    DesenharCartao(p, r, Selecionado);
    const qreal rodape = 20;
    // The caption keeps the bottom 20 pixels: a 150 x 112 tile leaves 138 x 80 for the picture.
    DesenharImagemAjustada(p, FImagem, r.adjusted(6, 6, -6, -6 - rodape));
    p.setPen(Theme::text);
    p.setFont(Theme::font(12, Selecionado));
    const QRectF texto(r.left() + 4, r.bottom() - rodape - 4, r.width() - 8, rodape);
    p.drawText(texto, Qt::AlignCenter, Theme::elide(QFontMetricsF(p.font()), FReferencia, texto.width()));
}

void TReferenciaGrupo::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the tile counts as no tap, so a press can be abandoned by sliding away.
    if (rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

// Qt delivers the first release before the double click, so OnClick has already selected this
// tile.
void TReferenciaGrupo::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnDoubleClick) OnDoubleClick(this);
}

TReferenciasGrupo::TReferenciasGrupo(QWidget* area)
    : TPopDialog(area)
    , FLista(new TVXScrollBox(RectContents)) {
    setObjectName(QStringLiteral("popReferenciasGrupo"));
    setTitle(QStringLiteral("Referências"));
    FLista->setScrollBars(TVXScrollBox::bsVertical);
    setOnOKClick([this] { Confirmar(); });
    setOnCancelClick([this] { setIsOpen(false); });
}

void TReferenciasGrupo::Abrir(const QList<TProduto>& produtos, int selecionado,
                              std::function<void(int posicao)> aoEscolher) {
    FEscolher = std::move(aoEscolher);
    // The old tiles are deleted at once; pointers taken from Itens() do not survive another Abrir.
    qDeleteAll(FItens);
    FItens.clear();
    for (const TProduto& produto : produtos) {
        auto* item = new TReferenciaGrupo(produto.Referencia, produto.Imagem, FLista->Content());
        item->OnClick = [this](TReferenciaGrupo* i) { Selecionar(int(FItens.indexOf(i))); };
        item->OnDoubleClick = [this](TReferenciaGrupo* i) { escolher(int(FItens.indexOf(i))); };
        item->show();
        FItens << item;
    }
    // A position outside the list, such as -1, leaves no tile selected.
    Selecionar(selecionado);
    const QWidget* area = Layout();
    setWindowSize(area->width() * 9 / 10, area->height() * 85 / 100);
    Popup();
    dispor();
}

int TReferenciasGrupo::Selecionado() const {
    for (int i = 0; i < FItens.size(); ++i)
        if (FItens[i]->Selecionado) return i;
    return -1;
}

void TReferenciasGrupo::Selecionar(int posicao) {
    for (int i = 0; i < FItens.size(); ++i) {
        FItens[i]->Selecionado = i == posicao;
        FItens[i]->update();
    }
}

void TReferenciasGrupo::Confirmar() {
    const int posicao = Selecionado();
    if (posicao < 0) {
        Mensagem(SemSelecao);
        return;
    }
    escolher(posicao);
}

void TReferenciasGrupo::escolher(int posicao) {
    if (posicao < 0) return;
    // Closed first, so the callback runs with the picker already out of the way.
    setIsOpen(false);
    if (FEscolher) FEscolher(posicao);
}

void TReferenciasGrupo::AoDisporJanela() {
    dispor();
}

// Eight columns in landscape, four in portrait; each tile three quarters as high as it is wide.
void TReferenciasGrupo::dispor() {
    FLista->setGeometry(RectContents->rect().adjusted(kEspaco / 2, kEspaco / 2, -kEspaco / 2, 0));
    const QWidget* area = Layout();
    const int colunas = area && area->height() > area->width() ? 4 : 8;
    // A viewport 810 wide with 8 columns gives tiles of 100 x 75; item 9 lands at column 1, row 1,
    // so at (105, 80).
    const int largura = std::max(1, (FLista->viewport()->width() - kEspaco) / colunas);
    const int altura = largura * 3 / 4;
    for (int i = 0; i < FItens.size(); ++i)
        FItens[i]->setGeometry(kEspaco / 2 + (i % colunas) * largura, kEspaco / 2 + (i / colunas) * altura,
                               largura, altura);
    // Rounds up: 17 tiles in 8 columns need 3 rows, and an empty list needs none.
    const int linhas = (int(FItens.size()) + colunas - 1) / colunas;
    FLista->Content()->setFixedSize(FLista->viewport()->width(), linhas * altura + kEspaco);
}
