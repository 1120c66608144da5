/*
 * Tests three sets of gallery rules: splitting variants into pages, grouping product codes, and
 * building the tabs with their colours. Grouping exists both in C++ and as SQL text, so those
 * tests run the generated SQL on an in-memory SQLite database and require both to agree. The
 * helpers below turn each rule into plain values that can be compared, and the tab tests work on
 * product lists built in memory.
 */
#include "catalog/AbasGaleria.h"
#include "catalog/AgrupamentoProdutos.h"
#include "catalog/PaginasPadronizacao.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
using P = std::vector<std::pair<int, int>>;

// Lists every page as a pair of start and quantity, so one comparison covers page count, sizes and
// gaps.
P paginas(int total) {
    P r;
    for (int p = 0; p < QuantidadePaginas(total); ++p) {
        const TPaginaPadronizacoes pg = PaginaPadronizacoes(total, p);
        r.push_back({pg.Inicio, pg.Quantidade});
    }
    return r;
}

QSqlDatabase memoria() {
    // The false stops the lookup from opening the connection. It is invalid only on the first
    // call; later calls reuse the same one, because a :memory: database lives as long as its
    // connection.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("grupos"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grupos"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    return db;
}

// The group of a code as SQLite computes it with the rule's expression.
QString grupoSql(const TRegraAgrupamento& regra, const QString& codigo) {
    QSqlQuery q(memoria());
    q.prepare(QStringLiteral("select ") + regra.Expressao(QStringLiteral("c")) +
              QStringLiteral(" from (select :c as c)"));
    // The code is bound as a value, so only the text generated by the rule can break the
    // statement.
    q.bindValue(QStringLiteral(":c"), codigo);
    // The marker matches no expected group, so invalid SQL fails the comparison instead of passing
    // as an empty group.
    if (!q.exec() || !q.next()) return QStringLiteral("<erro>");
    return q.value(0).toString();
}

// The subquery has a single row, so the count is 1 when the condition holds and 0 otherwise. A
// failing statement also returns false, so a positive expectation checks that the SQL is valid
// too.
bool pertenceSql(const TRegraAgrupamento& regra, const QString& codigo, const QString& grupo) {
    QSqlQuery q(memoria());
    q.prepare(QStringLiteral("select count(*) from (select :c as c) where ") +
              regra.Condicao(QStringLiteral("c"), QStringLiteral(":g")));
    q.bindValue(QStringLiteral(":c"), codigo);
    q.bindValue(QStringLiteral(":g"), grupo);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

TRefInfo produto(const QString& ref, const QString& linha, const QString& descricao, int rank = -1) {
    TRefInfo p;
    p.Ref = ref;
    p.Linha = linha;
    p.LinhaDescricao = descricao;
    p.Rank = rank;
    return p;
}
} // namespace

// Pages hold up to four. When the last one would hold a single item, the page before gives one up:
// 9 is 4, 3 and 2 instead of 4, 4 and 1. A total of 1 has no page to borrow from and stays alone.
TEST(PaginasPadronizacao, NuncaUmaSoNaUltimaPagina) {
    EXPECT_EQ(paginas(0), P{});
    EXPECT_EQ(paginas(1), (P{{0, 1}}));
    EXPECT_EQ(paginas(4), (P{{0, 4}}));
    EXPECT_EQ(paginas(5), (P{{0, 3}, {3, 2}}));
    EXPECT_EQ(paginas(6), (P{{0, 4}, {4, 2}}));
    EXPECT_EQ(paginas(8), (P{{0, 4}, {4, 4}}));
    EXPECT_EQ(paginas(9), (P{{0, 4}, {4, 3}, {7, 2}}));
    EXPECT_EQ(paginas(13), (P{{0, 4}, {4, 4}, {8, 3}, {11, 2}}));
    // A page outside the range, past the end or negative, has quantity 0.
    EXPECT_EQ(PaginaPadronizacoes(9, 3).Quantidade, 0);
    EXPECT_EQ(PaginaPadronizacoes(9, -1).Quantidade, 0);
}

TEST(AgrupamentoProdutos, LeituraDaRegra) {
    using T = TRegraAgrupamento::TTipo;
    struct Caso {
        QString valor;
        T tipo;
        int tamanho;
    };
    // A positive whole number is a suffix length, with spaces around it ignored. Other numbers,
    // such as 0, -3 or 1.5, turn grouping off, and so does an empty value. Text that is not a
    // number is a separator, which is why "-" groups while "-1" does not.
    for (const Caso& c : std::vector<Caso>{{"-1", T::Nenhum, 0},
                                           {"", T::Nenhum, 0},
                                           {"0", T::Nenhum, 0},
                                           {"-3", T::Nenhum, 0},
                                           {"1.5", T::Nenhum, 0},
                                           {"2", T::Sufixo, 2},
                                           {" 3 ", T::Sufixo, 3},
                                           {"-", T::Separador, 0},
                                           {"X\"", T::Separador, 0}}) {
        SCOPED_TRACE(c.valor.toStdString());
        const TRegraAgrupamento r = TRegraAgrupamento::Ler(c.valor);
        EXPECT_EQ(r.Tipo(), c.tipo);
        EXPECT_EQ(r.Tamanho(), c.tamanho);
    }
}

