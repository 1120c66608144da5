// The order document: key order, values and the writer's bytes.
#include "DocumentoEsperado.h"
#include "OrderFixture.h"

class Documento : public OrderFixture {};

TEST_F(Documento, RegistroDeEnvio) {
    EXPECT_EQ(pedidoCompleto()->toJSON(false), DocumentoEsperado(false, 0));
}

TEST_F(Documento, FormaCompleta) {
    EXPECT_EQ(pedidoCompleto()->toJSON(true), DocumentoEsperado(true, 0));
}

TEST_F(Documento, GerenteSemPrepostoEItemDeEstoque) {
    // Must be declared before the order and the item, which are built on this module, so that it
    // is destroyed after them.
    const auto gerente = ModuloPara(FDb, FRelogio.get(), {5, "G", 0, 0, "2.0.48"});
    TPedido pedido(*gerente);
    auto item = std::make_unique<TListaCompraItem>(*gerente);
    item->Referencia = "REF1";
    item->CodEstoque = 44;
    item->EstoqueAvulso = "S";
    pedido.AdicionarItem(std::move(item));
    const QString documento = pedido.toJSON(false);
    // Without a preposto the key itself is missing, rather than present with 0.
    EXPECT_FALSE(documento.contains("PREPOSTO_PV"));
    EXPECT_TRUE(documento.contains(R"("BLOQUEIO_PV":"R","GERENTE":true,"LATITUDE":0,)"));
    EXPECT_TRUE(documento.contains(R"("TIPOLOGIN":"G","VERSAO_APP":"2.0.48",)"));
    // The three stock keys stand between PRODCLI_IT and GRADE_IT; the ordinary item in
    // DocumentoEsperado has nothing there. An item without sizes still writes an empty GRADE_IT.
    EXPECT_TRUE(documento.contains(
        R"("PRODCLI_IT":"","CODESTOQUE_IT":44,"AVULSO":"S","DTRESERVADO_IT":"02/01/2026","GRADE_IT":[],)"));
}

TEST_F(Documento, PosicaoDoItemComTresDigitos) {
    TPedido pedido(*FDm);
    // One item more than three digits can number: positions start at 1 and are padded to three
    // digits, but 1000 must come out whole, not cut.
    for (int i = 0; i < 1000; ++i)
        pedido.AdicionarItem(std::make_unique<TListaCompraItem>(*FDm));
    const QString documento = pedido.toJSON(false);
    EXPECT_TRUE(documento.contains(R"({"PEDIDO_IT":"","ITEM_IT":"001",)"));
    EXPECT_TRUE(documento.contains(R"({"PEDIDO_IT":"","ITEM_IT":"003",)"));
    EXPECT_TRUE(documento.contains(R"({"PEDIDO_IT":"","ITEM_IT":"999",)"));
    EXPECT_TRUE(documento.contains(R"({"PEDIDO_IT":"","ITEM_IT":"1000",)"));
}
