/*
 * Draws a flat button with text, a picture or both, and reports a tap in two steps when the press
 * ends over it. The setters store a value and call update(), and paintEvent works out the colours
 * from style, pressed state and enabled state on each paint.
 */
#include "TVXSpeedButton.h"

#include "Theme.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TVXSpeedButton::TVXSpeedButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFont(Theme::font(16));
    setCursor(Qt::PointingHandCursor);
    // Without focus, a tap leaves the keyboard focus on the field being edited.
    setFocusPolicy(Qt::NoFocus);
}

TVXSpeedButton::TVXSpeedButton(const QString& texto, TEstilo estilo, QWidget* parent)
    : TVXSpeedButton(parent) {
    setText(texto);
    setEstilo(estilo);
}

void TVXSpeedButton::setEstilo(TEstilo estilo) {
    Estilo = estilo;
    update();
}

void TVXSpeedButton::setImage(const QImage& imagem) {
    FImagem = imagem;
    update();
}

void TVXSpeedButton::setTextColor(const QColor& cor) {
    FTextColor = cor;
    update();
}

// Text, enabled state and icon are copied once here; later changes to the action do not reach the
// button. A null action detaches and leaves the current text and picture.
void TVXSpeedButton::setAction(QAction* acao) {
    FAcao = acao;
    if (acao) {
        setText(acao->text());
        setEnabled(acao->isEnabled());
        if (!acao->icon().isNull()) setImage(acao->icon().pixmap(QSize(28, 28), 2.0).toImage());
    }
}

// Text 50 wide gives 50 + 24 = 74, or 106 with a picture; nothing gets narrower than 44.
QSize TVXSpeedButton::sizeHint() const {
    const QFontMetrics fm(font());
    int largura = text().isEmpty() ? 0 : fm.horizontalAdvance(text()) + 24;
    if (!FImagem.isNull()) largura += 32;
    return QSize(qMax(44, largura), 44);
}

void TVXSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    // Read before the base call, which clears the down state. A release outside the button, or on
    // a disabled one, gives false.
    const bool sobre = isDown() && hitButton(e->position().toPoint());
    QAbstractButton::mouseReleaseEvent(e);
    if (!sobre) return;
    if (OnMouseUp) OnMouseUp(this);
    if (FAcao) FAcao->trigger();
}

void TVXSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(area, Radius, Radius);

    QColor fundo = Qt::transparent;
    QColor corTexto = Theme::accent;
    if (Estilo == TEstilo::Primario) {
        fundo = isDown() ? Theme::accentDark : Theme::accent;
        corTexto = Qt::white;
    } else if (Estilo == TEstilo::Plano) {
        fundo = QColor(0xFFEEF1F3);
        corTexto = Theme::text;
    }
    // An invalid colour, the default, means the style's own text colour stays.
    if (FTextColor.isValid()) corTexto = FTextColor;
    if (!isEnabled()) corTexto.setAlphaF(0.4);
    p.fillPath(forma, fundo);
    if (isDown() && Estilo != TEstilo::Primario) p.fillPath(forma, Theme::pressed);

    QRectF conteudo = area.adjusted(8, 0, -8, 0);
    if (!FImagem.isNull()) {
        // Fits the picture into 28 x 28 without distortion: 56 x 28 becomes 28 x 14.
        const QSizeF tam = FImagem.deviceIndependentSize().scaled(QSizeF(28, 28), Qt::KeepAspectRatio);
        const qreal x = text().isEmpty() ? conteudo.center().x() - tam.width() / 2 : conteudo.left();
        // A disabled button's picture fades like its text.
        p.setOpacity(isEnabled() ? 1.0 : 0.4);
        p.drawImage(QRectF(QPointF(x, area.center().y() - tam.height() / 2), tam), FImagem);
        p.setOpacity(1.0);
        if (!text().isEmpty()) conteudo.setLeft(x + tam.width() + 6);
    }
    if (text().isEmpty()) return;
    p.setFont(font());
    p.setPen(corTexto);
    const Qt::Alignment alinhar = FImagem.isNull() ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
    p.drawText(conteudo, alinhar, Theme::elide(QFontMetricsF(font()), text(), conteudo.width()));
}
