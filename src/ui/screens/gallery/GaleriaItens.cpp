/*
 * Draws the gallery's product and variant cards and turns taps on them into callbacks. The free
 * functions paint the shared parts: the card frame, the fitted picture and the placeholder used
 * when a picture is missing. Both card types decode their thumbnail once, when the data arrives,
 * and repaint from that copy. The cards hold no selection logic: the owner sets Selecionado and
 * calls update, and receives the tapped card through OnItemClick.
 */
#include "GaleriaItens.h"

#include "printing/OrderPrintSource.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void DesenharImagemAjustada(QPainter& p, const QImage& imagem, const QRectF& area) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (imagem.isNull()) {
        DesenharSemImagem(p, area);
        return;
    }
    // Scales by the tighter side and centres the result: a 400 by 300 picture in a 100 by 100 area
    // becomes 100 by 75, with 12.5 free above and below.
    QSizeF s = imagem.size();
    s.scale(area.size(), Qt::KeepAspectRatio);
    QRectF alvo(QPointF(), s);
    alvo.moveCenter(area.center());
    p.drawImage(alvo, imagem);
}

void DesenharSemImagem(QPainter& p, const QRectF& area) {
    // A framed landscape (a sun over two hills) in the dimmed text colour, as large as fits.
    const qreal lado = std::min(area.width(), area.height()) * 0.6;
    // An area whose shorter side is under about 14 gets no placeholder, as the drawing would be
    // unreadable. An area of 100 by 80 gives a side of 48 and a frame of 48 by 36.
    if (lado < 8) return;
    QRectF moldura(0, 0, lado, lado * 0.75);
    moldura.moveCenter(area.center());
    // The painter belongs to the caller, so the pen, brush and hints changed here are put back at
    // the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::dimText, std::max(1.5, lado / 40)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(moldura, lado / 16, lado / 16);
    const qreal raio = lado / 12;
    p.drawEllipse(QPointF(moldura.left() + moldura.width() * 0.7, moldura.top() + moldura.height() * 0.3),
                  raio, raio);
    QPainterPath morros;
    morros.moveTo(moldura.left(), moldura.bottom() - moldura.height() * 0.15);
    morros.lineTo(moldura.left() + moldura.width() * 0.35, moldura.top() + moldura.height() * 0.45);
    morros.lineTo(moldura.left() + moldura.width() * 0.6, moldura.bottom() - moldura.height() * 0.3);
    morros.lineTo(moldura.left() + moldura.width() * 0.75, moldura.top() + moldura.height() * 0.6);
    morros.lineTo(moldura.right(), moldura.bottom() - moldura.height() * 0.15);
    p.drawPath(morros);
    p.restore();
}

QImage ImagemSemFoto(QSize tamanho) {
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before the placeholder is drawn over
    // it.
    imagem.fill(Theme::surface);
    QPainter p(&imagem);
    DesenharSemImagem(p, QRectF(QPointF(), QSizeF(tamanho)));
    return imagem;
}

void DesenharCartao(QPainter& p, const QRectF& r, bool selecionado) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(selecionado ? QPen(Theme::accent, 3) : QPen(Theme::line, 1));
    p.setBrush(Theme::surface);
    // The inset of 2 keeps the whole outline inside the card: the selected pen is 3 wide and
    // reaches 1.5 beyond the rectangle.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 6, 6);
}

TRefItem::TRefItem(const TRefInfo& info, int indice, QWidget* parent)
    : QWidget(parent)
    , Image(DecodificarImagem(info.Thumb))
    , FInfo(info)
    , FIndice(indice) {
    setObjectName(QStringLiteral("ref_") + info.Ref);
    setCursor(Qt::PointingHandCursor);
}

void TRefItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    DesenharCartao(p, r, Selecionado);
    const qreal rodape = 18;
    DesenharImagemAjustada(p, Image, r.adjusted(6, 6, -6, -6 - rodape));
    p.setPen(Theme::text);
    p.setFont(Theme::font(11, Selecionado));
    const QRectF texto(r.left() + 4, r.bottom() - rodape - 4, r.width() - 8, rodape);
    p.drawText(texto, Qt::AlignCenter, Theme::elide(QFontMetricsF(p.font()), FInfo.Ref, texto.width()));
}

void TRefItem::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the card counts as a cancelled tap. The listener is optional.
    if (rect().contains(e->position().toPoint()) && OnItemClick) OnItemClick(this);
}

TPadItem::TPadItem(QWidget* parent)
    : QWidget(parent)
    , Check(new TVXCheckImage(this)) {
    setCursor(Qt::PointingHandCursor);
    // `permitir` is handed on by reference, so the card's owner can refuse the change before the
    // check mark takes it.
    Check->OnCheck = [this](TVXCheckImage*, bool, bool novo, bool& permitir) {
        if (OnCheckChange) OnCheckChange(this, novo, permitir);
    };
}

// Cards are reused when the page turns, so this replaces the data, the picture and the object name
// together. Selecionado and the check mark keep their old state until the owner refreshes them.
void TPadItem::Carregar(const TPadInfo& info) {
    FInfo = info;
    Image = DecodificarImagem(info.Thumb);
    setObjectName(QStringLiteral("pad_") + info.Prod + QLatin1Char('_') + info.Padron);
    update();
}

QString TPadItem::Titulo() const {
    return FInfo.Padron + QStringLiteral(" - ") + FInfo.Descr;
}

void TPadItem::resizeEvent(QResizeEvent*) {
    // A quarter of the card's width, held between 22 and 32: a card 100 wide gets a mark of 25,
    // placed 6 from the top and right edges.
    const int lado = std::clamp(width() / 4, 22, 32);
    Check->setGeometry(width() - lado - 6, 6, lado, lado);
}

void TPadItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    DesenharCartao(p, r, Selecionado);
    const qreal rodape = ShowTitle ? 20 : 0;
    DesenharImagemAjustada(p, Image, r.adjusted(6, 6, -6, -6 - rodape));
    if (!ShowTitle) return;
    p.setPen(Theme::text);
    p.setFont(Theme::font(12, Selecionado));
    const QRectF texto(r.left() + 6, r.bottom() - rodape - 4, r.width() - 12, rodape);
    p.drawText(texto, Qt::AlignCenter, Theme::elide(QFontMetricsF(p.font()), Titulo(), texto.width()));
}

void TPadItem::mouseReleaseEvent(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint()) && OnItemClick) OnItemClick(this);
}
