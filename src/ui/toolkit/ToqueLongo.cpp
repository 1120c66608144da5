/*
 * Watches the target's mouse events: a press starts a single-shot timer, a release or a mouse move
 * stops it, and expiry runs the callback while the press is still held.
 */
#include "ToqueLongo.h"

#include <QEvent>
#include <QWidget>

ToqueLongo::ToqueLongo(QWidget* alvo, std::function<void()> aoTocar)
    : QObject(alvo)
    , FAoTocar(std::move(aoTocar)) {
    FEspera.setSingleShot(true);
    FEspera.setInterval(DuracaoMs);
    connect(&FEspera, &QTimer::timeout, this, [this] { FAoTocar(); });
    alvo->installEventFilter(this);
}

bool ToqueLongo::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress)
        FEspera.start();
    else if (evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::MouseMove)
        FEspera.stop();
    // The filter does not consume these events itself, so the target can still react to the press.
    return QObject::eventFilter(alvo, evento);
}
