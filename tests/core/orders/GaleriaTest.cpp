// The gallery's product list, variant pages and the items it ticks into the order, on the orders fixture's
// catalogue with a few more products.
#include "OrderFixture.h"

#include "catalog/ConsultasGaleria.h"
#include "orders/ItemGaleria.h"
#include "orders/PermissaoPedido.h"

namespace {

// Adds products that differ in one respect at a time: ABC01 and ABC02 share a prefix for grouping,
// SEMFOTO has no picture and FORA is out of line. All four have a price in table 1, so a missing
// price cannot explain their absence from a list.
class Galeria : public OrderFixture {
protected:
    Galeria() {
        // The order of the statements matters: the first update gives pictures to the two variants
        // already in the catalogue, and the variants inserted after it stay without one unless
        // they bring their own.
        sql("update padronizacao set imagem = x'FF', thumb = x'01', thumb_med = x'02', bloqueio = 'N';"
            "insert into linha (codigo, descricao) values ('L1', 'Feminino');"
            // ABC01 and ABC02 (nine variants between them) form product ABC when grouping by 2.
            "insert into referencia (referencia, marca, cxcolet, linha, taminicial, tamfinal, tamanho, "
            "  descricao, nome, bloqueado, emlinha) values "
            "  ('ABC01', 'M1', '', 'L1', '34', '36', '34 35 36', 'Bota', 'Bota Alta', 0, 'S'),"
            "  ('ABC02', 'M1', '', 'L1', '34', '36', '34 35 36', 'Bota', 'Bota Baixa', 0, 'S'),"
            "  ('SEMFOTO', 'M1', '', '', '34', '36', '34 35 36', 'Chinelo', 'Chinelo', 0, 'S'),"
            "  ('FORA', 'M1', '', '', '34', '36', '34 35 36', 'Tenis', 'Tenis', 0, 'N');"
            "update referencia set bloqueado = 0, emlinha = 'S' where referencia = 'REF1';"
            "insert into tabelaprecoprods (codigo, codtabpreco, referencia, preco) values "
            "  (10, 1, 'ABC01', 50), (11, 1, 'ABC02', 50), (12, 1, 'SEMFOTO', 10), (13, 1, 'FORA', 10);"
            "insert into padronizacao (codigo, ativo, descricao, produto, padroniz, bloqueio) values "
            "  (90, 1, 'Sem foto', 'SEMFOTO', '001', 'N'), (91, 1, 'Fora', 'FORA', '001', 'N')");
        // Creates variants 101 to 109, numbered 001 to 009; the first five belong to ABC01 and the
        // other four to ABC02. Both thumbnails of a variant hold its number as one byte, so a test
        // can tell which picture it got. For i = 6 the row is 106, ABC02, 006, with byte 06.
        for (int i = 1; i <= 9; ++i)
            sql(QStringLiteral(
                    "insert into padronizacao (codigo, ativo, descricao, produto, padroniz, bloqueio, "
                    "imagem, thumb, thumb_med) values (%1, 1, 'Cor %1', '%2', '%3', 'N', x'FF', "
                    "x'0%4', x'0%4')")
                    .arg(100 + i)
                    .arg(i <= 5 ? "ABC01" : "ABC02")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i));
        sql("update padronizacao set imagem = null where codigo = 91");
    }

    QStringList refs(const std::vector<TRefInfo>& produtos) {
        QStringList r;
        for (const TRefInfo& p : produtos)
            r << p.Ref;
        return r;
    }

    // Prefixes the variant with its product code, since a grouped list mixes variants of several
    // codes.
    QStringList padrons(const std::vector<TPadInfo>& lista) {
        QStringList r;
        for (const TPadInfo& p : lista)
            r << p.Prod + "/" + p.Padron;
        return r;
    }

    // A fixed day inside table 1's validity, 2025-01-01 to 2026-12-31, so the results do not
    // depend on the machine's date.
    const QDate hoje{2026, 1, 2};
};

} // namespace

