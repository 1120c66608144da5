#pragma once

#include "ConferenciaItem.h"
#include "EdicaoPersonalizacao.h"
#include "PedidoTipos.h"

#include <algorithm>

class OrderModule;
class TListaCompraItem;
struct TGradeItem;

// One item while the item editor has it open: sizes, multiplier and the item's own discounts change here
// and reach the item only when the editor is confirmed.
class TEdicaoItem {
public:
    explicit TEdicaoItem(const TListaCompraItem& item);

    // The editor shows at most this many size columns; further sizes stay in the item as they are.
    static constexpr int MaxColunas = 20;
    int Colunas() const { return std::min<int>(int(FGrade.size()), MaxColunas); }
    const TNumeracao& Grade() const { return FGrade; }

    int Pares() const { return FPares; }
    int Mult = 1;
    // A column changed by n changes the units per set by n.
    void AlterarQuantidade(int coluna, int quantidade);
    // The box's assortment replaces every quantity; the multiplier stays.
    void AplicarCaixa(const TGradeItem& sortimento);

    double UnitarioBruto() const { return FUnitarioBruto; }
    double PDesconto() const { return FPDesconto; }
    double VrDesconto() const { return FVrDesconto; }
    // A percentage between 0 and 100; the discount value goes back to 0.
    void setPDesconto(double percentual);
    // A net price between 0 and the unit price becomes a discount value; the percentage goes back to 0.
    void setUnitarioLiquido(double preco);
    double UnitarioLiquido() const;
    int QuantidadeTotal() const { return FPares * Mult; }
    double Total() const { return QuantidadeTotal() * UnitarioLiquido(); }
    // What the order and table discounts, compounded, leave of the total.
    double TotalLiquido(double descontoPedido, double descontoTabela) const;

    // The item's brand; an empty code is no brand.
    const QString& CodigoMarca() const { return FCodigoMarca; }
    const QString& Marca() const { return FMarca; }
    void setMarca(const QString& codigo, const QString& descricao);

    // One row per personalisation slot of the item.
    std::vector<TEdicaoPersonalizacao>& Personalizacoes() { return FPersonalizacoes; }
    const std::vector<TEdicaoPersonalizacao>& Personalizacoes() const { return FPersonalizacoes; }
    bool PersonalizacaoConfirmada() const { return FConfirmada; }
    // Ticking needs every row to show a material and a colour; otherwise it stays unticked and the
    // message comes back.
    QString setPersonalizacaoConfirmada(bool confirmada);

    // Who may change what.
    static bool ColunasBloqueadas(const OrderModule& dm, const TListaCompraItem& item);
    static bool MultBloqueado(const OrderModule& dm);
    static bool UnitarioEditavel(const OrderModule& dm, double descontoPedido);
    // With "ALTERAR_MARCA", except for items taken from stock. An item that must have a brand
    // ("PREENCHER_MARCA") and has none may always get one: nothing else would let its order go on.
    static bool MarcaEditavel(const OrderModule& dm, const TListaCompraItem& item);

    TConferenciaItem Conferencia(const TListaCompraItem& item) const;
    // Writes the editor's values into the item (the grid only for items not taken from stock), with the
    // chosen materials and colours and the confirmation.
    void Gravar(TListaCompraItem& item) const;

private:
    TNumeracao FGrade;
    int FPares = 0;
    double FUnitarioBruto = 0;
    double FPDesconto = 0;
    double FVrDesconto = 0;
    bool FEstoque = false;
    QString FCodigoMarca;
    QString FMarca;
    std::vector<TEdicaoPersonalizacao> FPersonalizacoes;
    bool FConfirmada = false;
};
