/*
 * Fixes the deadline at construction: 30 minutes from 10:00 run out at 10:30, inclusive.
 */
#include "WaitLimits.h"

#include "app/Clock.h"
#include "net/ServiceSettings.h"

WaitLimits::WaitLimits()
    : FLimite(Clock::instance().now().addSecs(qint64(ServiceSettings::PrazoAtualizacaoMinutos()) * 60)) {}

bool WaitLimits::prazoEsgotado() const {
    return Clock::instance().now() >= FLimite;
}
