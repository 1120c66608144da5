/*
 * Reads the gallery's data from the local database: the products a representative or client can be
 * offered, their sales ranks, and the variants of one product. Both product lists work out the
 * allowed price tables first and then share listar, which fills one SQL template. AplicarRanking
 * runs on a finished list, before the tabs are built from it. TConsultaPadronizacoes counts, pages
 * and reads variants over one common set of conditions. The grouping rule runs through all of
 * these, so a product's Ref is a group code whenever grouping is on.
 */
#include "ConsultasGaleria.h"

#include "PaginasPadronizacao.h"
#include "TVXSQLBuilder.h"
#include "orders/OrderModule.h"
#include "orders/SqlValues.h"
#include "orders/TabelasPreco.h"
#include "store/Database.h"

#include <QHash>

namespace {

// The distinct variants of the products on sale, one row per product (or product group).
const QStringList kTemplateReferencias = {
    QStringLiteral("select [produto] as produto, [descricao] as descricao, [nome] as nome,"),
    QStringLiteral("       refrepres.linha, linha.descricao as linhadescricao, refrepres.grupo,"),
    QStringLiteral("       grupo.descricao as grupodescricao, refrepres.colecao, colecao.descricao as "
                   "colecaodescricao,"),
    QStringLiteral("       refrepres.marca, marca.descricao as marcadescricao, refrepres.cxcolet,"),
    QStringLiteral("       refrepres.taminicial, refrepres.tamfinal, refrepres.travargradepedido,"),
    QStringLiteral("       refrepres.buscargrpadraopedido, sum(1) as padronizacoes"),
    QStringLiteral(
        "from (select distinct padronizacao.produto, padronizacao.padroniz, referencia.descricao,"),
    QStringLiteral("             referencia.nome, referencia.linha, referencia.grupo, referencia.colecao,"),
    QStringLiteral(
        "             referencia.marca, referencia.cxcolet, referencia.taminicial, referencia.tamfinal,"),
    QStringLiteral("             referencia.travargradepedido, referencia.buscargrpadraopedido"),
    QStringLiteral("      from padronizacao"),
    QStringLiteral("      inner join referencia on referencia.referencia = padronizacao.produto"),
    QStringLiteral("      inner join tabelaprecoprods on tabelaprecoprods.referencia = padronizacao.produto"),
    QStringLiteral("      where referencia.bloqueado = 0 and referencia.emlinha [emlinha]"),
    QStringLiteral("        and tabelaprecoprods.codtabpreco in ([tabelas])"),
    QStringLiteral("        and padronizacao.imagem is not null) refrepres"),
    QStringLiteral("left join linha on linha.codigo = refrepres.linha"),
    QStringLiteral("left join marca on marca.codigo = refrepres.marca"),
    QStringLiteral("left join colecao on colecao.codigo = refrepres.colecao"),
    QStringLiteral("left join grupo on grupo.codigo = refrepres.grupo"),
    QStringLiteral("group by 1"),
    QStringLiteral("order by linhadescricao, refrepres.linha, 1")};

// The ids are integers written straight into the SQL text as "1,4"; an empty list gives an empty
// text.
QString joinIds(const QList<int>& ids) {
    QStringList t;
    for (int id : ids)
        t << QString::number(id);
    return t.join(QLatin1Char(','));
}

// Price tables that are in force on the date, both end days included, not blocked, and either
// assigned to the representative or open to all of them.
QList<int> tabelasRepres(const QSqlDatabase& db, int repLogado, const QDate& data) {
    SqlQuery q(
        db, QStringLiteral("SELECT TP.ID FROM TABELAPRECO TP WHERE :data between vigenciainicio and "
                           "vigenciafim AND (TP.ID IN (SELECT TR.CODTABELAPRECO FROM TABELAPRECOREPRES TR "
                           "WHERE TR.CODREPRES = :repres) or (TP.todosrepres = -1)) AND TP.BLOQUEADA = 0"));
    q.bind(QStringLiteral("data"), DataSql(data)).bind(QStringLiteral("repres"), repLogado).exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The first product (by code) whose code starts with the group code gives a group its name.
QString nomeDoGrupo(const TRegraAgrupamento& agrupar) {
    // The expression names refrepres.produto, so the subquery depends on the outer row of the list
    // template and works only where that alias exists. The lower bound skips codes that sort
    // before the group code, and the substr test then checks the prefix literally, without LIKE
    // wildcards.
    const QString g = agrupar.Expressao(QStringLiteral("refrepres.produto"));
    return QStringLiteral("(select r.nome from referencia r where r.referencia >= %1 and "
                          "substr(r.referencia, 1, length(%1)) = %1 order by r.referencia limit 1)")
        .arg(g);
}

// `produto` must already be a group code when the rule groups, because the condition compares it
// with the grouped expression. There is no ordering, so any variant with an image may supply the
// thumbnail.
QByteArray thumbProduto(const QSqlDatabase& db, const TRegraAgrupamento& agrupar, const QString& produto) {
    SqlQuery q(db, QStringLiteral("select thumb from padronizacao pad where pad.imagem is not null and ") +
                       agrupar.Condicao(QStringLiteral("pad.produto"), QStringLiteral(":referencia")) +
                       QStringLiteral(" limit 1"));
    q.bind(QStringLiteral("referencia"), TextoSql(produto)).exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

// Fills the template and reads one row per product or group. The inner "select distinct" leaves
// out the price table, so a variant priced in three tables still counts once in Padronizacoes.
// Where several products fall into one group, the line, brand and size columns come from one of
// its rows.
std::vector<TRefInfo> listar(const QSqlDatabase& db, const TRegraAgrupamento& agrupar, const QString& emlinha,
                             const QList<int>& tabelas) {
    TVXSQLBuilder sb;
    sb.setSQL(kTemplateReferencias);
    sb.setParam(QStringLiteral("produto"), agrupar.Expressao(QStringLiteral("refrepres.produto")));
    // A group has no single description, so an empty SQL literal takes the column's place and
    // keeps the positions read below unchanged.
    sb.setParam(QStringLiteral("descricao"),
                agrupar.Agrupa() ? QStringLiteral("''") : QStringLiteral("refrepres.descricao"));
    sb.setParam(QStringLiteral("nome"),
                agrupar.Agrupa() ? nomeDoGrupo(agrupar) : QStringLiteral("refrepres.nome"));
    // The text carries its own operator: " = 'S'" completes "referencia.emlinha" into a full
    // comparison.
    sb.setParam(QStringLiteral("emlinha"), emlinha);
    sb.setParam(QStringLiteral("tabelas"), joinIds(tabelas));
    sb.prepareSQL();
    SqlQuery q(db, sb.PreparedText());
    q.exec();
    std::vector<TRefInfo> produtos;
    while (q.next()) {
        TRefInfo p;
        p.Ref = q.value(0).toString();
        // Runs one more query per listed row. A product whose thumbnail is empty is dropped, so
        // the list can be shorter than the query's result.
        p.Thumb = thumbProduto(db, agrupar, p.Ref);
        if (p.Thumb.isEmpty()) continue;
        // Columns are read by position, so the template's select list and these indices must
        // change together.
        p.Descricao = q.value(1).toString();
        p.Nome = q.value(2).toString();
        p.Linha = q.value(3).toString();
        p.LinhaDescricao = q.value(4).toString();
        p.Grupo = q.value(5).toString();
        p.GrupoDescricao = q.value(6).toString();
        p.Colecao = q.value(7).toString();
        p.ColecaoDescricao = q.value(8).toString();
        p.MarcaCodigo = q.value(9).toString();
        p.Marca = q.value(10).toString();
        p.CXColet = q.value(11).toString();
        p.TamInicial = q.value(12).toString();
        p.TamFinal = q.value(13).toString();
        p.TravarGrade = LerBooleano(q.value(14));
        p.BuscarGrPadrao = LerBooleano(q.value(15));
        p.Padronizacoes = q.value(16).toInt();
        produtos.push_back(std::move(p));
    }
    return produtos;
}

// The position of a list is the region number compared with rankingproduto.regiao, so the order of
// the lists matters: " sp " is trimmed and capitalised and gives 3. Any state not listed gives 5.
int regiaoDaUF(const QString& uf) {
    static const QHash<QString, int> regioes = [] {
        QHash<QString, int> r;
        const QList<QStringList> ufs = {{"AC", "AP", "AM", "PA", "RO", "RR", "TO"},
                                        {"AL", "BA", "CE", "MA", "PB", "PE", "PI", "SE", "RN"},
                                        {"DF", "GO", "MT", "MS"},
                                        {"ES", "MG", "RJ", "SP"},
                                        {"PR", "SC", "RS"}};
        for (int i = 0; i < ufs.size(); ++i)
            for (const QString& u : ufs[i])
                r.insert(u, i);
        return r;
    }();
    return regioes.value(uf.trimmed().toUpper(), 5);
}

// The variant rows of the product that can be ordered, as a FROM and WHERE part over `p`.
const QString kFromPadronizacoes = QStringLiteral(
    "from tabelaprecoprods tp inner join padronizacao AS p on ((p.codigo = tp.padronizacao) or "
    "(tp.padronizacao is null) or (tp.padronizacao like '-1')) and (p.produto = tp.referencia) ");

} // namespace

// The "-1" passed along with the setting's name is a value that Ler reads as no grouping.
TRegraAgrupamento LerRegraAgrupamento(const OrderModule& dm) {
    return TRegraAgrupamento::Ler(dm.getConfiguracao(
        QStringLiteral("PEDVENDA"), QStringLiteral("AGRUPAR_PRODUTOS_MOBILE"), QStringLiteral("-1")));
}

// RemoverAgrupamento overrides the given rule, so the list comes back with one entry per product
// code. Without somenteEmLinha, products marked "A" are listed beside those marked "S".
std::vector<TRefInfo> ListarReferenciaRepres(const QSqlDatabase& db, const TRegraAgrupamento& agrupar,
                                             int RepLogado, bool RemoverAgrupamento, bool somenteEmLinha,
                                             const QDate& Data) {
    return listar(db, RemoverAgrupamento ? TRegraAgrupamento::Nenhum() : agrupar,
                  somenteEmLinha ? QStringLiteral(" = 'S'") : QStringLiteral(" in ('S','A')"),
                  tabelasRepres(db, RepLogado, Data));
}

std::vector<TRefInfo> ListarReferenciaCliente(const OrderModule& dm, const TRegraAgrupamento& agrupar,
                                              int Cliente, int RepLogado, const QDate& Data,
                                              bool ProntaEntrega) {
    QList<int> tabelas;
    for (const TTabelaPrecoDisponivel& t :
         ListarTabelasPrecoData(dm, Cliente, RepLogado, ProntaEntrega, Data))
        if (!tabelas.contains(t.Id)) tabelas << t.Id;
    return listar(dm.db(), agrupar, QStringLiteral(" = 'S'"), tabelas);
}

// Falls back to region 5 at each step: no valid client, no address of type '00', a state that is
// not listed, or a region without ranking rows. A client in SP gets 3 only if rankingproduto holds
// a row for region 3.
int RegiaoCliente(const QSqlDatabase& db, int cliente) {
    if (cliente <= 0) return 5;
    SqlQuery q(db, QStringLiteral(
                       "select uf from clienteendereco where cliente = :cliente and tipo = '00' limit 1"));
    q.bind(QStringLiteral("cliente"), cliente).exec();
    const int regiao = q.next() ? regiaoDaUF(q.value(0).toString()) : 5;
    if (regiao == 5) return 5;
    SqlQuery existe(db, QStringLiteral("select 1 from rankingproduto where regiao = :regiao limit 1"));
    existe.bind(QStringLiteral("regiao"), regiao).exec();
    return existe.next() ? regiao : 5;
}

// Overwrites Regiao and Rank on every product, so it can be run again for another client. Without
// this call Rank stays -1 and no best-seller tab appears.
void AplicarRanking(const QSqlDatabase& db, std::vector<TRefInfo>& produtos, int cliente) {
    const int regiao = RegiaoCliente(db, cliente);
    SqlQuery q(db, QStringLiteral("select produto, rank from rankingproduto where regiao = :regiao"));
    q.bind(QStringLiteral("regiao"), regiao).exec();
    QHash<QString, int> ranks;
    while (q.next())
        ranks.insert(q.value(0).toString(), q.value(1).toInt());
    for (TRefInfo& p : produtos) {
        p.Regiao = regiao;
        // Products without a row get -1, which the tabs treat as not ranked.
        p.Rank = ranks.value(p.Ref, -1);
    }
}

// `produto` has to match the rule: the group code, as in TRefInfo::Ref, when `agrupar` groups, and
// the plain product code otherwise.
TConsultaPadronizacoes::TConsultaPadronizacoes(const QSqlDatabase& db, const TRegraAgrupamento& agrupar,
                                               const QString& produto, bool apenasPersonalizaveis)
    : FDb(db)
    , FAgrupar(agrupar)
    , FProduto(produto)
    , FApenasPersonalizaveis(apenasPersonalizaveis) {}

// The text relies on the aliases p and tp of kFromPadronizacoes and leaves :produto open, so each
// statement using it must include that FROM part and bind the product.
QString TConsultaPadronizacoes::condicoes() const {
    QString w = QStringLiteral("WHERE p.ativo = 1 AND ") +
                FAgrupar.Condicao(QStringLiteral("p.produto"), QStringLiteral(":produto")) +
                QStringLiteral(" AND (p.imagem IS NOT NULL) AND (p.bloqueio IN ('N', 'P'))");
    // A grouped product spans several codes: the per-product price-table exclusion does not apply.
    if (!FAgrupar.Agrupa())
        w += QStringLiteral(
            " AND tp.codtabpreco not in (SELECT distinct codtabpreco FROM tabelaprecoprods t "
            "WHERE t.referencia = p.produto AND t.padronizacao = p.codigo AND t.bloqueio = 'S')");
    if (FApenasPersonalizaveis) w += QStringLiteral(" and p.personalizavel = 1 ");
    return w;
}

// The join gives a variant one row for each matching price-table entry, so codes are counted as
// distinct: a variant in three tables counts once.
int TConsultaPadronizacoes::Contar() const {
    SqlQuery q(FDb, QStringLiteral("SELECT count(distinct p.codigo) as registros ") + kFromPadronizacoes +
                        condicoes());
    q.bind(QStringLiteral("produto"), TextoSql(FProduto)).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// `thumb` and `limite` are spliced into the SQL, so they must be text built by the code: a column
// name of padronizacao and a LIMIT clause or nothing. The outer select reads padronizacao alone
// and uses the join only inside "in (...)", which prevents price tables from repeating a variant.
std::vector<TPadInfo> TConsultaPadronizacoes::ler(const QString& thumb, const QString& limite) const {
    // Counted and paged over the same distinct variants, in a fixed order.
    SqlQuery q(FDb,
               QStringLiteral("select p.codigo, p.produto, p.padroniz, p.descricao, p.personalizavel, p.") +
                   thumb + QStringLiteral(" from padronizacao p where p.codigo in (select p.codigo ") +
                   kFromPadronizacoes + condicoes() +
                   QStringLiteral(") order by p.produto, p.padroniz, p.codigo ") + limite);
    q.bind(QStringLiteral("produto"), TextoSql(FProduto)).exec();
    std::vector<TPadInfo> r;
    while (q.next())
        r.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     LerBooleano(q.value(4)), q.value(5).toByteArray()});
    return r;
}

std::vector<TPadInfo> TConsultaPadronizacoes::Todas() const {
    return ler(QStringLiteral("thumb"), QString());
}

// `total` should be the result of Contar on the same object, since the page bounds are worked out
// from it and the rows come from the same conditions.
std::vector<TPadInfo> TConsultaPadronizacoes::Pagina(int total, int pagina) const {
    const TPaginaPadronizacoes pg = PaginaPadronizacoes(total, pagina);
    // An empty page returns here without running a query.
    if (pg.Quantidade == 0) return {};
    // SQLite reads "limit a, b" as offset then count: "limit 10, 5" skips ten rows and returns at
    // most five. Pages load thumb_med, whereas Todas loads thumb.
    return ler(QStringLiteral("thumb_med"), QStringLiteral("limit %1, %2").arg(pg.Inicio).arg(pg.Quantidade));
}

// Looks up one variant by its exact product code; the grouping rule is not applied, so a group
// code would find nothing unless it is also a product code. The left join still returns a variant
// whose product has no row in referencia, with the product texts empty.
TPadronizacaoSelecionada CarregarPadronizacao(const QSqlDatabase& db, const QString& produto,
                                              const QString& padroniz) {
    SqlQuery q(db, QStringLiteral("select p.imagem, p.descricao, r.nome, r.descricao from padronizacao p "
                                  "left join referencia r on r.referencia = p.produto "
                                  "where p.produto = :produto and p.padroniz = :padron limit 1"));
    q.bind(QStringLiteral("produto"), TextoSql(produto))
        .bind(QStringLiteral("padron"), TextoSql(padroniz))
        .exec();
    // A variant that is not found gives a default-constructed result.
    if (!q.next()) return {};
    return {q.value(0).toByteArray(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}
