#pragma once

#include <vector>

class TListaCompraItem;
class TPedido;
struct TLoteEstoque;

// Appends the lot to the order as an item from stock: the lot's grid fixed, one box, at most the boxes
// in stock, priced like every item the gallery creates.
TListaCompraItem& CriarItemEstoque(TPedido& pedido, const TLoteEstoque& lote);

// Appends, in order, the lots the order does not hold yet (same reference, variant and stock record);
// returns the items added.
std::vector<TListaCompraItem*> AdicionarLotes(TPedido& pedido, const std::vector<const TLoteEstoque*>& lotes);
