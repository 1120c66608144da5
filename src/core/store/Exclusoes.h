#pragma once

#include <QSqlDatabase>

// Deletion of a customer or an order with everything that hangs on it, in one transaction:
// on error nothing is deleted and the DatabaseError reaches the caller.
void ExcluirCliente(const QSqlDatabase& db, int Cliente);
void ExcluirPedido(const QSqlDatabase& db, int Pedido);
