/*
 * Sets up a touch-scrolled area with thin bars, a transparent background and a choice of
 * directions. The constructor installs an empty content widget and the gestures, then applies the
 * directions through setScrollBars, which can be called again later. The derived boxes add
 * positioning by code and a rounded frame painted behind the content.
 */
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
    // The area owns this widget and, being resizable, stretches it to the viewport.
    setWidget(new QWidget);
    // Must follow setWidget, which turns the automatic background on.
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    FSwipe->onPan = [this](QPoint inicio, QPoint fim) {
        if (OnGesture) OnGesture(inicio, fim);
    };
    // Thin bars that stay out of the finger's way, as on the devices.
    static const QString barra = QStringLiteral(
        "QScrollBar { background: transparent; border: none; margin: 2px; }"
        "QScrollBar:vertical { width: 8px; } QScrollBar:horizontal { height: 8px; }"
        "QScrollBar::handle { background: rgba(0, 0, 0, 70); border-radius: 2px; }"
        "QScrollBar::handle:vertical { min-height: 32px; } QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
    verticalScrollBar()->setStyleSheet(barra);
    horizontalScrollBar()->setStyleSheet(barra);
    // Applies the initial FScrollBars value, so the bars and the scroller agree with it from the
    // start.
    setScrollBars(FScrollBars);
}

void TVXScrollBox::setScrollBars(TScrollBars barras) {
    FScrollBars = barras;
    // Each direction is one bit of the set; a direction left out has its bar hidden even when the
    // content is larger.
    setHorizontalScrollBarPolicy(barras & bsHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(barras & bsVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Touch scrolling follows only the allowed directions.
    QScrollerProperties props = QScroller::scroller(viewport())->scrollerProperties();
    // Without overshoot the content stops at its edge instead of being pulled past it and
    // springing back.
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QScrollerProperties::OvershootAlwaysOff);
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QScrollerProperties::OvershootAlwaysOff);
    // The properties were read as a copy, so they take effect only when written back.
    QScroller::scroller(viewport())->setScrollerProperties(props);
    horizontalScrollBar()->setEnabled(barras & bsHorizontal);
    verticalScrollBar()->setEnabled(barras & bsVertical);
}

TVXVertScrollBox::TVXVertScrollBox(QWidget* parent)
    : TVXScrollBox(parent) {}

// Goes to an absolute position and ignores the sign: -120 and 120 both lead to 120. The bars clamp
// values beyond their range.
void TVXVertScrollBox::Scroll(int x, int y) {
    horizontalScrollBar()->setValue(qAbs(x));
    verticalScrollBar()->setValue(qAbs(y));
}

TVXHorzScrollBox::TVXHorzScrollBox(QWidget* parent)
    : TVXVertScrollBox(parent) {}

void TVXHorzScrollBox::paintEvent(QPaintEvent* e) {
    // Paint events of a scroll area belong to its viewport, so the painter opens on that and not
    // on this widget.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Stroke, 1));
    p.setBrush(Fill);
    // The pen is centred on the outline, so half a pixel of inset keeps the whole 1-pixel line
    // inside: a 200 x 50 viewport gets a 199 x 49 rectangle.
    p.drawRoundedRect(QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    // Closed before the base class paints, since a widget accepts one active painter at a time.
    p.end();
    TVXVertScrollBox::paintEvent(e);
}
