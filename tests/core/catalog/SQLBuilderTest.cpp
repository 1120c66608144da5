/*
 * Checks how the SQL builder inserts criteria into a template and replaces bracketed parameters.
 * Each test follows the order the builder needs: set the template, add criteria, give values to
 * parameters, prepare, then read the result. The prepared lines are compared exactly, and where
 * criteria or values were inserted the text is also executed on SQLite, so a result that looks
 * right but does not parse still fails.
 */
#include "catalog/TVXSQLBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The criteria are bare conditions; the WHERE and the ANDs are expected to come from the builder.
struct Caso {
    const char* nome;
    QStringList modelo;
    QStringList criterios;
    QStringList esperado;
};

// Runs the text on an in-memory database, so every prepared template is known to be valid SQL.
QString erroSql(const QString& texto) {
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlbuilder"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlbuilder"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        // The table is created only with the connection. Its columns a and b are the ones the
        // templates use, since SQLite rejects unknown names.
        QSqlQuery(db).exec(QStringLiteral("create table t (a integer, b integer)"));
    }
    QSqlQuery q(db);
    // An empty text means success, so the caller compares with QString() and a failure shows the
    // database's message.
    return q.exec(texto) ? QString() : q.lastError().text();
}

} // namespace

TEST(TVXSQLBuilder, CriteriosEntramNaParteWhere) {
    // Each criterion gets a line of its own, indented by seven spaces.
    const QString c1 = QStringLiteral("       a = 1");
    // The template is split around its WHERE, which keeps its original case, and the criteria go
    // right after it, before the existing condition. AND closes a criterion only when another
    // condition follows: with "b = 2" present both new lines end in AND, while before GROUP BY or
    // at the end there is none.
    const std::vector<Caso> casos = {
        {"sem WHERE: criado antes do ORDER BY",
         {"select a from t order by a"},
         {"a = 1"},
         {"select a from t ", "WHERE", c1, "order by a"}},
        {"sem WHERE nem ordem: criado no fim",
         {"select a from t"},
         {"a = 1"},
         {"select a from t", "WHERE", c1}},
        {"WHERE em minúsculas com condição: juntada com AND",
         {"select a from t where b = 2 group by a"},
         {"a = 1", "b > 0"},
         {"select a from t ", "where", c1 + " AND ", "       b > 0 AND ", " b = 2 ", "group by a"}},
        {"WHERE só dentro de parênteses: um novo no nível de cima",
         {"select * from (select a from t where a > 0) s"},
         {"a = 1"},
         {"select * from (select a from t where a > 0) s", "WHERE", c1}},
        {"marcador {WHERE}",
         {"select a from t {WHERE} b = 2"},
         {"a = 1"},
         {"select a from t WHERE", c1 + " AND ", " b = 2"}},
        {"WHERE já numa linha própria, seguido de GROUP BY",
         {"select a from t", "WHERE", "group by a"},
         {"a = 1"},
         {"select a from t", "WHERE", c1, "group by a"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TVXSQLBuilder sb;
        sb.setSQL(caso.modelo);
        for (const QString& c : caso.criterios)
            sb.AddCriterion(QString(), c);
        sb.prepareSQL();
        EXPECT_EQ(sb.PreparedSQL(), caso.esperado) << sb.PreparedText().toStdString();
        EXPECT_EQ(erroSql(sb.PreparedText()), QString());
    }
}

TEST(TVXSQLBuilder, CriterioDesligadoDeixaOModelo) {
    TVXSQLBuilder sb;
    sb.setSQL({QStringLiteral("select a from t order by a")});
    // The false switches the criterion off. With no active criterion, no WHERE may be created.
    sb.AddCriterion(QStringLiteral("x"), QStringLiteral("a = 1"), false);
    sb.prepareSQL();
    EXPECT_EQ(sb.PreparedSQL(), QStringList{QStringLiteral("select a from t order by a")});
}

TEST(TVXSQLBuilder, ParametrosPorOrdemDeAparicao) {
    TVXSQLBuilder sb;
    sb.setSQL(
        {QStringLiteral("select [col], b from t"), QStringLiteral("where a in ([lista]) and b = [col]")});
    sb.AddCriterion(QStringLiteral(" filtro "), QStringLiteral("b <> [outro]"));
    sb.AddCriterion(QString(), QStringLiteral("a = [lista]"), false);
    std::vector<QString> nomes;
    for (const TStringParam& p : sb.StringParams())
        nomes.push_back(p.Name);
    // Names are listed once, in order of first appearance, the template before the criteria: "col"
    // and "lista" both occur twice.
    EXPECT_EQ(nomes, (std::vector<QString>{"col", "lista", "outro"}));
    // The spaces around the given name are removed.
    EXPECT_EQ(sb.Criteria[0].Name, "filtro");
    // A criterion without a name is shown by the number passed in.
    EXPECT_EQ(sb.Criteria[1].DisplayName(2), "Item 2");

    EXPECT_TRUE(sb.setParam(QStringLiteral("col"), QStringLiteral("a")));
    EXPECT_TRUE(sb.setParam(QStringLiteral("lista"), QStringLiteral("1,2")));
    EXPECT_TRUE(sb.setParam(QStringLiteral("outro"), QStringLiteral("7")));
    // A name that occurs nowhere is reported with false and adds no parameter.
    EXPECT_FALSE(sb.setParam(QStringLiteral("nenhum"), QStringLiteral("x")));
    sb.prepareSQL();
    // Values replace the brackets as plain text, not as bound values, which is how "1,2" can fill
    // the list of an IN. The criterion that is switched off leaves no line.
    EXPECT_EQ(sb.PreparedSQL(),
              (QStringList{"select a, b from t", "where", "       b <> 7 AND ", " a in (1,2) and b = a"}));
    EXPECT_EQ(erroSql(sb.PreparedText()), QString());
    // A new template starts every value empty again.
    sb.setSQL({QStringLiteral("select [col] from t")});
    // "col" held "a" before, and the same name in the new template must not inherit it.
    EXPECT_EQ(sb.StringParams().front().Value, QString());
}
