#pragma once

#include <QString>

class TPedido;

// The limits an order must respect before it is concluded. Each check gives the message to show, or an
// empty text when the order passes; all of them judge the order's evaluated discount.

// The bracket of the discount: minimum quantity and minimum value.
QString VerificarFaixaDesconto(const TPedido& pedido);
// The price table's own discount rules. A table without brackets sets no maximum.
QString VerificarDescontoTabela(const TPedido& pedido);
// The payment term's minimum quantity, minimum value, maximum discount and minimum installment value.
QString VerificarPrazoPagamento(const TPedido& pedido);
// The conclusion's discount checks in their order, after recomputing the commissions so that none is
// saved stale.
QString VerificarLimitesDesconto(TPedido& pedido);
