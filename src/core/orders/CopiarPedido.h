#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class OrderModule;
class TPedido;

struct TResultadoCopia {
    QStringList Mensagens; // notices and refusals, one per customer concerned, in the order of the choice
    QList<int> Pedidos;    // the keys of the new orders
};

// Copies a saved order with its items to each chosen customer (local keys, in that order) as a new open
// order issued today; blocked customers follow the blocked-customer rule. Raises AppError when no order
// or no customer is given; a failing save raises its DatabaseError (the copies made before it stay).
TResultadoCopia CopiarPedido(OrderModule& dm, int pedido, const QList<int>& clientes);

// Copying items from another order into the order being entered: the other order (local key) with its
// items, table, term and installments, repriced, keeping the current order's customer, situation, key,
// number, issue date and kind; its items and installments are new ones. A refusal (no such order, a term
// the pricing refuses) raises AppError and leaves the module pricing the current order.
std::unique_ptr<TPedido> CopiarItensDoPedido(const TPedido& atual, int origem);
