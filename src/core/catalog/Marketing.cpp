/*
 * Reads the marketing table in two steps: the list carries thumbnails only, and the full picture
 * is fetched for one code at a time.
 */
#include "Marketing.h"

#include "store/Database.h"

std::vector<TItemMarketing> ListarMarketing(const QSqlDatabase& db) {
    // The select order differs from the struct's: thumb is column 1 but fills the last member.
    SqlQuery q(db, QStringLiteral("select distinct codigo,thumb,descricao,extensao,tipo from marketing"));
    q.exec();
    std::vector<TItemMarketing> itens;
    while (q.next())
        itens.push_back({q.value(0).toInt(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString(), q.value(1).toByteArray()});
    return itens;
}

QByteArray ImagemMarketing(const QSqlDatabase& db, int codigo) {
    SqlQuery q(db, QStringLiteral(
                       "select distinct codigo,thumb,descricao,imagem from marketing where codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    return q.next() ? q.value(3).toByteArray() : QByteArray();
}
