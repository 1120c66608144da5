/*
 * Reads the boxes that fit a product with their assortments, and works on size grids.
 * CaixasDoProduto looks up the product's group and line, selects the boxes and has lerSortimentos
 * lay each assortment out in the order of the given size labels. AplicarSortimento fills a grid
 * from such a row by position alone, so the grid must list its sizes in that same order.
 */
#include "Caixas.h"

#include "SqlValues.h"
#include "store/Database.h"

#include <numeric>

namespace {

struct LinhaProduto {
    QString grupo;
    QString linha;
};

LinhaProduto lerGrupoLinha(const QSqlDatabase& db, const QString& produto) {
    SqlQuery q(db, QStringLiteral("select grupo, linha from referencia where referencia = :produto"));
    q.bind(QStringLiteral("produto"), TextoSql(produto)).exec();
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// Position of a size label among the item's, ignoring letter case; -1 when the item has no such size.
qsizetype posicaoNumero(const QStringList& numeros, const QString& numero) {
    for (qsizetype i = 0; i < numeros.size(); ++i)
        if (numeros.at(i).compare(numero, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// `sqlCaixaNumeracao`: a new assortment starts at each change of `grupo`.
std::vector<TGradeItem> lerSortimentos(const QSqlDatabase& db, int caixa, const QStringList& numeros) {
    // Sorting by grupo keeps the rows of one assortment together; unsorted, one group could be
    // split into several.
    SqlQuery q(db, QStringLiteral("select numero,quantidade,grupo from referenciacaixagrade "
                                  "where referenciacaixa=:caixa order by grupo"));
    q.bind(QStringLiteral("caixa"), caixa).exec();
    std::vector<TGradeItem> sortimentos;
    QVariant grupoAtual;
    while (q.next()) {
        if (sortimentos.empty() || q.value(2) != grupoAtual) {
            grupoAtual = q.value(2);
            TGradeItem novo;
            novo.ID = int(sortimentos.size());
            for (qsizetype i = 0; i < numeros.size(); ++i)
                novo.FNumeros << QString();
            sortimentos.push_back(novo);
        }
        // A size the item lacks is skipped but its assortment stays, so an assortment can come out
        // with no quantity at all.
        const qsizetype pos = posicaoNumero(numeros, q.value(0).toString());
        if (pos >= 0) sortimentos.back().FNumeros[pos] = QString::number(q.value(1).toInt());
    }
    return sortimentos;
}

} // namespace

std::vector<TCaixa> CaixasDoProduto(const QSqlDatabase& db, const QString& produto,
                                    const QStringList& numeros) {
    const LinhaProduto p = lerGrupoLinha(db, produto);
    // r is the product the box is registered under, so types G and L reach other products with the
    // same grupo or linha; a box registered under the product itself matches whatever its tipo.
    SqlQuery q(db, QStringLiteral("select c.codigo, c.descricao from referenciacaixa c "
                                  "left outer join referencia r on (r.referencia = c.referencia) "
                                  "where c.referencia = :produto "
                                  "or (c.tipo = 'G' and r.grupo = :grupo) "
                                  "or (c.tipo = 'L' and r.linha = :linha)"));
    q.bind(QStringLiteral("produto"), TextoSql(produto))
        .bind(QStringLiteral("grupo"), TextoSql(p.grupo))
        .bind(QStringLiteral("linha"), TextoSql(p.linha))
        .exec();
    std::vector<TCaixa> caixas;
    while (q.next()) {
        TCaixa caixa{q.value(0).toInt(), q.value(1).toString(), {}};
        caixa.Opcoes.Cabecalho.FNumeros = numeros;
        caixa.Opcoes.Sortimentos = lerSortimentos(db, caixa.Codigo, numeros);
        if (!caixa.Opcoes.Sortimentos.empty()) caixas.push_back(std::move(caixa));
    }
    return caixas;
}

int AplicarSortimento(TNumeracao& grade, const TGradeItem& sortimento) {
    // With FNumeros "2", "", "4" and a grid of four sizes the quantities become 2, 0, 4, 0 and the
    // result is 6.
    for (size_t i = 0; i < grade.size(); ++i)
        grade[i].Quantidade =
            qsizetype(i) < sortimento.FNumeros.size() ? sortimento.FNumeros.at(i).toInt() : 0;
    return SomarPares(grade);
}

QString CodigoGrade(const TNumeracao& grade) {
    return grade.empty() ? QString() : grade.front().Grade;
}

int CopiarGrade(const TNumeracao& origem, TNumeracao& destino) {
    for (TNumero& n : destino) {
        // Labels must be equal here including letter case, and the first match in origem wins.
        const auto igual = std::find_if(origem.begin(), origem.end(),
                                        [&](const TNumero& o) { return o.Numero == n.Numero; });
        n.Quantidade = igual == origem.end() ? 0 : igual->Quantidade;
    }
    return SomarPares(destino);
}

int SomarPares(const TNumeracao& grade) {
    return std::accumulate(grade.begin(), grade.end(), 0,
                           [](int soma, const TNumero& n) { return soma + n.Quantidade; });
}

bool ValidarCxColet(const QString& cxColet, int pares, int mult, bool multiplicadorObrigatorio) {
    bool algumValor = false;
    for (const QString& parte : cxColet.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int valor = parte.toInt(&ok);
        if (!ok || valor <= 0) continue;
        algumValor = true;
        // With "12 18", pares 6 and mult 4, the 24 units are a multiple of 12 and pass; with the
        // obligatory multiplier, 6 equals neither value. The product is taken in 64 bits so that
        // it cannot overflow an int.
        if (multiplicadorObrigatorio ? pares == valor : (qint64(pares) * mult) % valor == 0) return true;
    }
    return !algumValor;
}
