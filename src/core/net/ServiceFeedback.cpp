/*
 * Holds the one shared presenter, a logging one until `install` replaces it. Don't keep a
 * reference from `instance` across an `install`, which drops the previous presenter.
 */
#include "ServiceFeedback.h"

#include <QDebug>

namespace {
std::shared_ptr<ServiceFeedback>& atual() {
    static std::shared_ptr<ServiceFeedback> feedback = std::make_shared<ServiceFeedback>();
    return feedback;
}
} // namespace

void ServiceFeedback::Mensagem(TTipoMensagem tipo, const QString& texto) {
    qInfo().noquote() << texto;
}

ServiceFeedback& ServiceFeedback::instance() {
    return *atual();
}

void ServiceFeedback::install(std::shared_ptr<ServiceFeedback> feedback) {
    atual() = feedback ? std::move(feedback) : std::make_shared<ServiceFeedback>();
}