TEST_F(Galeria, ListaDeProdutosSemFotoFicaDeFora) {
    const auto produtos = ListarReferenciaCliente(*FDm, TRegraAgrupamento::Nenhum(), 1, 7, hoje, false);
    // The list is ordered by code, which the indexes used below rely on. SEMFOTO and FORA are left
    // out although both are priced.
    EXPECT_EQ(refs(produtos), (QStringList{"ABC01", "ABC02", "REF1"}));
    const TRefInfo& ref1 = produtos[2];
    EXPECT_EQ(ref1.Nome, "Sapato Um");
    EXPECT_EQ(ref1.Padronizacoes, 2);
    EXPECT_EQ(ref1.Thumb, QByteArray("\x01"));
    EXPECT_EQ(ref1.TamInicial, "34");
    EXPECT_EQ(ref1.Marca, "Marca Um");
    EXPECT_EQ(produtos[0].LinhaDescricao, "Feminino");
    EXPECT_EQ(produtos[0].Padronizacoes, 5);

    // A customer whose only table is reserved for ready delivery orders from it only in a ready-delivery
    // order.
    sql("update tabelapreco set prontaentrega = 1");
    // The last argument tells whether the order is for ready delivery; with the table reserved,
    // false finds nothing and true finds the same three products.
    EXPECT_TRUE(ListarReferenciaCliente(*FDm, TRegraAgrupamento::Nenhum(), 1, 7, hoje, false).empty());
    EXPECT_EQ(refs(ListarReferenciaCliente(*FDm, TRegraAgrupamento::Nenhum(), 1, 7, hoje, true)),
              (QStringList{"ABC01", "ABC02", "REF1"}));
    // The reservation is undone first, so that the empty list expected next can come from the date
    // alone.
    sql("update tabelapreco set prontaentrega = 0");

    // Out of the validity dates there is no table and no product.
    EXPECT_TRUE(
        ListarReferenciaCliente(*FDm, TRegraAgrupamento::Nenhum(), 1, 7, QDate(2030, 1, 1), false).empty());
    // Browsing the catalogue also lists products in line "A" when asked to.
    sql("update referencia set emlinha = 'A' where referencia = 'ABC02'");
    // With the fifth argument true, ABC02 in line "A" is left out; false brings it back. The flag
    // restricts the list, it does not extend it.
    EXPECT_EQ(refs(ListarReferenciaRepres(FDb, TRegraAgrupamento::Nenhum(), 7, false, true, hoje)),
              (QStringList{"ABC01", "REF1"}));
    EXPECT_EQ(refs(ListarReferenciaRepres(FDb, TRegraAgrupamento::Nenhum(), 7, false, false, hoje)),
              (QStringList{"ABC01", "ABC02", "REF1"}));
}

TEST_F(Galeria, AgrupamentoJuntaCodigosComNomeEFoto) {
    // The rule's number is how many characters are cut from the end of a code, so ABC01 and ABC02
    // both become ABC.
    const TRegraAgrupamento dois = TRegraAgrupamento::Ler("2");
    auto produtos = ListarReferenciaCliente(*FDm, dois, 1, 7, hoje, false);
    // Every code loses its last two characters: REF1 is product "RE" on its own.
    ASSERT_EQ(refs(produtos), (QStringList{"ABC", "RE"}));
    // Points into the vector, so the list must not be reassigned or resized while abc is in use.
    const TRefInfo* abc = &produtos[0];
    EXPECT_EQ(produtos[1].Nome, "Sapato Um");
    // 5 variants of ABC01 plus 4 of ABC02. The group takes its name from ABC01, the first code,
    // and has no description of its own.
    EXPECT_EQ(abc->Padronizacoes, 9);
    EXPECT_EQ(abc->Nome, "Bota Alta");
    EXPECT_EQ(abc->Descricao, QString());
    EXPECT_FALSE(abc->Thumb.isEmpty());
    // Removing the grouping lists the codes themselves.
    EXPECT_EQ(refs(ListarReferenciaRepres(FDb, dois, 7, true, true, hoje)),
              (QStringList{"ABC01", "ABC02", "REF1"}));

    // The nine variants of the group in portrait pages of 4, 3 and 2.
    const TConsultaPadronizacoes consulta(FDb, dois, "ABC", false);
    // The total is counted once and handed to Pagina, which needs it to divide the variants: 9
    // become 4 + 3 + 2.
    const int total = consulta.Contar();
    ASSERT_EQ(total, 9);
    EXPECT_EQ(padrons(consulta.Pagina(total, 0)),
              (QStringList{"ABC01/001", "ABC01/002", "ABC01/003", "ABC01/004"}));
    // A page may cross from one code to the next: it starts with the last variant of ABC01 and
    // goes on with ABC02.
    EXPECT_EQ(padrons(consulta.Pagina(total, 1)), (QStringList{"ABC01/005", "ABC02/006", "ABC02/007"}));
    EXPECT_EQ(padrons(consulta.Pagina(total, 2)), (QStringList{"ABC02/008", "ABC02/009"}));
    // Entry 1 of the page is variant 002, whose thumbnails hold byte 02.
    EXPECT_EQ(consulta.Pagina(total, 0)[1].Thumb, QByteArray("\x02"));
    EXPECT_EQ(consulta.Todas().size(), 9u);
}

