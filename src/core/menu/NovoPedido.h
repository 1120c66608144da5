#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class OrderModule;
struct TPessoaAtual;
class TPedido;

enum class TTipoGaleria { tgPedido, tgCatalogo, tgAlterarPedido, tgProntaEntrega };

// A new order for a chosen customer, before the gallery takes it: either refused (with the message and
// its kind) or started, with the notices the user must read while it goes on.
struct TNovoPedido {
    std::unique_ptr<TPedido> Pedido;
    QString Recusa;
    bool RecusaInformativa = false; // information (a blocked customer) rather than a warning
    QStringList Avisos;
};

// Checks the customer (`pCliente`, a local code as text) against the blocked-customer rules, sets the
// people working (from the logged-in `pessoa`) with the commissions a new order starts with, and fills the
// factory's defaults (freight, order type, carrier, last price table and term, expected delivery, ready
// delivery).
TNovoPedido NovoPedido(OrderModule& dm, const TPessoaAtual& pessoa, const QString& pCliente,
                       TTipoGaleria TipoGaleria);
