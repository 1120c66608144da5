// What the summary checks before the conclusion, and what the item editor checks on OK.
#include "OrderFixture.h"

#include "orders/ConferenciaItem.h"

// Serves two functions that answer differently when several checks fail: ConferirResumo goes
// through a whole order and reports the first problem, ConferirEdicaoItem takes one loose item and
// reports the last.
class ConferenciaResumo : public OrderFixture {};

TEST_F(ConferenciaResumo, PedidoSemTabelaPrazoOuItens) {
    auto p = novoPedido(2);
    EXPECT_EQ(ConferirResumo(*p), "É necessário incluir ao menos um produto para continuar.");
    // The faults pile up without being put right: at the end table, term and items are all
    // missing. Each new message therefore shows that its check comes before the previous one.
    p->PrazoPagamento.setCodigo(0);
    EXPECT_EQ(ConferirResumo(*p), "É necessário informar um prazo de pagamento para continuar.");
    p->TabelaPreco.setCodigo(0);
    EXPECT_EQ(ConferirResumo(*p), "É necessário informar uma tabela de preços para continuar.");
}

TEST_F(ConferenciaResumo, TabelaExclusivaDeProntaEntrega) {
    sql("update tabelapreco set prontaentrega = 1 where id = 1");
    auto p = novoPedido(2);
    adicionarItem(*p, "001", {6}, 2);
    EXPECT_EQ(ConferirResumo(*p), "A tabela de preço informada é exclusiva para pronta entrega");
    // Nothing else changes, so the flag alone makes the exclusive table acceptable.
    p->ProntaEntrega = 1;
    EXPECT_EQ(ConferirResumo(*p), "");
}

TEST_F(ConferenciaResumo, PrimeiroProblemaDaPrimeiraLinha) {
    setConfiguracao("ITENSPV", "QTDE_MAX_PARES", "30");
    setConfiguracao("PEDVENDA", "PREENCHER_MARCA", "S");
    auto p = novoPedido(2);
    // a and b refer to items held by the order, so what the cases below change through them is
    // what ConferirResumo sees.
    TListaCompraItem& a = adicionarItem(*p, "001", {6}, 2); // 12 units, box "12 24" fits
    TListaCompraItem& b = adicionarItem(*p, "002", {6}, 2);
    a.CodigoMarca = b.CodigoMarca = "M1";
    // Product 002 needs a confirmed personalisation; without this the order would not start out
    // accepted.
    b.PersonalizacaoConfirmada = true;
    EXPECT_EQ(ConferirResumo(*p), "");

    const QString prefixoA = "Produto: REF1 - Preto: ";
    struct Caso {
        std::function<void()> estragar;
        QString mensagem;
    };
    // The quantity checked is units per set times multiplier: 5 × 3 = 15 is not among 12 and 24,
    // and 12 × 3 = 36 is above the limit of 30. The prices miss their limits by one cent.
    const Caso casos[] = {
        {[&] { a.CodigoMarca.clear(); }, "Marca não informada. Toque no item para escolher a marca."},
        {[&] { a.Unitario = 0; }, "O item não está na tabela de preços selecionada."},
        {[&] { a.setPares(0); }, "Quantidade de pares zerada."},
        {[&] { a.Personalizavel = true; }, "O item é personalizável e a personalização não foi confirmada."},
        {[&] { a.Mult = 0; }, "Multiplicador de grade inválido."},
        {[&] {
             a.Mult = 3;
             a.setPares(5);
         },
         "A quantidade de pares não pode ser diferente de: 12 24"},
        {[&] {
             a.Mult = 3;
             a.setPares(12);
         },
         "A quantidade de pares não pode ser maior que 30 pares."},
        {[&] { a.Unitario = 60.01; }, "O Preço Unitario Líquido não pode ser superior a R$ 60,00"},
        {[&] { a.Unitario = 39.99; }, "O Preço Unitario Líquido não pode ser inferior a R$ 40,00"},
    };
    for (const Caso& c : casos) {
        a.CodigoMarca = "M1";
        a.Mult = 2;
        a.setPares(6);
        // Some cases write Unitario directly, so the price has to be worked out again for the next
        // case to start from a valid one.
        a.CalculaUnitario();
        a.Personalizavel = false;
        c.estragar();
        // The second row fails too (unconfirmed personalisation), but only the first row speaks.
        b.PersonalizacaoConfirmada = false;
        EXPECT_EQ(ConferirResumo(*p), prefixoA + c.mensagem);
    }
    // The second row is still unconfirmed from the loop, so once the first row is right its
    // message finally appears.
    a.Unitario = 60; // exactly the maximum passes
    EXPECT_EQ(ConferirResumo(*p),
              "Produto: REF1 - Branco: O item é personalizável e a personalização não foi confirmada.");

    // With a brand for every item in the summary, the message names that way too.
    setConfiguracao("PEDVENDA", "ALTERAR_MARCA_TODOS_ITENS", "S");
    // The first row fails again and hides the second, now with the longer text that also mentions
    // the brand for all items.
    a.CodigoMarca.clear();
    EXPECT_EQ(ConferirResumo(*p), prefixoA +
                                      "Marca não informada. Toque no item para escolher a marca, ou em "
                                      "Marca para todos os itens.");
}

