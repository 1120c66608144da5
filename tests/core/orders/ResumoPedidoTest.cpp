// What the summary does to the order: price table and term choices, repricing and grid copies.
#include "OrderFixture.h"

#include "app/AppError.h"
#include "orders/ResumoPedido.h"

#include <functional>

class ResumoPedido : public OrderFixture {};

// Choosing a price table sends the term back to code 0 and clears the installments, so the term
// has to be chosen again afterwards.
TEST_F(ResumoPedido, NovaTabelaTiraOPrazo) {
    auto p = novoPedido(2);
    p->Parcelas().Add({0, 30});
    EscolherTabelaPreco(*p, 1);
    EXPECT_EQ(p->TabelaPreco.Codigo(), 1);
    EXPECT_EQ(p->PrazoPagamento.Codigo(), 0);
    EXPECT_EQ(p->Parcelas().Count(), 0);
}

TEST_F(ResumoPedido, NovoPrazoRecalculaPrecosEZeraDescontos) {
    auto p = novoPedido(1);
    TListaCompraItem& item = adicionarItem(*p, "001", {6}, 2);
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 48.50);
    p->setDesconto(5);
    p->setDescontoTabela(2);
    p->Parcelas().Add({0, 30});

    EXPECT_TRUE(EscolherPrazoPagamento(*p, 2));      // "30/60/90" wants its installments typed
    EXPECT_NEAR(item.UnitarioBruto(), 50.00, 0.005); // 48.50 / 0.97: the term's 3 % surcharge
    EXPECT_EQ(p->Desconto(), 0);
    EXPECT_EQ(p->DescontoTabela(), 0);
    EXPECT_EQ(p->Parcelas().Count(), 0);
    EXPECT_FALSE(EscolherPrazoPagamento(*p, 3));
}

TEST_F(ResumoPedido, PrazoRecusadoPelosPrecosNaoMudaOPedido) {
    // The surcharge divides the price by 1 - percentage / 100; at 100 % the divisor is 0 and
    // pricing throws AppError.
    sql("update tabelaprazo set percacrescimo = 100 where prazopagamento = 3");
    auto p = novoPedido(2);
    TListaCompraItem& item = adicionarItem(*p, "001", {6}, 2);
    const double preco = item.UnitarioBruto();
    p->setDesconto(5);
    p->Parcelas().Add({0, 30});
    // Both ways of choosing a term run on the same order, so the second pass also starts from the
    // state the first refusal left behind.
    for (const auto& escolher : {std::function<void()>([&] { EscolherPrazoPagamento(*p, 3); }),
                                 std::function<void()>([&] { EscolherPrazoCatalogo(*p, 3); })}) {
        EXPECT_THROW(escolher(), AppError);
        EXPECT_EQ(p->PrazoPagamento.Codigo(), 2);
        EXPECT_EQ(FDm->TabelaPrazo().PercAcrescimo, 3); // the module prices with the kept term again
        EXPECT_EQ(p->Parcelas().Count(), 1);
        EXPECT_EQ(item.UnitarioBruto(), preco);
        EXPECT_EQ(p->Desconto(), 5);
    }
}

TEST_F(ResumoPedido, ComissoesPadraoQuandoATabelaNaoDeixaMudar) {
    sql("update tabelapreco set alterarcomissao = 0 where id = 1");
    auto p = novoPedido(1);
    // Commissions 9 and 8 differ from the defaults on purpose: with alterarcomissao at 0, choosing
    // a term puts back 4 and 3.
    p->setComissFat(9);
    p->setComissRec(8);
    EscolherPrazoPagamento(*p, 2);
    EXPECT_EQ(p->ComissFat(), 4);
    EXPECT_EQ(p->ComissRec(), 3);
}

TEST_F(ResumoPedido, ReprocessarMantemODescontoDoItem) {
    auto p = novoPedido(2);
    TListaCompraItem& item = adicionarItem(*p, "002", {6}, 1);
    item.setPDesconto(10);
    sql("update tabelaprecoprods set preco = 100 where codigo = 1");
    FDm->AbrirTabelaPreco(1); // the table's prices are read when it opens
    ReprocessarPrecos(*p);
    // 100 / 0.97 = 103.0927…, rounded to 103.09. This is the gross price, so the item's own 10 %
    // does not lower it.
    EXPECT_NEAR(item.UnitarioBruto(), 103.09, 0.005);
    EXPECT_EQ(item.PDesconto(), 10);
}

TEST_F(ResumoPedido, CopiaDeGradeSoParaOMesmoCodigo) {
    auto p = novoPedido(2);
    TListaCompraItem& origem = adicionarItem(*p, "002", {1, 2, 3}, 1); // 34 35 36 37 38 39
    TListaCompraItem& mesma = adicionarItem(*p, "001", {5}, 1);        // 34 35 37 38 39
    TListaCompraItem& outra = adicionarItem(*p, "001", {5}, 1);
    // Only the grid code changes and the size labels stay, so the code alone decides that this
    // item is skipped.
    for (TNumero& n : outra.Grade)
        n.Grade = "02";
    CopiarGradeItens(origem, {&origem, &mesma, &outra});
    // Quantities are matched by size label, not by position: 34 gets 1, 35 gets 2, and the 3 of
    // size 36 has no place. The old 5 is overwritten, giving 1 + 2 = 3.
    EXPECT_EQ(mesma.Grade[1].Quantidade, 2);
    EXPECT_EQ(mesma.Pares(), 3); // 36 is not in its grid
    EXPECT_EQ(outra.Pares(), 5);
    EXPECT_EQ(origem.Pares(), 6);
}

// The copy is the same variant with its own brand even when the order's brand differs, and its default
// grid; a refused term adds nothing.
TEST_F(ResumoPedido, CopiaDeProdutoMantemAMarcaDoItem) {
    auto p = novoPedido(2);
    p->CodigoMarca = "M1";
    p->Marca = "Marca Um";
    TListaCompraItem& origem = adicionarItem(*p, "001", {5}, 3);
    origem.CodigoMarca = "M9";
    origem.Marca = "Nona";
    const TListaCompraItem& copia = CopiarProduto(*p, origem);
    ASSERT_EQ(p->ListaCompra().Count(), 2);
    EXPECT_EQ(copia.CodigoMarca, "M9");
    EXPECT_EQ(copia.Marca, "Nona");
    EXPECT_EQ(copia.Mult, 1);
    EXPECT_EQ(copia.Pares(), 0);
    EXPECT_EQ(copia.Grade.size(), origem.Grade.size());
    EXPECT_NEAR(copia.UnitarioBruto(), origem.UnitarioBruto(), 1e-9);
    EXPECT_EQ(ItensDaMesmaGrade(*p, 1), (QList<int>{0, 1}));

    sql("update tabelaprazo set percacrescimo = 120 where codigo = 2");
    // Reopening the term makes the module see the new surcharge. At 120 % the divisor 1 - 1.2 is
    // negative, and the price is refused before an item is added, so the count stays at 2.
    FDm->AbrirTabelaPrazo(1, 2);
    EXPECT_THROW(CopiarProduto(*p, origem), AppError);
    EXPECT_EQ(p->ListaCompra().Count(), 2);

    // The new brand reaches the order and its items alike, even one that kept a brand of its own,
    // such as "Nona".
    AlterarMarcaItens(*p, "M2", "Marca Dois");
    EXPECT_EQ(p->CodigoMarca, "M2");
    for (const auto& item : p->ListaCompra())
        EXPECT_EQ(item->Marca, "Marca Dois");
}
