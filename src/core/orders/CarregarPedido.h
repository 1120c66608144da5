#pragma once

#include "uPedido.h"

#include <memory>

class JsonObjectReader;

// Builds an order from the database by its key, with or without its items; a key without a row gives
// an empty new order. Unit prices and totals of the items are recomputed from the stored discounts;
// the commissions are the stored ones, but a later recalculation reduces those a new order starts with,
// not the stored ones again. A load never changes the database.
std::unique_ptr<TPedido> CarregarPedido(OrderModule& dm, int codigo, bool CarregarItens);

// Rebuilds an order from its complete document (the restoration cache). The order keeps its key; its
// items and installments come back without keys, so the next save writes them anew.
std::unique_ptr<TPedido> CarregarPedido(OrderModule& dm, const JsonObjectReader& json, bool CarregarItens);
