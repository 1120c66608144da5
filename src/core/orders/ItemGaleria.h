#pragma once

#include "PedidoTipos.h"

#include <QString>

class TListaCompraItem;
class TPedido;

// What the gallery knows of a variant ticked into the order.
struct TDadosItemGaleria {
    QString Referencia;
    QString Pad;
    QString Cor;
    QString CxColet;
    QString Marca;
    QString MarcaCodigo;
    double UnitarioBruto = 0;
    TNumeracao Grade;
    bool PersonConfirmada = false;
};

// Appends a new item for the variant: its grid, the product's grid lock and standard quantities, the
// brand (the order's, else the customer's, else the product's), the order's discounts and delivery date,
// the prices of the chosen table and the variant's personalisation slots.
TListaCompraItem& CriarItemListaCompra(TPedido& pedido, const TDadosItemGaleria& dados);
// The same for a ticked variant, with its size grid from the catalogue.
TListaCompraItem& AddItemListaCompra(TPedido& pedido, const QString& produto, const QString& padroniz,
                                     const QString& descricao, const QString& cxColet, const QString& marca,
                                     const QString& marcaCodigo);

// How many items of the order are that variant.
int OcorrenciasPadronizacao(const TPedido& pedido, const QString& produto, const QString& padroniz);
// Removes the first item of that variant, or every one; returns how many were removed.
int RemoverPadronizacao(TPedido& pedido, const QString& produto, const QString& padroniz, bool todas);
