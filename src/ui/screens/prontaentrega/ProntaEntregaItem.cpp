/*
 * Paints one stock lot as a card and lets a tap change its selection. Positions come from a table
 * for wide cards and are computed from the current width for narrow ones; painting and the grid's
 * cell size both ask Lugar, so they agree. The size grid is a bitmap rendered apart from painting,
 * on a resize or when a picture is loaded, and paintEvent only copies it. Picture and grid are
 * given up together by LiberarMiniatura and come back with CarregarMiniatura.
 */
#include "ProntaEntregaItem.h"

#include "toolkit/Theme.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

// The places of the design, for a card at least this wide.
constexpr int kLarguraDesenho = 851;
const QColor kSelecao(0xFF8FAACB);

// Keys are the names that paintEvent and atualizarGrade pass to Lugar; rectangles are x, y, width,
// height in logical pixels.
const QHash<QString, QRect> kLugares{
    {QStringLiteral("imagem"), {10, 5, 160, 127}},   {QStringLiteral("Referencia"), {177, 6, 96, 24}},
    {QStringLiteral("Padroniz"), {272, 7, 569, 22}}, {QStringLiteral("rotuloMarca"), {177, 32, 64, 22}},
    {QStringLiteral("Marca"), {240, 32, 272, 22}},   {QStringLiteral("rotuloPares"), {536, 32, 56, 22}},
    {QStringLiteral("Pares"), {592, 32, 47, 22}},    {QStringLiteral("rotuloCaixas"), {641, 32, 62, 22}},
    {QStringLiteral("Caixas"), {706, 32, 43, 22}},   {QStringLiteral("grade"), {178, 61, 664, 70}}};

double escalaDaTela(const QWidget* w) {
    // A widget without a screen gets a ratio of 2, so the grid still has a usable scale.
    const QScreen* tela = w->screen();
    return tela ? tela->devicePixelRatio() : 2.0;
}

} // namespace

TProntaEntregaItem::TProntaEntregaItem(TLoteEstoque lote, bool selecionavel, QWidget* parent)
    : QWidget(parent)
    , FLote(std::move(lote))
    , FSelecionavel(selecionavel) {
    setObjectName(QStringLiteral("ProntaEntregaItem"));
    resize(kLarguraDesenho, Altura);
    // Read from FLote, since the parameter has already been moved from.
    FGrade.Numeracao = FLote.Numeracao;
}

void TProntaEntregaItem::setSelected(bool valor) {
    FSelected = valor;
    update();
}

void TProntaEntregaItem::CarregarMiniatura(const QByteArray& dados) {
    // Bytes that cannot be decoded give a null image, and paintEvent then leaves the picture's
    // place empty.
    FMiniatura = QImage::fromData(dados);
    // Needed even though the width is unchanged, because LiberarMiniatura shrank the grid.
    atualizarGrade();
}

void TProntaEntregaItem::LiberarMiniatura() {
    FMiniatura = QImage();
    FGrade.Encolher();
}

bool TProntaEntregaItem::estreito() const {
    // A card 851 wide still uses the design's table; one of 850 does not.
    return width() < kLarguraDesenho;
}

// Narrower than the design (a phone held upright), the picture gets smaller and the row of brand, units
// and boxes keeps its numbers against the right edge, so nothing is cut.
QRect TProntaEntregaItem::Lugar(const QString& peca) const {
    // An unknown name gives an empty rectangle, here and in the narrow table.
    if (!estreito()) return kLugares.value(peca);
    const int x = 112, direita = width() - 8;
    // Worked out from right to left. At width 480 the right edge is 472, the boxes start at 438,
    // their label at 378, the units at 338 and their label at 286; the brand gets 286 - 112 - 66 =
    // 108, from 174 to 282, which leaves 4 pixels before the units' label.
    const int caixas = direita - 34, rotuloCaixas = caixas - 60, pares = rotuloCaixas - 40,
              rotuloPares = pares - 52;
    const QHash<QString, QRect> lugares{{QStringLiteral("imagem"), {8, 5, 96, 127}},
                                        {QStringLiteral("Referencia"), {x, 6, 96, 24}},
                                        {QStringLiteral("Padroniz"), {x + 96, 7, direita - x - 96, 22}},
                                        {QStringLiteral("rotuloMarca"), {x, 32, 62, 22}},
                                        {QStringLiteral("Marca"), {x + 62, 32, rotuloPares - x - 66, 22}},
                                        {QStringLiteral("rotuloPares"), {rotuloPares, 32, 52, 22}},
                                        {QStringLiteral("Pares"), {pares, 32, 40, 22}},
                                        {QStringLiteral("rotuloCaixas"), {rotuloCaixas, 32, 60, 22}},
                                        {QStringLiteral("Caixas"), {caixas, 32, 34, 22}},
                                        {QStringLiteral("grade"), {x + 1, 61, direita - x - 1, 70}}};
    return lugares.value(peca);
}

