/*
 * Builds and runs the SQL behind the search dialogs. Simple searches are constant statements with
 * one filter parameter, while customer, order, price table and payment term searches are assembled
 * from fixed pieces plus a map of values to bind. Typed text never enters the SQL itself: it
 * travels in the map, and `Executar` binds it by name. Accent-blind matching relies on the SQL
 * function NORMALIZAR, which belongs to a connection, so it has to be registered there before a
 * statement that uses it is prepared.
 */
#include "PesquisaConsultas.h"

#include "app/uFuncoes.h"

#include <sqlite3.h>

namespace PesquisaSQL {

namespace {
// SQLite callback that puts its argument through the same `Normalizar` the C++ side uses, so rows
// filtered in memory and rows filtered by SQL agree.
void normalizarSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL stays NULL, so a `like` on an empty column yields NULL and the row is left out instead
    // of matching as an empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is asked for before its byte count: `sqlite3_value_text` may convert the value to
    // UTF-8, and the count has to be that of the converted text.
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray r = Normalizar(QString::fromUtf8(texto, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because `r` dies when
    // the callback returns.
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// Both sides of a match go through the same rule.
QString contem(const QString& coluna, const QString& parametro) {
    return QStringLiteral(" and NORMALIZAR(%1) like NORMALIZAR(:%2) escape '\\' ").arg(coluna, parametro);
}

// ISO dates sort as text in calendar order, which is what lets the queries compare them with the
// first ten characters of a stored timestamp. An invalid date gives an empty string.
QString dataSql(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Registering again replaces the earlier function of the same name and argument count.
// SQLITE_DETERMINISTIC promises equal output for equal input, so `Normalizar` must not come to
// depend on changing state. Without a SQLite handle nothing is registered and no error is raised.
void RegistrarNormalizacao(const QSqlDatabase& db) {
    if (sqlite3* h = HandleSqlite(db))
        sqlite3_create_function_v2(h, "NORMALIZAR", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   normalizarSql, nullptr, nullptr, nullptr);
}

// Upper case is applied here because SQLite's own `like` ignores case for ASCII letters only.
// "São" and "SAO" both become "SAO".
QString Normalizar(const QString& texto) {
    return RemoverAcentos(texto).toUpper();
}

QString Contendo(const QString& texto) {
    // The backslash is escaped first; done last, it would double the backslashes just put before %
    // and _. For example `50%_a` becomes `%50\%\_a%`, which finds the literal text `50%_a`
    // anywhere in the column.
    QString escapado = texto;
    escapado.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escapado + QLatin1Char('%');
}

// A macro and not a function because QStringLiteral needs one literal at compile time: the pieces
// are joined by literal concatenation. The trailing space separates the condition from the `order
// by` or `and` that follows. It is the constant counterpart of `contem`.
#define LIKE(coluna, parametro) "NORMALIZAR(" coluna ") like NORMALIZAR(:" parametro ") escape '\\' "

const TConsultaPesquisa sqlMarcaPesquisa{QStringLiteral("select codigo, descricao from marca where " LIKE(
                                             "descricao", "MARCA") "order by descricao"),
                                         QStringLiteral("MARCA")};
// The limit cuts the list after sorting, so a broad filter shows the first 300 names and the user
// has to type more to reach the rest.
const TConsultaPesquisa sqlLinhaPesquisa{QStringLiteral("select codigo, descricao from linha where " LIKE(
                                             "descricao", "LINHA") "order by descricao limit 300"),
                                         QStringLiteral("LINHA")};
const TConsultaPesquisa sqlGrupoPesquisa{
    QStringLiteral("select codigo, nome from clientegrupo where " LIKE("nome", "GRUPO") "order by nome"),
    QStringLiteral("GRUPO")};
const TConsultaPesquisa sqlRegiaoPesquisa{
    QStringLiteral("select codigo, nome from regiao where " LIKE("nome", "REGIAO") "order by nome"),
    QStringLiteral("REGIAO")};
const TConsultaPesquisa sqlPaisPesquisa{
    QStringLiteral("select codigo, nome from pais where " LIKE("nome", "PAIS") "order by nome limit 300"),
    QStringLiteral("PAIS")};
const TConsultaPesquisa sqlDepartamentoPesquisa{
    QStringLiteral(
        "select codigo, nome from departamento where " LIKE("nome", "DEPTO") "order by nome limit 300"),
    QStringLiteral("DEPTO")};
// A NULL `inativo` counts as active. `nome_exibir` becomes NULL when `uf` is NULL, because `||`
// with NULL gives NULL.
const TConsultaPesquisa sqlCidadePesquisa{
    QStringLiteral(
        "select codigo, nome, uf, nome || ' / ' || uf as nome_exibir from cidade "
        "where coalesce(inativo, 0) = 0 and " LIKE("nome", "CIDADE") "order by nome, uf limit 300"),
    QStringLiteral("CIDADE")};
// Needs two values: the filter in PREPOSTO and the representative in REPRES, which `Parametro`
// does not mention.
const TConsultaPesquisa sqlPrepostoPesquisa{
    QStringLiteral("select codigo, nome from preposto where representante = :REPRES and " LIKE(
        "nome", "PREPOSTO") "order by nome"),
    QStringLiteral("PREPOSTO")};
const TConsultaPesquisa sqlRepresPesquisa{
    QStringLiteral("select codigo, nome from representante where " LIKE("nome", "REPRES") "order by nome"),
    QStringLiteral("REPRES")};
const TConsultaPesquisa sqlTranspPesquisa{
    QStringLiteral("select codigo, nome from transportadora where " LIKE("nome", "TRANSP") "order by nome"),
    QStringLiteral("TRANSP")};
// Variants of one product that are not blocked and are sold in some price table that does not block them.
const TConsultaPesquisa sqlPadronizPesquisa{
    QStringLiteral(
        "select p.padroniz, p.descricao, p.thumb from padronizacao p "
        "where p.produto = :REF and " LIKE(
            "p.padroniz",
            "PAD") "and p.bloqueio in ('N', 'P') "
                   "and exists (select 1 from tabelaprecoprods tp where tp.referencia = p.produto "
                   "and (tp.padronizacao is null or tp.padronizacao = p.codigo or tp.padronizacao = -1) "
                   "and tp.codtabpreco not in (select codtabpreco from tabelaprecoprods b where b.referencia "
                   "= p.produto "
                   "and b.padronizacao = p.codigo and b.bloqueio = 'S')) "
                   "order by p.descricao"),
    QStringLiteral("PAD")};
// Grouping gives one row per product, with `padronizacoes` counting its variants and `thumb` taken
// from one variant that has an image. The inner join drops products without a row in `referencia`.
// :LINHA is matched by a plain `like`, without NORMALIZAR or an escape character, so a `%` there
// accepts any line that is not NULL.
const TConsultaPesquisa sqlRefPesquisa{
    QStringLiteral(
        "select padronizacao.produto, coalesce(referencia.nome, padronizacao.produto) as nome, "
        "sum(1) padronizacoes, (select thumb from padronizacao pad where (not pad.imagem is null) "
        "and pad.produto = padronizacao.produto limit 1) as thumb from padronizacao "
        "inner join referencia on referencia.referencia = padronizacao.produto "
        "where " LIKE("padronizacao.produto", "REF") "and referencia.linha like :LINHA "
                                                     "group by padronizacao.produto order by nome"),
    QStringLiteral("REF")};

#undef LIKE

// Appends one condition for each filled field and stores its value under the same name, so the SQL
// and `Valores` have to change together. An untouched filter gives the first 300 customers by name
// that are not blocked.
TConsultaMontada ConsultaClientes(const TFiltroClientes& f) {
    TConsultaMontada c;
    c.Sql = QStringLiteral("select c.codigo, c.nome, c.cnpj, r.nome as nomerepresentante from cliente c "
                           "left join representante r on r.codigo = c.representante ");
    // This flag decides both the join and the condition on `e` further down; they must stay tied
    // to it, since the condition is invalid without the join. Customers without an address of type
    // '00' drop out of a city search.
    const bool cidade = !f.Cidade.isEmpty();
    if (cidade)
        c.Sql += QStringLiteral("inner join clienteendereco e on e.cliente = c.codigo and e.tipo = '00' ");
    // An always-true start, so each condition can begin with `and` whichever one comes first.
    c.Sql += QStringLiteral("where 1 = 1 ");
    if (!f.CNPJ.isEmpty()) {
        c.Sql += QStringLiteral(" and c.cnpj = :cnpj ");
        c.Valores[QStringLiteral("cnpj")] = f.CNPJ;
    }
    if (!f.Codigo.isEmpty()) {
        c.Sql += QStringLiteral(" and c.codigofabrica = :codigofabrica ");
        c.Valores[QStringLiteral("codigofabrica")] = f.Codigo;
    }
    if (!f.Nome.isEmpty()) {
        c.Sql += contem(QStringLiteral("c.nome"), QStringLiteral("nome"));
        c.Valores[QStringLiteral("nome")] = Contendo(f.Nome);
    }
    if (!f.Grupo.isEmpty()) {
        c.Sql += QStringLiteral(" and c.grupo = :grupo ");
        c.Valores[QStringLiteral("grupo")] = f.Grupo;
    }
    // City and state are compared whole, with `=`, so the value is bound as it is, without the
    // wildcards of `Contendo`. `UF` is read only when a city is given.
    if (cidade) {
        c.Sql += QStringLiteral(
            " and NORMALIZAR(e.cidade) = NORMALIZAR(:cidade) and NORMALIZAR(e.uf) = NORMALIZAR(:uf) ");
        c.Valores[QStringLiteral("cidade")] = f.Cidade;
        c.Valores[QStringLiteral("uf")] = f.UF;
    }
    // Blocked customers are listed only when asked for.
    if (!f.ListarBloqueados) c.Sql += QStringLiteral(" and coalesce(c.bloqueado, 0) <> 1 ");
    // The trade-fair account and the triangular invoice search see customers of all
    // representatives, so the ownership conditions are skipped.
    if (!f.ContaFeira && !f.NFTriangular) {
        if (f.CidadesAtendidas) {
            // A sub-agent sees customers where the code stands in either column; the named
            // parameter appears twice but needs one value. For anyone else in this mode `Preposto`
            // is ignored.
            if (f.SubAgenteLogado && f.Preposto > 0)
                c.Sql += QStringLiteral(" and (c.representante = :preposto or c.preposto = :preposto) ");
            else if (f.Repres > 0)
                c.Sql += QStringLiteral(" and c.representante = :repres ");
        } else {
            if (f.Repres > 0) c.Sql += QStringLiteral(" and c.representante = :repres ");
            if (f.Preposto > 0) c.Sql += QStringLiteral(" and c.preposto = :preposto ");
        }
        // Values are added only if the text above really used their placeholder, so the map holds
        // no name unknown to the statement.
        if (c.Sql.contains(QLatin1String(":repres"))) c.Valores[QStringLiteral("repres")] = f.Repres;
        if (c.Sql.contains(QLatin1String(":preposto"))) c.Valores[QStringLiteral("preposto")] = f.Preposto;
    }
    if (f.TabPreco > 0) {
        c.Valores[QStringLiteral("tabpreco")] = f.TabPreco;
        const QString daTabela =
            QStringLiteral("(select codcliente from tabelaprecoclientes where codtabelapreco = :tabpreco)");
        if (f.TabelaGenerica)
            c.Sql += QStringLiteral(" and ((select todosclientes from tabelapreco where id = :tabpreco) = -1 "
                                    "or c.codigofabrica in %1) ")
                         .arg(daTabela);
        else
            c.Sql += QStringLiteral(" and ((exists %1 and c.codigofabrica in %1) or (not exists %1 and "
                                    "c.codigofabrica not in (select codcliente from tabelaprecoclientes "
                                    "where codcliente is not null))) ")
                         .arg(daTabela);
    }
    c.Sql += QStringLiteral(" order by c.nome limit 300");
    return c;
}

TConsultaMontada ConsultaTabelasCatalogo(int repLogado, bool prontaEntrega, const QDate& data) {
    QString sql = QStringLiteral(
        "select t.id, t.descricao from tabelapreco t "
        "where :data between substr(t.vigenciainicio, 1, 10) and substr(t.vigenciafim, 1, 10) "
        "and (t.id in (select codtabelapreco from tabelaprecorepres where codrepres = :repres) "
        "or t.todosrepres = -1) and coalesce(t.bloqueada, 0) = 0 ");
    if (!prontaEntrega) sql += QStringLiteral(" and coalesce(t.prontaentrega, 0) <> 1 ");
    sql += QStringLiteral(" order by t.descricao");
    return {sql, {{QStringLiteral("data"), dataSql(data)}, {QStringLiteral("repres"), repLogado}}};
}

TConsultaMontada ConsultaPedidos(const TFiltroPedidos& f) {
    TConsultaMontada c;
    c.Sql = QStringLiteral("select p.codigo, p.numero, p.numerocliente, c.nome from pedido p "
                           "inner join cliente c on c.codigo = p.cliente where 1 = 1 ");
    // `nome` serves as both placeholder and map key, so the two cannot drift apart. `coluna` is
    // pasted into the SQL and must be fixed text, never user input.
    auto igual = [&](const QString& coluna, const QString& nome, const QVariant& valor) {
        c.Sql += QStringLiteral(" and %1 = :%2 ").arg(coluna, nome);
        c.Valores[nome] = valor;
    };
    if (!f.Codigo.isEmpty()) igual(QStringLiteral("p.codigo"), QStringLiteral("codigo"), f.Codigo);
    if (!f.NumeroCliente.isEmpty())
        igual(QStringLiteral("p.numerocliente"), QStringLiteral("numerocliente"), f.NumeroCliente);
    if (!f.Numero.isEmpty()) igual(QStringLiteral("p.numero"), QStringLiteral("numero"), f.Numero.toUpper());
    // The issue period counts only with both dates.
    if (f.EmissaoDe.isValid() && f.EmissaoAte.isValid()) {
        c.Sql += QStringLiteral(" and substr(p.emissao, 1, 10) between :de and :ate ");
        c.Valores[QStringLiteral("de")] = dataSql(f.EmissaoDe);
        c.Valores[QStringLiteral("ate")] = dataSql(f.EmissaoAte);
    }
    if (!f.Cliente.isEmpty()) {
        c.Sql += contem(QStringLiteral("c.nome"), QStringLiteral("cliente"));
        c.Valores[QStringLiteral("cliente")] = Contendo(f.Cliente.toUpper());
    }
    if (f.Repres > 0 && !f.ContaFeira)
        igual(QStringLiteral("p.representante"), QStringLiteral("repres"), f.Repres);
    if (f.Preposto > 0) igual(QStringLiteral("p.preposto"), QStringLiteral("preposto"), f.Preposto);
    if (!f.Situacao.isEmpty()) igual(QStringLiteral("p.situacao"), QStringLiteral("situacao"), f.Situacao);
    if (!f.ExibirProntaEntrega) c.Sql += QStringLiteral(" and coalesce(p.prontaentrega, 0) <> 1 ");
    // One placeholder per permitted table: {7, 12} gives `in (:tabela0,:tabela1)` with 7 and 12
    // bound. An empty list means no table is permitted, so `and 0` returns no order instead of
    // lifting the restriction.
    if (f.RestringirTabelas) {
        QStringList marcadores;
        for (int i = 0; i < f.TabelasPermitidas.size(); ++i) {
            marcadores.append(QStringLiteral(":tabela%1").arg(i));
            c.Valores[QStringLiteral("tabela%1").arg(i)] = f.TabelasPermitidas[i];
        }
        c.Sql += marcadores.isEmpty()
                     ? QStringLiteral(" and 0 ")
                     : QStringLiteral(" and p.tabelapreco in (%1) ").arg(marcadores.join(QLatin1Char(',')));
    }
    c.Sql += QStringLiteral(" order by p.codigo desc limit 300");
    return c;
}

// Returns just the terms linked to this table, possibly none. `ConsultaPrazosLiberados` selects
// the same two columns, so a caller can show either result in the same way.
TConsultaMontada ConsultaPrazosDaTabela(int tabelaPreco) {
    return {QStringLiteral("select p.id as prazopagamento, p.descricao from tabelaprazo tp "
                           "inner join prazopagamento p on p.id = tp.prazopagamento "
                           "where tp.tabelapreco = :tabpreco and p.status = 'L' order by p.descricao"),
            {{QStringLiteral("tabpreco"), tabelaPreco}}};
}

TConsultaMontada ConsultaPrazosLiberados() {
    return {QStringLiteral("select p.id as prazopagamento, p.descricao from prazopagamento p "
                           "where p.status = 'L' order by p.descricao"),
            {}};
}

// Registration comes first because SQLite resolves function names while preparing a statement.
// Doing it on each run also covers connections opened later. The query is returned already
// executed, ready for `next()`.
SqlQuery Executar(const QSqlDatabase& db, const TConsultaMontada& consulta) {
    RegistrarNormalizacao(db);
    SqlQuery q(db, consulta.Sql);
    for (auto it = consulta.Valores.cbegin(); it != consulta.Valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q;
}

} // namespace PesquisaSQL
