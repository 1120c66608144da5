// The order model: initial values, lists, references and the recalculations tied to a change.
#include "OrderFixture.h"

#include "orders/Padronizacao.h"

// Exercises an order object in memory, without saving it: its starting values, the item and
// installment lists, the lookups that a code triggers, and the size grid worked out for a variant.
// Orders come from the fixture's helpers or straight from the module, and expected names, dates
// and sizes come from the fixture's catalogue and its clock. Steps inside a test build on each
// other, because configuration values, catalogue updates and list removals stay in force for the
// lines below them, so reordering them changes what is expected.
class PedidoModelo : public OrderFixture {};

// The configured minimum date counts when it lies after today. With the clock at 2026-01-02, "-1",
// a past date, unreadable text and today itself give today, while 15/03/2026 is taken as it is.
TEST_F(PedidoModelo, PrevisaoDeEntregaDeUmPedidoNovo) {
    struct Caso {
        const char* valor;
        QDate esperada;
    };
    const QDate hoje(2026, 1, 2);
    const Caso casos[] = {
        {"-1", hoje},
        {"01/12/2025", hoje},
        {"não é data", hoje},
        {"02/01/2026", hoje},
        {"15/03/2026", QDate(2026, 3, 15)},
    };
    for (const Caso& c : casos) {
        setConfiguracao("PEDVENDA", "DTENTREGA_MIN_PEDVENDA", c.valor);
        // The order is built inside the loop, after the setting is written, so each case starts
        // from a new object and not from a date chosen for an earlier case.
        EXPECT_EQ(TPedido(*FDm).PrevisaoEntrega(), c.esperada) << c.valor;
    }
}

TEST_F(PedidoModelo, ValoresIniciais) {
    const TPedido pedido(*FDm);
    EXPECT_EQ(pedido.Codigo, 0);
    EXPECT_EQ(pedido.Emissao, QDate(2026, 1, 2));
    EXPECT_EQ(pedido.Digitacao, FRelogio->now());
    EXPECT_EQ(pedido.Situacao, "A");
    EXPECT_EQ(pedido.ProntaEntrega, 0);
    EXPECT_EQ(pedido.Desconto(), 0);
    EXPECT_EQ(pedido.TabelaPreco.Codigo(), 0);
    EXPECT_EQ(pedido.ListaCompra().Count(), 0);
    EXPECT_EQ(pedido.Parcelas().Count(), 0);
}

// Items are addressed by position from 0 but numbered from 1, so position 2 holds NumItem 3. The
// two drift apart as soon as an item is removed.
TEST_F(PedidoModelo, ListaDeItens) {
    const auto pedido = novoPedido();
    adicionarItem(*pedido, "001", {1}, 1);
    adicionarItem(*pedido, "002", {1}, 1);
    adicionarItem(*pedido, "001", {2}, 1);
    TListaCompra& lista = pedido->ListaCompra();
    EXPECT_EQ(pedido->NumUltItem, 3);
    EXPECT_EQ(lista.getItem(2).NumItem, 3);
    EXPECT_TRUE(lista.Exist("REF1", "002"));
    EXPECT_FALSE(lista.Exist("REF1", "003"));
    // The optional third argument narrows the match to one stock code: "002" is in the list, but
    // not with stock 5 until the next line assigns it.
    EXPECT_FALSE(lista.Exist("REF1", "002", 5));
    lista.getItem(1).CodEstoque = 5;
    EXPECT_TRUE(lista.Exist("REF1", "002", 5));
    // Positions -1 and 3 lie just outside the valid 0 to 2 and are ignored, so the count stays at
    // 3.
    lista.Remove(-1);
    lista.Remove(3);
    EXPECT_EQ(lista.Count(), 3);
    lista.Remove(0);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.getItem(0).Padronizacao, "002");
    // A new item keeps numbering after the highest number handed out.
    EXPECT_EQ(adicionarItem(*pedido, "002", {1}, 1).NumItem, 4);
}

