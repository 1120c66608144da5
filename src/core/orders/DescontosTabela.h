#pragma once

#include "PedidoTipos.h"

class OrderModule;

// The discount brackets of a price table (`tabelaprecodescontos`). Brackets of term 0 apply to any
// payment term and are searched when the term has none of its own.

// The bracket with the smallest discount not below `desconto`; with none, a bracket of `desconto` whose
// other fields are 0.
TTabelaPrecoDescto buscarDescontoTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo,
                                             double desconto);
// The largest / smallest bracket discount; −1 when the table has no brackets.
double buscaDescMaxTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo);
double buscaDescMinTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo);
