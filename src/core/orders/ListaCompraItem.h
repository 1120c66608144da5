#pragma once

#include "PedidoTipos.h"

#include <QDate>
#include <QString>

class OrderModule;

// One ordered product variant: its size grid, its price components and the unit prices and totals that
// follow from them. Setting a price component or a discount recomputes the unit prices and totals;
// setting `Pares` recomputes the totals. `Mult` and the grid are plain fields: whoever changes them sets
// `Pares` or calls `Calcular` afterwards.
class TListaCompraItem {
public:
    explicit TListaCompraItem(OrderModule& dm);

    OrderModule& dm() const { return *FDm; }

    int Codigo = 0;
    int NumItem = 0;
    QString Referencia;
    QString Padronizacao;
    QString Cor;
    QString CodigoMarca;
    QString Marca;
    TNumeracao Grade;
    int Mult = 1;
    int MultMax = 0;
    bool TravarGrade = false;
    QString CxColet;

    int Pares() const { return FPares; }
    void setPares(int valor);

    double UnitarioBruto() const { return FUnitarioBruto; }
    void setUnitarioBruto(double valor);
    double DescontoPromocional() const { return FDescontoPromocional; }
    void setDescontoPromocional(double valor);
    double DesctoPromoProd() const { return FDesctoPromoProd; }
    void setDesctoPromoProd(double valor);
    double VrAbatimento() const { return FVrAbatimento; }
    void setVrAbatimento(double valor);
    double VrDesconto() const { return FVrDesconto; }
    void setVrDesconto(double valor);
    double PDesconto() const { return FPDesconto; }
    void setPDesconto(double valor);
    double DescontoPedido() const { return FDescontoPedido; }
    void setDescontoPedido(double valor);
    double DescontoTabelaPedido() const { return FDescontoTabelaPedido; }
    void setDescontoTabelaPedido(double valor);

    // Results of CalculaUnitario and Calcular (a load puts the stored values here before recomputing).
    double UnitarioDesconto = 0;
    double Unitario = 0;
    double UnitarioLiqZQK = 0;
    double Total = 0;
    double TotalLiqZQK = 0;
    double TotalBruto = 0;

    double PrecoMin = 0;
    double PrecoMax = 0;
    QString TpComis;
    double PComis = 0;
    double VrComis = 0;
    QString ProdCli;
    QString Obs;
    QString ObsProduto;
    QDate DataEntrega;
    QString Situacao = QStringLiteral("B");
    int CodEstoque = 0;
    QString EstoqueAvulso = QStringLiteral("N");
    bool Personalizavel = false;
    std::vector<TPersonalizacao> Personalizacoes;
    bool PersonalizacaoConfirmada = false;

    // The three totals from the units (Pares × Mult) and the unit prices.
    void Calcular();
    // The unit prices from the gross price and the discounts, then the totals.
    void CalculaUnitario();

private:
    double AplicarDescontos(double preco) const;

    OrderModule* FDm;
    int FPares = 0;
    double FUnitarioBruto = 0;
    double FDescontoPromocional = 0;
    double FDesctoPromoProd = 0;
    double FVrAbatimento = 0;
    double FVrDesconto = 0;
    double FPDesconto = 0;
    double FDescontoPedido = 0;
    double FDescontoTabelaPedido = 0;
};
