// Commissions from the discount brackets of the price table and their reductions.
#include "OrderFixture.h"

#include "orders/CarregarPedido.h"
#include "orders/DescontosTabela.h"
#include "orders/GravarPedido.h"
#include "orders/RestauracaoPedido.h"

namespace {

// Table 2 changes commissions; its brackets for any term: 0 % (2 / 3, sub-agent 1.5 / 1), 5 % (2.5 / 1.5,
// 1.2 / 0.8, at least 24 units and R$ 1000) and 10 % (2 / 1, 1 / 0.5).
const char* const kTabelaComissao = R"(
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, descontopromocional,
    alterarcomissao, diminuircomissdescprep, diminuircomissdesc, pdescdiminuircomiss, todosrepres, todosclientes,
    prontaentrega)
  values (2, 'T2', 'Tabela Comissão', 0, '2025-01-01', '2026-12-31', 0, 1, 0, 0, 0, -1, -1, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (1, 2, 0, 2, 3, 1.5, 1, 0, 0, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (2, 2, 5, 2.5, 1.5, 1.2, 0.8, 24, 1000, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (3, 2, 10, 2, 1, 1, 0.5, 0, 0, 0);
)";

} // namespace

class Comissoes : public OrderFixture {
protected:
    Comissoes() {
        sql(QString::fromUtf8(kTabelaComissao));
        setConfiguracao("PEDVENDA", "VALIDAR_APENAS_DESCTO_PV", "S"); // evaluated discount = order discount
    }

    // An order on table 2 whose four commissions were typed as 9.
    std::unique_ptr<TPedido> pedidoComissao(OrderModule& dm, int representante, int preposto) {
        auto pedido = std::make_unique<TPedido>(dm);
        pedido->Representante.setCodigo(representante);
        pedido->Preposto.setCodigo(preposto);
        pedido->TabelaPreco.setCodigo(2);
        pedido->PrazoPagamento.setCodigo(2);
        for (auto set :
             {&TPedido::setComissFat, &TPedido::setComissRec, &TPedido::setComisFatP, &TPedido::setComisRecP})
            (pedido.get()->*set)(9);
        return pedido;
    }
};

TEST_F(Comissoes, FaixasEReducoes) {
    struct Caso {
        const char* regra;
        const char* preparo; // SQL run before the case
        bool diminuir, diminuirPrep;
        double pdesc, comissFatPadrao, comissRecPadrao;
        int representante, preposto;
        double desconto;
        double fat, rec, fatP, recP;
        bool prepostoLogado = false; // logged in as sub-agent 3, who works for representative 7
    };
    const Caso casos[] = {
        {"4 % cai na faixa de 5 %", "", false, false, 0, 4, 3, 7, 3, 4, 2.5, 1.5, 1.2, 0.8},
        {"5 % é a própria faixa de 5 %", "", false, false, 0, 4, 3, 7, 3, 5, 2.5, 1.5, 1.2, 0.8},
        {"acima do máximo (12 > 10) as comissões ficam", "", false, false, 0, 4, 3, 7, 3, 12, 9, 9, 9, 9},
        {"faixa do prazo ganha da faixa geral",
         "insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, "
         "comissfatp, "
         "comissrecp, qtdemin, valormin, prazopagamento) values (4, 2, 6, 7, 7, 7, 7, 0, 0, 2)",
         false, false, 0, 4, 3, 7, 3, 4, 7, 7, 7, 7},
        // minimum bracket 0: base from the 0 % bracket (2 / 3); r = 50 / 100 × 10 = 5, half from each:
        // 3 − 2.5 = 0.5 and 2 − 2.5 → 0. The sub-agent without reduction takes the 10 % bracket.
        {"redução de 5 dividida entre Rec 3 e Fat 2", "", true, false, 50, 4, 3, 7, 3, 10, 0, 0.5, 1, 0.5},
        // no 0 % bracket: base = the representative's standard 4 / 0; the whole 5 comes off Fat → 0
        {"redução inteira sobre Fat quando Rec é 0", "delete from tabelaprecodescontos where desconto = 0",
         true, false, 50, 4, 0, 7, 0, 10, 0, 0, 9, 9},
        // r = 10 / 100 × 10 = 1; the sub-agent's 0 % bracket 1.5 / 1 loses 0.5 each
        {"redução do preposto pela faixa 0", "", false, true, 10, 4, 3, 7, 3, 10, 2, 1, 1, 0.5},
        // no 0 % bracket: the sub-agent's own 1.8 / 1.2 lose 0.5 each
        {"redução do preposto pelas comissões dele", "delete from tabelaprecodescontos where desconto = 0",
         false, true, 10, 4, 3, 7, 3, 10, 2, 1, 1.3, 0.7},
        {"pedido de outro representante zera as quatro", "", false, false, 0, 4, 3, 8, 3, 4, 0, 0, 0, 0},
        {"o preposto logado trabalha com o representante responsável", "", false, false, 0, 4, 3, 7, 3, 4,
         2.5, 1.5, 1.2, 0.8, true},
        {"tabela que não altera comissões", "update tabelapreco set alterarcomissao = 0 where id = 2", true,
         true, 50, 4, 3, 7, 3, 10, 9, 9, 9, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        sql(QString::fromUtf8(kTabelaComissao).replace("insert into", "insert or replace into"));
        sql("delete from tabelaprecodescontos where codigo > 3");
        sql(QStringLiteral("update tabelapreco set diminuircomissdesc = %1, diminuircomissdescprep = %2, "
                           "pdescdiminuircomiss = %3 where id = 2")
                .arg(int(c.diminuir))
                .arg(int(c.diminuirPrep))
                .arg(c.pdesc));
        if (*c.preparo) sql(c.preparo);
        LoggedInPerson usuario = c.prepostoLogado ? PrepostoPadrao() : RepresentantePadrao();
        usuario.ComissFat = c.comissFatPadrao;
        usuario.ComissRec = c.comissRecPadrao;
        const auto dm = ModuloPara(FDb, FRelogio.get(), usuario);
        const auto pedido = pedidoComissao(*dm, c.representante, c.preposto);
        pedido->setDesconto(c.desconto);
        EXPECT_DOUBLE_EQ(pedido->ComissFat(), c.fat);
        EXPECT_DOUBLE_EQ(pedido->ComissRec(), c.rec);
        EXPECT_DOUBLE_EQ(pedido->ComisFatP(), c.fatP);
        EXPECT_DOUBLE_EQ(pedido->ComisRecP(), c.recP);
        // Recomputing gives the same: reductions start from the base commissions.
        pedido->CalcularDesconto();
        EXPECT_DOUBLE_EQ(pedido->ComissFat(), c.fat);
        EXPECT_DOUBLE_EQ(pedido->ComissRec(), c.rec);
        EXPECT_DOUBLE_EQ(pedido->ComisFatP(), c.fatP);
        EXPECT_DOUBLE_EQ(pedido->ComisRecP(), c.recP);
    }
}

// Above the maximum the typed commissions stay as base: r = 50 / 100 × 12 = 6, 3 from each, every time.
TEST_F(Comissoes, ReducaoAcimaDoMaximoNaoSeAcumula) {
    sql("update tabelapreco set diminuircomissdesc = 1, pdescdiminuircomiss = 50 where id = 2");
    const auto pedido = pedidoComissao(*FDm, 7, 0);
    pedido->setDesconto(12);
    pedido->CalcularDesconto();
    pedido->CalcularDesconto();
    EXPECT_DOUBLE_EQ(pedido->ComissFat(), 6);
    EXPECT_DOUBLE_EQ(pedido->ComissRec(), 6);
}

// Reopening an order and concluding it unchanged gives the commissions of its first save: what was
// stored is already reduced and must not be reduced again. Table 3 has no brackets, so the reductions
// start from the commissions a new order gets; r = 30 / 100 × 10 = 3, half from each when both are above 0.
TEST_F(Comissoes, PedidoReabertoNaoReduzDeNovo) {
    sql("insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, "
        "descontopromocional, alterarcomissao, diminuircomissdescprep, diminuircomissdesc, "
        "pdescdiminuircomiss, "
        "todosrepres, todosclientes, prontaentrega) "
        "values (3, 'T3', 'Sem faixas', 0, '2025-01-01', '2026-12-31', 0, 1, 1, 1, 30, -1, -1, 0)");
    struct Caso {
        const char* login;
        LoggedInPerson usuario;
        int preposto;
        double fat, rec, fatP, recP;
    };
    const Caso casos[] = {
        {"representante", RepresentantePadrao(), 0, 2.5, 1.5, 0, 0}, // 4 / 3 less 1.5 each
        {"preposto", PrepostoPadrao(), 3, 2.5, 1.5, 0.3, 0},         // and the sub-agent's 1.8 / 1.2
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        const auto dm = ModuloPara(FDb, FRelogio.get(), c.usuario);
        auto pedido = std::make_unique<TPedido>(*dm);
        pedido->Cliente.Load(1);
        pedido->TipoPedido = "1";
        pedido->Representante.setCodigo(7);
        pedido->Preposto.setCodigo(c.preposto);
        // What a new order starts with: the standard commissions of the people logged in.
        pedido->setComissFat(4);
        pedido->setComissRec(3);
        if (c.preposto > 0) {
            pedido->setComisFatP(1.8);
            pedido->setComisRecP(1.2);
        }
        pedido->TabelaPreco.setCodigo(3);
        pedido->PrazoPagamento.setCodigo(2);
        pedido->setDesconto(10);
        GravarPedido(*pedido);
        for (int vez = 0; vez < 2; ++vez) {
            pedido = CarregarPedido(*dm, pedido->Codigo, true);
            pedido->CalcularDesconto();
            EXPECT_DOUBLE_EQ(pedido->ComissFat(), c.fat) << vez;
            EXPECT_DOUBLE_EQ(pedido->ComissRec(), c.rec) << vez;
            EXPECT_DOUBLE_EQ(pedido->ComisFatP(), c.fatP) << vez;
            EXPECT_DOUBLE_EQ(pedido->ComisRecP(), c.recP) << vez;
            GravarPedido(*pedido);
        }
    }
}

// An order saved at 8 % took the 10 % bracket (2 / 1); the bracket then went, so 8 % is above the
// maximum of 5. Reopened (from the database or from its cache) it shows what it was saved with, not the
// standard 4 / 3; back within the maximum the brackets decide again, and above it that base stays, as in
// a new order.
TEST_F(Comissoes, PedidoReabertoAcimaDoMaximoMantemAsGravadas) {
    const auto pedido = pedidoComissao(*FDm, 7, 0);
    pedido->Cliente.Load(1);
    pedido->setDesconto(8);
    EXPECT_DOUBLE_EQ(pedido->ComissFat(), 2);
    GravarPedido(*pedido);
    const QString cache = pedido->toJSON(true);
    sql("delete from tabelaprecodescontos where desconto = 10");
    const std::unique_ptr<TPedido> reabertos[] = {CarregarPedido(*FDm, pedido->Codigo, true),
                                                  RestaurarPedido(*FDm, cache)};
    for (const auto& reaberto : reabertos) {
        reaberto->CalcularDesconto();
        EXPECT_DOUBLE_EQ(reaberto->ComissFat(), 2);
        EXPECT_DOUBLE_EQ(reaberto->ComissRec(), 1);
        reaberto->setDesconto(9);
        EXPECT_DOUBLE_EQ(reaberto->ComissFat(), 2);
        EXPECT_DOUBLE_EQ(reaberto->ComissRec(), 1);
        reaberto->setDesconto(4);
        EXPECT_DOUBLE_EQ(reaberto->ComissFat(), 2.5);
        EXPECT_DOUBLE_EQ(reaberto->ComissRec(), 1.5);
        reaberto->setDesconto(8);
        EXPECT_DOUBLE_EQ(reaberto->ComissFat(), 2.5);
        EXPECT_DOUBLE_EQ(reaberto->ComissRec(), 1.5);
    }
}

// The table discount moves the effective discount, so the commissions follow it.
TEST_F(Comissoes, DescontoDaTabelaRecalculaAsComissoes) {
    setConfiguracao("PEDVENDA", "VALIDAR_APENAS_DESCTO_PV", "N");
    sql("insert into tabelaprecoprods (codigo, padronizacao, preco, codtabpreco, referencia) "
        "values (10, null, 100, 2, 'REF1')");
    const auto pedido = pedidoComissao(*FDm, 7, 0);
    adicionarItem(*pedido, "002", {1}, 1);
    pedido->setDesconto(0);
    EXPECT_DOUBLE_EQ(pedido->ComissFat(), 2); // 0 % bracket
    pedido->setDescontoTabela(5);             // effective discount 5 %
    EXPECT_DOUBLE_EQ(pedido->CalcularProporcaoDesconto(), 5);
    EXPECT_DOUBLE_EQ(pedido->ComissFat(), 2.5);
    EXPECT_DOUBLE_EQ(pedido->ComissRec(), 1.5);
}

TEST_F(Comissoes, BuscaDeFaixas) {
    const TTabelaPrecoDescto faixa = buscarDescontoTabelaPreco(*FDm, 2, 2, 3);
    EXPECT_EQ(faixa.Desconto, 5);
    EXPECT_EQ(faixa.QtdeMin, 24);
    EXPECT_EQ(faixa.ValorMin, 1000);
    const TTabelaPrecoDescto neutra = buscarDescontoTabelaPreco(*FDm, 2, 2, 11);
    EXPECT_EQ(neutra.Desconto, 11);
    EXPECT_EQ(neutra.ComissFat, 0);
    EXPECT_EQ(neutra.QtdeMin, 0);
    EXPECT_EQ(buscaDescMaxTabelaPreco(*FDm, 2, 2), 10);
    EXPECT_EQ(buscaDescMinTabelaPreco(*FDm, 2, 2), 0);
    EXPECT_EQ(buscaDescMaxTabelaPreco(*FDm, 1, 2), -1); // table 1 has no brackets
    EXPECT_EQ(buscaDescMinTabelaPreco(*FDm, 1, 2), -1);
}
