// The size grid of a variant, the boxes that fill it, grid copies and the collective-box rule.
#include "OrderFixture.h"

#include "orders/Caixas.h"
#include "orders/Padronizacao.h"

namespace {

QStringList numeros(const TNumeracao& grade) {
    QStringList r;
    for (const TNumero& n : grade)
        r << n.Numero;
    return r;
}

QList<int> quantidades(const TNumeracao& grade) {
    QList<int> r;
    for (const TNumero& n : grade)
        r << n.Quantidade;
    return r;
}

TNumeracao grade(const QStringList& rotulos, const QList<int>& qtdes, const QString& codigo = "01") {
    TNumeracao g;
    for (qsizetype i = 0; i < rotulos.size(); ++i)
        g.push_back({rotulos.at(i), i < qtdes.size() ? qtdes.at(i) : 0, codigo, false});
    return g;
}

// Boxes around REF1 (group G1, line L1): its own box 1 with two assortments, box 2 of another product of
// the same group for the whole group, box 3 of that product for itself only, box 4 of a product of the
// same line for the whole line, and box 5 without contents. Box 1's second assortment has a size 41 and
// a size written in another case.
const char* const kCaixas = R"(
insert into referencia (referencia, grupo, linha, taminicial, tamfinal, tamanho, grade)
  values ('REF2', 'G1', 'L9', '33', '34', '33 34', '01');
insert into referencia (referencia, grupo, linha, taminicial, tamfinal, tamanho, grade)
  values ('REF3', 'G9', 'L1', '33', '34', '33 34', '01');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (1, 'REF1', 'Caixa 12', '');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (2, 'REF2', 'Caixa do grupo', 'G');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (3, 'REF2', 'Caixa só do REF2', '');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (4, 'REF3', 'Caixa da linha', 'L');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (5, 'REF1', 'Caixa vazia', '');
insert into referenciacaixagrade (codigo, referenciacaixa, numero, quantidade, grupo) values
  (1, 1, '34', 2, 1), (2, 1, '35', 4, 1), (3, 1, '37', 6, 1),
  (4, 1, '41', 5, 2), (5, 1, '38', 3, 2), (6, 1, '39', 3, 2),
  (7, 2, '34', 1, 1), (8, 3, '34', 1, 1), (9, 4, '35', 2, 1);
)";

} // namespace

class GradeDaVariante : public OrderFixture {};

TEST_F(GradeDaVariante, FaixaBloqueiosEPadrao) {
    // Offered 34 … 39, size 36 blocked for variant "001".
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "001", false, false)),
              QStringList({"34", "35", "37", "38", "39"}));
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "001", false, true)),
              QStringList({"33", "34", "35", "37", "38", "39", "40"}));

    // Four defaults for eight sizes: only the first four positions of the full list have one; a
    // token that is not a number counts as 0.
    sql("update referencia set gradepadrao = '1 2 x 1', buscargrpadraopedido = 1 where referencia = 'REF1'");
    const TNumeracao g = GradePadronizacao(*FDm, "REF1", "002", false, false);
    EXPECT_EQ(numeros(g), QStringList({"34", "35", "36", "37", "38", "39"}));
    EXPECT_EQ(quantidades(g), QList<int>({2, 0, 1, 0, 0, 0}));
    EXPECT_EQ(g.front().Grade, "01");
    EXPECT_EQ(quantidades(GradePadronizacao(*FDm, "REF1", "002", true, false)), QList<int>(6, 0));

    sql("update referencia set taminicial = '50' where referencia = 'REF1'");
    EXPECT_EQ(numeros(GradePadronizacao(*FDm, "REF1", "001", false, false)).first(), "33");
    sql("update referencia set taminicial = '38', tamfinal = '35' where referencia = 'REF1'");
    EXPECT_TRUE(GradePadronizacao(*FDm, "REF1", "001", false, false).empty());
    EXPECT_TRUE(GradePadronizacao(*FDm, "SEM", "001", false, false).empty());
}

class Caixas : public OrderFixture {
protected:
    Caixas() { sql(QString::fromUtf8(kCaixas)); }
};

TEST_F(Caixas, ListaDoProdutoComSortimentos) {
    const QStringList rotulos{"34", "35", "37", "38", "39"};
    const std::vector<TCaixa> caixas = CaixasDoProduto(FDb, "REF1", rotulos);

    QStringList descricoes;
    for (const TCaixa& c : caixas)
        descricoes << c.Descricao;
    // Box 3 belongs to another product only; box 5 has no assortment and is left out.
    EXPECT_EQ(descricoes, QStringList({"Caixa 12", "Caixa do grupo", "Caixa da linha"}));

    const TGrade& opcoes = caixas.front().Opcoes;
    EXPECT_EQ(opcoes.Cabecalho.FNumeros, rotulos);
    ASSERT_EQ(opcoes.Sortimentos.size(), 2u);
    EXPECT_EQ(opcoes.Sortimentos[0].FNumeros, QStringList({"2", "4", "6", "", ""}));
    EXPECT_EQ(opcoes.Sortimentos[1].FNumeros, QStringList({"", "", "", "3", "3"}));
}

TEST_F(Caixas, TamanhoComparadoSemCaixaETamanhoAusenteIgnorado) {
    sql("update referenciacaixagrade set numero = 'p' where codigo = 5");
    const auto caixas = CaixasDoProduto(FDb, "REF1", {"P", "M", "39"});
    EXPECT_EQ(caixas.front().Opcoes.Sortimentos[1].FNumeros, QStringList({"3", "", "3"}));
}

TEST_F(Caixas, AplicarZeraAGradeEPoeOSortimento) {
    TNumeracao g = grade({"34", "35", "37", "38", "39"}, {9, 9, 9, 9, 9});
    TGradeItem sortimento;
    sortimento.FNumeros = {"", "", "", "3", "3"};
    EXPECT_EQ(AplicarSortimento(g, sortimento), 6);
    EXPECT_EQ(quantidades(g), QList<int>({0, 0, 0, 3, 3}));
}

TEST(CopiaDeGrade, PorRotuloIgual) {
    const TNumeracao origem = grade({"34", "35", "36", "37", "38", "39"}, {1, 2, 3, 4, 5, 6});
    TNumeracao destino = grade({"33", "34", "35", "36", "37", "38"}, {7, 7, 7, 7, 7, 7});
    EXPECT_EQ(CopiarGrade(origem, destino), 15);
    EXPECT_EQ(quantidades(destino), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(CodigoGrade(destino), "01");
    EXPECT_EQ(CodigoGrade({}), "");
}

TEST(CaixaColetiva, Regra) {
    struct Caso {
        const char* cxColet;
        int pares, mult;
        bool obrigatorio, passa;
    };
    const Caso casos[] = {
        {"", 5, 1, false, true},
        {"12 24", 6, 4, false, true},  // 24 is a multiple of 12
        {"12 24", 6, 3, false, false}, // 18 is not
        {"12", 12, 7, true, true},     // units per set equal to a value, whatever the multiplier
        {"12", 6, 2, true, false},
        {"  12   24 ", 24, 1, false, true},  // empty parts are skipped
        {"0 abc -6 1.5", 7, 1, false, true}, // no valid value: no rule
        {"0 abc 10", 7, 1, false, false},    // invalid tokens ignored, 10 still counts
        {"0 abc 10", 5, 2, false, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidarCxColet(c.cxColet, c.pares, c.mult, c.obrigatorio), c.passa)
            << c.cxColet << " " << c.pares << "x" << c.mult;
}
