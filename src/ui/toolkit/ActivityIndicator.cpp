/*
 * Draws a faint ring with a brighter arc that turns while the widget is shown. The show event
 * starts an endless animation that updates the angle and repaints, and the hide event stops it.
 */
#include "ActivityIndicator.h"

#include "Animations.h"

#include <QPainter>

ActivityIndicator::ActivityIndicator(QWidget* parent)
    : QWidget(parent) {
    resize(36, 36);
}

void ActivityIndicator::showEvent(QShowEvent*) {
    // A show event that arrives while the ring already turns must not start a second animation.
    if (!Animations::enabled() || FGiro) return;
    FGiro = new QVariantAnimation(this);
    FGiro->setStartValue(0.0);
    FGiro->setEndValue(360.0);
    FGiro->setDuration(900);
    FGiro->setLoopCount(-1);
    connect(FGiro, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        FAngulo = v.toReal();
        update();
    });
    FGiro->start(QAbstractAnimation::DeleteWhenStopped);
}

void ActivityIndicator::hideEvent(QHideEvent*) {
    Animations::stop(FGiro);
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 6 px margin leaves room for the 4 px pen: a 36 px widget gets a 30 px ring whose stroke
    // ends 1 px from the edge.
    const qreal lado = qMin(width(), height()) - 6;
    const QRectF anel(QPointF((width() - lado) / 2, (height() - lado) / 2), QSizeF(lado, lado));
    QColor trilho = Color;
    trilho.setAlphaF(0.18);
    p.setPen(QPen(trilho, 4));
    p.drawEllipse(anel);
    p.setPen(QPen(Color, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus sign turns the
    // ring clockwise; 90 degrees becomes -1440.
    p.drawArc(anel, int(-FAngulo * 16), 100 * 16);
}
