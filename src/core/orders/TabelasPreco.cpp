/*
 * Lists the price tables an order may use and the payment terms of its table that would cost less,
 * and gives the order the discount of such a term. The table list first reads the customer's
 * factory code, region and state, then applies its conditions in one query. The term list computes
 * its discounts in SQL from the surcharges, and AplicarOutroPrazo holds a discount against the
 * ceiling of the order's own table and term before storing it.
 */
#include "TabelasPreco.h"

#include "DescontosTabela.h"
#include "OrderModule.h"
#include "SqlValues.h"
#include "app/Formatos.h"
#include "store/Database.h"
#include "uPedido.h"

namespace {

struct ClienteTabelas {
    int codigoFabrica = 0;
    QString regiao;
    QString uf;
};

ClienteTabelas lerCliente(const OrderModule& dm, int cliente) {
    ClienteTabelas c;
    SqlQuery q(dm.db(), QStringLiteral("select codigofabrica, regiao from cliente where codigo = :cliente"));
    q.bind(QStringLiteral("cliente"), cliente).exec();
    if (q.next()) {
        c.codigoFabrica = q.value(0).toInt();
        c.regiao = q.value(1).toString();
    }
    // The state comes from the address with the lowest tipo. Without an address it stays null,
    // which TextoSql later binds as ''.
    SqlQuery e(dm.db(), QStringLiteral(
                            "select uf from clienteendereco where cliente = :cliente order by tipo limit 1"));
    e.bind(QStringLiteral("cliente"), cliente).exec();
    if (e.next()) c.uf = e.value(0).toString();
    return c;
}

// Ready-delivery orders may use every table, ordinary ones none reserved for ready delivery.
const QString kTipoPermitido = QStringLiteral("(:prontaentrega = 1 or coalesce(%1.prontaentrega, 0) <> 1)");

} // namespace

QList<TTabelaPrecoDisponivel> ListarTabelasPrecoData(const OrderModule& dm, int cliente, int repLogado,
                                                     bool prontaEntrega, const QDate& data) {
    const ClienteTabelas c = lerCliente(dm, cliente);
    const bool generica =
        dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("EXIBIR_TAB_GENERICA_CLIENTES"),
                           QStringLiteral("N")) == QLatin1String("S");
    const QString listaCliente =
        QStringLiteral("exists (select 1 from tabelaprecoclientes tc where tc.codtabelapreco = t.id and "
                       "tc.codcliente = :clientefabrica)");
    // With the setting at "S", a table open to all customers (-1) is offered besides those that
    // list this one. Otherwise it is one or the other: a customer listed on at least one table of
    // the permitted delivery type gets only tables that list him, and a customer listed on none
    // gets only tables that list nobody. The test that decides between the two looks at the
    // delivery type alone, so a listing on a blocked or expired table counts too.
    const QString clientes =
        generica
            ? QString(QStringLiteral("(t.todosclientes = -1 or ") + listaCliente + ')')
            : QString(QStringLiteral("(case when exists (select 1 from tabelaprecoclientes tc2 "
                                     "inner join tabelapreco t2 on (t2.id = tc2.codtabelapreco) "
                                     "where tc2.codcliente = :clientefabrica and ") +
                      kTipoPermitido.arg(QStringLiteral("t2")) + QStringLiteral(") then ") + listaCliente +
                      QStringLiteral(" else not exists (select 1 from tabelaprecoclientes tc3 "
                                     "where tc3.codtabelapreco = t.id) end)"));
    // A table with no state or region rows leaves the left join with a null r.codigo and passes
    // for every area; otherwise a row must match the customer's state (U) or region (R).
    SqlQuery q(dm.db(),
               QStringLiteral("select t.id, t.codigo, t.descricao from tabelapreco t "
                              "left outer join tabelaprecoufreg r on (r.codtabelapreco = t.id) "
                              "where :data between t.vigenciainicio and t.vigenciafim and ") +
                   kTipoPermitido.arg(QStringLiteral("t")) +
                   QStringLiteral(" and (r.codigo is null or (r.tipo = 'U' and r.codregiao = :uf) "
                                  "or (r.tipo = 'R' and r.codregiao = :regiao)) "
                                  "and (t.todosrepres = -1 or exists (select 1 from tabelaprecorepres tr "
                                  "where tr.codtabelapreco = t.id and tr.codrepres = :repres)) and ") +
                   clientes + QStringLiteral(" and coalesce(t.bloqueada, 0) = 0 order by t.descricao"));
    q.bind(QStringLiteral("data"), DataSql(data))
        .bind(QStringLiteral("prontaentrega"), prontaEntrega ? 1 : 0);
    q.bind(QStringLiteral("uf"), TextoSql(c.uf)).bind(QStringLiteral("regiao"), TextoSql(c.regiao));
    q.bind(QStringLiteral("repres"), repLogado)
        .bind(QStringLiteral("clientefabrica"), c.codigoFabrica)
        .exec();
    QList<TTabelaPrecoDisponivel> tabelas;
    while (q.next())
        tabelas.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return tabelas;
}

