#pragma once

#include <QString>

class OrderModule;
class TListaCompraItem;
class TPedido;

// What the summary and the item editor check of one item before it may go on.
struct TConferenciaItem {
    QString CodigoMarca;
    int Pares = 0;
    int Mult = 0;
    double Unitario = 0; // net unit price
    double PrecoMin = 0;
    double PrecoMax = 0;
    QString CxColet;
    QString Situacao;
    int MultMax = 0;
    bool Personalizavel = false;
    bool PersonalizacaoConfirmada = false;
};

TConferenciaItem ConferenciaDoItem(const TListaCompraItem& item);

// The item editor's OK: the message of the last check that fails; empty when all pass.
QString ConferirEdicaoItem(const OrderModule& dm, const TConferenciaItem& item);

// The summary's way on to the conclusion: the message of the first check that fails; empty when the
// order may go on.
QString ConferirResumo(const TPedido& pedido);
