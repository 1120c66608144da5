/*
 * Keeps an item's unit prices and totals in step with its price components. `setPares` recomputes
 * only the totals, while the price and discount setters run `CalculaUnitario`, which ends in
 * `Calcular`. Results depend only on the current fields, so the order of the setter calls does not
 * change the outcome. The module is held by plain pointer and must outlive the item.
 */
#include "ListaCompraItem.h"

#include "OrderModule.h"
#include "app/uFuncoes.h"

TListaCompraItem::TListaCompraItem(OrderModule& dm)
    : FDm(&dm) {}

void TListaCompraItem::setPares(int valor) {
    FPares = valor;
    Calcular();
}

void TListaCompraItem::setUnitarioBruto(double valor) {
    FUnitarioBruto = valor;
    CalculaUnitario();
}

void TListaCompraItem::setDescontoPromocional(double valor) {
    FDescontoPromocional = valor;
    CalculaUnitario();
}

void TListaCompraItem::setDesctoPromoProd(double valor) {
    FDesctoPromoProd = valor;
    CalculaUnitario();
}

void TListaCompraItem::setVrAbatimento(double valor) {
    FVrAbatimento = valor;
    CalculaUnitario();
}

void TListaCompraItem::setVrDesconto(double valor) {
    FVrDesconto = valor;
    CalculaUnitario();
}

void TListaCompraItem::setPDesconto(double valor) {
    FPDesconto = valor;
    CalculaUnitario();
}

void TListaCompraItem::setDescontoPedido(double valor) {
    FDescontoPedido = valor;
    CalculaUnitario();
}

void TListaCompraItem::setDescontoTabelaPedido(double valor) {
    FDescontoTabelaPedido = valor;
    CalculaUnitario();
}

void TListaCompraItem::Calcular() {
    const int quantidade = FPares * Mult;
    Total = Arredondar(4, quantidade * Unitario);
    TotalLiqZQK = Arredondar(4, quantidade * UnitarioLiqZQK);
    TotalBruto = Arredondar(2, quantidade * FUnitarioBruto);
}

void TListaCompraItem::CalculaUnitario() {
    const int d = FDm->CasasDecimaisPreco();
    // Both percentages are taken on the gross price, not on each other: 100 with 10 %, 5 % and 2
    // off gives 83. `UnitarioLiqZQK` starts from this result, so it comes first.
    UnitarioDesconto = (FUnitarioBruto - Arredondar(d, FUnitarioBruto * FDescontoPromocional / 100)) -
                       Arredondar(d, FUnitarioBruto * FDesctoPromoProd / 100) - FVrAbatimento;
    Unitario = AplicarDescontos(FUnitarioBruto);
    UnitarioLiqZQK = AplicarDescontos(UnitarioDesconto);
    Calcular();
}

// The item's own discounts first, then the order and table discounts compounded on what remains.
double TListaCompraItem::AplicarDescontos(double x) const {
    double r = x - FVrDesconto;
    if (FPDesconto > 0) r = r - (x - Arredondar(2, x - Arredondar(2, x * FPDesconto / 100)));
    if (FDescontoPedido > 0 || FDescontoTabelaPedido > 0) {
        // With x = 100, `FVrDesconto` 5 and `FPDesconto` 10, both r and b are 85; a composed
        // discount of 10 makes t 76.5, so r loses 8.5.
        const double b = Arredondar(2, x - FVrDesconto - x * FPDesconto / 100);
        const double c = ComporDesconto(FDescontoPedido, FDescontoTabelaPedido);
        const double t = b - c * b / 100;
        r = r - (b - t);
    }
    return r;
}
