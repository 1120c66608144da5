/*
 * Runs value animations behind one global switch. run() either starts an animation that frees
 * itself when it stops, or, when switched off or given no duration, takes the final step at once.
 */
#include "Animations.h"

namespace Animations {

namespace {
bool& ligadas() {
    static bool on = true;
    return on;
}
} // namespace

bool enabled() {
    return ligadas();
}

void setEnabled(bool on) {
    ligadas() = on;
}

QVariantAnimation* run(QObject* dono, qreal de, qreal ate, int ms, std::function<void(qreal)> passo,
                       std::function<void()> fim) {
    if (!enabled() || ms <= 0) {
        // Both callbacks run before run() returns here, so the caller must be ready for them.
        passo(ate);
        if (fim) fim();
        return nullptr;
    }
    auto* anim = new QVariantAnimation(dono);
    anim->setStartValue(de);
    anim->setEndValue(ate);
    anim->setDuration(ms);
    QObject::connect(anim, &QVariantAnimation::valueChanged, anim,
                     [passo](const QVariant& v) { passo(v.toReal()); });
    QObject::connect(anim, &QVariantAnimation::finished, anim, [fim] {
        if (fim) fim();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

void stop(QPointer<QVariantAnimation>& animacao) {
    if (!animacao) return;
    QVariantAnimation* a = animacao;
    animacao = nullptr;
    // The end step is disconnected before stop(), so stopping cannot trigger it. The caller's
    // pointer is already null, which makes a second call harmless.
    QObject::disconnect(a, &QVariantAnimation::finished, nullptr, nullptr);
    a->stop();
}

} // namespace Animations
