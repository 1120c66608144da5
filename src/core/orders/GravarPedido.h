#pragma once

#include <QString>

class TPedido;

// Saves the order (header, items with their sizes and personalisations, installments) in one
// transaction, remembers the customer's last price table and term and removes the restoration cache.
// On return the order, its new items and its new installments hold their database keys. When the
// database fails nothing is written, the keys are as they were and the DatabaseError reaches the caller.
// Afterwards the complete document is copied to a file next to the database; that copy may fail silently.
void GravarPedido(TPedido& pedido);

// The file the complete document of a saved order is copied to.
QString ArquivoCopiaPedido(const TPedido& pedido);
