#pragma once

#include <QString>

class OrderModule;
class TListaCompraItem;

// How an item is named wherever it is shown or cited: the product's name when the factory prints product
// descriptions ("IMPRIMIR_DESCR_PRODUTO"), else the variant's description.
QString DescricaoItem(const OrderModule& dm, const TListaCompraItem& item);
// Reference, " - " and the description above.
QString RotuloItem(const OrderModule& dm, const TListaCompraItem& item);
