/*
 * Checks the order's discount against three sets of limits: the price table's bracket for that
 * discount, the table's maximum and the payment term. Each check returns an empty text when the
 * order passes, else the message to show. VerificarLimitesDesconto recalculates the discount and
 * runs all three; the separate checks take the order's figures as they stand. A quantity or value
 * equal to its minimum passes, and so does a discount equal to its maximum.
 */
#include "LimitesPedido.h"

#include "DescontosTabela.h"
#include "OrderModule.h"
#include "app/Formatos.h"
#include "store/Database.h"
#include "uPedido.h"

namespace {

QString valor(double v) {
    return FormatFloat(QStringLiteral("##0.00"), v);
}

// The limits of the payment term, from its row in the price table or, without one, from the term alone.
struct LimitesPrazo {
    double descontoMax = 0;       // a
    bool zeroSemDesconto = false; // z: the table's row allows no discount
    int qtdeMin = 0;
    double valorMin = 0;
    double valorMinParcela = 0;
    int qtdParcelas = 0;
};

LimitesPrazo limitesDoPrazo(const TPedido& pedido) {
    const OrderModule& dm = pedido.dm();
    // When neither source has a row the limits stay at 0, and VerificarPrazoPagamento then refuses
    // nothing on their account.
    LimitesPrazo l;
    // The module's current row is used when there is one. It is not looked up by the order's
    // codes, so it must already match the order's table and term.
    if (dm.TabelaPrazo().Existe) {
        const TTabelaPrazoAtual& t = dm.TabelaPrazo();
        // The table's own maximum wins when above 0, else the term's applies. With 0 in the table
        // and 10 in the term, the limit is 10 and zeroSemDesconto is also true, so
        // CONSIDERAR_ZERO_DESCTO decides whether a 3 % discount passes.
        l.descontoMax = t.DescontoMax > 0 ? t.DescontoMax : t.DesctoMaxPrazo;
        l.zeroSemDesconto = t.DescontoMax == 0;
        l.qtdeMin = t.QtdeMinPrazo;
        l.valorMin = t.ValorMinPrazo;
        l.valorMinParcela = t.ValorMinParcPrazo;
        l.qtdParcelas = t.QtdParcelasPrazo;
        return l;
    }
    SqlQuery q(dm.db(),
               QStringLiteral("SELECT p.descricao, p.descontomax desctomaxprazo, p.valormin valorminprazo, "
                              "p.qtdemin qtdeminprazo, p.valorminparc valorminparcprazo, "
                              "p.qtdparcelas qtdparcelasprazo FROM prazopagamento p WHERE p.id = :prazo "));
    q.bind(QStringLiteral("prazo"), pedido.PrazoPagamento.Codigo()).exec();
    if (q.next()) {
        l.descontoMax = q.value(QStringLiteral("desctomaxprazo")).toDouble();
        l.valorMin = q.value(QStringLiteral("valorminprazo")).toDouble();
        l.qtdeMin = q.value(QStringLiteral("qtdeminprazo")).toInt();
        l.valorMinParcela = q.value(QStringLiteral("valorminparcprazo")).toDouble();
        l.qtdParcelas = q.value(QStringLiteral("qtdparcelasprazo")).toInt();
    }
    return l;
}

} // namespace

QString VerificarFaixaDesconto(const TPedido& pedido) {
    const TTabelaPrecoDescto f = buscarDescontoTabelaPreco(
        pedido.dm(), pedido.TabelaPreco.Codigo(), pedido.PrazoPagamento.Codigo(), pedido.DescontoAvaliado());
    if (pedido.QuantidadeTotal < f.QtdeMin)
        return QStringLiteral(
                   "Este desconto só pode ser utilizado em pedidos com quantidade de pares acima de %1.")
            .arg(f.QtdeMin);
    if (f.ValorMin > pedido.ValorTotal)
        return QStringLiteral("Este desconto só pode ser utilizado em pedidos com valor mínimo de R$ %1.")
            .arg(valor(f.ValorMin));
    return {};
}

QString VerificarDescontoTabela(const TPedido& pedido) {
    const double e = pedido.DescontoAvaliado();
    // With this flag off a discount above 0 is refused without looking at the table's brackets.
    if (!pedido.TabelaPreco.AlterarComissao)
        return e > 0 ? QStringLiteral("A tabela de preços selecionada não permite descontos.") : QString();
    const double maximo =
        buscaDescMaxTabelaPreco(pedido.dm(), pedido.TabelaPreco.Codigo(), pedido.PrazoPagamento.Codigo());
    // −1: the table has no brackets, so they set no ceiling (the payment term still limits the discount).
    if (maximo >= 0 && maximo < e)
        return QStringLiteral("A tabela de preço selecionada não permite um desconto superior a %1 %.")
            .arg(valor(maximo));
    return {};
}

QString VerificarPrazoPagamento(const TPedido& pedido) {
    const double e = pedido.DescontoAvaliado();
    const LimitesPrazo l = limitesDoPrazo(pedido);
    // Without installments the share stays 0 and the last check is skipped, which also avoids a
    // division by zero. An order of 1000 in 4 installments gives 250, refused when the minimum is
    // 300.
    const double parcela = l.qtdParcelas > 0 ? pedido.ValorTotal / l.qtdParcelas : 0;
    const bool considerarZero =
        pedido.dm().getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("CONSIDERAR_ZERO_DESCTO"),
                                    QStringLiteral("N")) == QLatin1String("S");
    if (pedido.QuantidadeTotal < l.qtdeMin)
        return QStringLiteral("Este prazo de pagamento só pode ser utilizado em pedidos com quantidade de "
                              "pares acima de %1.")
            .arg(l.qtdeMin);
    if (l.valorMin > pedido.ValorTotal)
        return QStringLiteral(
                   "Este prazo de pagamento só pode ser utilizado em pedidos com valor mínimo de R$ %1.")
            .arg(valor(l.valorMin));
    if (considerarZero && l.zeroSemDesconto && e > 0)
        return QStringLiteral("Este prazo de pagamento não permite desconto superior a 0.00 %.");
    // Here 0 means no ceiling; only the test above can refuse a discount because of a 0.
    if (l.descontoMax > 0 && e > l.descontoMax)
        return QStringLiteral("Este prazo de pagamento não permite desconto superior a %1 %.")
            .arg(valor(l.descontoMax));
    if (l.qtdParcelas > 0 && l.valorMinParcela > parcela)
        return QStringLiteral("Este prazo de pagamento só pode ser utilizado em pedidos com parcelas com "
                              "valor mínimo de R$ %1.")
            .arg(valor(l.valorMinParcela));
    return {};
}

QString VerificarLimitesDesconto(TPedido& pedido) {
    pedido.CalcularDesconto();
    // The list is built before the loop starts, so all three checks run even if the first one
    // fails, and the first message in this order is returned. It must follow CalcularDesconto,
    // because the checks read the discount from the order.
    for (const QString& mensagem :
         {VerificarFaixaDesconto(pedido), VerificarDescontoTabela(pedido), VerificarPrazoPagamento(pedido)})
        if (!mensagem.isEmpty()) return mensagem;
    return {};
}
