#pragma once

#include <QString>
#include <memory>

class OrderModule;
class TPedido;

// The order being entered is kept in the cache so that it can be restored after an interruption.
inline const QString ChaveRestauracaoPedido = QStringLiteral("PEDIDO_RESTAURACAO");

// Replaces the cache entry by the order's complete document when restoration is on
// ("RESTAURACAO_PEDIDO") and the order, new or reopened, is not a ready-delivery one. The entry is
// standard JSON so that every text comes back exactly as it was typed.
void AtualizarCacheRestauracao(const TPedido& pedido);
// The order's complete document in standard JSON, which reads back with every text as it was typed.
QString DocumentoPadrao(const TPedido& pedido);
// The cached order, empty when there is none.
QString LerCacheRestauracao(const OrderModule& dm);
void RemoverCacheRestauracao(const OrderModule& dm);
// Rebuilds the cached order with its items. When the order it was saved as has meanwhile left
// situation "A" (or is gone), the restored order is a new one. Any failure raises AppError
// "Falha ao restaurar o pedido".
std::unique_ptr<TPedido> RestaurarPedido(OrderModule& dm, const QString& dados);
