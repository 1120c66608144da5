// Price tables an order may use, cheaper payment terms and installments.
#include "OrderFixture.h"

#include "app/AppError.h"
#include "orders/Parcelamento.h"
#include "orders/TabelasPreco.h"

namespace {

// Keeps the order and the repetitions of the list, because the expected results depend on both.
QStringList descricoes(const QList<TTabelaPrecoDisponivel>& tabelas) {
    QStringList r;
    for (const auto& t : tabelas)
        r << t.Descricao;
    return r;
}

// Besides table 1 ("Tabela Geral", no restriction): tables restricted by region, state, ready delivery,
// validity, block, representative and customer. Customer 1 is in region "SUL" and its first address
// (by type) is in "SP".
const char* const kTabelas = R"(
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (10, 'B', 'B Região SUL', 0, '2025-01-01', '2026-12-31', 1, -1, -1, 0);
insert into tabelaprecoufreg (codigo, tipo, codregiao, codtabelapreco) values (1, 'R', 'SUL', 10);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (11, 'C', 'C Estado SP', 0, '2025-01-01', '2026-12-31', 1, -1, -1, 0);
insert into tabelaprecoufreg (codigo, tipo, codregiao, codtabelapreco) values (2, 'U', 'SP', 11);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (12, 'D', 'D Pronta entrega', 0, '2025-01-01', '2026-12-31', 1, -1, -1, 1);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (13, 'E', 'E Vencida', 0, '2025-01-01', '2026-01-01', 1, -1, -1, 0);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (14, 'F', 'F Bloqueada', 1, '2025-01-01', '2026-12-31', 1, -1, -1, 0);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (15, 'G', 'G Representante 8', 0, '2025-01-01', '2026-12-31', 1, 0, -1, 0);
insert into tabelaprecorepres (codigo, codtabelapreco, codrepres) values (1, 15, 8);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (16, 'H', 'H Cliente 502', 0, '2025-01-01', '2026-12-31', 1, -1, 0, 0);
insert into tabelaprecoclientes (codigo, codtabelapreco, codcliente) values (1, 16, 502);
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, alterarcomissao, todosrepres,
    todosclientes, prontaentrega) values (17, 'I', 'I Região e estado', 0, '2025-01-01', '2026-12-31', 1, -1, -1, 0);
insert into tabelaprecoufreg (codigo, tipo, codregiao, codtabelapreco) values (3, 'R', 'SUL', 17);
insert into tabelaprecoufreg (codigo, tipo, codregiao, codtabelapreco) values (4, 'U', 'SP', 17);
insert into clienteendereco (codigo, rua, cidade, tipo, uf, cliente) values (1, 'Rua B', 'Curitiba', '2', 'PR', 1);
insert into clienteendereco (codigo, rua, cidade, tipo, uf, cliente) values (2, 'Rua A', 'São Paulo', '1', 'SP', 1);
)";

} // namespace

// The restricted tables are not loaded for the whole class: the test that needs them runs kTabelas
// itself, and the other tests work without them.
class Condicoes : public OrderFixture {};

