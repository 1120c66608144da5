/*
 * Deletes a customer or an order by running a fixed list of statements in one transaction, each
 * bound to the same :codigo. Dependent rows are named explicitly, since AbrirBanco leaves foreign
 * keys off and no cascade removes them.
 */
#include "Exclusoes.h"

#include "Database.h"

#include <QStringList>

namespace {
void executarTodos(const QSqlDatabase& db, const QStringList& comandos, int codigo) {
    // An exception in the loop leaves before commit, and the destructor of t rolls back the
    // statements already run.
    Transacao t(db);
    for (const QString& sql : comandos)
        SqlQuery(db, sql).bind(QStringLiteral("codigo"), codigo).exec();
    t.commit();
}
} // namespace

void ExcluirCliente(const QSqlDatabase& db, int Cliente) {
    executarTodos(db,
                  {QStringLiteral("DELETE FROM clienteendereco where cliente = :codigo"),
                   QStringLiteral("DELETE FROM clientecontato where cliente=:codigo"),
                   QStringLiteral("DELETE FROM cliente where codigo=:codigo")},
                  Cliente);
}

void ExcluirPedido(const QSqlDatabase& db, int Pedido) {
    // Order matters: the personalisation and grade rows are found through pedidoitem, so deleting
    // the items first would make those subqueries empty and leave the rows behind.
    executarTodos(db,
                  {QStringLiteral("DELETE FROM pedidoparcelas where pedido=:codigo"),
                   QStringLiteral("DELETE FROM pedidopersonalizacoes where item in "
                                  "(select codigo from pedidoitem where pedido = :codigo)"),
                   QStringLiteral("DELETE FROM pedidoitemgrade where pedidoitem in "
                                  "(select codigo from pedidoitem where pedido = :codigo)"),
                   QStringLiteral("DELETE FROM pedidoitem where pedido=:codigo"),
                   QStringLiteral("DELETE FROM pedido where codigo=:codigo")},
                  Pedido);
}
