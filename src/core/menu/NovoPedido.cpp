/*
 * Builds a new order in a fixed sequence: check the customer code, create the order and load the
 * customer, apply the block rules, then set the people and the factory defaults. A refusal returns
 * early with a message and no order. Notices collected on the way do not stop the sequence. The
 * helpers read the customer through the order module, so they depend on the load having been done.
 */
#include "NovoPedido.h"

#include "app/PessoaAtual.h"
#include "orders/BloqueioCliente.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "store/Database.h"

namespace {
const QString kBloqueado = QStringLiteral("Este cliente está bloqueado.");

QString pedvenda(const OrderModule& dm, const QString& parametro) {
    // "-1" marks a setting that is not there; callers compare against it before using the value.
    return dm.getConfiguracao(QStringLiteral("PEDVENDA"), parametro, QStringLiteral("-1"));
}

bool prepostoDoRepresentante(const OrderModule& dm, int preposto, int representante) {
    SqlQuery q(dm.db(), QStringLiteral("select representante from preposto where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), preposto).exec();
    // Also false when the code is not in the table, so such a customer raises the notice as well.
    return q.next() && q.value(0).toInt() == representante;
}

void pessoas(TNovoPedido& r, const OrderModule& dm, const TPessoaAtual& pessoa) {
    TPedido& p = *r.Pedido;
    // A logged-in preposto takes the order personally; otherwise the customer's own one is used,
    // and a mismatch with the representative only adds a notice while the code stays on the order.
    if (pessoa.EhPreposto()) {
        p.Preposto.setCodigo(pessoa.Preposto);
    } else {
        const int preposto = dm.Cliente().value(QStringLiteral("preposto")).toInt();
        p.Preposto.setCodigo(preposto);
        if (preposto > 0 && !prepostoDoRepresentante(dm, preposto, pessoa.Representante))
            r.Avisos << QStringLiteral(
                "Este cliente possui um preposto cadastrado que não está vinculado ao representante. "
                "Favor entrar em contato com a empresa para atualizar as informações.");
    }
    p.Representante.setCodigo(pessoa.Representante);
    // Called once both people are on the order.
    p.IniciarComissoes();
}

void padroes(TPedido& p, const OrderModule& dm, TTipoGaleria tipo) {
    const QSqlRecord& cliente = dm.Cliente();
    p.TipoFrete = cliente.value(QStringLiteral("tipofrete")).toString();
    p.Emissao = dm.hoje();
    const QString tipoPedido = pedvenda(dm, QStringLiteral("TIPOPEDIDOPADRAO"));
    if (tipoPedido != QLatin1String("-1")) p.TipoPedido = tipoPedido;
    // Runs after the general default so that the ready-delivery type wins when both are set; when
    // it is not set, the general one remains.
    if (tipo == TTipoGaleria::tgProntaEntrega) {
        const QString tipoPronta = pedvenda(dm, QStringLiteral("TIPO_PRONTAENTREGA_PADRAO"));
        if (tipoPronta != QLatin1String("-1")) p.TipoPedido = tipoPronta;
    }
    const QString transportadora = pedvenda(dm, QStringLiteral("TRANSPORTADORA_PADRAO"));
    if (transportadora != QLatin1String("-1")) p.Transportadora.setCodigo(transportadora.toInt());
    if (dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("BUSCAR_ULTIMA_TABELA_PRAZO"),
                           QStringLiteral("N")) == QLatin1String("S")) {
        // A missing or null column converts to 0, and only positive codes replace what the order
        // already holds.
        const int tabela = cliente.value(QStringLiteral("ultimatabela")).toInt();
        const int prazo = cliente.value(QStringLiteral("ultimoprazo")).toInt();
        if (tabela > 0) p.TabelaPreco.setCodigo(tabela);
        if (prazo > 0) p.PrazoPagamento.setCodigo(prazo);
    }
    bool ok = false;
    // Text that is not a number fails ok, and the "-1" default fails the range test, so neither
    // sets a date. 0 means delivery on the issue date; 5 with an issue date of 10 March gives 15
    // March. Emissao must therefore be set beforehand.
    const int dias = pedvenda(dm, QStringLiteral("DTENTREGA_NDIAS_EMISSAO")).toInt(&ok);
    if (ok && dias >= 0) p.setPrevisaoEntrega(p.Emissao.addDays(dias));
    const bool pronta = tipo == TTipoGaleria::tgProntaEntrega;
    p.ProntaEntrega = pronta ? 1 : 0;
    if (pronta) p.Situacao = QStringLiteral("E");
}
} // namespace

TNovoPedido NovoPedido(OrderModule& dm, const TPessoaAtual& pessoa, const QString& pCliente,
                       TTipoGaleria TipoGaleria) {
    TNovoPedido r;
    // Text that is not a number converts to 0 and is refused like an empty choice.
    const int cliente = pCliente.trimmed().toInt();
    if (cliente <= 0) {
        r.Recusa = QStringLiteral("É necessário selecionar um cliente para continuar.");
        return r;
    }
    r.Pedido = std::make_unique<TPedido>(dm);
    r.Pedido->Cliente.Load(cliente);
    switch (SituacaoBloqueioCliente(dm, dm.Cliente())) {
    case TSituacaoBloqueio::Bloqueado:
        // Drops the order already created, so a refused result carries a null Pedido.
        r.Pedido.reset();
        r.Recusa = kBloqueado;
        r.RecusaInformativa = true;
        return r;
    case TSituacaoBloqueio::Avisar:
        r.Avisos << kBloqueado;
        break;
    case TSituacaoBloqueio::Liberado:
        break;
    }
    pessoas(r, dm, pessoa);
    padroes(*r.Pedido, dm, TipoGaleria);
    return r;
}
