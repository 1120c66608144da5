#pragma once

#include "net/ServiceFeedback.h"

#include <functional>

// What the server calls show, on the screens: messages through Mensagem, the busy indicator, and the
// database copies offered at login handed to the login screen.
class ServiceFeedbackTela : public ServiceFeedback {
public:
    void Mensagem(TTipoMensagem tipo, const QString& texto) override;
    void ExibirAguarde(QObject* parent, const QString& texto) override;
    void FecharAguarde(QObject* parent) override;
    void ExibirBancos(const QList<TBancoOferecido>& bancos) override;

    std::function<void(const QList<TBancoOferecido>&)> AoOferecerBancos;
};
