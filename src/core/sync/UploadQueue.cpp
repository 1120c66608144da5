/*
 * Finds the finished records that wait for upload and queues them one at a time. A single query
 * collects customers, visits and orders in "A" and leaves out those whose latest protocol row is
 * still open. Queueing moves the record to "E" and adds the protocol row in one transaction,
 * testing the state again because the list may be out of date by then.
 */
#include "UploadQueue.h"

#include "store/Database.h"
#include "sync/ProtocolRows.h"

namespace {
// The latest protocol row of a record of kind `tipo` (alias `r`) is missing or finished.
QString semEnvioPendente(const QString& tipo, const QString& registro) {
    // The row with the highest codigo decides: with row 4 in "A" and row 9 in "R", the record may
    // be queued again. Without any row the subquery gives null, which coalesce turns into '' so
    // that the test passes.
    return QStringLiteral("coalesce((select p.situacao from protocolo p where p.tipo = '%1' and p.chave = "
                          "%2.codigo order by p.codigo desc limit 1), '') not in ('A', 'E')")
        .arg(tipo, registro);
}

// In SQL, joining text with null gives null, so each part has its own fallback; a visit whose
// customer is missing shows " ()" instead of losing its whole line. The alias c must exist in each
// select that uses this.
const QString kNomeCliente = QStringLiteral("coalesce(c.nome, '') || ' (' || coalesce(c.cnpj, '') || ')'");

QString selecao() {
    const QString nome = kNomeCliente;
    // The column names of the first select hold for the whole union, and RegistrosParaSincronizar
    // reads by those names. Sorting by tipo puts C before P before V, whatever the order of the
    // selects.
    return QStringLiteral(
               "select c.codigo as chave, %1 as nome, 'C' as tipo, "
               "'Código: ' || c.codigo || ' - Nome: ' || %1 as mensagem "
               "from cliente c where c.situacao = 'A' and %2 "
               "union all "
               "select v.codigo, %1, 'V', 'Código: ' || v.codigo || ' - Nome: ' || %1 "
               "from visita v left join cliente c on c.codigo = v.cliente where v.situacao = 'A' and %3 "
               "union all "
               "select o.codigo, %1, 'P', 'Código: ' || o.codigo || ' - Num. Ped. Cliente: ' || "
               "case when coalesce(o.numerocliente, '') = '' then 'Não Informado' else o.numerocliente end "
               "|| "
               "' - Nome: ' || %1 "
               "from pedido o left join cliente c on c.codigo = o.cliente "
               "where o.situacao = 'A' and coalesce(o.prontaentrega, 0) = 0 and %4 "
               "order by tipo, chave")
        .arg(nome, semEnvioPendente(QStringLiteral("C"), QStringLiteral("c")),
             semEnvioPendente(QStringLiteral("V"), QStringLiteral("v")),
             semEnvioPendente(QStringLiteral("P"), QStringLiteral("o")));
}

// The record's table; the kind comes from the selection above, never from outside.
QString tabela(const QString& tipo) {
    // A table name cannot be a bound parameter, so it is picked from fixed texts. "E" has a
    // notification title but no table here, and ends in the error.
    if (tipo == QLatin1String("C")) return QStringLiteral("cliente");
    if (tipo == QLatin1String("V")) return QStringLiteral("visita");
    if (tipo == QLatin1String("P")) return QStringLiteral("pedido");
    throw AppError(QStringLiteral("Tipo de registro inválido para a sincronização: \"%1\".").arg(tipo));
}
} // namespace

QList<TRegistroEnvio> RegistrosParaSincronizar(const QSqlDatabase& db) {
    SqlQuery q(db, selecao());
    q.exec();
    QList<TRegistroEnvio> registros;
    while (q.next()) {
        registros.append(
            {q.value(QStringLiteral("chave")).toInt(), q.value(QStringLiteral("nome")).toString(),
             q.value(QStringLiteral("tipo")).toString(), q.value(QStringLiteral("mensagem")).toString()});
    }
    return registros;
}

QString TituloNotificacao(const QString& tipo, int chave) {
    // Also the prefix for a kind that matches none of the tests below.
    QString prefixo = QStringLiteral("Visita ");
    if (tipo == QLatin1String("P"))
        prefixo = QStringLiteral("Pedido ");
    else if (tipo == QLatin1String("C"))
        prefixo = QStringLiteral("Cliente ");
    else if (tipo == QLatin1String("E"))
        prefixo = QStringLiteral("Pronta Entrega ");
    return prefixo + QString::number(chave);
}

void EnfileirarRegistro(const QSqlDatabase& db, const TRegistroEnvio& registro, const QDateTime& agora) {
    // Resolved before the transaction begins, so an invalid kind fails without touching the
    // database.
    const QString nomeTabela = tabela(registro.Tipo);
    Transacao transacao(db);
    SqlQuery estado(db,
                    QStringLiteral("update %1 set situacao = 'E' where codigo = :codigo and situacao = 'A'")
                        .arg(nomeTabela));
    estado.bind(QStringLiteral("codigo"), registro.Chave).exec();
    // Zero rows means that the record is gone or no longer in "A". The throw leaves before the
    // commit, and testing within the update lets only one of two competing calls queue the record.
    if (estado.numRowsAffected() != 1)
        throw AppError(QStringLiteral("%1 não está mais aguardando envio.")
                           .arg(TituloNotificacao(registro.Tipo, registro.Chave)));
    SqlQuery protocolo(db,
                       QStringLiteral("insert into protocolo (tipo, data, chave, situacao, nome, lido, "
                                      "msg_notificacao, titulo_notificacao) values (:tipo, :data, :chave, "
                                      "'A', :nome, 0, :mensagem, :titulo)"));
    protocolo.bind(QStringLiteral("tipo"), registro.Tipo)
        .bind(QStringLiteral("data"), agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("chave"), registro.Chave)
        .bind(QStringLiteral("nome"), registro.Nome)
        .bind(QStringLiteral("mensagem"), kMensagemNaFila)
        .bind(QStringLiteral("titulo"), TituloNotificacao(registro.Tipo, registro.Chave))
        .exec();
    transacao.commit();
}
