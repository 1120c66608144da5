// The limits an order must respect before it is concluded, with their messages.
#include "OrderFixture.h"

#include "orders/LimitesPedido.h"

namespace {

// Table 2 changes commissions; brackets for any term: 5 % (at least 24 units and R$ 1000) and 10 %.
const char* const kTabelaFaixas = R"(
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao,
    todosrepres, todosclientes, prontaentrega) values (2, 'T2', 'Tabela Faixas', 0, '2025-01-01', '2026-12-31', 1, -1, -1, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (2, 2, 5, 2.5, 1.5, 1.2, 0.8, 24, 1000, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (3, 2, 10, 2, 1, 1, 0.5, 0, 0, 0);
insert into prazopagamento (id, codigo, descricao, status, descontomax, qtdemin, valormin, valorminparc, qtdparcelas,
    prazomedio) values (4, '4', 'Fora da tabela', 'L', 3, 0, 0, 0, 0, 30);
)";

} // namespace

// Tests give an order its discount, units and value directly, so a limit can be hit exactly
// without working out items and prices. Table 2 provides discount brackets, while table 1 from the
// shared catalogue has none.
class Limites : public OrderFixture {
protected:
    Limites() {
        // Runs after the base constructor has loaded the shared catalogue, so these rows must use
        // ids still free there: table 2, brackets 2 and 3, and term 4.
        sql(QString::fromUtf8(kTabelaFaixas));
        setConfiguracao("PEDVENDA", "VALIDAR_APENAS_DESCTO_PV", "S"); // evaluated discount = order discount
    }

    // An order on that table and term with the discount, the units and the value given (no items).
    std::unique_ptr<TPedido> pedido(int tabela, int prazo, double desconto, int quantidade, double valor) {
        // novoPedido already chose table 1 and the customer; the table is replaced here.
        auto p = novoPedido(prazo);
        p->TabelaPreco.setCodigo(tabela);
        p->PrazoPagamento.setCodigo(prazo);
        p->setDesconto(desconto);
        // Written by hand because the order has no items. Calling CalcularQuantidade afterwards
        // would recompute the totals from the items and lose these figures.
        p->QuantidadeTotal = quantidade;
        p->ValorTotal = valor;
        return p;
    }
};

TEST_F(Limites, FaixaDeDesconto) {
    // 5 % falls in the first bracket, whose minimum is 24 units, and 18 is too few although the
    // value of 1500 would do.
    EXPECT_EQ(VerificarFaixaDesconto(*pedido(2, 2, 5, 18, 1500)),
              "Este desconto só pode ser utilizado em pedidos com quantidade de pares acima de 24.");
    // A discount between brackets belongs to the next one up: 4 % is judged by the 5 % bracket.
    // The 24 units are enough, so the value, one cent short of 1000, is what fails.
    EXPECT_EQ(VerificarFaixaDesconto(*pedido(2, 2, 4, 24, 999.99)),
              "Este desconto só pode ser utilizado em pedidos com valor mínimo de R$ 1000,00.");
    // Both minimums are inclusive. The 10 % bracket of the next check has none, so a single unit
    // worth 1 passes.
    EXPECT_EQ(VerificarFaixaDesconto(*pedido(2, 2, 5, 24, 1000)), "");
    EXPECT_EQ(VerificarFaixaDesconto(*pedido(2, 2, 10, 1, 1)), "");
}

TEST_F(Limites, DescontoDaTabela) {
    // The highest bracket sets the ceiling, here 10 %, and exactly 10 is still allowed.
    EXPECT_EQ(VerificarDescontoTabela(*pedido(2, 2, 10.5, 30, 2000)),
              "A tabela de preço selecionada não permite um desconto superior a 10,00 %.");
    EXPECT_EQ(VerificarDescontoTabela(*pedido(2, 2, 10, 30, 2000)), "");
    sql("update tabelapreco set alterarcomissao = 0 where id = 2");
    // Without commission changes the brackets no longer help: even 0.5 % is refused, and a
    // discount of 0 passes.
    EXPECT_EQ(VerificarDescontoTabela(*pedido(2, 2, 0.5, 30, 2000)),
              "A tabela de preços selecionada não permite descontos.");
    EXPECT_EQ(VerificarDescontoTabela(*pedido(2, 2, 0, 30, 2000)), "");
    // Table 1 changes commissions but has no brackets: they set no ceiling, and no discount is refused.
    EXPECT_EQ(VerificarDescontoTabela(*pedido(1, 2, 0, 30, 2000)), "");
    EXPECT_EQ(VerificarDescontoTabela(*pedido(1, 2, 20, 30, 2000)), "");
}