void TProntaEntregaItem::resizeEvent(QResizeEvent*) {
    atualizarGrade();
}

void TProntaEntregaItem::atualizarGrade() {
    const double s = escalaDaTela(this);
    FGrade.Scale = s;
    // The design's grid spans from its left to the card's right edge.
    const double largura = width() - Lugar(QStringLiteral("grade")).x();
    // The cell is in device pixels, while largura is in logical ones; hence the factor s in the
    // narrow case. At width 480 and scale 2 the grid has 367 pixels: up to 12 sizes give 367 / 12
    // * 2, about 61, and 20 sizes give about 37. A cell is capped at 48 logical pixels there,
    // unless CelulaCartao already asks for more.
    double celula = TGridBitmap::CelulaCartao(largura, s);
    // Narrower than the design, the lot's own sizes share the width, so that their labels still fit.
    if (estreito())
        celula =
            std::max(celula, std::min(largura / std::max<int>(int(FLote.Numeracao.size()), 12), 48.0) * s);
    FGrade.Update(celula);
    update();
}

void TProntaEntregaItem::desenharTexto(QPainter& p, const QString& peca, const QString& texto, int tamanho,
                                       bool negrito, bool sublinhado) const {
    QFont fonte = Theme::font(tamanho, negrito);
    fonte.setUnderline(sublinhado);
    p.setFont(fonte);
    const QRect lugar = Lugar(peca);
    // A text too wide for its place ends in an ellipsis instead of running into the next piece.
    p.drawText(lugar, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, lugar.width()));
}

void TProntaEntregaItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRect(0, 0, width(), Altura), FSelected ? CorSelecionado : QColor(Qt::white));
    // The list leaves one pixel between cards: a hairline keeps white cards apart.
    p.fillRect(QRect(0, Altura, width(), height() - Altura), Theme::line);
    const QRect imagem = Lugar(QStringLiteral("imagem"));
    if (!FMiniatura.isNull()) {
        // The proportions are kept, so a square picture in the 160 by 127 place becomes 127 by 127
        // and is centred.
        const QImage ajustada =
            FMiniatura.scaled(imagem.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // QRect::center rounds down for even sizes, which the added pixel makes up for: a picture
        // 160 wide starts at 89 - 80 + 1 = 10, the left of its place.
        p.drawImage(imagem.center() - QPoint(ajustada.width() / 2, ajustada.height() / 2) + QPoint(1, 1),
                    ajustada);
    }
    if (FSelected) {
        const QRect selecao = imagem.adjusted(0, 3, 0, -3);
        p.setOpacity(0.7);
        p.fillRect(selecao, kSelecao);
        // Back to full opacity, or the lines, texts and grid that follow would be drawn
        // translucent too.
        p.setOpacity(1);
        p.setPen(QPen(kSelecao.darker(130), 2));
        p.drawLine(selecao.topLeft(), selecao.topRight());
        p.drawLine(selecao.bottomLeft(), selecao.bottomRight());
    }
    p.setPen(Qt::black);
    desenharTexto(p, QStringLiteral("Referencia"), FLote.Referencia, 18, true, true);
    desenharTexto(p, QStringLiteral("Padroniz"), FLote.Padroniz, 18);
    desenharTexto(p, QStringLiteral("rotuloMarca"), QStringLiteral("MARCA:"), 14);
    desenharTexto(p, QStringLiteral("Marca"), FLote.Marca, 14);
    desenharTexto(p, QStringLiteral("rotuloPares"), QStringLiteral("PARES:"), 14);
    desenharTexto(p, QStringLiteral("Pares"), QString::number(FLote.Pares()), 14);
    desenharTexto(p, QStringLiteral("rotuloCaixas"), QStringLiteral("CAIXAS:"), 14);
    desenharTexto(p, QStringLiteral("Caixas"), QString::number(FLote.Caixas), 14);
    const QRect grade = Lugar(QStringLiteral("grade"));
    const QImage& figura = FGrade.Bitmap();
    if (figura.width() > 1) {
        // The bitmap is in device pixels; dividing by the scale gives its logical size, so 1200
        // pixels at scale 2 cover 600.
        const QSizeF tamanho = QSizeF(figura.size()) / FGrade.Scale;
        p.drawImage(QRectF(QPointF(grade.x(), grade.y()), tamanho), figura);
    }
}

void TProntaEntregaItem::mouseReleaseEvent(QMouseEvent* e) {
    // A finger lifted outside the card leaves the selection as it was.
    if (!FSelecionavel || !rect().contains(e->position().toPoint())) return;
    setSelected(!FSelected);
}
