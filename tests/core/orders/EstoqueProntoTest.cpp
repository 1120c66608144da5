// Ready-delivery stock: the answer read into lots, the checks a lot passes before it is shown, and the
// order items made from the lots ticked.
#include "OrderFixture.h"

#include "app/AppError.h"
#include "orders/ConferenciaItem.h"
#include "prontaentrega/AceiteLote.h"
#include "prontaentrega/EstoquePronto.h"
#include "prontaentrega/ItemEstoque.h"

namespace {

// Renders a grid as "size:quantity" pairs in order, so one string comparison covers sizes,
// quantities and their sequence.
QString grade(const TNumeracao& numeracao) {
    QStringList r;
    for (const TNumero& n : numeracao)
        r << n.Numero + ":" + QString::number(n.Quantidade);
    return r.join(' ');
}

// Builds one element of the stock answer. The box count goes in without quotes, so a caller can
// pass a bare number such as 3.9 or a quoted text such as "2.5". The first arg call fills %1 to %5
// and the second fills the remaining %6. A test removes the AVULSO pair by its exact text, so
// changing its spelling here would quietly leave it in.
QByteArray elemento(const QString& prod, const QString& padron, const QString& numeracao,
                    const QString& grade, const QString& caixas, int codigo = 1) {
    return QStringLiteral(R"({"PROD":"%1","PADRON":"%2","NUMERACAO":"%3","GRADE":"%4","COD_ESTOQUE":%6,)"
                          R"("AVULSO":"S","DESCMARCA":"Marca Um","MARCA_ES":"M1","CAIXAS":%5,)"
                          R"("DESCPROD":"Sapato Um","DESCPAD":"Preto"})")
        .arg(prod, padron, numeracao, grade, caixas)
        .arg(codigo)
        .toUtf8();
}

// Accepts every lot, so what is missing from a result was skipped by the reader itself and not by
// the filter.
const auto todos = [](const TLoteEstoque&) { return true; };

// A lot as the reader would deliver it, with three sizes but two quantities, so the last size
// holds 0 and a box has 2 + 4 = 6 units. Its colour and brand texts differ from the catalogue's,
// which shows where an item's texts came from.
TLoteEstoque lote(const QString& padron, int codigo, int caixas) {
    TLoteEstoque l;
    l.CodEstoque = codigo;
    l.EstoqueAvulso = QStringLiteral("S");
    l.Referencia = QStringLiteral("REF1");
    l.CodPad = padron;
    l.Padroniz = QStringLiteral("Lote ") + padron;
    l.Marca = QStringLiteral("Marca Estoque");
    l.CodigoMarca = QStringLiteral("ME");
    l.Caixas = caixas;
    l.Numeracao = GradeDoLote(QStringLiteral("34 35 36"), QStringLiteral("2 4"));
    return l;
}

class EstoquePronto : public OrderFixture {
protected:
    // The shared catalogue sets no pictures and no line status for REF1. Without these updates a
    // lot would be refused for reasons the tests do not mean to check. The thumbnail is the single
    // byte 01, which is compared later.
    EstoquePronto() {
        sql("update referencia set bloqueado = 0, emlinha = 'S' where referencia = 'REF1';"
            "update padronizacao set imagem = x'FF', thumb = x'01'");
    }
};

} // namespace

