#pragma once

#include <QString>
#include <memory>

class OrderModule;
class TPedido;

// The order being entered is kept in the cache so that it can be restored after an interruption.
inline const QString ChaveRestauracaoPedido = QStringLiteral("PEDIDO_RESTAURACAO");

// Replaces the cache entry by the order's complete document when restoration is on
// ("RESTAURACAO_PEDIDO") and the order, new or reopened, is not a ready-delivery one. Called when the order
// changes, never when it is only looked at: the entry holds only an order being changed. The entry is
// standard JSON so that every text comes back exactly as it was typed.
void AtualizarCacheRestauracao(const TPedido& pedido);
// The order's complete document in standard JSON, which reads back with every text as it was typed.
QString DocumentoPadrao(const TPedido& pedido);
// The cached order, empty when there is none.
QString LerCacheRestauracao(const OrderModule& dm);
void RemoverCacheRestauracao(const OrderModule& dm);
// Removes the entry only when it holds the order saved with that code: a reopened order that is saved,
// given up or deleted takes its entry with it, and leaves one of another order alone.
void RemoverCacheRestauracao(const OrderModule& dm, int codigo);
// Rebuilds the cached order with its items. When the order it was saved as has meanwhile left
// situation "A" (or is gone), the restored order is a new one. Any failure raises AppError
// "Falha ao restaurar o pedido".
std::unique_ptr<TPedido> RestaurarPedido(OrderModule& dm, const QString& dados);
