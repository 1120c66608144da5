/*
 * Paints a rounded fill and, unless the stroke is fully transparent, a border over it.
 */
#include "RectangleWidget.h"

#include <QPainter>

RectangleWidget::RectangleWidget(QWidget* parent, QColor fill)
    : QWidget(parent)
    , Fill(fill) {}

// Unlike the plain fields, this setter also schedules the repaint.
void RectangleWidget::setOpacity(qreal opacidade) {
    Opacity = opacidade;
    update();
}

void RectangleWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(Opacity);
    // The half-pixel inset keeps the 1-wide border, centred on its path, inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Fill);
    p.drawRoundedRect(area, Radius, Radius);
    if (Stroke.alpha() == 0) return;
    p.setPen(QPen(Stroke, 1));
    p.setBrush(Qt::NoBrush);
    if (BottomSideOnly)
        p.drawLine(area.bottomLeft(), area.bottomRight());
    else
        p.drawRoundedRect(area, Radius, Radius);
}
