// Rounding, compounding and the price of an item and of an order, to the cent.
#include "OrderFixture.h"

#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "orders/Precos.h"

namespace {

TEST(Arredondar, MeioParaCimaENegativosParaBaixo) {
    struct Caso {
        int decimais;
        double valor, esperado;
    };
    const Caso casos[] = {
        {2, 1.005, 1.00},                               // 100.4999… in binary: below the half
        {2, 2.675, 2.68},                               // 267.5 exactly after scaling
        {2, 2.5, 2.5},         {0, 2.1, 3},             // fewer than 1 decimal: ceiling
        {0, -2.5, -2},         {2, -1.234, -1.24},      // negative values go to the step below
        {2, -1.235, -1.24},    {4, 240000.0, 240000.0}, // beyond the old 32-bit range: no overflow
        {4, 1111.44, 1111.44}, {2, 123456789.125, 123456789.13},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Arredondar(c.decimais, c.valor), c.esperado) << c.decimais << " " << c.valor;
}

TEST(ComporDesconto, ArredondaOProdutoAoInteiro) {
    struct Caso {
        double primeiro, segundo, esperado;
    };
    const Caso casos[] = {
        {10, 10, 19},                                      // 10 + 90 × 10 / 100
        {10, 5, 14.5},      {0, 7.5, 7.5}, {100, 50, 100}, // nothing left to discount
        {3, 2.5, 5.43},                                    // 97 × 2.5 = 242.5 → 243
        {5, 2.5, 7.38},                                    // 95 × 2.5 = 237.5 → 238
        {110, 2.5, 109.75},                                // −10 × 2.5 = −25
        {101, 2.5, 100.97}, // −1 × 2.5 = −2.5 → −3 (half away from zero)
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ComporDesconto(c.primeiro, c.segundo), c.esperado) << c.primeiro << " " << c.segundo;
}

TEST(CasasDecimaisMascara, PontoDaMascara) {
    EXPECT_EQ(CasasDecimaisMascara(""), 2);
    EXPECT_EQ(CasasDecimaisMascara("0.00"), 2);
    EXPECT_EQ(CasasDecimaisMascara("#,##0.000"), 3);
    EXPECT_EQ(CasasDecimaisMascara("0"), 1); // no "." counts position 0: the whole length
}

} // namespace

// One item's unit prices and totals, each case derived from the item formulas.
class PrecoItem : public OrderFixture {};

TEST_F(PrecoItem, ComponentesDoPrecoEDescontos) {
    struct Caso {
        const char* regra;
        QString mascara;
        double bruto, promo, promoProd, abatimento, vrDesconto, pDesconto, descPedido, descTabela;
        int pares, mult;
        double unitarioDesconto, unitario, unitarioLiq, total, totalLiq, totalBruto;
    };
    const Caso casos[] = {
        {"promoções e abatimento: 100 − 10 − 5 − 1", "", 100, 10, 5, 1, 0, 0, 0, 0, 1, 1, 84, 100, 84, 100,
         84, 100},
        {"item 10 %, pedido 10 %: 100 − 10 = 90, 90 − 9 = 81; 12 × 81", "", 100, 0, 0, 0, 0, 10, 10, 0, 1, 12,
         100, 81, 81, 972, 972, 1200},
        {"pedido e tabela compostos 10 + 10 = 19 %", "", 100, 0, 0, 0, 0, 0, 10, 10, 2, 1, 100, 81, 81, 162,
         162, 200},
        // 33.33 × 3.3 % = 1.09989 → 1.10; b = round(33.33 − 0.5 − 1.09989) = 31.73; 10 % of it = 3.173;
        // r = 33.33 − 0.5 − 1.10 − 3.173 = 28.557, kept with three decimals; 7 × 28.557 = 199.899
        {"valor, percentual e pedido sobre 33,33", "", 33.33, 0, 0, 0, 0.5, 3.3, 10, 0, 7, 1, 33.33, 28.557,
         28.557, 199.899, 199.899, 233.31},
        // 12.345 × 15 % = 1.85175: three price decimals give 1.852, two give 1.85
        {"promoção com 3 casas de preço", "0.000", 12.345, 15, 0, 0, 0, 0, 0, 0, 2, 1, 10.493, 12.345, 10.493,
         24.69, 20.986, 24.69},
        {"promoção com 2 casas de preço", "", 12.345, 15, 0, 0, 0, 0, 0, 0, 2, 1, 10.495, 12.345, 10.495,
         24.69, 20.99, 24.69},
    };
    for (const Caso& c : casos) {
        setConfiguracao("ITENSPV", "MASCARA_PRECO_PROD", c.mascara);
        const auto dm = ModuloPara(FDb, FRelogio.get(), RepresentantePadrao());
        TListaCompraItem item(*dm);
        item.setUnitarioBruto(c.bruto);
        item.setDescontoPromocional(c.promo);
        item.setDesctoPromoProd(c.promoProd);
        item.setVrAbatimento(c.abatimento);
        item.setVrDesconto(c.vrDesconto);
        item.setPDesconto(c.pDesconto);
        item.setDescontoPedido(c.descPedido);
        item.setDescontoTabelaPedido(c.descTabela);
        item.Mult = c.mult;
        item.setPares(c.pares);
        SCOPED_TRACE(c.regra);
        EXPECT_DOUBLE_EQ(item.UnitarioDesconto, c.unitarioDesconto);
        EXPECT_DOUBLE_EQ(item.Unitario, c.unitario);
        EXPECT_DOUBLE_EQ(item.UnitarioLiqZQK, c.unitarioLiq);
        EXPECT_DOUBLE_EQ(item.Total, c.total);
        EXPECT_DOUBLE_EQ(item.TotalLiqZQK, c.totalLiq);
        EXPECT_DOUBLE_EQ(item.TotalBruto, c.totalBruto);
    }
}

