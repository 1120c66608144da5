#pragma once

#include <QList>
#include <QStringList>

class OrderModule;

struct TResultadoCopia {
    QStringList Mensagens; // notices and refusals, one per customer concerned, in the order of the choice
    QList<int> Pedidos;    // the keys of the new orders
};

// Copies a saved order with its items to each chosen customer (local keys, in that order) as a new open
// order issued today; blocked customers follow the blocked-customer rule. Raises AppError when no order
// or no customer is given; a failing save raises its DatabaseError (the copies made before it stay).
TResultadoCopia CopiarPedido(OrderModule& dm, int pedido, const QList<int>& clientes);
