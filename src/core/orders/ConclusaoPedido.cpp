/*
 * Decides whether an order may be concluded, and supplies the lists and the earliest delivery date
 * that the decision rests on. VerificarConclusao recomputes the order, refuses one without items,
 * then runs the checks in a fixed order and returns the first refusal with the field to go back
 * to. The checks share one shape: they take the order and answer nullopt when it passes. Settings
 * come from the "PEDVENDA" group of the order's own module, and order types and priorities are
 * read from the database when a check needs them.
 */
#include "ConclusaoPedido.h"

#include "DescricaoItem.h"
#include "LimitesPedido.h"
#include "OrderModule.h"
#include "app/Formatos.h"
#include "store/Database.h"
#include "uPedido.h"

#include <algorithm>
#include <optional>

namespace {

// The refusal texts in verificarEmissao spell out 30 and 60, so a change to either limit must be
// made in its message too.
constexpr int kDiasEmissaoFuturo = 30;
constexpr int kDiasEmissaoPassado = 60;

QString configuracao(const OrderModule& dm, const char* parametro, const char* padrao = "N") {
    return dm.getConfiguracao(QStringLiteral("PEDVENDA"), QString::fromLatin1(parametro),
                              QString::fromLatin1(padrao));
}

// Only an exact "S" turns a setting on; "s" or "1" counts as off.
bool ligado(const OrderModule& dm, const char* parametro) {
    return configuracao(dm, parametro) == QLatin1String("S");
}

// The query must return the columns "codigo" and "descricao". An empty table gives an empty list,
// and naLista then accepts no code.
QList<TItemConclusao> lista(const OrderModule& dm, const QString& sql) {
    QList<TItemConclusao> itens;
    SqlQuery q(dm.db(), sql);
    q.exec();
    while (q.next())
        itens.append(
            {q.value(QStringLiteral("codigo")).toString(), q.value(QStringLiteral("descricao")).toString()});
    return itens;
}

// An empty code is never in the list, even if the table holds a row with an empty code.
bool naLista(const QList<TItemConclusao>& itens, const QString& codigo) {
    return !codigo.isEmpty() && std::any_of(itens.begin(), itens.end(),
                                            [&](const TItemConclusao& i) { return i.Value == codigo; });
}

QString moeda(double valor) {
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), valor);
}

using Recusa = std::optional<TRecusaConclusao>;

// An empty message becomes a pass, so the result of a limit check that answers with text can be
// handed in directly.
Recusa recusa(const QString& mensagem, TCampoConclusao campo) {
    if (mensagem.isEmpty()) return std::nullopt;
    return TRecusaConclusao{mensagem, campo};
}

Recusa verificarEmissao(const TPedido& pedido) {
    // Tested first because daysTo answers 0 for an invalid date, which would pass both range tests
    // below.
    if (!pedido.Emissao.isValid())
        return recusa(QStringLiteral("Informe uma data de Emissão válida."), TCampoConclusao::Emissao);
    // Positive for a future issue date, negative for a past one. With today at 10 March, 9 April
    // gives 30 and passes, while 10 April gives 31 and is refused.
    const qint64 dias = pedido.dm().hoje().daysTo(pedido.Emissao);
    if (dias > kDiasEmissaoFuturo)
        return recusa(
            QStringLiteral("A data de emissão não deve ser superior a 30 dias a partir da data atual."),
            TCampoConclusao::Emissao);
    // Exactly 60 days back still passes: -60 is not below -60.
    if (dias < -kDiasEmissaoPassado)
        return recusa(
            QStringLiteral("A data de emissão não deve ser superior a 60 dias retroativos a partir da "
                           "data atual."),
            TCampoConclusao::Emissao);
    return std::nullopt;
}

Recusa verificarPrevisaoEntrega(const TPedido& pedido) {
    const QDate minima = PrevisaoEntregaMinimaConclusao(pedido.dm());
    // The minimum day itself is accepted. A missing or invalid date gets the same message as one
    // that is too early.
    if (pedido.PrevisaoEntrega().isValid() && pedido.PrevisaoEntrega() >= minima) return std::nullopt;
    return recusa(QStringLiteral("A previsão de entrega não pode ser inferior a ") +
                      FormatDateTime(QStringLiteral("dd/mm/yyyy"), minima) + QLatin1Char('.'),
                  TCampoConclusao::PrevisaoEntrega);
}

