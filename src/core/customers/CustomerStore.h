#pragma once

#include "uCliente.h"

#include <QSqlDatabase>

// Reading and writing customers in the factory database.

// The customer with its addresses and contacts; a code without a row gives a new, empty customer.
// Every stored address other than the principal counts as typed in (`Alterado`).
TCliente CarregarCliente(const QSqlDatabase& db, int codigo);

// Writes the customer, its principal and typed-in addresses and its contacts in one transaction, and
// gives a new customer its key. A new customer needs its registration date. A failure leaves the stored
// customer as it was and reaches the caller.
void GravarCliente(const QSqlDatabase& db, TCliente& cliente);

// Why the customer cannot be deleted (it has orders, or visits still to be sent), or an empty text;
// the deletion itself is ExcluirCliente (store/uExclusoes.h).
QString RecusaExcluirCliente(const QSqlDatabase& db, int codigo);