TEST_F(Limites, PrazoDePagamento) {
    struct Caso {
        const char* preparo;
        int prazo;
        double desconto;
        int quantidade;
        double valor;
        const char* mensagem;
    };
    // Limits are inclusive: 6 % against a maximum of 6, installments of 1500 / 3 = 500 against
    // 500, and 3 % against 3 all pass. When the table's row for the term has a maximum of its own,
    // it replaces the term's, so 6 wins over 4. A maximum of 0 means no limit until
    // CONSIDERAR_ZERO_DESCTO turns it into a real one.
    const Caso casos[] = {
        {"update prazopagamento set qtdemin = 30 where id = 2", 2, 0, 18, 1500,
         "Este prazo de pagamento só pode ser utilizado em pedidos com quantidade de pares acima de 30."},
        {"update prazopagamento set valormin = 2000 where id = 2", 2, 0, 18, 1500,
         "Este prazo de pagamento só pode ser utilizado em pedidos com valor mínimo de R$ 2000,00."},
        {"insert into configuracoes (grupo, parametro, valor) values ('PEDVENDA', 'CONSIDERAR_ZERO_DESCTO', "
         "'S')",
         2, 1, 18, 1500, "Este prazo de pagamento não permite desconto superior a 0.00 %."},
        // the table's row allows no maximum of its own (0): the term's 4 % applies
        {"update prazopagamento set descontomax = 4 where id = 2", 2, 5, 18, 1500,
         "Este prazo de pagamento não permite desconto superior a 4,00 %."},
        {"update tabelaprazo set descontomax = 6 where codigo = 2; update prazopagamento set descontomax = 4 "
         "where id = 2",
         2, 7, 18, 1500, "Este prazo de pagamento não permite desconto superior a 6,00 %."},
        {"update tabelaprazo set descontomax = 6 where codigo = 2", 2, 6, 18, 1500, ""},
        // 1500 / 3 installments = 500 < 600
        {"update prazopagamento set valorminparc = 600 where id = 2", 2, 0, 18, 1500,
         "Este prazo de pagamento só pode ser utilizado em pedidos com parcelas com valor mínimo de R$ "
         "600,00."},
        {"update prazopagamento set valorminparc = 500 where id = 2", 2, 0, 18, 1500, ""},
        // a term outside the table is read alone: its own 3 % maximum, and no zero-discount rule
        {"insert into configuracoes (grupo, parametro, valor) values ('PEDVENDA', 'CONSIDERAR_ZERO_DESCTO', "
         "'S')",
         4, 3.5, 18, 1500, "Este prazo de pagamento não permite desconto superior a 3,00 %."},
        {"", 4, 3, 18, 1500, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preparo);
        // Undoes what the previous case prepared, so the order of the cases does not matter. Term
        // 4 is left alone because its own maximum of 3 % is what its cases test.
        sql("delete from configuracoes where parametro = 'CONSIDERAR_ZERO_DESCTO'; "
            "update tabelaprazo set descontomax = 0; "
            "update prazopagamento set descontomax = 0, qtdemin = 0, valormin = 0, valorminparc = 0 where id "
            "= 2");
        if (*c.preparo) sql(c.preparo);
        EXPECT_EQ(VerificarPrazoPagamento(*pedido(1, c.prazo, c.desconto, c.quantidade, c.valor)),
                  c.mensagem);
    }
}

// The conclusion's checks run in order after the commissions are recomputed.
TEST_F(Limites, ConclusaoRecalculaComissoesEVerificaEmOrdem) {
    // The zero units and value are placeholders: the item added below supplies the real figures
    // once they are calculated.
    auto p = pedido(2, 2, 5, 0, 0);
    p->setComissFat(9);
    adicionarItem(*p, "002", {1}, 1);
    // Totals follow from the items on this call: 1 unit × 1 set = 1, below the bracket's 24.
    p->CalcularQuantidade();
    EXPECT_EQ(VerificarLimitesDesconto(*p),
              "Este desconto só pode ser utilizado em pedidos com quantidade de pares acima de 24.");
    EXPECT_DOUBLE_EQ(p->ComissFat(), 2.5); // the 5 % bracket, not the typed 9
    p->setDesconto(11);
    // The units are overwritten with 30, enough for the 24 of the bracket, so too few units cannot
    // explain the refusal. 11 % lies above the highest bracket.
    p->QuantidadeTotal = 30;
    EXPECT_EQ(VerificarLimitesDesconto(*p),
              "A tabela de preço selecionada não permite um desconto superior a 10,00 %.");
}