TEST_F(Galeria, PadronizacoesBloqueadasSemFotoOuInativasNaoAparecem) {
    // Removes four of ABC01's five variants, each by a different route: its own block flag, being
    // inactive, having no picture, and a block in the price table row for variant 104. Variant 105
    // is what remains.
    sql("update padronizacao set bloqueio = 'B' where codigo = 101;"
        "update padronizacao set ativo = 0 where codigo = 102;"
        "update padronizacao set imagem = null where codigo = 103;"
        "insert into tabelaprecoprods (codigo, codtabpreco, referencia, padronizacao, preco, bloqueio) "
        "  values (20, 1, 'ABC01', 104, 50, 'S')");
    const TConsultaPadronizacoes consulta(FDb, TRegraAgrupamento::Nenhum(), "ABC01", false);
    EXPECT_EQ(consulta.Contar(), 1);
    EXPECT_EQ(padrons(consulta.Todas()), QStringList{"ABC01/005"});
    sql("update padronizacao set personalizavel = 1 where codigo = 16");
    // The last argument true keeps just the personalisable variants; REF1/001 is stored with 0 and
    // drops out.
    EXPECT_EQ(padrons(TConsultaPadronizacoes(FDb, TRegraAgrupamento::Nenhum(), "REF1", true).Todas()),
              QStringList{"REF1/002"});
}

TEST_F(Galeria, RankingPelaRegiaoDoCliente) {
    // Customer 1 has a main address in RS, customer 2 in BA, and customer 3 has an address of
    // another type. Ranking rows exist for regions 4 and 5, with ABC01 ranked in 5 and the other
    // two in 4.
    sql("insert into clienteendereco (cliente, tipo, uf) values (1, '00', 'RS'), (2, '00', 'BA'), (3, '01', "
        "'SP');"
        "insert into rankingproduto (regiao, rank, produto) values (4, 1, 'ABC02'), (4, 2, 'REF1'), (5, 1, "
        "'ABC01')");
    // RS belongs to region 4. Region 5 is the fallback for a region without ranking rows, a
    // customer without a main address and the customer code 0.
    EXPECT_EQ(RegiaoCliente(FDb, 1), 4);
    EXPECT_EQ(RegiaoCliente(FDb, 2), 5); // North-East has no ranking rows
    EXPECT_EQ(RegiaoCliente(FDb, 3), 5); // no main address
    EXPECT_EQ(RegiaoCliente(FDb, 0), 5);
    auto produtos = ListarReferenciaCliente(*FDm, TRegraAgrupamento::Nenhum(), 1, 7, hoje, false);
    // Ranks are written into the list without reordering it: ABC01 stays first although region 4
    // has no rank for it, which shows as -1.
    AplicarRanking(FDb, produtos, 1);
    EXPECT_EQ(produtos[0].Rank, -1);
    EXPECT_EQ(produtos[1].Rank, 1);
    EXPECT_EQ(produtos[2].Rank, 2);
    EXPECT_EQ(produtos[2].Regiao, 4);
    // Applying the ranking again overwrites the earlier values. Code 0 uses region 5, where ABC01
    // has rank 1.
    AplicarRanking(FDb, produtos, 0);
    EXPECT_EQ(produtos[0].Rank, 1);
    EXPECT_EQ(produtos[0].Regiao, 5);
}

TEST_F(Galeria, ItemNovoDaPadronizacao) {
    auto pedido = novoPedido(1);
    // Has to be set before the item is added, because the item gets its delivery date from the
    // order.
    pedido->setPrevisaoEntrega(QDate(2026, 2, 1));
    TListaCompraItem& item = AddItemListaCompra(*pedido, "REF1", "001", "Preto", "12 24", "Outra", "M9");
    EXPECT_EQ(item.NumItem, 1);
    EXPECT_EQ(item.Cor, "Preto");
    EXPECT_EQ(item.CxColet, "12 24");
    EXPECT_EQ(item.Grade.size(), 5u); // 34 … 39 without the blocked 36
    // The grid is created with its sizes but without quantities, since the standard grid has not
    // been switched on yet.
    EXPECT_EQ(item.Pares(), 0);
    EXPECT_EQ(item.CodigoMarca, "M1"); // the customer's brand wins over the product's
    // Variant 001 has a price row of its own, 48.50, which wins over the product's 97. Variant 002
    // has none and falls back to 97 below.
    EXPECT_EQ(item.UnitarioBruto(), 48.5);
    EXPECT_EQ(item.DataEntrega, QDate(2026, 2, 1));

    // The standard grid fills the quantities; the order's brand wins over the customer's.
    setConfiguracao("PEDVENDA", "BUSCAR_GPADRAO", "S");
    pedido->CodigoMarca = "M7";
    pedido->Marca = "Sete";
    TListaCompraItem& segundo = AddItemListaCompra(*pedido, "REF1", "002", "Branco", "12 24", "Outra", "M9");
    EXPECT_EQ(segundo.NumItem, 2);
    // The standard grid lists quantities for sizes 33 to 40, "0 1 2 2 1 0 0 0", so 34 to 37 get 1,
    // 2, 2 and 1, and the leading 0 belongs to size 33, outside the product's range.
    EXPECT_EQ(segundo.Pares(), 1 + 2 + 2 + 1);
    EXPECT_EQ(segundo.CodigoMarca, "M7");
    EXPECT_TRUE(segundo.Personalizavel);
    EXPECT_EQ(segundo.Personalizacoes.size(), 1u);
    EXPECT_EQ(segundo.UnitarioBruto(), 97);

    // Without a customer brand nor an order brand, the product's.
    auto semMarca = std::make_unique<TPedido>(*FDm);
    // Customer 2 is stored without a brand and this order sets none, so the brand passed in is the
    // last one left.
    semMarca->Cliente.Load(2);
    EXPECT_EQ(AddItemListaCompra(*semMarca, "REF1", "001", "Preto", "", "Outra", "M9").CodigoMarca, "M9");
}

