#pragma once

#include <QList>
#include <QString>
#include <vector>

class TListaCompraItem;
class TPedido;

// What the summary screen does to the order when the price table, the payment term or the grids change.

// A new price table: the payment term goes (and with it the installments).
void EscolherTabelaPreco(TPedido& pedido, int tabela);
// A new payment term: every item is repriced, the order and table discounts go back to 0 and, when the
// table does not let commissions change, the standard commissions come back. True when the term wants
// its installments typed ("M"). A term whose surcharge the pricing refuses raises AppError and changes
// nothing.
bool EscolherPrazoPagamento(TPedido& pedido, int prazo);
// Browsing the catalogue: the term only prices what is shown; refused like the above.
void EscolherPrazoCatalogo(TPedido& pedido, int prazo);
// Every item takes the gross price, rebate and limits of the current table and term again, keeping its
// own discounts.
void ReprocessarPrecos(TPedido& pedido);
// Discounts, totals and units.
void CalcularResumo(TPedido& pedido);
// The same after the order changed, then the restoration cache.
void RecalcularResumo(TPedido& pedido);
// Copies the first item's grid into each other item of the same grid code, size by size.
void CopiarGradeItens(const TListaCompraItem& origem, const std::vector<TListaCompraItem*>& destinos);
// A new item of the same variant as `origem`, with the variant's default grid and the same brand, box and
// description, priced by the order's table and term: the same variant ordered again with another grid.
// A pricing error (AppError) leaves the order as it was.
TListaCompraItem& CopiarProduto(TPedido& pedido, const TListaCompraItem& origem);
// The positions of the items whose grid code is that of the item at `indice`, in list order.
QList<int> ItensDaMesmaGrade(const TPedido& pedido, int indice);
// The brand becomes the order's and every item's; an empty code is no brand.
void AlterarMarcaItens(TPedido& pedido, const QString& codigo, const QString& descricao);
