#pragma once

#include <QSqlRecord>

class OrderModule;

enum class TSituacaoBloqueio {
    Liberado,  // the customer may order
    Avisar,    // the customer is blocked but may order: tell the user
    Bloqueado, // no order for this customer
};

// The blocked-customer rule for a customer row (columns `bloqueado` and `bloq`); a customer that is not
// `bloqueado` is always free. For a blocked one: with
// "TRAVAR_PEDIDO_CLIENTE_BLOQ" on, only a `bloq` found in "VALIDAR_BLOQUEIO_CLIENTE" (an empty one never
// is) or "R" may order; with it off, a blocked customer is only reported.
TSituacaoBloqueio SituacaoBloqueioCliente(const OrderModule& dm, const QSqlRecord& cliente);