TEST_F(ConferenciaResumo, EditorMostraAUltimaFalha) {
    setConfiguracao("PEDVENDA", "PREENCHER_MARCA", "S");
    setConfiguracao("ITENSPV", "QTDE_MAX_PARES", "30");
    // The starting item passes every check: 6 × 2 = 12 units fill a box of 12, and 50 lies between
    // 40 and 60.
    TConferenciaItem ok;
    ok.CodigoMarca = "M1";
    ok.Pares = 6;
    ok.Mult = 2;
    ok.Unitario = 50;
    ok.PrecoMin = 40;
    ok.PrecoMax = 60;
    ok.CxColet = "12 24";
    EXPECT_EQ(ConferirEdicaoItem(*FDm, ok), "");

    struct Caso {
        std::function<void(TConferenciaItem&)> mudar;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](TConferenciaItem& i) { i.CodigoMarca.clear(); },
         "Preenchimento da Marca é obrigatório. Escolha-a em Marca, acima da grade."},
        // No brand and multiplier 0 (also breaking nothing else): the later check wins.
        {[](TConferenciaItem& i) {
             i.CodigoMarca.clear();
             i.Mult = 0;
         },
         "Multiplicador de grade inválido."},
        {[](TConferenciaItem& i) {
             i.Mult = 0;
             i.Pares = 0;
         },
         "Quantidade de pares inválida."},
        {[](TConferenciaItem& i) { i.Unitario = 61; },
         "O Preço Unitario Líquido não pode ser superior a R$ 60,00"},
        {[](TConferenciaItem& i) { i.Unitario = 39; },
         "O Preço Unitario Líquido não pode ser inferior a R$ 40,00"},
        {[](TConferenciaItem& i) {
             // Both the price and the box are wrong (5 × 2 = 10 units). The box message wins, so
             // that check has to run after the price check.
             i.Unitario = 61;
             i.Pares = 5;
         },
         "A quantidade de pares não pode ser diferente de: 12 24"},
        {[](TConferenciaItem& i) {
             i.Pares = 12;
             i.Mult = 3;
         },
         "A quantidade de pares não pode ser maior que 30 pares."},
        {[](TConferenciaItem& i) { i.Personalizavel = true; }, "É necessário confirmar a personalização."},
        {[](TConferenciaItem& i) {
             i.Personalizavel = true;
             i.PersonalizacaoConfirmada = true;
         },
         ""},
        // Stock items: only the stock limit, no box rule, no unit limit.
        {[](TConferenciaItem& i) {
             i.Situacao = "R";
             i.MultMax = 1;
             i.Pares = 5;
             i.Mult = 2;
         },
         "Este produto possui apenas 1 caixa(s) no estoque."},
        {[](TConferenciaItem& i) {
             i.Situacao = "R";
             // Multiplier 2 equals the stock of 2 boxes and passes, while the case above asks for
             // 2 of 1. The personalisation left unconfirmed does not matter for stock items
             // either.
             i.MultMax = 2;
             i.Pares = 5;
             i.Personalizavel = true;
         },
         ""},
    };
    for (const Caso& c : casos) {
        // Each case changes a copy, so ok needs no reset.
        TConferenciaItem item = ok;
        c.mudar(item);
        EXPECT_EQ(ConferirEdicaoItem(*FDm, item), c.mensagem) << c.mensagem.toStdString();
    }
}

TEST_F(ConferenciaResumo, MultiplicadorObrigatorio) {
    setConfiguracao("PEDVENDA", "MULTIPLICADOR_OBRIGATORIO", "S");
    TConferenciaItem item;
    item.Pares = 12;
    // With this setting the box is compared with the units of one set, not with the total: 12
    // passes although 12 × 5 = 60.
    item.Mult = 5;
    item.Unitario = 10;
    item.CxColet = "12";
    EXPECT_EQ(ConferirEdicaoItem(*FDm, item), "");
    // 24 would be two boxes of 12, yet it is refused: the set must equal a listed box.
    item.Pares = 24;
    item.Mult = 1;
    EXPECT_EQ(ConferirEdicaoItem(*FDm, item), "A quantidade de pares não pode ser diferente de: 12");
}
