/*
 * Draws an information mark on a detail picture and the pop-up text box joined to it by a line.
 * Posicionar is the entry point: it derives one zoom factor from the width of the drawn picture,
 * places the mark, then passes the factor and the mark's height to the pop-up before placing that
 * too. Both widgets are children of the picture control, so the pop-up can extend past the small
 * mark. A tap on the mark shows the pop-up, and a tap on the pop-up hides it again without
 * destroying it.
 */
#include "uInformativo.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double kLinha = 2;
constexpr double kSombra = 3;
constexpr double kMargemTexto = 5;
} // namespace

// The picture and the pop-up are built from FInfo, not from `info`, which has already been moved
// from. The pop-up keeps a reference to this FInfo.
TVXInformativo::TVXInformativo(TInformacaoDetalhe info, QWidget* imagem)
    : QWidget(imagem)
    , FInfo(std::move(info))
    , FMarcador(QImage::fromData(FInfo.Marcador))
    , FPopup(new TVXPopupInformacao(FInfo, imagem)) {
    setObjectName(QStringLiteral("informativo%1").arg(FInfo.Codigo));
    setCursor(Qt::PointingHandCursor);
    FPopup->hide();
}

TVXInformativo::~TVXInformativo() {
    // The pop-up belongs to the picture control, so Qt would not delete it along with the mark.
    // Left alive, it would go on reading the mark's destroyed FInfo.
    delete FPopup;
}

void TVXInformativo::Posicionar(const QRectF& areaImagem) {
    FZoom = FatorZoom(areaImagem.width());
    const QRectF marca = RetanguloMarca(areaImagem.topLeft(), FInfo.PosX, FInfo.PosY, FInfo.Tamanho, FZoom);
    setGeometry(marca.toRect());
    FPopup->setZoom(FZoom, marca.height());
    FPopup->setGeometry(
        RetanguloPopup(marca, FInfo.CaixaLargura, FInfo.CaixaAltura, FInfo.Alinhamento, FZoom).toRect());
}

void TVXInformativo::AbrirPopup() {
    if (FPopup->isVisible()) return;
    FPopup->show();
    FPopup->raise();
}

void TVXInformativo::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) AbrirPopup();
}

void TVXInformativo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!FMarcador.isNull()) {
        p.drawImage(QRectF(rect()), FMarcador);
        return;
    }
    // No stored picture: a round mark in the mark's colour with an "i".
    const QRectF circulo = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0xFF303030), 1));
    p.setBrush(QColor::fromRgba(FInfo.Cor));
    p.drawEllipse(circulo);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(qMax(6, int(circulo.height() * 0.7)));
    p.setFont(f);
    p.drawText(circulo, Qt::AlignCenter, QStringLiteral("i"));
}

TVXPopupInformacao::TVXPopupInformacao(const TInformacaoDetalhe& info, QWidget* parent)
    : QWidget(parent)
    , FInfo(info) {
    setObjectName(QStringLiteral("popupInformacao%1").arg(info.Codigo));
}

void TVXPopupInformacao::setZoom(double zoom, double alturaMarca) {
    FZoom = zoom;
    FAlturaMarca = alturaMarca;
    update();
}

// The box within the pop-up widget, with catalogue sizes divided by the zoom: at zoom 2 a box of
// 300 by 100 is drawn 150 by 50. Alignments 2 and 3 put it at the bottom edge, others at the top,
// and the remaining height is left to the line.
QRectF TVXPopupInformacao::Caixa() const {
    const double altura = FInfo.CaixaAltura / FZoom;
    const bool abaixo = FInfo.Alinhamento == 2 || FInfo.Alinhamento == 3;
    return {0, abaixo ? height() - altura : 0, FInfo.CaixaLargura / FZoom, altura};
}

void TVXPopupInformacao::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = QColor::fromRgba(FInfo.Cor);
    // The line toward the mark, along the side the mark is on.
    const QRectF caixa = Caixa();
    const bool direita = FInfo.Alinhamento == 0 || FInfo.Alinhamento == 2;
    const double x = direita ? width() - kLinha : 0;
    const bool abaixo = FInfo.Alinhamento == 2 || FInfo.Alinhamento == 3;
    // With the box on top, the line starts 3 above the box's lower edge, so it meets the outline
    // without a gap, and ends level with the middle of the mark.
    const double inicio = abaixo ? 0 : caixa.height() - 3;
    const double fim = abaixo ? caixa.top() : height() - FAlturaMarca / 2;
    p.fillRect(QRectF(x, inicio, kLinha, fim - inicio), cor);
    // The box with its shadow, outline and text.
    const QRectF corpo = caixa.adjusted(kLinha / 2, kLinha / 2, -kLinha / 2 - kSombra, -kLinha / 2);
    QColor sombra(Qt::black);
    sombra.setAlphaF(0.6);
    p.fillRect(corpo.translated(kSombra * 0.7071, kSombra * 0.7071), sombra);
    p.setPen(QPen(cor, kLinha));
    p.setBrush(QColor::fromRgba(FInfo.CorCaixa));
    p.drawRect(corpo);
    QFont fonte(QStringLiteral("Verdana"));
    // The lower bound of 1 matters because Qt refuses a pixel size of zero, which a small font at
    // a large zoom would truncate to.
    fonte.setPixelSize(qMax(1, int(FInfo.FontSize / FZoom)));
    p.setFont(fonte);
    p.setPen(QColor::fromRgba(FInfo.CorFonte));
    p.drawText(corpo.adjusted(kMargemTexto, kMargemTexto, -kMargemTexto, -kMargemTexto),
               Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, FInfo.Texto);
}

void TVXPopupInformacao::mouseReleaseEvent(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint())) hide();
}