TEST_F(Condicoes, TabelasQueOPedidoPodeUsar) {
    sql(QString::fromUtf8(kTabelas));
    struct Caso {
        const char* regra;
        // cliente is the customer's id, not the code: id 2 is the one that finds the table listing
        // customer code 502.
        int cliente, repres;
        bool prontaEntrega;
        const char* generica;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"cliente sem tabela própria: só as que não listam clientes; duas linhas de região, duas vezes",
         1,
         7,
         false,
         "N",
         {"B Região SUL", "C Estado SP", "I Região e estado", "I Região e estado", "Tabela Geral"}},
        {"pronta entrega lista também as tabelas exclusivas",
         1,
         7,
         true,
         "N",
         {"B Região SUL", "C Estado SP", "D Pronta entrega", "I Região e estado", "I Região e estado",
          "Tabela Geral"}},
        {"representante ligado à tabela",
         1,
         8,
         false,
         "N",
         {"B Região SUL", "C Estado SP", "G Representante 8", "I Região e estado", "I Região e estado",
          "Tabela Geral"}},
        {"cliente com tabela própria: só as que o listam", 2, 7, false, "N", {"H Cliente 502"}},
        {"tabelas genéricas também: todas para todos os clientes ou que o listam",
         2,
         7,
         false,
         "S",
         {"B Região SUL", "H Cliente 502", "I Região e estado", "Tabela Geral"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // Set on every pass, so no case depends on the value left by the one before it.
        setConfiguracao("PEDVENDA", "EXIBIR_TAB_GENERICA_CLIENTES", c.generica);
        EXPECT_EQ(
            descricoes(ListarTabelasPrecoData(*FDm, c.cliente, c.repres, c.prontaEntrega, QDate(2026, 1, 2))),
            c.esperadas);
    }
}

// Surcharges 0 (term 1), 3 (term 2) and 5 (term 3); from the 5 % term: 100 − 95 / 100 × 100 = 5.00 and
// 100 − 95 / 97 × 100 = 2.06; the term itself gives 0 and is left out.
TEST_F(Condicoes, PrazosMaisBaratos) {
    const auto pedido = novoPedido(3);
    const QList<TOutroPrazo> prazos = OutrosPrazos(*pedido);
    ASSERT_EQ(prazos.size(), 2);
    // The smaller saving comes first: term 2 with 2.06 %, then term 1 with 5 %.
    EXPECT_EQ(prazos[0].Prazo, 2);
    // The exact result is 2.0619 %. EXPECT_DOUBLE_EQ accepts only a difference of a few last bits,
    // so the value must already be rounded to two decimals, not just its text.
    EXPECT_DOUBLE_EQ(prazos[0].Desconto, 2.06);
    EXPECT_EQ(prazos[0].Texto, "30/60/90\nPerc. Desconto: 2,06 %");
    EXPECT_EQ(prazos[1].Prazo, 1);
    EXPECT_DOUBLE_EQ(prazos[1].Desconto, 5);
    EXPECT_EQ(prazos[1].Texto, "A vista\nPerc. Desconto: 5,00 %");
    EXPECT_TRUE(OutrosPrazos(*novoPedido(1)).isEmpty()); // nothing is cheaper than no surcharge
}

TEST_F(Condicoes, PrazoMaisBaratoRespeitaOMaximoDaTabela) {
    // The row gives table 1 a maximum discount of 4 with prazopagamento 0, and it limits this
    // order even though its term is 3.
    sql("insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, prazopagamento) values (1, 1, "
        "4, 0)");
    const auto pedido = novoPedido(3);
    // A discount above the maximum is cut down and reported, not refused: 5 becomes 4. An empty
    // answer, as for 2.06 below, means it was applied as asked.
    EXPECT_EQ(AplicarOutroPrazo(*pedido, 5), "O desconto aplicado foi de 4,00% devido ao prazo de pagamento "
                                             "do pedido possuir um desconto máximo.");
    EXPECT_EQ(pedido->Desconto(), 4);
    // The order keeps its own term; the advantage of the cheaper one reaches it only as a
    // discount.
    EXPECT_EQ(pedido->PrazoPagamento.Codigo(), 3);
    EXPECT_EQ(AplicarOutroPrazo(*pedido, 2.06), "");
    EXPECT_EQ(pedido->Desconto(), 2.06);
}

TEST_F(Condicoes, GeracaoDeParcelas) {
    // The first installment is the average less half the span: 60 − (3 − 1) × 30 / 2 = 30, then 60
    // and 90. With a single installment the span is 0, so it falls on the average itself.
    EXPECT_EQ(GerarParcelas(3, 30, 60), (QList<int>{30, 60, 90}));
    EXPECT_EQ(GerarParcelas(1, 0, 45), (QList<int>{45}));
    // 2.9 installments 30.7 days apart are 2 installments 30 days apart: (2 × 60 − 0.5 × 2 × 30) / 2 = 45
    EXPECT_EQ(GerarParcelas(2.9, 30.7, 60), (QList<int>{45, 75}));
    struct Erro {
        double quantidade, intervalo;
        int prazoMedio;
        const char* mensagem;
    };
    // In the first row the first installment would fall on 30 − (3 − 1) × 60 / 2 = −30 days,
    // before the order, hence the advice to reduce the quantity or the interval. Zero and negative
    // quantities have a message of their own.
    const Erro erros[] = {
        {3, 60, 30, "Erro ao gerar as parcelas. Diminua a quantidade de parcelas ou o intervalo de dias."},
        {0, 30, 60, "Erro ao gerar as parcelas. A quantidade deve ser maior que zero."},
        {-1, 30, 60, "Erro ao gerar as parcelas. A quantidade deve ser maior que zero."},
    };
    for (const Erro& e : erros) {
        try {
            GerarParcelas(e.quantidade, e.intervalo, e.prazoMedio);
            // Reached only when nothing was thrown; without it a missing error would go unnoticed.
            ADD_FAILURE() << "parcelas geradas";
        } catch (const AppError& erro) {
            EXPECT_EQ(erro.mensagem(), e.mensagem);
        }
    }
}

TEST_F(Condicoes, ConferenciaDasParcelasDoPedido) {
    const auto pedido = novoPedido(2); // average term 60
    EXPECT_EQ(DefinirParcelas(*pedido, {}), "É necessário gerar ao menos uma parcela para continuar.");
    // (30 + 60 + 91) / 3 = 60.33, so the average must be compared with its fraction: cut to whole
    // days it would be 60 and pass.
    EXPECT_EQ(DefinirParcelas(*pedido, {30, 60, 91}), "A média dos prazos deve ser de até 60 dias");
    // A refused list leaves the installments of the order as they were.
    EXPECT_EQ(pedido->Parcelas().Count(), 0);
    // The average is exactly 60, which is allowed. The days are stored in the order given, not
    // sorted, so the 90 stays first.
    EXPECT_EQ(DefinirParcelas(*pedido, {90, 30, 60}), "");
    ASSERT_EQ(pedido->Parcelas().Count(), 3);
    EXPECT_EQ(pedido->Parcelas().getItem(0).Dias, 90);
    EXPECT_EQ(pedido->Parcelas().getItem(2).Dias, 60);
}