TEST(AgrupamentoProdutos, ExpressaoSqlDaOMesmoGrupo) {
    struct Caso {
        QString regra, codigo, grupo;
    };
    // A suffix rule cuts that many characters, leaving nothing of a code shorter than the suffix.
    // A separator rule keeps what comes before its first occurrence, or the whole code when it is
    // absent. The last two separators contain quotes and SQL text, which must enter the expression
    // as a literal.
    for (const Caso& c : std::vector<Caso>{{"2", "ABC01", "ABC"},
                                           {"2", "ABC02", "ABC"},
                                           {"2", "A", ""},
                                           {"-1", "ABC01", "ABC01"},
                                           {"-", "AB-01-2", "AB"},
                                           {"-", "ABC", "ABC"},
                                           {"'", "X'1", "X"},
                                           {"\") or 1=1 --", "Z\") or 1=1 --9", "Z"}}) {
        SCOPED_TRACE(QString(c.regra + " " + c.codigo).toStdString());
        const TRegraAgrupamento r = TRegraAgrupamento::Ler(c.regra);
        EXPECT_EQ(r.Grupo(c.codigo), c.grupo);
        EXPECT_EQ(grupoSql(r, c.codigo), c.grupo);
        // The condition must select exactly the codes that the expression puts in the group, since
        // the two are generated separately.
        EXPECT_TRUE(pertenceSql(r, c.codigo, c.grupo));
    }
    // A code that only starts like the group belongs to another group.
    EXPECT_FALSE(pertenceSql(TRegraAgrupamento::Ler("2"), "ABC001", "ABC"));
    // The group of "ABX-1" is "ABX", so a match on the prefix "AB" alone would be wrong.
    EXPECT_FALSE(pertenceSql(TRegraAgrupamento::Ler("-"), "ABX-1", "AB"));
}

TEST(AbasGaleria, OutrosMaisVendidosEOrdem) {
    std::vector<TRefInfo> produtos = {produto("R1", "L2", "Masculino"), produto("R2", "", ""),
                                      produto("R3", "L1", "Feminino"), produto("R4", "L2", "Masculino")};
    // The first product is "Masculino", yet "Feminino" must come first: tabs are sorted by
    // description, with the one for products without a line at the end.
    QList<TAgrupamento> abas = MontarAbas(produtos, TTipoAbas::taLinha);
    ASSERT_EQ(abas.size(), 3);
    EXPECT_EQ(abas[0].Descricao, "Feminino");
    EXPECT_EQ(abas[1].Descricao, "Masculino");
    EXPECT_EQ(abas[2].Descricao, TextoOutros);
    EXPECT_EQ(abas[2].Codigo, QString());
    // The result holds positions in the product list, not references.
    EXPECT_EQ(ProdutosDaAba(produtos, TTipoAbas::taLinha, "L2"), (QList<int>{0, 3}));
    EXPECT_EQ(ProdutosDaAba(produtos, TTipoAbas::taLinha, ""), (QList<int>{1}));

    produtos[3].Rank = 1;
    produtos[1].Rank = 2;
    produtos[0].Rank = 0; // not among the best sellers
    // Ranks above 0 add the best-seller tab in front. It also counts in the brand check below,
    // where the two tabs are best sellers and "OUTROS".
    abas = MontarAbas(produtos, TTipoAbas::taLinha);
    EXPECT_EQ(abas[0].Codigo, CodigoMaisVendidos);
    EXPECT_EQ(abas[0].Descricao, TextoMaisVendidos);
    // The order is by rank, not by list position: product 3 has rank 1 and product 1 has rank 2.
    EXPECT_EQ(ProdutosDaAba(produtos, TTipoAbas::taLinha, CodigoMaisVendidos), (QList<int>{3, 1}));

    // Every product without a brand falls under "OUTROS" in the brand tabs.
    EXPECT_EQ(MontarAbas(produtos, TTipoAbas::taMarca).size(), 2);
    EXPECT_EQ(TipoAbasPadrao("G"), TTipoAbas::taGrupo);
    EXPECT_EQ(TipoAbasPadrao("C"), TTipoAbas::taColecao);
    EXPECT_EQ(TipoAbasPadrao("M"), TTipoAbas::taMarca);
    // An unknown letter falls back to the line tabs.
    EXPECT_EQ(TipoAbasPadrao("X"), TTipoAbas::taLinha);
}

// Tabs are numbered from 1 and there are five sets of colours, so 6 repeats 1 and 12 repeats 2.
TEST(AbasGaleria, CoresRepetemDepoisDaQuinta) {
    EXPECT_EQ(CoresAba(1).Inicio, 0xFF4CD964u);
    EXPECT_EQ(CoresAba(5).Borda, 0xFFD24937u);
    EXPECT_EQ(CoresAba(6).Inicio, CoresAba(1).Inicio);
    EXPECT_EQ(CoresAba(12).Fim, CoresAba(2).Fim);
}
