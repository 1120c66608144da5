/*
 * Shows plain text through QLabel or, with Elide set, paints it here as one shortened line.
 */
#include "TVXLabel.h"

#include "Theme.h"

#include <QPainter>

TVXLabel::TVXLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

TVXLabel::TVXLabel(const QString& texto, QWidget* parent)
    : TVXLabel(parent) {
    setText(texto);
}

void TVXLabel::paintEvent(QPaintEvent* e) {
    if (!Elide) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRectF area = contentsRect();
    // The text is measured again at each paint, so a resize needs no extra handling.
    p.drawText(area, int(alignment()) | Qt::TextSingleLine,
               Theme::elide(QFontMetricsF(font()), text(), area.width()));
}
