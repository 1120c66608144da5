/*
 * Paints one gallery tab and reports a tap on it. The colours come from the tab's position, while
 * the orientation decides how the gradient and the text run. The tab does not select itself: it
 * calls OnSelect, and the owner answers with setSelecionada, which repaints it.
 */
#include "uAbaGaleria.h"

#include "catalog/AbasGaleria.h"
#include "toolkit/Theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TAbaGaleria::TAbaGaleria(const QString& texto, const QString& referencia, int posicao, QWidget* parent)
    : QWidget(parent)
    , FTexto(texto)
    , FReferencia(referencia)
    , FPosicao(posicao) {
    setCursor(Qt::PointingHandCursor);
}

void TAbaGaleria::setSelecionada(bool valor) {
    FSelecionada = valor;
    update();
}

void TAbaGaleria::paintEvent(QPaintEvent*) {
    const TCoresAba cores = CoresAba(FPosicao);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(FSelecionada ? 1.0 : 0.6);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool vertical = Orientacao == TOrientacaoAba::abVertical;
    // The gradient runs across the tab: left to right on a vertical one, top to bottom on a
    // horizontal one.
    QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, QColor::fromRgba(cores.Inicio));
    g.setColorAt(1, QColor::fromRgba(cores.Fim));
    p.setBrush(g);
    p.setPen(QPen(QColor::fromRgba(cores.Borda), 1));
    p.drawRoundedRect(r, 6, 6);

    p.setPen(Qt::white);
    p.setFont(Theme::font(13, true));
    QRectF area = r;
    if (vertical) {
        // The text runs from bottom to top along the tab.
        p.translate(r.center());
        p.rotate(-90);
        // After the turn the tab's height becomes the text's width. A tab of 32 by 200 gives an
        // area 199 wide and 31 high centred on the origin, once the half-pixel insets are taken
        // off.
        area = QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width());
    }
    const qreal marca = FSelecionada ? 20 : 0;
    // A selected tab gives up 20 more on the right for the divider and check mark, so long text is
    // elided earlier there.
    QRectF texto = area.adjusted(8, 0, -8 - marca, 0);
    p.drawText(texto, Qt::AlignCenter, Theme::elide(QFontMetricsF(p.font()), FTexto, texto.width()));
    if (FSelecionada) {
        // Divider and check mark of the selected tab.
        const qreal x = area.right() - 8 - marca;
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.drawLine(QPointF(x, area.top() + 6), QPointF(x, area.bottom() - 6));
        QPainterPath v;
        const QPointF c(area.right() - 8 - marca / 2, area.center().y());
        v.moveTo(c + QPointF(-5, 0));
        v.lineTo(c + QPointF(-1, 4));
        v.lineTo(c + QPointF(6, -5));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(v);
    }
}

void TAbaGaleria::mousePressEvent(QMouseEvent*) {
    // Not passing the press to QWidget keeps it accepted, so it does not travel on to the strip
    // behind.
    FPressionada = true;
}

void TAbaGaleria::mouseReleaseEvent(QMouseEvent* e) {
    // A tap needs both the press and the release on this tab. The flag is cleared before the
    // callback runs, so a later stray release does nothing.
    const bool toque = FPressionada && rect().contains(e->position().toPoint());
    FPressionada = false;
    if (toque && OnSelect) OnSelect(this);
}
