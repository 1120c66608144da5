/*
 * Watches mouse events for the whole application and turns a left press in the area, a long enough
 * move and the release into one onPan call. The press stores its point in global coordinates,
 * moves raise the dragging flag, and the release converts both points and reports them. Presses,
 * moves and plain taps pass through untouched.
 */
#include "SwipeTracker.h"

#include <QApplication>
#include <QMouseEvent>

SwipeTracker::SwipeTracker(QWidget* area)
    : QObject(area)
    , FArea(area) {
    // The filter sits on the application because a child of the area receives its own events,
    // which a filter on the area would not see.
    qApp->installEventFilter(this);
}

SwipeTracker::~SwipeTracker() {
    qApp->removeEventFilter(this);
}

bool SwipeTracker::dentroDaArea(QObject* alvo) const {
    // An application filter also sees events sent to windows and other non-widgets; they fail the
    // cast and count as outside.
    auto* w = qobject_cast<QWidget*>(alvo);
    return w && FArea->isVisible() && (w == FArea || FArea->isAncestorOf(w));
}

bool SwipeTracker::eventFilter(QObject* alvo, QEvent* evento) {
    if (!enabled || FReenviando) return false;
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(evento);
        // The same press is seen again as it propagates to parents; only the first delivery counts.
        const bool mesmoToque = FPressionado && me->timestamp() == FTempoToque;
        if (!mesmoToque && me->button() == Qt::LeftButton && dentroDaArea(alvo)) {
            FPressionado = true;
            FTempoToque = me->timestamp();
            FArrastando = false;
            FInicioGlobal = me->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(evento);
        if (FPressionado && !FArrastando &&
            (me->globalPosition().toPoint() - FInicioGlobal).manhattanLength() >=
                QApplication::startDragDistance())
            FArrastando = true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(evento);
        if (!FPressionado || me->button() != Qt::LeftButton) break;
        FPressionado = false;
        if (!FArrastando) break;
        FArrastando = false;
        // Both points are mapped at release time, so they share one origin even if the area moved
        // during the pan.
        const QPoint inicio = FArea->mapFromGlobal(FInicioGlobal);
        const QPoint fim = FArea->mapFromGlobal(me->globalPosition().toPoint());
        cancelarClique(alvo, evento);
        if (onPan) onPan(inicio, fim);
        // Returning true drops the real release, since the target has already had the substitute.
        return true;
    }
    default:
        break;
    }
    return false;
}

void SwipeTracker::cancelarClique(QObject* alvo, QEvent* evento) {
    // The control under the finger still gets its release, far outside itself, so it resets its pressed
    // state without treating the pan as a tap.
    auto* me = static_cast<QMouseEvent*>(evento);
    QMouseEvent fora(QEvent::MouseButtonRelease, QPointF(-100000, -100000), me->globalPosition(),
                     me->button(), me->buttons(), me->modifiers());
    // sendEvent delivers before it returns, so the flag covers just the substitute's own trip
    // through this filter.
    FReenviando = true;
    QCoreApplication::sendEvent(alvo, &fora);
    FReenviando = false;
}
