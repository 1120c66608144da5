/*
 * Decides which stock lots a representative gets to see. ProdutosDoRepresentante gathers the
 * product set once, TAceiteLote keeps it with a database connection, and each call then tests one
 * lot, going to the database for the block and the thumbnail. As a Qt connection belongs to the
 * thread that opened it, the object must be called on that thread.
 */
#include "AceiteLote.h"

#include "EstoquePronto.h"
#include "catalog/ConsultasGaleria.h"
#include "store/Database.h"

bool PadronizBloqueada(const QSqlDatabase& db, const QString& Prod, const QString& Pad) {
    // Looks for one table that still sells the variant. If tables 1 and 2 both have a
    // whole-product row (padronizacao null or -1) and table 1 also has an 'S' row for this
    // variant, table 2 is found and the variant is not blocked.
    SqlQuery q(db,
               QStringLiteral("select 1 from tabelaprecoprods tp where tp.referencia = :prod "
                              "and (tp.padronizacao = (select codigo from padronizacao where produto = :prod "
                              "and padroniz = :pad) or tp.padronizacao is null or tp.padronizacao = -1) "
                              "and tp.codtabpreco not in (select b.codtabpreco from tabelaprecoprods b "
                              "where b.referencia = :prod and b.bloqueio = 'S' and b.padronizacao = "
                              "(select codigo from padronizacao where produto = :prod and padroniz = :pad)) "
                              "limit 1"));
    q.bind(QStringLiteral("prod"), Prod).bind(QStringLiteral("pad"), Pad).exec();
    return !q.next();
}

QByteArray LoadThumbPad(const QSqlDatabase& db, const QString& Ref, const QString& Pad) {
    SqlQuery q(db, QStringLiteral("select thumb from padronizacao where produto = :ref and padroniz = :pad"));
    q.bind(QStringLiteral("ref"), Ref).bind(QStringLiteral("pad"), Pad).exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

QSet<QString> ProdutosDoRepresentante(const QSqlDatabase& db, int RepLogado, const QDate& hoje) {
    QSet<QString> produtos;
    for (const TRefInfo& r :
         ListarReferenciaRepres(db, TRegraAgrupamento::Nenhum(), RepLogado, true, false, hoje))
        produtos.insert(r.Ref);
    return produtos;
}

TAceiteLote::TAceiteLote(QSqlDatabase db, QSet<QString> produtos)
    : FDb(std::move(db))
    , FProdutos(std::move(produtos)) {}

bool TAceiteLote::operator()(const TLoteEstoque& lote) const {
    // The set lookup comes first, so a product outside the set costs no query.
    return FProdutos.contains(lote.Referencia) && !PadronizBloqueada(FDb, lote.Referencia, lote.CodPad) &&
           !LoadThumbPad(FDb, lote.Referencia, lote.CodPad).isEmpty();
}
