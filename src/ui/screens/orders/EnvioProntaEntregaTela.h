#pragma once

#include "prontaentrega/EnvioProntaEntrega.h"

#include <functional>

class QWidget;
class ServiceFeedback;

// The ready-delivery send as the application runs it (on a worker, with its own configuration copy).
using TEnviarProntaEntrega = std::function<TResultadoEnvioPronta(const TPedidoParaEnvio& envio,
                                                                 ServiceFeedback& feedback, QObject* Layout)>;

// Runs `enviar` on a pool task with the wait text "Aguarde. Gerando protocolo de pronta entrega." over
// `tela`; the send's wait texts and messages reach the screens on the main thread. `aoTerminar` gets the
// result on the main thread, and only while `tela` still exists.
void EnviarEmSegundoPlano(QWidget* tela, const TPedidoParaEnvio& envio, const TEnviarProntaEntrega& enviar,
                          std::function<void(const TResultadoEnvioPronta&)> aoTerminar);
