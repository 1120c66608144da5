/*
 * Keeps an order in memory with its items, discounts, commissions and totals. The discount setters
 * store their value and start CalcularDesconto; CalculaTotal pushes both discounts into the items
 * and sums them. The effective discount is derived from those sums, so it is only as current as
 * the last CalculaTotal. The pair count is summed separately.
 */
#include "uPedido.h"

#include "OrderModule.h"
#include "app/Formatos.h"
#include "app/uFuncoes.h"

void TListaCompra::Add(std::unique_ptr<TListaCompraItem> item) {
    FItens.push_back(std::move(item));
}

// The replaced item is destroyed here, so a reference to it from getItem must not be used
// afterwards. The index is not checked.
void TListaCompra::setItem(int indice, std::unique_ptr<TListaCompraItem> item) {
    FItens[indice] = std::move(item);
}

bool TListaCompra::Exist(const QString& referencia, const QString& padronizacao) const {
    return std::any_of(FItens.begin(), FItens.end(), [&](const auto& i) {
        return i->Referencia == referencia && i->Padronizacao == padronizacao;
    });
}

bool TListaCompra::Exist(const QString& referencia, const QString& padronizacao, int codEstoque) const {
    return std::any_of(FItens.begin(), FItens.end(), [&](const auto& i) {
        return i->Referencia == referencia && i->Padronizacao == padronizacao && i->CodEstoque == codEstoque;
    });
}

void TListaCompra::Remove(int indice) {
    if (indice >= 0 && indice < Count()) FItens.erase(FItens.begin() + indice);
}

void TParcelas::Remove(int indice) {
    if (indice >= 0 && indice < Count()) FParcelas.erase(FParcelas.begin() + indice);
}

QDate PrevisaoEntregaMinima(const OrderModule& dm) {
    const QDate hoje = dm.hoje();
    const QString valor = dm.getConfiguracao(QStringLiteral("PEDVENDA"),
                                             QStringLiteral("DTENTREGA_MIN_PEDVENDA"), QStringLiteral("-1"));
    if (valor == QLatin1String("-1")) return hoje;
    const QDate data = StrToDateDef(valor);
    return data.isValid() && data >= hoje ? data : hoje;
}

// PrazoPagamento receives the order while it is still being built: members declared after it, FDm
// among them, are not initialised yet when its constructor runs.
TPedido::TPedido(OrderModule& dm)
    : Cliente(dm)
    , Emissao(dm.hoje())
    , Digitacao(dm.agora())
    , Representante(dm)
    , Preposto(dm)
    , TabelaPreco(dm)
    , PrazoPagamento(dm, *this)
    , Transportadora(dm)
    , NFTriangular(dm)
    , FDm(&dm)
    , FPrevisaoEntrega(PrevisaoEntregaMinima(dm)) {}

// Only items already in the list get the date; AdicionarItem does not set it on later ones.
void TPedido::setPrevisaoEntrega(const QDate& data) {
    FPrevisaoEntrega = data;
    for (const auto& item : FListaCompra)
        item->DataEntrega = data;
}

void TPedido::setDesconto(double valor) {
    FDesconto = valor;
    CalcularDesconto();
}

void TPedido::setDescontoTabela(double valor) {
    FDescontoTabela = valor;
    // The table discount moves the effective discount as much as the order discount does, so the
    // commissions follow it too.
    CalcularDesconto();
}

void TPedido::setComissFat(double valor) {
    FComissoes.Fat = FComissoesBase.Fat = valor;
}
void TPedido::setComissRec(double valor) {
    FComissoes.Rec = FComissoesBase.Rec = valor;
}
void TPedido::setComisFatP(double valor) {
    FComissoes.FatP = FComissoesBase.FatP = valor;
}
void TPedido::setComisRecP(double valor) {
    FComissoes.RecP = FComissoesBase.RecP = valor;
}

// Numbers follow NumUltItem, not the count, so a removed item's number is not given out again:
// after 1, 2, 3 and the removal of 3 comes 4. The returned reference survives growth of the list,
// which stores pointers.
TListaCompraItem& TPedido::AdicionarItem(std::unique_ptr<TListaCompraItem> item) {
    item->NumItem = NumUltItem + 1;
    NumUltItem = item->NumItem;
    TListaCompraItem& adicionado = *item;
    FListaCompra.Add(std::move(item));
    return adicionado;
}

void TPedido::Limpar() {
    FListaCompra.Clear();
    Cliente.Limpar();
    Transportadora.setCodigo(0);
    // Written to the fields directly, since the setters would recalculate totals and commissions
    // on a half-cleared order.
    FDesconto = 0;
    FDescontoTabela = 0;
    Emissao = FDm->hoje();
    Digitacao = FDm->agora();
    setPrevisaoEntrega(FDm->hoje());
    Situacao = QStringLiteral("A");
    TabelaPreco.setCodigo(0);
    PrazoPagamento.setCodigo(0);
    NFTriangular.setCodigo(0);
    ProntaEntrega = 0;
}

void TPedido::CalculaTotal() {
    double total = 0;
    double bruto = 0;
    // Each item must have both discounts before its totals are read. An empty order sums to 0.
    for (const auto& item : FListaCompra) {
        item->setDescontoPedido(FDesconto);
        item->setDescontoTabelaPedido(FDescontoTabela);
        total += item->Total;
        bruto += item->TotalBruto;
    }
    ValorTotal = total;
    ValorBruto = bruto;
}

// A gross value of 200 and a net one of 170 give 15.00. The zero test avoids dividing by an empty
// order's gross value.
double TPedido::CalcularProporcaoDesconto() const {
    if (ValorBruto == 0) return 0;
    return Arredondar(2, (ValorBruto - ValorTotal) * 100 / ValorBruto);
}

void TPedido::CalcularQuantidade() {
    int quantidade = 0;
    for (const auto& item : FListaCompra)
        quantidade += item->Pares() * item->Mult;
    QuantidadeTotal = quantidade;
}

// The effective discount reads ValorBruto and ValorTotal, so CalculaTotal must have run since the
// last change.
double TPedido::DescontoAvaliado() const {
    const bool apenasPedido =
        FDm->getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("VALIDAR_APENAS_DESCTO_PV"),
                             QStringLiteral("N")) == QLatin1String("S");
    return apenasPedido ? FDesconto : CalcularProporcaoDesconto();
}
