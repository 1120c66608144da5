#pragma once

#include "ListaCompraItem.h"
#include "PedidoReferencias.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <vector>

class TJSONObject;

// The order's items in insertion order; the list owns them.
class TListaCompra {
public:
    void Add(std::unique_ptr<TListaCompraItem> item);
    int Count() const { return int(FItens.size()); }
    // No range check: callers stay within 0 … Count − 1.
    TListaCompraItem& getItem(int indice) const { return *FItens[indice]; }
    void setItem(int indice, std::unique_ptr<TListaCompraItem> item);
    bool Exist(const QString& referencia, const QString& padronizacao) const;
    bool Exist(const QString& referencia, const QString& padronizacao, int codEstoque) const;
    // An index outside the list changes nothing.
    void Remove(int indice);
    void Clear() { FItens.clear(); }

    auto begin() const { return FItens.begin(); }
    auto end() const { return FItens.end(); }

private:
    std::vector<std::unique_ptr<TListaCompraItem>> FItens;
};

// One installment: days after the issue date.
struct TParcela {
    int Codigo = 0;
    int Dias = 0;
};

class TParcelas {
public:
    void Add(const TParcela& parcela) { FParcelas.push_back(parcela); }
    int Count() const { return int(FParcelas.size()); }
    TParcela& getItem(int indice) { return FParcelas[indice]; }
    const TParcela& getItem(int indice) const { return FParcelas[indice]; }
    void setItem(int indice, const TParcela& parcela) { FParcelas[indice] = parcela; }
    void Remove(int indice);
    void Clear() { FParcelas.clear(); }

    auto begin() const { return FParcelas.begin(); }
    auto end() const { return FParcelas.end(); }

private:
    std::vector<TParcela> FParcelas;
};

// The four commissions of an order: the representative's and the sub-agent's, on invoicing and on receipt.
struct TComissoes {
    double Fat = 0;
    double Rec = 0;
    double FatP = 0;
    double RecP = 0;
};

// One sales order while it is entered, reviewed, printed, cached, saved and uploaded.
class TPedido {
public:
    explicit TPedido(OrderModule& dm);
    TPedido(const TPedido&) = delete;
    TPedido& operator=(const TPedido&) = delete;

    OrderModule& dm() const { return *FDm; }

    TClienteInfo Cliente;
    int Codigo = 0;
    QString Numero;
    QString NumeroCliente;
    QDate Emissao;
    QDateTime Digitacao;
    QString TipoPedido;
    TRepresInfo Representante;
    TPrepostoInfo Preposto;
    QString Observacoes;
    QString TipoFrete;
    TTabelaPrecoInfo TabelaPreco;
    TPrazoPagtoInfo PrazoPagamento;
    int QuantidadeTotal = 0;
    double ValorTotal = 0;
    double ValorBruto = 0;
    QString Situacao = QStringLiteral("A");
    double Latitude = 0;
    double Longitude = 0;
    TTranspInfo Transportadora;
    TNFTriangularInfo NFTriangular;
    QString Marca;
    QString CodigoMarca;
    int ProntaEntrega = 0;
    QString Prioridade;
    int NumUltItem = 0;

    // Also sets every item's delivery date.
    QDate PrevisaoEntrega() const { return FPrevisaoEntrega; }
    void setPrevisaoEntrega(const QDate& data);
    // Setting either discount recomputes the totals and the commissions.
    double Desconto() const { return FDesconto; }
    void setDesconto(double valor);
    double DescontoTabela() const { return FDescontoTabela; }
    void setDescontoTabela(double valor);

    // Set by hand they also become the base the discount reductions start from.
    double ComissFat() const { return FComissoes.Fat; }
    void setComissFat(double valor);
    double ComissRec() const { return FComissoes.Rec; }
    void setComissRec(double valor);
    double ComisFatP() const { return FComissoes.FatP; }
    void setComisFatP(double valor);
    double ComisRecP() const { return FComissoes.RecP; }
    void setComisRecP(double valor);

    // The commissions a new order starts with: the logged-in representative's standard ones and, when
    // the logged-in sub-agent takes the order, the sub-agent's own (one who comes with the customer
    // starts at 0).
    void IniciarComissoes();
    // A loaded order shows its stored commissions, which a discount may already have reduced. While its
    // discount is above the maximum of a table with brackets they stay as stored; otherwise its next
    // recalculation starts again from those a new order starts with, so nothing is reduced twice.
    void RestaurarBaseComissoes();

    double ValorDescto() const { return ValorBruto - ValorTotal; }

    TListaCompra& ListaCompra() { return FListaCompra; }
    const TListaCompra& ListaCompra() const { return FListaCompra; }
    TParcelas& Parcelas() { return FParcelas; }
    const TParcelas& Parcelas() const { return FParcelas; }

    // Appends an item with the next sequence number.
    TListaCompraItem& AdicionarItem(std::unique_ptr<TListaCompraItem> item);

    // Empties the order for a new start; keeps its key, number, type, people, commissions, notes,
    // freight, brand, priority, item numbering and position.
    void Limpar();

    // Totals, then the commissions that follow from the discount brackets of the price table.
    void CalcularDesconto();
    // Copies the order and table discounts into every item and sums the items.
    void CalculaTotal();
    // The effective discount: what the items' discounts take from the gross value, in percent.
    double CalcularProporcaoDesconto() const;
    void CalcularQuantidade();
    // The discount brackets and limits are checked against: the order discount alone when
    // "VALIDAR_APENAS_DESCTO_PV" is "S", else the effective discount.
    double DescontoAvaliado() const;

    // The order document; `Completo` adds what is needed to rebuild the order.
    QString toJSON(bool Completo) const;
    std::unique_ptr<TJSONObject> DocumentoJSON(bool Completo) const;

private:
    void CalcularComissoes(double descontoAvaliado);
    void BaseDasFaixas(double descontoAvaliado);
    void AplicarReducoes(double descontoAvaliado);
    TComissoes ComissoesIniciais() const;

    OrderModule* FDm;
    QDate FPrevisaoEntrega;
    double FDesconto = 0;
    double FDescontoTabela = 0;
    TComissoes FComissoes;
    TComissoes FComissoesBase;
    bool FComissoesGravadas = false; // loaded, and no recalculation within the table's maximum since
    // Declared last so that they are destroyed first: installments, then items.
    TListaCompra FListaCompra;
    TParcelas FParcelas;
};

// The expected delivery date of a new order: "DTENTREGA_MIN_PEDVENDA" when it is a date from today on,
// otherwise today.
QDate PrevisaoEntregaMinima(const OrderModule& dm);
