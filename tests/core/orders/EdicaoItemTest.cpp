// The item editor's working copy: columns, units per set, discounts and what reaches the item.
#include "OrderFixture.h"

#include "orders/Caixas.h"
#include "orders/EdicaoItem.h"

class EdicaoItem : public OrderFixture {
protected:
    // An item of variant "002" (sizes 34 … 39) priced at 97.00 on the cash term.
    TListaCompraItem& item(const QList<int>& quantidades = {1, 2, 3}, int mult = 2) {
        // Replaces the order held from an earlier call, and the items it owns go with it, so a
        // reference returned before must not be used after a second call.
        FPedido = novoPedido(1);
        return adicionarItem(*FPedido, "002", quantidades, mult);
    }
    std::unique_ptr<TPedido> FPedido;
};

TEST_F(EdicaoItem, ColunasAlteramOsParesESoAsVinteVisiveisMudam) {
    TListaCompraItem& i = item();
    for (int n = 40; n < 56; ++n) // 22 sizes in all
        i.Grade.push_back({QString::number(n), 0, "01", false});
    i.Grade.back().Quantidade = 4;
    // Units are stored apart from the grid, so editing Grade directly would leave the old 6; the
    // total is set by hand to 1 + 2 + 3 + 4 = 10.
    i.setPares(10);

    TEdicaoItem e(i);
    EXPECT_EQ(e.Colunas(), 20);
    EXPECT_EQ(e.Pares(), 10);  // the hidden size counts
    // The total goes up by the difference, 10 + (7 - 2) = 15, and still includes the 4 units of
    // the hidden size.
    e.AlterarQuantidade(1, 7); // 2 → 7
    EXPECT_EQ(e.Pares(), 15);
    // Index 21 is the last of the 22 sizes, so it exists in the grid, but the columns end at 19.
    // The next call takes the first size from 1 to 0, hence 15 - 1 = 14.
    e.AlterarQuantidade(21, 9); // not a column: nothing changes
    e.AlterarQuantidade(0, -3); // never below 0
    EXPECT_EQ(e.Pares(), 14);
    e.Mult = 3;
    EXPECT_EQ(e.QuantidadeTotal(), 42);

    e.Gravar(i);
    EXPECT_EQ(i.Grade[1].Quantidade, 7);
    EXPECT_EQ(i.Grade.back().Quantidade, 4);
    EXPECT_EQ(i.Pares(), 14);
    EXPECT_EQ(i.Mult, 3);
}

TEST_F(EdicaoItem, CaixaTrocaAGradeMasNaoOMultiplicador) {
    TListaCompraItem& i = item({5, 5, 5, 5}, 4);
    TEdicaoItem e(i);
    TGradeItem sortimento;
    // Texts match the sizes by position and an empty one counts 0, giving 2 + 0 + 4 = 6. The
    // fourth size has no text and loses its 5 instead of keeping it.
    sortimento.FNumeros = {"2", "", "4"};
    e.AplicarCaixa(sortimento);
    EXPECT_EQ(e.Pares(), 6);
    EXPECT_EQ(e.Grade()[3].Quantidade, 0);
    EXPECT_EQ(e.Mult, 4);
}

TEST_F(EdicaoItem, DescontoPercentualEPrecoLiquido) {
    TEdicaoItem e(item());
    ASSERT_DOUBLE_EQ(e.UnitarioBruto(), 97);
    e.setPDesconto(150);
    EXPECT_EQ(e.PDesconto(), 100);
    EXPECT_EQ(e.UnitarioLiquido(), 0);
    e.setPDesconto(-5);
    EXPECT_EQ(e.PDesconto(), 0);

    e.setPDesconto(10);
    EXPECT_DOUBLE_EQ(e.UnitarioLiquido(), 87.3);
    // The value becomes 97 - 90 = 7. Percentage and value exclude each other, so both are read
    // after the switch.
    e.setUnitarioLiquido(90); // becomes a value, the percentage goes
    EXPECT_DOUBLE_EQ(e.VrDesconto(), 7);
    EXPECT_EQ(e.PDesconto(), 0);
    e.setUnitarioLiquido(120); // capped at the unit price
    EXPECT_EQ(e.VrDesconto(), 0);
    e.setUnitarioLiquido(-1); // a negative price is 0
    EXPECT_EQ(e.UnitarioLiquido(), 0);
    e.setPDesconto(5); // typing a percentage clears the value
    EXPECT_EQ(e.VrDesconto(), 0);

    e.setUnitarioLiquido(50);
    e.Mult = 2; // 6 per set
    // 50 × 6 units × 2 sets = 600. The two percentages apply one after the other, 600 × 0.9 × 0.9
    // = 486; added together as 20 % they would give 480.
    EXPECT_DOUBLE_EQ(e.Total(), 600);
    EXPECT_DOUBLE_EQ(e.TotalLiquido(10, 10), 486); // 19 % compounded
}