TEST_F(Galeria, RemoverUmaOuTodasAsOcorrencias) {
    auto pedido = novoPedido(1);
    for (const char* pad : {"001", "002", "001", "001"})
        AddItemListaCompra(*pedido, "REF1", pad, "", "", "", "");
    EXPECT_EQ(OcorrenciasPadronizacao(*pedido, "REF1", "001"), 3);
    // With false a single occurrence goes, and it is the first: 002 moves up to index 0. With true
    // the two that remain go together, and a variant not in the order removes nothing and returns
    // 0.
    EXPECT_EQ(RemoverPadronizacao(*pedido, "REF1", "001", false), 1);
    EXPECT_EQ(pedido->ListaCompra().getItem(0).Padronizacao, "002");
    EXPECT_EQ(RemoverPadronizacao(*pedido, "REF1", "001", true), 2);
    EXPECT_EQ(pedido->ListaCompra().Count(), 1);
    EXPECT_EQ(RemoverPadronizacao(*pedido, "REF1", "003", true), 0);
}

TEST_F(Galeria, QuemPodeAlterarUmPedido) {
    auto pedido = novoPedido(1); // representative 7, no sub-agent
    const QString sincronizado = "Não é possível alterar o pedido. Este pedido já foi sincronizado";
    const QString doPreposto = "Não foi possível alterar o pedido. Este pedido foi cadastrado pelo preposto ";
    const QString doRepres =
        "Não foi possível alterar o pedido. Este pedido foi cadastrado pelo representante ";
    struct Caso {
        const char* nome;
        QString situacao;
        int prepostoDoPedido;
        TUsuarioPedido usuario;
        QString recusa;
    };
    // Each user is given as sub-agent or not, followed by the codes and, last, the fair account;
    // "-1" matches nobody here. An empty refusal means the change is allowed. A sent order is
    // refused even to its owner, and the other refusals name the person the order belongs to.
    const std::vector<Caso> casos = {
        {"o próprio representante", "A", 0, {false, 7, 0, 7, "-1"}, ""},
        {"já enviado", "E", 0, {false, 7, 0, 7, "-1"}, sincronizado},
        {"outro representante", "A", 0, {false, 8, 0, 8, "-1"}, doRepres + "Representante Sete"},
        {"conta da feira vê todos", "A", 0, {false, 8, 0, 8, "8"}, ""},
        {"preposto do pedido", "A", 3, {true, 7, 3, 7, "-1"}, ""},
        {"outro preposto", "A", 3, {true, 7, 4, 7, "-1"}, doPreposto + "Preposto Tres"},
        {"preposto num pedido sem preposto", "A", 0, {true, 7, 3, 7, "-1"}, doRepres + "Representante Sete"},
        {"representante num pedido do seu preposto", "A", 3, {false, 7, 0, 7, "-1"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pedido->Situacao = c.situacao;
        // One order serves all the cases, so status and sub-agent are both set every time; code 0
        // leaves the order without a sub-agent.
        pedido->Preposto.setCodigo(c.prepostoDoPedido);
        EXPECT_EQ(RecusaAlterarPedido(*pedido, c.usuario), c.recusa);
    }
    // The fair account is judged by the person logged in: a sub-agent whose own code is the fair account
    // changes another sub-agent's order.
    const TPessoaAtual prepostoDaFeira{TPapel::Preposto, 4, 7, 4};
    pedido->Situacao = "A";
    pedido->Preposto.setCodigo(3);
    EXPECT_EQ(UsuarioDaPessoa(prepostoDaFeira, "4").RepresLogado, 4);
    EXPECT_EQ(RecusaAlterarPedido(*pedido, UsuarioDaPessoa(prepostoDaFeira, "4")), "");
    // The fair account is now 7, the code of the sub-agent's representative. It is compared with
    // the person's own code 4, so the privilege does not pass down and the order of sub-agent 3
    // stays closed.
    EXPECT_NE(RecusaAlterarPedido(*pedido, UsuarioDaPessoa(prepostoDaFeira, "7")), "");
}
