/*
 * Finds the discount brackets of a price table for a payment term. Each public lookup tries the
 * term's own brackets first, then those of term 0, and ends with a neutral answer, so callers get
 * a value even for a table without brackets. All queries share kFiltro, which keeps their idea of
 * table and term the same.
 */
#include "DescontosTabela.h"

#include "OrderModule.h"
#include "store/Database.h"

#include <optional>

namespace {

// Rows imported before brackets had a payment term carry none: they count as term 0.
const QString kFiltro = QStringLiteral(" from tabelaprecodescontos where codtabelapreco = :tabela "
                                       "and coalesce(prazopagamento, 0) = :prazo");

// Rounds up to the nearest bracket: with brackets 5, 10 and 15, a discount of 7 or 10 gives 10,
// and 16 gives nothing. Between equal discounts the lowest codigo wins.
std::optional<TTabelaPrecoDescto> faixa(const OrderModule& dm, int tabela, int prazo, double desconto) {
    SqlQuery q(
        dm.db(),
        QStringLiteral("select desconto, comissfat, comissrec, comissfatp, comissrecp, qtdemin, valormin") +
            kFiltro + QStringLiteral(" and desconto >= :desconto order by desconto, codigo limit 1"));
    q.bind(QStringLiteral("tabela"), tabela).bind(QStringLiteral("prazo"), prazo);
    q.bind(QStringLiteral("desconto"), desconto).exec();
    if (!q.next()) return std::nullopt;
    TTabelaPrecoDescto r;
    // Read by position, so these indexes must follow the column order of the select above.
    r.Desconto = q.value(0).toDouble();
    r.ComissFat = q.value(1).toDouble();
    r.ComissRec = q.value(2).toDouble();
    r.ComisFatP = q.value(3).toDouble();
    r.ComisRecP = q.value(4).toDouble();
    r.QtdeMin = q.value(5).toInt();
    r.ValorMin = q.value(6).toDouble();
    return r;
}

std::optional<double> extremo(const OrderModule& dm, const QString& funcao, int tabela, int prazo) {
    SqlQuery q(dm.db(), QStringLiteral("select ") + funcao + QStringLiteral("(desconto)") + kFiltro);
    q.bind(QStringLiteral("tabela"), tabela).bind(QStringLiteral("prazo"), prazo).exec();
    // An aggregate returns one row even when nothing matches, holding null; without the null test
    // an empty table would look like a discount of 0.
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toDouble();
}

double extremoComPrazoZero(const OrderModule& dm, const QString& funcao, int tabela, int prazo) {
    if (const auto v = extremo(dm, funcao, tabela, prazo)) return *v;
    return extremo(dm, funcao, tabela, 0).value_or(-1);
}

} // namespace

TTabelaPrecoDescto buscarDescontoTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo,
                                             double desconto) {
    if (const auto r = faixa(dm, tabelaPreco, prazo, desconto)) return *r;
    // Also reached when the term has brackets but all are too small: with 5 and 10 for the term, a
    // discount of 12 is searched in term 0.
    if (const auto r = faixa(dm, tabelaPreco, 0, desconto)) return *r;
    TTabelaPrecoDescto neutra;
    neutra.Desconto = desconto;
    return neutra;
}

double buscaDescMaxTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo) {
    return extremoComPrazoZero(dm, QStringLiteral("max"), tabelaPreco, prazo);
}

double buscaDescMinTabelaPreco(const OrderModule& dm, int tabelaPreco, int prazo) {
    return extremoComPrazoZero(dm, QStringLiteral("min"), tabelaPreco, prazo);
}
