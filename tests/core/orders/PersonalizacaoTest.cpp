// A personalisation slot in the item editor: what its row shows and how material and colour are chosen.
#include "OrderFixture.h"

#include "orders/EdicaoPersonalizacao.h"

namespace {

// Material 1 "Couro" in "01" Preto and "02" Branco; material 2 "Lona" in "03" Azul.
TPersonalizacao slot(const QString& tipo, int material = 0, const QString& cor = QString()) {
    TPersonalizacao p;
    p.Tipo = tipo;
    p.Identif = QStringLiteral("FR");
    p.Identif_Desc = QStringLiteral("Frente");
    p.Material = material;
    p.Cor = cor;
    // Each entry is a code, a name and the colours of that material, so a colour code has to be
    // read together with its material: "03" is found only under Lona.
    p.Materiais = {{1, QStringLiteral("Couro"), {{"01", "Preto"}, {"02", "Branco"}}},
                   {2, QStringLiteral("Lona"), {{"03", "Azul"}}}};
    return p;
}

} // namespace

TEST(Personalizacao, TipoDecideOsCampos) {
    struct Caso {
        const char* tipo;
        const char* texto;
        bool material, cor;
    };
    const Caso casos[] = {
        {"C", "COR", false, true},
        {"M", "MATERIAL", true, false},
        {"A", "MATERIAL E COR", true, true},
    };
    for (const Caso& c : casos) {
        const TEdicaoPersonalizacao p(slot(c.tipo));
        EXPECT_EQ(p.TipoTexto(), c.texto) << c.tipo;
        EXPECT_EQ(p.MaterialHabilitado(), c.material) << c.tipo;
        EXPECT_EQ(p.CorHabilitada(), c.cor) << c.tipo;
        EXPECT_EQ(p.Identificacao(), "Frente");
    }
}

// The material is looked up by its code first, then the colour among that material's colours
// alone. Code "01" is Preto under Couro, yet with material 2 it finds nothing and the colour stays
// blank. A slot of type "A" counts as filled only when both lookups succeed.
TEST(Personalizacao, SlotPreenchidoMaterialAntesDaCor) {
    struct Caso {
        int material;
        const char* cor;
        const char* materialMostrado;
        const char* corMostrada;
        bool preenchida;
    };
    const Caso casos[] = {
        {1, "02", "Couro", "Branco", true},
        {2, "03", "Lona", "Azul", true},
        {2, "01", "Lona", "", false}, // a colour of another material is not shown
        {9, "01", "", "", false},     // a material the slot does not offer
        {0, "", "", "", false},
    };
    for (const Caso& c : casos) {
        const TEdicaoPersonalizacao p(slot("A", c.material, c.cor));
        EXPECT_EQ(p.MaterialDescricao(), c.materialMostrado) << c.material << " " << c.cor;
        EXPECT_EQ(p.CorDescricao(), c.corMostrada) << c.material << " " << c.cor;
        EXPECT_EQ(p.Preenchida(), c.preenchida) << c.material << " " << c.cor;
    }
}

TEST(Personalizacao, CorSoDepoisDeUmMaterialOferecido) {
    TEdicaoPersonalizacao p(slot("A"));
    // A text returned here is the refusal to show; an empty one means the colour may be chosen.
    EXPECT_EQ(p.ConferirEscolhaCor(), "É necessário selecionar um material antes de selecionar a cor.");
    EXPECT_TRUE(p.Cores().empty());

    p.EscolherMaterial(1);
    EXPECT_EQ(p.ConferirEscolhaCor(), "");
    ASSERT_EQ(p.Cores().size(), 2u);
    p.EscolherCor("02");
    EXPECT_EQ(p.CorDescricao(), "Branco");

    // The picker's material keeps the colour chosen before.
    p.EscolherMaterial(2);
    // Switching to Lona leaves both the colour code and its text as they were, although Lona
    // offers only "03". A slot built from stored data behaves differently: material 2 with "01"
    // shows no colour.
    EXPECT_EQ(p.MaterialDescricao(), "Lona");
    EXPECT_EQ(p.Cor(), "02");
    EXPECT_EQ(p.CorDescricao(), "Branco");

    // Choices stay in the editing object until Gravar copies them into the slot it is given; here
    // a fresh slot with material 0 receives 2 and "02".
    TPersonalizacao gravado = slot("A");
    p.Gravar(gravado);
    EXPECT_EQ(gravado.Material, 2);
    EXPECT_EQ(gravado.Cor, "02");
}

TEST(Personalizacao, CadaTipoPedeSoOsCamposQueOferece) {
    // Type "C" does not ask for a material, so Material stays 0 and code "01" is read from the
    // first one offered, Couro, as Preto.
    TEdicaoPersonalizacao cor(slot("C"));
    EXPECT_EQ(cor.ConferirEscolhaCor(), "") << "the colours of the first material offered";
    EXPECT_FALSE(cor.Preenchida());
    cor.EscolherCor("01");
    EXPECT_EQ(cor.CorDescricao(), "Preto");
    EXPECT_TRUE(cor.Preenchida());

    TEdicaoPersonalizacao material(slot("M"));
    EXPECT_FALSE(material.Preenchida());
    material.EscolherMaterial(2);
    EXPECT_TRUE(material.Preenchida()) << "no colour asked";

    // A material alone is enough for type "M" but leaves type "A" waiting for its colour.
    TEdicaoPersonalizacao ambos(slot("A", 2));
    EXPECT_FALSE(ambos.Preenchida());
}

TEST(Personalizacao, TodasPreenchidas) {
    std::vector<TEdicaoPersonalizacao> linhas{TEdicaoPersonalizacao(slot("A", 1, "01")),
                                              TEdicaoPersonalizacao(slot("A", 1))};
    EXPECT_FALSE(PersonalizacoesPreenchidas(linhas));
    linhas[1].EscolherCor("02");
    EXPECT_TRUE(PersonalizacoesPreenchidas(linhas));
    // No slots counts as filled, so an empty list does not hold an item back.
    EXPECT_TRUE(PersonalizacoesPreenchidas({}));
}

class PersonalizacaoNoResumo : public OrderFixture {};

TEST_F(PersonalizacaoNoResumo, TextoSoConfirmadoEComAConfiguracao) {
    auto pedido = novoPedido(1);
    TListaCompraItem& item = adicionarItem(*pedido, "002", {6, 6}, 1); // slot "FR" "Frente"
    item.Personalizacoes[0].Material = 1;
    item.Personalizacoes[0].Cor = "02";
    item.Personalizacoes.push_back(slot("A", 2, "03"));
    item.PersonalizacaoConfirmada = true;
    EXPECT_EQ(TextoPersonalizacoes(item), "") << "hidden unless the factory asks for it";

    setConfiguracao("PEDVENDA", "VISUALIZAR_PERSONALIZACOES", "S");
    // Slots are joined with " / " in list order, each as description, material and colour. Both
    // conditions are needed: the setting at "S" and the item's confirmation.
    EXPECT_EQ(TextoPersonalizacoes(item), "Frente Couro Branco / Frente Lona Azul");
    item.PersonalizacaoConfirmada = false;
    EXPECT_EQ(TextoPersonalizacoes(item), "");
}