TEST(GradeDoLote, TamanhosRecebemAsQuantidadesNaOrdem) {
    const struct {
        const char *numeracao, *grade, *esperado;
    } casos[] = {
        {"34 35 36", "2 4", "34:2 35:4 36:0"},
        {" 34   35  36 ", "1  2 3", "34:1 35:2 36:3"}, // runs of blanks separate nothing
        {"P M G", "1 x 3", "P:1 M:0 G:3"},             // a quantity that is not a whole number counts 0
        {"33", "", "33:0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(grade(GradeDoLote(c.numeracao, c.grade)), c.esperado) << c.numeracao;
}

TEST(CamposConsultaEstoque, FiltroVazioVaiComoNull) {
    // An empty filter is sent as the word null and not as an empty value. In the second case the
    // blank and the ampersand are percent-encoded; a raw ampersand would start a new field.
    EXPECT_EQ(CamposConsultaEstoque({}).encoded(), "ref=null&padroniz=null&marca=null&linha=null");
    EXPECT_EQ(CamposConsultaEstoque({"REF 1&", "15", "M1", "L1"}).encoded(),
              "ref=REF%201%26&padroniz=15&marca=M1&linha=L1");
}

TEST(LerLotesEstoque, ElementosIncompletosSaoPulados) {
    QByteArray semAvulso = elemento("REF1", "002", "34", "1", "1");
    semAvulso.replace("\"AVULSO\":\"S\",", "");
    // Seven elements: the first and the last are complete, and between them come one without
    // product, one without variant, one without sizes, one without AVULSO and a bare number.
    // Elementos counts all 7 while Lotes keeps 2.
    const QByteArray texto = "[" + elemento("REF1", "001", "34 35 36", "2 4", "3.9", 11) + "," +
                             elemento("", "001", "34", "1", "1") + "," +
                             elemento("REF1", "", "34", "1", "1") + "," +
                             elemento("REF1", "001", "", "1", "1") + "," + semAvulso + ",7," +
                             elemento("REF1", "003", "34", "1", "\"2.5\"", 12) + "]";
    const TRespostaEstoque r = LerLotesEstoque(texto, false, todos);
    EXPECT_EQ(r.Elementos, 7);
    ASSERT_EQ(r.Lotes.size(), 2u);
    const TLoteEstoque& l = r.Lotes[0];
    EXPECT_EQ(l.CodEstoque, 11);
    EXPECT_EQ(l.EstoqueAvulso, "S");
    EXPECT_EQ(l.Referencia + "/" + l.CodPad + "/" + l.Padroniz, "REF1/001/Preto");
    EXPECT_EQ(l.Marca + "/" + l.CodigoMarca, "Marca Um/M1");
    // Partial boxes are cut off, not rounded: 3.9 gives 3, and the quoted 2.5 of the last element
    // gives 2.
    EXPECT_EQ(l.Caixas, 3);
    EXPECT_EQ(grade(l.Numeracao), "34:2 35:4 36:0");
    EXPECT_EQ(l.Pares(), 6);
    EXPECT_EQ(r.Lotes[1].Caixas, 2);

    // The second argument chooses the description: true takes the product's, false the variant's.
    EXPECT_EQ(LerLotesEstoque(texto, true, todos).Lotes[0].Padroniz, "Sapato Um");
    const auto soTerceiro = [](const TLoteEstoque& l) { return l.CodPad == "003"; };
    EXPECT_EQ(LerLotesEstoque(texto, false, soTerceiro).Lotes.size(), 1u);
}

TEST(LerLotesEstoque, RespostaVaziaEhListaVaziaERespostaInvalidaEhErro) {
    EXPECT_EQ(LerLotesEstoque("", false, todos).Elementos, 0);
    EXPECT_EQ(LerLotesEstoque("[]", false, todos).Elementos, 0);
    // Text that is not a list is an error, unlike an empty text, which means no stock. The next
    // case is a list broken off halfway.
    EXPECT_THROW(LerLotesEstoque("{\"PROD\":1}", false, todos), AppError);
    EXPECT_THROW(LerLotesEstoque("[{", false, todos), AppError);
}

TEST_F(EstoquePronto, AceiteConfereProdutoBloqueioEMiniatura) {
    // The representative's products are worked out here for one day, but blocks and thumbnails
    // changed later in the test still affect this same object.
    const TAceiteLote aceite(FDb, ProdutosDoRepresentante(FDb, 7, QDate(2026, 1, 2)));
    EXPECT_TRUE(aceite(lote("001", 1, 1)));
    EXPECT_FALSE(aceite(lote("009", 1, 1))) << "unknown variant: no thumbnail";

    // Table 1 blocks variant 001 explicitly: no other table sells it.
    sql("update tabelaprecoprods set bloqueio = 'S' where codigo = 2");
    EXPECT_TRUE(PadronizBloqueada(FDb, "REF1", "001"));
    EXPECT_FALSE(PadronizBloqueada(FDb, "REF1", "002"));
    EXPECT_FALSE(aceite(lote("001", 1, 1)));
    // A table that sells the whole product without blocking it releases it again.
    sql("insert into tabelaprecoprods (codigo, padronizacao, codtabpreco, referencia, preco) "
        "values (3, -1, 2, 'REF1', 90)");
    // The new row's -1 stands for the whole product. Table 2 has no row in tabelapreco here, so
    // the product row by itself lifts the block.
    EXPECT_FALSE(PadronizBloqueada(FDb, "REF1", "001"));

    // Row 16 is variant 002, so it loses its thumbnail and is refused, while 001 still loads its
    // own.
    sql("update padronizacao set thumb = null where codigo = 16");
    EXPECT_FALSE(aceite(lote("002", 1, 1)));
    EXPECT_EQ(LoadThumbPad(FDb, "REF1", "001"), QByteArray("\x01"));

    // The representative is still 7; the day is what differs, and table 1 ends on 2026-12-31.
    const TAceiteLote outroRepresentante(FDb, ProdutosDoRepresentante(FDb, 7, QDate(2027, 1, 2)));
    EXPECT_FALSE(outroRepresentante(lote("001", 1, 1))) << "no price table valid on that day";
}

TEST_F(EstoquePronto, LotesViramItensUmaVezPorRegistroDeEstoque) {
    auto pedido = novoPedido(1);
    pedido->ProntaEntrega = 1;
    // Both lots are the same variant and differ in stock code, 40 and 41. Duplicates are
    // recognised by that code, so both become items; comparing product and variant would drop the
    // second.
    const TLoteEstoque a = lote("002", 40, 3), b = lote("002", 41, 5);
    EXPECT_EQ(AdicionarLotes(*pedido, {&a, &b}).size(), 2u);
    EXPECT_TRUE(AdicionarLotes(*pedido, {&a}).empty()) << "the same lot is not added twice";
    ASSERT_EQ(pedido->ListaCompra().Count(), 2);

    const TListaCompraItem& item = pedido->ListaCompra().getItem(0);
    EXPECT_EQ(item.Referencia + "/" + item.Padronizacao + "/" + item.Cor, "REF1/002/Lote 002");
    EXPECT_EQ(item.Situacao, "R");
    EXPECT_EQ(item.CodEstoque, 40);
    EXPECT_EQ(item.EstoqueAvulso, "S");
    EXPECT_EQ(item.Marca + "/" + item.CodigoMarca, "Marca Estoque/ME");
    EXPECT_EQ(grade(item.Grade), "34:2 35:4 36:0");
    EXPECT_EQ(item.Mult, 1);
    // The lot's 3 boxes become the ceiling for the multiplier, which itself starts at 1.
    EXPECT_EQ(item.MultMax, 3);
    EXPECT_EQ(item.Pares(), 6);
    EXPECT_TRUE(item.CxColet.isEmpty());
    EXPECT_FALSE(item.Personalizavel) << "variant 002 is personalisable in the catalogue, not in stock";
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 97.0);
    // Units are per box and the multiplier is 1, so the total is 6 times the net unit price.
    EXPECT_DOUBLE_EQ(item.Total, 6 * item.Unitario);
    EXPECT_EQ(pedido->ListaCompra().getItem(1).CodEstoque, 41);
}

TEST_F(EstoquePronto, CaixasAlemDoEstoqueSaoRecusadas) {
    auto pedido = novoPedido();
    pedido->ProntaEntrega = 1;
    const TRespostaEstoque r =
        LerLotesEstoque("[" + elemento("REF1", "002", "34 35", "1 1", "3.9") + "]", false, todos);
    TListaCompraItem& item = CriarItemEstoque(*pedido, r.Lotes.at(0));
    // The check works on values taken from the item, so trying 4 and then 3 boxes leaves the
    // item's own multiplier at 1.
    TConferenciaItem c = ConferenciaDoItem(item);
    c.Mult = 4;
    EXPECT_EQ(ConferirEdicaoItem(*FDm, c), "Este produto possui apenas 3 caixa(s) no estoque.");
    c.Mult = 3;
    EXPECT_EQ(ConferirEdicaoItem(*FDm, c), "");

    // A lot without a whole box cannot be ordered: the summary does not let it through.
    item.MultMax = 0;
    // A ceiling of 0 is a real limit and does not mean unlimited: the item's multiplier of 1
    // already exceeds it.
    EXPECT_EQ(ConferirResumo(*pedido),
              "Produto: REF1 - Preto: Este produto possui apenas 0 caixa(s) no estoque.");
}