Recusa verificarCabecalho(const TPedido& pedido) {
    const OrderModule& dm = pedido.dm();
    if (ligado(dm, "VALIDAR_NUMPEDCLI") && pedido.NumeroCliente.trimmed().isEmpty())
        return recusa(QStringLiteral("O campo N Ped. Cliente deve ser preenchido."),
                      TCampoConclusao::NumeroCliente);
    // With the setting on, a code that is no longer in the table is refused just like an empty
    // one; with it off, the table is not even queried.
    if (ligado(dm, "VALIDAR_PRIORIDADE") && !naLista(Prioridades(dm), pedido.Prioridade))
        return recusa(QStringLiteral("Informe a prioridade do pedido."), TCampoConclusao::Prioridade);
    if (PosicaoTipoFrete(pedido.TipoFrete) == 0)
        return recusa(QStringLiteral("Informe o tipo do frete."), TCampoConclusao::TipoFrete);
    // Unlike the customer number and the priority, the order type is required whatever the
    // settings say.
    if (!naLista(TiposPedido(dm), pedido.TipoPedido))
        return recusa(QStringLiteral("Informe o tipo do pedido."), TCampoConclusao::TipoPedido);
    return std::nullopt;
}

// The discount brackets, the price table and the payment term, in that order. A negative discount gets a
// message of its own: none of the limits speaks of it.
Recusa verificarDescontos(const TPedido& pedido) {
    // Building this list runs all three checks before the loop starts, so their order decides only
    // which message is shown.
    for (const QString& mensagem :
         {VerificarFaixaDesconto(pedido), VerificarDescontoTabela(pedido), VerificarPrazoPagamento(pedido)})
        if (auto r = recusa(mensagem, TCampoConclusao::Desconto)) return r;
    if (pedido.Desconto() < 0)
        return recusa(QStringLiteral("O desconto não pode ser inferior a 0,00 %."),
                      TCampoConclusao::Desconto);
    return std::nullopt;
}

Recusa verificarPrecosItens(const TPedido& pedido) {
    const OrderModule& dm = pedido.dm();
    for (const auto& item : pedido.ListaCompra()) {
        const QString rotulo = RotuloItem(dm, *item);
        const QString inicio = QStringLiteral("O produto ") + rotulo +
                               QStringLiteral(" está com Preço Unitario Líquido inválido. ");
        // A limit of 0 or less means no limit. With PrecoMax 50.00, a net price of 50.00 passes
        // and 50.01 is refused.
        if (item->PrecoMax > 0 && item->Unitario > item->PrecoMax)
            return recusa(inicio + QStringLiteral("Ele não pode ser superior a ") + moeda(item->PrecoMax) +
                              QLatin1Char('.'),
                          TCampoConclusao::Itens);
        if (item->PrecoMin > 0 && item->Unitario < item->PrecoMin)
            return recusa(inicio + QStringLiteral("Ele não pode ser inferior a ") + moeda(item->PrecoMin) +
                              QLatin1Char('.'),
                          TCampoConclusao::Itens);
    }
    return std::nullopt;
}

} // namespace

QList<TItemConclusao> TiposPedido(const OrderModule& dm) {
    return lista(dm, QStringLiteral("select * from tipopedido order by descricao"));
}

QList<TItemConclusao> Prioridades(const OrderModule& dm) {
    return lista(dm, QStringLiteral("select * from prioridadepedido order by descricao"));
}

int PosicaoTipoFrete(const QString& tipoFrete) {
    bool numero = false;
    const int posicao = tipoFrete.trimmed().toInt(&numero);
    // Text that is not a number clears numero and gives 0; " 2 " gives 2 and "3" gives 0.
    return numero && (posicao == 1 || posicao == 2) ? posicao : 0;
}

QDate PrevisaoEntregaMinimaConclusao(const OrderModule& dm) {
    const QDate data = StrToDateDef(configuracao(dm, "DTENTREGA_MIN_PEDVENDA", "-1"));
    // A configured date is used even when it lies before today, so the minimum can be in the past.
    return data.isValid() ? data : dm.hoje();
}

TRecusaConclusao VerificarConclusao(TPedido& pedido) {
    // The order is modified here even when it ends up refused.
    pedido.CalcularDesconto();
    pedido.CalcularQuantidade();
    // Needed as a separate test: verificarPrecosItens loops over the items and would let an empty
    // order pass.
    if (pedido.ListaCompra().Count() == 0)
        return {QStringLiteral("É necessário incluir ao menos um produto para concluir o pedido."),
                TCampoConclusao::Itens};
    // The position in this list sets which refusal the user sees first. A new check must have the
    // same signature as the others for the list to compile.
    for (const auto& etapa : {verificarEmissao, verificarPrevisaoEntrega, verificarCabecalho,
                              verificarDescontos, verificarPrecosItens})
        if (Recusa r = etapa(pedido)) return *r;
    return {};
}
