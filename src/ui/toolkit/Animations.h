#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

// Every animation of the toolkit goes through here so tests can switch them off: when off, an animation
// jumps to its end value and finishes at once.
namespace Animations {

bool enabled();
void setEnabled(bool on);

// Animates a value linearly from `de` to `ate` over `ms`, calling `passo` with each value and `fim` at
// the end. The animation belongs to `dono` and stops when it is destroyed. Returns the running animation,
// or nullptr when it finished at once, so callers can stop it.
QVariantAnimation* run(QObject* dono, qreal de, qreal ate, int ms, std::function<void(qreal)> passo,
                       std::function<void()> fim = {});

// Stops an animation started by `run` without calling its end step.
void stop(QPointer<QVariantAnimation>& animacao);

} // namespace Animations