// The surcharge comes from the module's TabelaPrazo and counts only when the order has a term.
// Without one it is 0, and then only a term with a negative surcharge can show a discount.
QList<TOutroPrazo> OutrosPrazos(const TPedido& pedido) {
    const double acrescimo =
        pedido.PrazoPagamento.Codigo() >= 1 ? pedido.dm().TabelaPrazo().PercAcrescimo : 0;
    return OutrosPrazos(pedido.dm().db(), acrescimo, pedido.TabelaPreco.Codigo());
}

// The discount is how far (100 − own surcharge) falls below (100 − the other term's): 10 against 5
// gives 100 − 90 / 95 × 100 = 5.26. An equal or higher surcharge gives 0, which the outer select
// drops.
QList<TOutroPrazo> OutrosPrazos(const QSqlDatabase& db, double acrescimo, int tabelaPreco) {
    // Real division throughout: whole amounts are stored as integers.
    SqlQuery q(
        db, QStringLiteral(
                "select * from (select p.id, p.descricao, "
                "case when :acrescimo >= coalesce(t.percacrescimo, 0) then "
                "round(100.0 - ((100.0 - :acrescimo) / (100.0 - coalesce(t.percacrescimo, 0))) * 100.0, 2) "
                "else 0 end as desconto "
                "from tabelaprazo t inner join prazopagamento p on (p.id = t.prazopagamento) "
                "where t.tabelapreco = :tabelapreco and p.status = 'L') "
                "where desconto > 0 order by descricao limit 300"));
    q.bind(QStringLiteral("acrescimo"), double(acrescimo)).bind(QStringLiteral("tabelapreco"), tabelaPreco);
    q.exec();
    QList<TOutroPrazo> prazos;
    while (q.next()) {
        TOutroPrazo p;
        p.Prazo = q.value(0).toInt();
        p.Descricao = q.value(1).toString();
        p.Desconto = q.value(2).toDouble();
        p.Texto = p.Descricao + '\n' + QStringLiteral("Perc. Desconto: ") +
                  FormatFloat(QStringLiteral("0.00"), p.Desconto) + QStringLiteral(" %");
        prazos.append(p);
    }
    return prazos;
}

// With a maximum of 5, asking for 8 stores 5 and returns the message, while asking for 5 stores it
// silently. A maximum of 0 is a real ceiling. Both paths go through setDesconto, which recomputes
// totals and commissions.
QString AplicarOutroPrazo(TPedido& pedido, double desconto) {
    const double maximo =
        buscaDescMaxTabelaPreco(pedido.dm(), pedido.TabelaPreco.Codigo(), pedido.PrazoPagamento.Codigo());
    // −1: no brackets, no ceiling (as in the conclusion's table check).
    if (maximo >= 0 && desconto > maximo) {
        pedido.setDesconto(maximo);
        return QStringLiteral(
                   "O desconto aplicado foi de %1% devido ao prazo de pagamento do pedido possuir um "
                   "desconto máximo.")
            .arg(FormatFloat(QStringLiteral("##0.00"), maximo));
    }
    pedido.setDesconto(desconto);
    return {};
}
