#pragma once

#include "net/TConfig.h"
#include "orders/OrderContext.h"

#include <QString>

class QObject;
class ServiceFeedback;
class TPedido;

// What a ready-delivery send left in the order: its new key, situation and factory number.
struct TResultadoEnvioPronta {
    bool Sucesso = false;
    int Codigo = 0;
    QString Situacao;
    QString Numero;
};

// What the worker needs of the order being entered, taken on the main thread: the factory database's
// file, the person, and the order's complete document.
struct TPedidoParaEnvio {
    QString ArquivoBanco;
    LoggedInPerson Usuario;
    QString Documento;

    static TPedidoParaEnvio De(const TPedido& pedido);
};

// On a worker thread: opens its own connection to the factory database, rebuilds the order from its
// document and sends it at once (InserirProtocoloProntaEntrega). Every failure is reported through
// `feedback` and gives Sucesso false.
TResultadoEnvioPronta EnviarProntaEntrega(const TPedidoParaEnvio& envio, const TConfig& config,
                                          Clock& relogio, ServiceFeedback& feedback, QObject* Layout);