TEST_F(PrecoItem, NovoItemTemOsValoresIniciais) {
    TListaCompraItem item(*FDm);
    EXPECT_EQ(item.Mult, 1);
    EXPECT_EQ(item.Situacao, "B");
    EXPECT_EQ(item.EstoqueAvulso, "N");
    EXPECT_EQ(item.UnitarioBruto(), 0);
    EXPECT_EQ(item.Total, 0);
    EXPECT_EQ(item.TotalBruto, 0);
}

// Prices from the table: a variant-specific row wins over the row for every variant.
TEST_F(PrecoItem, LinhaEspecificaGanhaDaGenerica) {
    const auto pedido = novoPedido(1); // no surcharge
    const TPrecoItem especifico = CalcularPrecos(*pedido, "REF1", "001");
    EXPECT_DOUBLE_EQ(especifico.UnitarioBruto, 48.50);
    EXPECT_EQ(especifico.ProdCli, "CLI-15");
    EXPECT_DOUBLE_EQ(especifico.pComis, 6);
    EXPECT_DOUBLE_EQ(especifico.PrecoMin, 40);
    const TPrecoItem generico = CalcularPrecos(*pedido, "REF1", "002");
    EXPECT_DOUBLE_EQ(generico.UnitarioBruto, 97);
    EXPECT_EQ(generico.ProdCli, "REF1"); // empty customer code falls back to the reference
    // Among rows for every variant the last one wins.
    sql("insert into tabelaprecoprods (codigo, padronizacao, prodcli, preco, codtabpreco, referencia) "
        "values (3, null, 'X', 90, 1, 'REF1')");
    pedido->TabelaPreco.setCodigo(1);
    EXPECT_DOUBLE_EQ(CalcularPrecos(*pedido, "REF1", "002").UnitarioBruto, 90);
    EXPECT_DOUBLE_EQ(CalcularPrecos(*pedido, "REF1", "001").UnitarioBruto, 48.50);
    EXPECT_DOUBLE_EQ(CalcularPrecos(*pedido, "REF1", "999").UnitarioBruto, 90); // not in padronizacao
    // The promotional discount comes from the table, the product's own from its row.
    sql("update tabelapreco set descontopromocional = 10 where id = 1; "
        "update tabelaprecoprods set desctopromocional = 5 where codigo = 2");
    pedido->TabelaPreco.setCodigo(1);
    EXPECT_DOUBLE_EQ(CalcularPrecos(*pedido, "REF1", "001").DescontoPromocional, 10);
    EXPECT_DOUBLE_EQ(CalcularPrecos(*pedido, "REF1", "001").DesctoPromocionalProd, 5);
    const TPrecoItem ausente = CalcularPrecos(*pedido, "OUTRA", "001");
    EXPECT_EQ(ausente.UnitarioBruto, 0);
    EXPECT_TRUE(ausente.TpComis.isEmpty());
}

