#pragma once

#include "PedidoTipos.h"

class TPedido;
class TListaCompraItem;
class OrderModule;

// Price components of a product variant in the order's current price table and payment term. The gross
// price carries the term's surcharge; a surcharge of 100 % or more is refused with an AppError.
// A variant without a row in the table gets every amount 0.
// The surcharge of the order's payment term in its table (0 without a term); 100 % or more is refused with
// an AppError.
double AcrescimoPrazo(const TPedido& pedido);
TPrecoItem CalcularPrecos(const TPedido& pedido, const QString& referencia, const QString& padronizacao);
// Sets every price component of an item (used when an item is created and when the term changes).
void AtualizarPrecos(const TPedido& pedido, TListaCompraItem& item);
// The same, keeping the item's own discounts (`PDesconto` and `VrDesconto`).
void ReprocessarUnitario(const TPedido& pedido, TListaCompraItem& item);
// Only the price limits of a variant in the price table open in the module.
TPrecoItem buscaPrecoMinMax(const OrderModule& dm, const QString& referencia, const QString& padronizacao);