TEST_F(EdicaoItem, QuemPodeMudarOQue) {
    TListaCompraItem& i = item();
    EXPECT_FALSE(TEdicaoItem::ColunasBloqueadas(*FDm, i));
    i.TravarGrade = true;
    EXPECT_TRUE(TEdicaoItem::ColunasBloqueadas(*FDm, i));
    // The lock is released before the status changes, and "R" gives way to "B" before the setting
    // is turned on, so each refusal has a single cause.
    i.TravarGrade = false;
    i.Situacao = "R";
    EXPECT_TRUE(TEdicaoItem::ColunasBloqueadas(*FDm, i));
    i.Situacao = "B";
    setConfiguracao("PEDVENDA", "TRAVAR_GRADE_ITENS", "S");
    EXPECT_TRUE(TEdicaoItem::ColunasBloqueadas(*FDm, i));

    EXPECT_FALSE(TEdicaoItem::MultBloqueado(*FDm));
    setConfiguracao("PEDVENDA", "BLOQUEAR_MULTIPLICADOR", "S");
    EXPECT_TRUE(TEdicaoItem::MultBloqueado(*FDm));

    EXPECT_FALSE(TEdicaoItem::UnitarioEditavel(*FDm, 0));
    setConfiguracao("PEDVENDA", "EDITAR_UNITARIO_LIQUIDO", "S");
    EXPECT_TRUE(TEdicaoItem::UnitarioEditavel(*FDm, 0));
    // The setting alone is not enough: with it on, a second argument of 5 is still refused where 0
    // was accepted.
    EXPECT_FALSE(TEdicaoItem::UnitarioEditavel(*FDm, 5));
}

TEST_F(EdicaoItem, ItemDeEstoqueGuardaSeusPares) {
    TListaCompraItem& i = item({1, 2, 3}, 1);
    i.Situacao = "R";
    // The 12 differs from the grid's sum of 6, so the next check shows that a stock item's units
    // come from Pares and not from its sizes.
    i.setPares(12);
    TEdicaoItem e(i);
    EXPECT_EQ(e.Pares(), 12);
    e.AlterarQuantidade(0, 9);
    e.Mult = 2;
    e.Gravar(i);
    EXPECT_EQ(i.Grade[0].Quantidade, 1) << "a stock item's grid is not written";
    EXPECT_EQ(i.Mult, 2);

    // The limit is put on the item after the copy was built; it reaches the check through the item
    // passed to Conferencia, where the multiplier 2 exceeds it.
    i.MultMax = 1;
    EXPECT_EQ(ConferirEdicaoItem(*FDm, e.Conferencia(i)),
              "Este produto possui apenas 1 caixa(s) no estoque.");
}

TEST_F(EdicaoItem, PersonalizacaoConfirmadaSoComTudoPreenchido) {
    TListaCompraItem& i = item(); // one slot "FR": material 1 "Couro" in "01" and "02"
    TEdicaoItem e(i);
    ASSERT_EQ(e.Personalizacoes().size(), 1u);
    EXPECT_EQ(e.setPersonalizacaoConfirmada(true), "É necessário preencher todas as personalizações.");
    EXPECT_FALSE(e.PersonalizacaoConfirmada());
    EXPECT_EQ(ConferirEdicaoItem(*FDm, e.Conferencia(i)), "É necessário confirmar a personalização.");

    // Filling the slot does not confirm it: confirmation is a separate call that succeeds once
    // both material and colour are chosen, and an empty text means it was accepted.
    e.Personalizacoes()[0].EscolherMaterial(1);
    e.Personalizacoes()[0].EscolherCor("01");
    EXPECT_EQ(e.setPersonalizacaoConfirmada(true), "");
    EXPECT_EQ(ConferirEdicaoItem(*FDm, e.Conferencia(i)), "");
    EXPECT_EQ(i.Personalizacoes[0].Material, 0) << "nothing reaches the item before it is written";

    e.Gravar(i);
    EXPECT_EQ(i.Personalizacoes[0].Material, 1);
    EXPECT_EQ(i.Personalizacoes[0].Cor, "01");
    EXPECT_TRUE(i.PersonalizacaoConfirmada);
}