TEST_F(PrecoItem, AcrescimoDeCemPorCentoERecusado) {
    sql("update tabelaprazo set percacrescimo = 100 where codigo = 2");
    const auto pedido = novoPedido(2);
    try {
        CalcularPrecos(*pedido, "REF1", "002");
        FAIL() << "o preço foi aceito";
    } catch (const AppError& e) {
        EXPECT_EQ(e.mensagem(), "O acréscimo de 100,00 % do prazo de pagamento é inválido. Atualize o "
                                "catálogo ou escolha outro prazo.");
    }
}

// An order of two items (one priced by the specific row, one by the generic row) under the 3 % surcharge
// of term 2: gross prices 48.50 / 0.97 = 50.00 and 97.00 / 0.97 = 100.00.
class PrecoPedido : public OrderFixture {};

TEST_F(PrecoPedido, DoisItensAntesEDepoisDosDescontosDoPedidoEDaTabela) {
    const auto pedido = novoPedido(2);
    TListaCompraItem& generico = adicionarItem(*pedido, "002", {1, 2, 2, 1}, 2);      // 6 per set, 12 units
    TListaCompraItem& especifico = adicionarItem(*pedido, "001", {1, 1, 1, 1, 2}, 1); // 6 units
    EXPECT_DOUBLE_EQ(generico.UnitarioBruto(), 100);
    EXPECT_DOUBLE_EQ(especifico.UnitarioBruto(), 50);
    pedido->CalculaTotal();
    pedido->CalcularQuantidade();
    EXPECT_EQ(pedido->QuantidadeTotal, 18);
    EXPECT_DOUBLE_EQ(pedido->ValorTotal, 1500);
    EXPECT_DOUBLE_EQ(pedido->ValorBruto, 1500);
    EXPECT_DOUBLE_EQ(pedido->CalcularProporcaoDesconto(), 0);

    // Order discount 5 %: 100 → 95 and 50 → 47.50; 12 × 95 + 6 × 47.5 = 1140 + 285.
    pedido->setDesconto(5);
    EXPECT_DOUBLE_EQ(generico.Unitario, 95);
    EXPECT_DOUBLE_EQ(especifico.Unitario, 47.5);
    EXPECT_DOUBLE_EQ(pedido->ValorTotal, 1425);
    EXPECT_DOUBLE_EQ(pedido->ValorDescto(), 75);
    EXPECT_DOUBLE_EQ(pedido->CalcularProporcaoDesconto(), 5);

    // Table discount 2.5 % on top: compound 5 + round(95 × 2.5) / 100 = 7.38 %; 100 → 92.62, 50 → 46.31;
    // 12 × 92.62 = 1111.44, 6 × 46.31 = 277.86.
    pedido->setDescontoTabela(2.5);
    EXPECT_DOUBLE_EQ(generico.Unitario, 92.62);
    EXPECT_DOUBLE_EQ(especifico.Unitario, 46.31);
    EXPECT_DOUBLE_EQ(generico.Total, 1111.44);
    EXPECT_DOUBLE_EQ(especifico.Total, 277.86);
    EXPECT_DOUBLE_EQ(pedido->ValorTotal, 1389.30);
    EXPECT_DOUBLE_EQ(pedido->ValorBruto, 1500);
    EXPECT_DOUBLE_EQ(pedido->CalcularProporcaoDesconto(), 7.38); // round(110.70 × 100 / 1500)
    for (const auto& item : pedido->ListaCompra()) {
        EXPECT_EQ(item->DescontoPedido(), 5);
        EXPECT_EQ(item->DescontoTabelaPedido(), 2.5);
    }
}

TEST_F(PrecoPedido, SemValorBrutoODescontoEfetivoEZero) {
    const auto pedido = novoPedido(2);
    pedido->setDesconto(10);
    EXPECT_EQ(pedido->ValorBruto, 0);
    EXPECT_EQ(pedido->CalcularProporcaoDesconto(), 0);
}

// Changing the term reprices with its surcharge; reprocessing keeps the item's own discounts.
TEST_F(PrecoPedido, AtualizarEReprocessarPrecos) {
    const auto pedido = novoPedido(1);
    TListaCompraItem& item = adicionarItem(*pedido, "002", {1}, 1);
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 97);
    item.setPDesconto(10);
    pedido->PrazoPagamento.setCodigo(3); // 5 %: 97 / 0.95 = 102.105… → 102.11
    ReprocessarUnitario(*pedido, item);
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 102.11);
    EXPECT_DOUBLE_EQ(item.PDesconto(), 10);
    AtualizarPrecos(*pedido, item);
    EXPECT_DOUBLE_EQ(item.PDesconto(), 0);
    EXPECT_DOUBLE_EQ(item.Unitario, 102.11);
}
