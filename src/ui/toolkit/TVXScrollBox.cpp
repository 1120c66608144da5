#include "TVXScrollBox.h"

#include "SwipeTracker.h"

#include <QPainter>
#include <QScrollBar>
#include <QScroller>

TVXScrollBox::TVXScrollBox(QWidget* parent)
    : QScrollArea(parent)
    , FSwipe(new SwipeTracker(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    FSwipe->onPan = [this](QPoint inicio, QPoint fim) {
        if (OnGesture)
            OnGesture(inicio, fim);
    };
    setScrollBars(FScrollBars);
}

void TVXScrollBox::setScrollBars(TScrollBars barras) {
    FScrollBars = barras;
    setHorizontalScrollBarPolicy(barras & bsHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(barras & bsVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Touch scrolling follows only the allowed directions.
    QScrollerProperties props = QScroller::scroller(viewport())->scrollerProperties();
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
    QScroller::scroller(viewport())->setScrollerProperties(props);
    horizontalScrollBar()->setEnabled(barras & bsHorizontal);
    verticalScrollBar()->setEnabled(barras & bsVertical);
}

TVXVertScrollBox::TVXVertScrollBox(QWidget* parent)
    : TVXScrollBox(parent) {}

void TVXVertScrollBox::Scroll(int x, int y) {
    horizontalScrollBar()->setValue(qAbs(x));
    verticalScrollBar()->setValue(qAbs(y));
}

TVXHorzScrollBox::TVXHorzScrollBox(QWidget* parent)
    : TVXVertScrollBox(parent) {}

void TVXHorzScrollBox::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Stroke, 1));
    p.setBrush(Fill);
    p.drawRoundedRect(QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    p.end();
    TVXVertScrollBox::paintEvent(e);
}
