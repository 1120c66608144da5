/*
 * Draws the five menu icons with painter strokes, so no image files are needed. desenharIcone
 * prepares a transparent 96 by 96 image and the pen, and each lambda adds its strokes in those
 * coordinates. The place in the list is what tells one icon from another.
 */
#include "IconesMenuPrincipal.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
QImage desenharIcone(const std::function<void(QPainter&)>& desenho) {
    QImage icone(96, 96, QImage::Format_ARGB32);
    icone.fill(Qt::transparent);
    QPainter p(&icone);
    p.setRenderHint(QPainter::Antialiasing);
    // White: a white icon colour ("no tint") shows them as drawn, and any other colour replaces it.
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    desenho(p);
    return icone;
}
} // namespace

QList<QImage> IconesMenuPrincipal() {
    return {
        desenharIcone([](QPainter& p) { // a clipboard with lines: orders
            p.drawRoundedRect(QRectF(20, 16, 56, 68), 6, 6);
            p.drawRect(QRectF(36, 10, 24, 12));
            for (int y : {40, 54, 68})
                p.drawLine(32, y, 64, y);
        }),
        desenharIcone([](QPainter& p) { // a person: customers
            p.drawEllipse(QPointF(48, 32), 16, 16);
            QPainterPath corpo;
            corpo.moveTo(18, 86);
            // Both control points lie at y 56, so the shoulders rise to y 63.5 at the middle,
            // clear of the head that ends at 48.
            corpo.cubicTo(18, 56, 78, 56, 78, 86);
            p.drawPath(corpo);
        }),
        desenharIcone([](QPainter& p) { // a magnifier: queries
            p.drawEllipse(QPointF(42, 42), 24, 24);
            p.drawLine(60, 60, 84, 84);
        }),
        desenharIcone([](QPainter& p) { // two arrows in a circle: updates
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arcs
            // cover 30 to 180 and 210 to 360 degrees, and the arrow heads sit in the two 30 degree
            // gaps.
            p.drawArc(QRectF(18, 18, 60, 60), 30 * 16, 150 * 16);
            p.drawArc(QRectF(18, 18, 60, 60), 210 * 16, 150 * 16);
            p.drawLine(72, 26, 74, 40);
            p.drawLine(74, 40, 60, 38);
            p.drawLine(24, 70, 22, 56);
            p.drawLine(22, 56, 36, 58);
        }),
        desenharIcone([](QPainter& p) { // a gear: system
            p.drawEllipse(QPointF(48, 48), 12, 12);
            p.drawEllipse(QPointF(48, 48), 28, 28);
            for (int i = 0; i < 8; ++i) {
                // Eight teeth, 45 degrees apart, from radius 28 to 38: the first runs from (76,
                // 48) to (86, 48).
                const qreal a = i * M_PI / 4;
                p.drawLine(QPointF(48 + 28 * std::cos(a), 48 + 28 * std::sin(a)),
                           QPointF(48 + 38 * std::cos(a), 48 + 38 * std::sin(a)));
            }
        }),
    };
}
