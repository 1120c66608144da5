/*
 * Checks order items at two moments: when one is edited and when the summary moves on to the
 * conclusion. Both work on TConferenciaItem, a flat copy of the values to judge, so edited values
 * can be checked before they are written to the item. The helpers answer with a message, or with
 * an empty text when the item passes. ConferirEdicaoItem keeps the last message, while
 * ConferirResumo stops at the first problem of the first bad row. The two share the price, box,
 * pair-limit and stock helpers, so a change to one of those shows in both places.
 */
#include "ConferenciaItem.h"

#include "Caixas.h"
#include "OrderModule.h"
#include "app/Formatos.h"
#include "uPedido.h"

namespace {

bool ligado(const OrderModule& dm, const QString& grupo, const QString& parametro) {
    return dm.getConfiguracao(grupo, parametro, QStringLiteral("N")) == QLatin1String("S");
}

bool ligado(const OrderModule& dm, const QString& parametro) {
    return ligado(dm, QStringLiteral("PEDVENDA"), parametro);
}

// "-1" and text that is not a number (read as 0) both mean no limit, since excessoPares acts only
// on a limit above 0.
int limitePares(const OrderModule& dm) {
    return dm
        .getConfiguracao(QStringLiteral("ITENSPV"), QStringLiteral("QTDE_MAX_PARES"), QStringLiteral("-1"))
        .toInt();
}

bool caixaValida(const OrderModule& dm, const TConferenciaItem& item) {
    return ValidarCxColet(item.CxColet, item.Pares, item.Mult,
                          ligado(dm, QStringLiteral("MULTIPLICADOR_OBRIGATORIO")));
}

QString moeda(double valor) {
    return FormatFloat(QStringLiteral("R$ #,##0.00"), valor);
}

// A limit of 0 or less is not applied. With PrecoMin 20 and PrecoMax 0, a price of 19.99 is
// refused and 500 passes.
QString precoForaDosLimites(const TConferenciaItem& item) {
    if (item.PrecoMax > 0 && item.Unitario > item.PrecoMax)
        return QStringLiteral("O Preço Unitario Líquido não pode ser superior a ") + moeda(item.PrecoMax);
    if (item.PrecoMin > 0 && item.Unitario < item.PrecoMin)
        return QStringLiteral("O Preço Unitario Líquido não pode ser inferior a ") + moeda(item.PrecoMin);
    return {};
}

QString excessoPares(const OrderModule& dm, const TConferenciaItem& item) {
    const int limite = limitePares(dm);
    // Widened to 64 bits before multiplying so that a large multiplier cannot overflow int. With a
    // limit of 100, 12 pairs times 8 is 96 and passes; times 9 is 108 and is refused.
    if (limite > 0 && qint64(item.Pares) * item.Mult > limite)
        return QStringLiteral("A quantidade de pares não pode ser maior que %1 pares.").arg(limite);
    return {};
}

// An item from stock may not take more boxes than the factory holds; none when it holds no whole box.
QString alemDoEstoque(const TConferenciaItem& item) {
    // Situacao "R" marks an item from stock. With MultMax 3, taking 3 boxes passes and 4 is
    // refused.
    return item.Situacao == QLatin1String("R") && item.Mult > item.MultMax
               ? QStringLiteral("Este produto possui apenas %1 caixa(s) no estoque.").arg(item.MultMax)
               : QString();
}

QString caixaOuLimiteDoEditor(const OrderModule& dm, const TConferenciaItem& item) {
    // In the editor a stock item is judged only on its boxes: the box, pair-limit and
    // personalization checks below are skipped for it, even when the stock suffices.
    if (item.Situacao == QLatin1String("R")) return alemDoEstoque(item);
    if (!caixaValida(dm, item))
        return QStringLiteral("A quantidade de pares não pode ser diferente de: ") + item.CxColet;
    if (const QString excesso = excessoPares(dm, item); !excesso.isEmpty()) return excesso;
    if (item.Personalizavel && !item.PersonalizacaoConfirmada)
        return QStringLiteral("É necessário confirmar a personalização.");
    return {};
}

// An item without a brand is given one in its editor, or with all the others by the summary's "Marca".
QString ondeInformarMarca(const OrderModule& dm) {
    return ligado(dm, QStringLiteral("ALTERAR_MARCA_TODOS_ITENS"))
               ? QStringLiteral("Toque no item para escolher a marca, ou em Marca para todos os itens.")
               : QStringLiteral("Toque no item para escolher a marca.");
}

// The first problem of a row on the way to the conclusion, without the row's prefix.
QString problemaDaLinha(const OrderModule& dm, const TConferenciaItem& item) {
    // The order of these tests chooses the message, since only the first problem of the row is
    // reported.
    if (ligado(dm, QStringLiteral("PREENCHER_MARCA")) && item.CodigoMarca.isEmpty())
        return QStringLiteral("Marca não informada.") + QLatin1Char(' ') + ondeInformarMarca(dm);
    // Tested before the price limits, so a price of 0 is explained by the price table and not as
    // being below the minimum.
    if (item.Unitario == 0) return QStringLiteral("O item não está na tabela de preços selecionada.");
    if (item.Pares == 0) return QStringLiteral("Quantidade de pares zerada.");
    if (item.Personalizavel && !item.PersonalizacaoConfirmada)
        return QStringLiteral("O item é personalizável e a personalização não foi confirmada.");
    if (item.Mult == 0) return QStringLiteral("Multiplicador de grade inválido.");
    // Unlike in the editor, a stock item that passes here still goes through the box, pair-limit
    // and price checks below.
    if (const QString estoque = alemDoEstoque(item); !estoque.isEmpty()) return estoque;
    if (!caixaValida(dm, item))
        return QStringLiteral("A quantidade de pares não pode ser diferente de: ") + item.CxColet;
    if (const QString excesso = excessoPares(dm, item); !excesso.isEmpty()) return excesso;
    return precoForaDosLimites(item);
}

} // namespace

