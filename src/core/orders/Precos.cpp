/*
 * Prices a product variant from the open price table and the order's payment term, then copies the
 * result into order items. The variant is resolved to its table row, the term's surcharge is
 * worked into the gross price, and the other components are taken over unchanged. Table and term
 * must therefore be open in the module before items are priced.
 */
#include "Precos.h"

#include "OrderModule.h"
#include "Padronizacao.h"
#include "app/AppError.h"
#include "app/Formatos.h"
#include "app/uFuncoes.h"
#include "uPedido.h"

namespace {

// A variant that cannot be resolved is looked up with an empty code. The result is null when the
// table has no matching row, so callers must test it.
const TTabelaPrecoProd* linhaDoProduto(const OrderModule& dm, const QString& referencia,
                                       const QString& padronizacao) {
    const auto variante = PadronizacaoPorProduto(dm, referencia, padronizacao);
    return dm.PrecoProduto(referencia, variante ? QString::number(variante->Codigo) : QString());
}

// The common part of AtualizarPrecos and ReprocessarUnitario: the item's own discounts are optional.
void aplicarPrecos(const TPedido& pedido, TListaCompraItem& item, bool descontosDoItem) {
    // Calculated before the first assignment, so a refused surcharge leaves the item untouched.
    const TPrecoItem p = CalcularPrecos(pedido, item.Referencia, item.Padronizacao);
    item.TpComis = p.TpComis;
    item.ProdCli = p.ProdCli;
    item.PComis = p.pComis;
    item.VrComis = p.VrComis;
    item.setVrAbatimento(p.VrAbatimento);
    if (descontosDoItem) {
        item.setVrDesconto(p.VrDesconto);
        item.setPDesconto(p.pDesconto);
    }
    item.setDescontoPromocional(p.DescontoPromocional);
    item.setDesctoPromoProd(p.DesctoPromocionalProd);
    item.setUnitarioBruto(p.UnitarioBruto);
    item.PrecoMin = p.PrecoMin;
    item.PrecoMax = p.PrecoMax;
}

} // namespace

double AcrescimoPrazo(const TPedido& pedido) {
    if (pedido.PrazoPagamento.Codigo() < 1) return 0;
    const double acrescimo = pedido.dm().TabelaPrazo().PercAcrescimo;
    // At 100 the price formula in CalcularPrecos would divide by zero, and above it the price
    // would turn negative.
    if (acrescimo >= 100)
        throw AppError(QStringLiteral("O acréscimo de %1 % do prazo de pagamento é inválido. "
                                      "Atualize o catálogo ou escolha outro prazo.")
                           .arg(FormatFloat(QStringLiteral("##0.00"), acrescimo)));
    return acrescimo;
}

TPrecoItem CalcularPrecos(const TPedido& pedido, const QString& referencia, const QString& padronizacao) {
    const OrderModule& dm = pedido.dm();
    const TTabelaPrecoProd* linha = linhaDoProduto(dm, referencia, padronizacao);
    // Read before the missing-row test, so an invalid term is refused even for a variant without a
    // price.
    const double acrescimo = AcrescimoPrazo(pedido);
    TPrecoItem r;
    if (!linha) return r;
    // The surcharge is a share of the final price, not an addition to the table price: 100.00 with
    // 10 % gives 100 / 0.9 = 111.11 at two decimals, not 110.00.
    r.UnitarioBruto = Arredondar(dm.CasasDecimaisPreco(), linha->Preco / ((100 - acrescimo) / 100));
    r.pComis = linha->PComis;
    r.VrComis = linha->VrComis;
    r.VrAbatimento = linha->VrAbatimento;
    r.VrDesconto = linha->VrDesconto;
    r.pDesconto = linha->PDescto;
    r.DescontoPromocional = linha->DesctoPromo;
    r.DesctoPromocionalProd = linha->DesctoPromoProd;
    r.PrecoMin = linha->PrecoMin;
    r.PrecoMax = linha->PrecoMax;
    r.TpComis = linha->TpComis;
    // A row without a customer product code falls back to the product's own reference.
    r.ProdCli = linha->ProdCli.isEmpty() ? linha->Referencia : linha->ProdCli;
    return r;
}

void AtualizarPrecos(const TPedido& pedido, TListaCompraItem& item) {
    aplicarPrecos(pedido, item, true);
}

void ReprocessarUnitario(const TPedido& pedido, TListaCompraItem& item) {
    aplicarPrecos(pedido, item, false);
}

// Needs no order and applies no surcharge; both limits stay 0 when there is no row.
TPrecoItem buscaPrecoMinMax(const OrderModule& dm, const QString& referencia, const QString& padronizacao) {
    TPrecoItem r;
    if (const TTabelaPrecoProd* linha = linhaDoProduto(dm, referencia, padronizacao)) {
        r.PrecoMin = linha->PrecoMin;
        r.PrecoMax = linha->PrecoMax;
    }
    return r;
}