// Setting the payment term drops the installments even when the code does not change, so code that
// sets a term has to add its installments afterwards.
TEST_F(PedidoModelo, PrazoDePagamentoRemoveAsParcelas) {
    const auto pedido = novoPedido(2);
    for (int dias : {30, 60, 90})
        pedido->Parcelas().Add({0, dias});
    pedido->PrazoPagamento.setCodigo(2); // the same term
    EXPECT_EQ(pedido->Parcelas().Count(), 0);
    EXPECT_EQ(pedido->PrazoPagamento.Descricao, "30/60/90");
    pedido->Parcelas().Add({0, 30});
    pedido->Parcelas().Add({0, 60});
    // With two installments, position 2 is one past the end and removes nothing. Removing position
    // 0 then leaves the 60-day one, now at position 0.
    pedido->Parcelas().Remove(2);
    pedido->Parcelas().Remove(0);
    ASSERT_EQ(pedido->Parcelas().Count(), 1);
    EXPECT_EQ(pedido->Parcelas().getItem(0).Dias, 60);
}

TEST_F(PedidoModelo, PrevisaoDeEntregaVaiParaOsItens) {
    const auto pedido = novoPedido();
    pedido->setPrevisaoEntrega(QDate(2026, 2, 1)); // no items: only the order changes
    EXPECT_EQ(pedido->PrevisaoEntrega(), QDate(2026, 2, 1));
    adicionarItem(*pedido, "001", {1}, 1);
    adicionarItem(*pedido, "002", {1}, 1);
    // The date differs from the one set before the items were added, so the items can only match
    // it if the setter passes it on to those already in the list.
    pedido->setPrevisaoEntrega(QDate(2026, 3, 1));
    for (const auto& item : pedido->ListaCompra())
        EXPECT_EQ(item->DataEntrega, QDate(2026, 3, 1));
}

TEST_F(PedidoModelo, ReferenciasBuscamPeloCodigo) {
    const auto pedido = novoPedido();
    EXPECT_EQ(pedido->Cliente.Nome, "Cliente Um");
    EXPECT_EQ(pedido->Cliente.CodigoFabrica, 501);
    EXPECT_EQ(pedido->Cliente.Marca.Descricao, "Marca Um");
    EXPECT_EQ(pedido->Representante.Nome, "Representante Sete");
    EXPECT_EQ(pedido->TabelaPreco.Descricao, "Tabela Geral");
    EXPECT_TRUE(pedido->TabelaPreco.AlterarComissao);
    pedido->Preposto.setCodigo(3);
    EXPECT_EQ(pedido->Preposto.Nome, "Preposto Tres");
    pedido->Transportadora.setCodigo(9);
    EXPECT_EQ(pedido->Transportadora.Nome, "Transportes");
    // An unknown code must clear the name found for the previous one; otherwise "Transportes"
    // would stay beside code 99.
    pedido->Transportadora.setCodigo(99);
    EXPECT_EQ(pedido->Transportadora.Nome, "");
    TNFTriangularInfo outro(*FDm);
    outro.setCodigo(2);
    // Assigning the whole object carries over the looked-up name and factory code, not just the
    // customer code.
    pedido->NFTriangular = outro;
    EXPECT_EQ(pedido->NFTriangular.Nome, "Cliente Dois");
    EXPECT_EQ(pedido->NFTriangular.CodigoFabrica, 502);
}