// A field added to TConferenciaItem must be copied here too, or it is judged at its default value.
// The item editor starts from this copy and replaces the edited values.
TConferenciaItem ConferenciaDoItem(const TListaCompraItem& item) {
    TConferenciaItem c;
    c.CodigoMarca = item.CodigoMarca;
    c.Pares = item.Pares();
    c.Mult = item.Mult;
    c.Unitario = item.Unitario;
    c.PrecoMin = item.PrecoMin;
    c.PrecoMax = item.PrecoMax;
    c.CxColet = item.CxColet;
    c.Situacao = item.Situacao;
    c.MultMax = item.MultMax;
    c.Personalizavel = item.Personalizavel;
    c.PersonalizacaoConfirmada = item.PersonalizacaoConfirmada;
    return c;
}

QString ConferirEdicaoItem(const OrderModule& dm, const TConferenciaItem& item) {
    // Every check runs and the last one that fails is the one shown.
    QString mensagem;
    // Shown only when every later check passes, because each of them overwrites the message.
    if (ligado(dm, QStringLiteral("PREENCHER_MARCA")) && item.CodigoMarca.isEmpty())
        mensagem =
            QStringLiteral("Preenchimento da Marca é obrigatório. Escolha-a em Marca, acima da grade.");
    if (item.Mult == 0) mensagem = QStringLiteral("Multiplicador de grade inválido.");
    // The price is looked at only when there are pairs, so the zero-pairs message is not replaced
    // by one about the price.
    if (item.Pares == 0)
        mensagem = QStringLiteral("Quantidade de pares inválida.");
    else if (const QString preco = precoForaDosLimites(item); !preco.isEmpty())
        mensagem = preco;
    // Runs last and so wins over everything above: a missing brand together with a broken pair
    // limit shows the pair limit.
    if (const QString outro = caixaOuLimiteDoEditor(dm, item); !outro.isEmpty()) mensagem = outro;
    return mensagem;
}

QString ConferirResumo(const TPedido& pedido) {
    // A code of 0 or less means that nothing was chosen. Table and term come before the items, so
    // an empty order without a table is asked for the table first.
    if (pedido.TabelaPreco.Codigo() <= 0)
        return QStringLiteral("É necessário informar uma tabela de preços para continuar.");
    if (pedido.PrazoPagamento.Codigo() <= 0)
        return QStringLiteral("É necessário informar um prazo de pagamento para continuar.");
    if (pedido.ListaCompra().Count() == 0)
        return QStringLiteral("É necessário incluir ao menos um produto para continuar.");
    // The flag comes from the price table open in the module, not from the order's own
    // TabelaPreco, so the module must have this order's table open when this runs.
    if (pedido.ProntaEntrega == 0 && pedido.dm().TabelaPreco().ProntaEntrega)
        return QStringLiteral("A tabela de preço informada é exclusiva para pronta entrega");
    for (const auto& item : pedido.ListaCompra()) {
        // Rows are checked in list order and the first bad one ends the search; later rows are
        // reported only once this one is corrected.
        const QString problema = problemaDaLinha(pedido.dm(), ConferenciaDoItem(*item));
        if (!problema.isEmpty())
            return QStringLiteral("Produto: ") + item->Referencia + QStringLiteral(" - ") + item->Cor +
                   QStringLiteral(": ") + problema;
    }
    return {};
}
