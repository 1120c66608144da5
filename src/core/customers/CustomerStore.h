#pragma once

#include "uCliente.h"

#include <QSqlDatabase>

// Reading and writing customers in the factory database.

// The customer with its addresses and contacts; a code without a row gives a new, empty customer.
// Every stored address other than the principal counts as typed in (`Alterado`).
TCliente CarregarCliente(const QSqlDatabase& db, int codigo);

// A customer as the new-customer prompt starts it: the typed CPF/CNPJ, blocked until the factory accepts
// it, for the logged-in representative (and sub-agent, 0 for none), dated today, its principal address in
// Brazil (country "030").
TCliente NovoCliente(const QSqlDatabase& db, const QString& cnpj, int representante, int preposto,
                     const QDate& hoje);

// Writes the customer, its principal and typed-in addresses and its contacts in one transaction, and
// gives a new customer its key. A new customer needs its registration date. A failure leaves the stored
// customer as it was and reaches the caller.
void GravarCliente(const QSqlDatabase& db, TCliente& cliente);

// Why the customer cannot be deleted (it has orders, or visits still to be sent), or an empty text;
// the deletion itself is ExcluirCliente (store/Exclusoes.h).
QString RecusaExcluirCliente(const QSqlDatabase& db, int codigo);