// Clearing empties the commercial choices (customer, table, term, discount, carrier, lists) but
// keeps what identifies the order: its key, the customer's order number, the notes and the
// representative.
TEST_F(PedidoModelo, LimparMantemOQueOPedidoE) {
    const auto pedido = novoPedido(2);
    pedido->Codigo = 12;
    pedido->NumeroCliente = "PC-1";
    pedido->Observacoes = "obs";
    pedido->Transportadora.setCodigo(9);
    pedido->NFTriangular.setCodigo(2);
    pedido->Parcelas().Add({0, 30});
    adicionarItem(*pedido, "001", {1}, 1);
    pedido->setDesconto(5);
    pedido->ProntaEntrega = 1;
    pedido->Limpar();
    EXPECT_EQ(pedido->ListaCompra().Count(), 0);
    EXPECT_EQ(pedido->Parcelas().Count(), 0);
    EXPECT_EQ(pedido->Cliente.Codigo, 0);
    EXPECT_EQ(pedido->Cliente.Nome, "");
    EXPECT_EQ(pedido->Transportadora.Codigo(), 0);
    EXPECT_EQ(pedido->Transportadora.Nome, "");
    EXPECT_EQ(pedido->NFTriangular.Nome, "");
    EXPECT_EQ(pedido->Desconto(), 0);
    EXPECT_EQ(pedido->TabelaPreco.Codigo(), 0);
    EXPECT_EQ(pedido->TabelaPreco.Descricao, "");
    EXPECT_EQ(pedido->PrazoPagamento.Descricao, "");
    EXPECT_EQ(pedido->ProntaEntrega, 0);
    EXPECT_EQ(pedido->Codigo, 12);
    EXPECT_EQ(pedido->NumeroCliente, "PC-1");
    EXPECT_EQ(pedido->Observacoes, "obs");
    EXPECT_EQ(pedido->Representante.Codigo(), 7);
    EXPECT_EQ(pedido->ComissFat(), 4);
    // The item counter survives the clearing: one item was numbered before, so it stays at 1
    // although the list is empty.
    EXPECT_EQ(pedido->NumUltItem, 1);
}

// The size grid of a variant: the product's range, without the variant's blocked sizes.
TEST_F(PedidoModelo, GradeDaPadronizacao) {
    // Writes each size as "number:quantity", for example "35:2", so that one list comparison
    // checks order, sizes and quantities together.
    auto numeros = [](const TNumeracao& grade) {
        QStringList r;
        for (const TNumero& n : grade)
            r << QStringLiteral("%1:%2").arg(n.Numero).arg(n.Quantidade);
        return r;
    };
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "001", false, false)),
              (QStringList{"34:0", "35:0", "37:0", "38:0", "39:0"}));
    // With the last argument true the grid covers the product's whole range, 33 to 40, which makes
    // 8 sizes instead of the 6 offered.
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "002", false, true)).size(), 8);
    // This switch fills new grids with default quantities. It stays on for the rest of the test,
    // which is why the load below has something to ignore.
    sql("update referencia set buscargrpadraopedido = 1");
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "002", false, false)),
              (QStringList{"34:1", "35:2", "36:2", "37:1", "38:0", "39:0"}));
    // a load ignores the default quantities
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "002", true, false)).first(), "34:0");
    // "50" is not among the product's sizes, so the grid starts at the first existing one, 33.
    sql("update referencia set taminicial = '50'");
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "002", true, false)).first(), "33:0");
    // Here both limits exist but are reversed, and the result is an empty grid. The unknown
    // product below gives an empty grid too.
    sql("update referencia set taminicial = '38', tamfinal = '35'");
    EXPECT_TRUE(GradePadronizacao(*FDm, "REF1", "002", true, false).empty());
    EXPECT_TRUE(GradePadronizacao(*FDm, "OUTRA", "002", true, false).empty());
    // a grid wider than a screen shows stays whole in the model
    QStringList tamanhos;
    for (int i = 1; i <= 30; ++i)
        tamanhos << QString::number(i);
    sql(QStringLiteral("update referencia set taminicial = '1', tamfinal = '30', tamanho = '%1'")
            .arg(tamanhos.join(' ')));
    EXPECT_EQ(GradePadronizacao(*FDm, "REF1", "002", true, false).size(), 30u);
}
