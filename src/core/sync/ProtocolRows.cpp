/*
 * Reads the gateway's JSON answers and writes them back to the protocol row and to the customer,
 * visit or order it stands for. A row goes from "A" to "E" through LerRespostaEnvio and
 * GravarRespostaEnvio, then to "R" or "F" through LerResultado and GravarResultado; a refused send
 * goes to "F" directly. Reading is kept apart from writing, so an unreadable answer raises before
 * a transaction is opened. The TLinhaProtocolo read at the start is carried through to the write,
 * where its Situacao guards against a row that changed in between.
 */
#include "ProtocolRows.h"

#include "store/Database.h"
#include "sync/UploadQueue.h"
#include "json/JsonReader.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCodErro = QStringLiteral("codErro");

// The table of the record a protocol row stands for; names come from this fixed list only.
QString TabelaDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("cliente");
    if (tipo == QLatin1String("V")) return QStringLiteral("visita");
    if (tipo == QLatin1String("P") || tipo == QLatin1String("E")) return QStringLiteral("pedido");
    // A table name cannot be a bound parameter and goes into the SQL as text, so an unknown kind
    // has to stop here.
    throw AppError(QStringLiteral("Tipo de protocolo desconhecido: \"%1\".").arg(tipo));
}

// Runs inside the caller's transaction, after the protocol row has been moved, so that both
// changes are committed together.
void SituacaoDoRegistro(const QSqlDatabase& db, const TLinhaProtocolo& linha, const QString& situacao) {
    SqlQuery(db, QStringLiteral("update %1 set situacao = :situacao where codigo = :chave")
                     .arg(TabelaDoTipo(linha.Tipo)))
        .bind(QStringLiteral("situacao"), situacao)
        .bind(QStringLiteral("chave"), linha.Chave)
        .exec();
}

// Being noreturn, it lets the readers use a value right after its check without an else branch.
[[noreturn]] void ilegivel(const QString& motivo) {
    throw AppError(QStringLiteral("Resposta ilegível do servidor: %1.").arg(motivo));
}

// An integer within int's range, as a JSON number; null, text, a fraction or a huge number are unreadable
// (read as 0 they would count as "accepted").
int LerCodErro(const QJsonObject& json) {
    const QJsonValue v = json.value(kCodErro);
    const double d = v.toDouble();
    if (!v.isDouble() || std::trunc(d) != d || std::fabs(d) > double(std::numeric_limits<int>::max()))
        ilegivel(QStringLiteral("codErro ausente ou inválido"));
    return int(d);
}

// The server's text; missing or null reads as empty.
QString LerErro(const QJsonObject& json) {
    const QJsonValue v = json.value(QLatin1String("erro"));
    if (v.isUndefined() || v.isNull()) return {};
    if (!v.isString()) ilegivel(QStringLiteral("erro não é um texto"));
    return TextoDoServidor(v.toString());
}

// A whole positive number, as a JSON number or as digits.
std::optional<qint64> NumeroPositivo(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing. 12 is
        // taken; 12.5, 0 and -3 give no value.
        if (std::trunc(d) == d && d > 0 && d < 9.0e15) return qint64(d);
        return std::nullopt;
    }
    bool ok = false;
    // `ok` stays false for null, booleans and objects, so they give no value. " 42 " reads as 42,
    // "42a" as nothing.
    const qint64 n = v.isString() ? v.toString().trimmed().toLongLong(&ok) : 0;
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The number an accepted row of this kind is written back with: the order number (any non-empty text
// or a number), or the customer's or visit's code at the factory (a whole positive number).
std::optional<QString> NumeroDaFabrica(const QJsonValue& v, const QString& tipo) {
    const bool pedido = TabelaDoTipo(tipo) == QLatin1String("pedido");
    // An order number such as "A-17" is kept as text, while the same text for a customer falls
    // through to NumeroPositivo and is refused. A blank order text falls through too and gives no
    // value.
    if (pedido && v.isString() && !v.toString().trimmed().isEmpty())
        return TextoDoServidor(v.toString().trimmed());
    const auto numero = NumeroPositivo(v);
    return numero ? std::optional<QString>(QString::number(*numero)) : std::nullopt;
}

// Orders and ready-delivery orders share the last name. An unknown kind also lands there, but
// LerResultado passes it on to NumeroDaFabrica, where TabelaDoTipo raises.
QString ChaveDoNumero(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("COD_CL");
    if (tipo == QLatin1String("V")) return QStringLiteral("ID_CV");
    return QStringLiteral("NUM_PV");
}

// Moves the protocol row from the state it was read in; a row moved meanwhile by another sender is left.
void ExigirUmaLinha(const SqlQuery& q, const TLinhaProtocolo& linha) {
    // The updates filter on the state that was read, so a row read as "A" and since moved to "E"
    // matches nothing and the count is 0. Throwing here skips the commit and the change to the
    // record.
    if (q.numRowsAffected() != 1)
        throw AppError(QStringLiteral("O protocolo %1 mudou de situação durante o envio; nada foi gravado.")
                           .arg(linha.Codigo));
}

QString MensagemAceito(const TLinhaProtocolo& linha, const TResultadoProtocolo& r) {
    if (linha.Tipo == QLatin1String("C"))
        return QStringLiteral("O cliente foi enviado com sucesso. O código do cliente na fábrica é ") +
               r.CodCL;
    if (linha.Tipo == QLatin1String("V"))
        return QStringLiteral("A visita foi enviada com sucesso. O código da visita na fábrica é ") + r.IdCV;
    if (linha.Tipo == QLatin1String("E"))
        return QStringLiteral("Pedido de Pronta Entrega processado com sucesso. O número do pedido é ") +
               r.NumPV;
    return QStringLiteral("O pedido foi enviado com sucesso. O número do pedido é ") + r.NumPV;
}

// Sets the record to "R" and stores the number in one statement. For a customer this fills the
// `codigofabrica` that AguardaCliente looks at, which is what releases the orders and visits
// waiting for that customer.
void GravarNumeroDaFabrica(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                           const TResultadoProtocolo& r) {
    const bool pedido = TabelaDoTipo(linha.Tipo) == QLatin1String("pedido");
    const QString coluna = pedido ? QStringLiteral("numero") : QStringLiteral("codigofabrica");
    const QString valor = linha.Tipo == QLatin1String("C")   ? r.CodCL
                          : linha.Tipo == QLatin1String("V") ? r.IdCV
                                                             : r.NumPV;
    SqlQuery(db, QStringLiteral("update %1 set situacao = 'R', %2 = :valor where codigo = :chave")
                     .arg(TabelaDoTipo(linha.Tipo), coluna))
        .bind(QStringLiteral("valor"), valor)
        .bind(QStringLiteral("chave"), linha.Chave)
        .exec();
}

} // namespace

QList<TLinhaProtocolo> ProtocolosAbertos(const QSqlDatabase& db) {
    // Sorting by kind puts "C" before "E", "P" and "V", so new customers come ahead of the orders
    // and visits that may depend on them.
    SqlQuery q(db, QStringLiteral("select codigo, tipo, chave, situacao, protocolo from protocolo "
                                  "where situacao in ('A', 'E') order by tipo, chave, codigo"));
    q.exec();
    QList<TLinhaProtocolo> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                       q.value(4).toLongLong()});
    return linhas;
}

// Unlike the table and the result path, the operation tells "P" and "E" apart.
QString OperacaoDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("INCLUIRCLIENTE");
    if (tipo == QLatin1String("V")) return QStringLiteral("INCLUIRVISITA");
    if (tipo == QLatin1String("E")) return QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE");
    if (tipo == QLatin1String("P")) return QStringLiteral("INCLUIRPEDIDO");
    throw AppError(QStringLiteral("Tipo de protocolo desconhecido: \"%1\".").arg(tipo));
}

QString CaminhoResultado(const QString& tipo) {
    // The plural is made from the table name: "cliente" gives "clientes/consultarprotocolo", and
    // both "P" and "E" give "pedidos/consultarprotocolo".
    return TabelaDoTipo(tipo) + QStringLiteral("s/consultarprotocolo");
}

QString AguardaCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha) {
    // Customers wait for nobody, and ready-delivery orders are not held back here either.
    if (linha.Tipo != QLatin1String("P") && linha.Tipo != QLatin1String("V")) return {};
    // The subquery takes the customer's newest protocol row, the one with the highest code, so an
    // earlier refusal does not hide a later resend. It is null when the customer has no protocol
    // row.
    SqlQuery q(db, QStringLiteral("select c.codigo, coalesce(c.codigofabrica, 0), (select p.situacao from "
                                  "protocolo p where p.tipo = 'C' and p.chave = c.codigo order by p.codigo "
                                  "desc limit 1) from %1 r join cliente c on c.codigo = r.cliente "
                                  "where r.codigo = :chave")
                       .arg(TabelaDoTipo(linha.Tipo)));
    q.bind(QStringLiteral("chave"), linha.Chave).exec();
    // The factory code is compared as a number: null, blank and "0" all count as not having one,
    // while "57" lets the row go. A record without a matching customer gives an empty note as
    // well.
    if (!q.next() || q.value(1).toString().trimmed().toLongLong() != 0) return {};
    const int cliente = q.value(0).toInt();
    const QString situacao = q.value(2).toString();
    // The customer is queued or sent, so the wait ends without the user doing anything; the notes
    // below name the customer because its own row is no longer moving.
    if (situacao == QLatin1String("A") || situacao == QLatin1String("E")) return kNotaAguardandoCliente;
    if (situacao == QLatin1String("F"))
        return QStringLiteral(
                   " (Aguardando a sincronia do cliente %1, recusado pela fábrica: corrija o cliente "
                   "e envie-o de novo)")
            .arg(cliente);
    if (situacao == QLatin1String("R"))
        return QStringLiteral(" (Aguardando a sincronia do cliente %1, aceito sem o código da fábrica)")
            .arg(cliente);
    // Reached when there is no protocol row for the customer, since the null state reads as an
    // empty text.
    return QStringLiteral(" (Aguardando a sincronia do cliente %1, que não está na fila de envio)")
        .arg(cliente);
}

void AnotarAguardandoCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha, const QString& nota) {
    // The state filter keeps a row that has been sent meanwhile from getting the queue text back.
    // The comparison skips rewriting an unchanged note, and coalesce is needed because null <>
    // text is not true in SQL, which would block the first note. Zero rows changed is therefore
    // normal and is not checked.
    SqlQuery(db, QStringLiteral("update protocolo set msg_notificacao = :mensagem where codigo = :codigo and "
                                "situacao = 'A' and coalesce(msg_notificacao, '') <> :mensagem"))
        .bind(QStringLiteral("mensagem"), QString(kMensagemNaFila + nota))
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .exec();
}

QString TextoDoServidor(const QString& texto) {
    if (texto.size() <= kLimiteTextoServidor) return texto;
    // A text of 620 characters becomes its first 500 plus a note naming 620. The result is longer
    // than the limit, so a second pass would cut it again: apply this once per text.
    return texto.left(kLimiteTextoServidor) +
           QStringLiteral(" (texto do servidor cortado: %1 caracteres)").arg(texto.size());
}

TRespostaEnvio LerRespostaEnvio(const QByteArray& corpo) {
    const QJsonObject json = LerObjetoJson(corpo).json();
    // The protocol number starts at 0 and stays so for a refused send, where none is required.
    TRespostaEnvio r{LerCodErro(json), LerErro(json), 0};
    if (r.CodErro == 0 || r.CodErro == 80) {
        // Waiting for a result needs the number to ask with.
        const auto protocolo = NumeroPositivo(json.value(QLatin1String("protocolo")));
        if (!protocolo) ilegivel(QStringLiteral("envio aceito sem número de protocolo"));
        r.Protocolo = *protocolo;
    }
    return r;
}

TResultadoProtocolo LerResultado(const QByteArray& corpo, const QString& tipo) {
    const QJsonObject json = LerObjetoJson(corpo).json();
    TResultadoProtocolo r;
    r.CodErro = LerCodErro(json);
    r.Erro = LerErro(json);
    // A refused or pending result carries no factory number, so the search for one is limited to
    // code 0.
    if (r.CodErro != 0) return r;
    const QString chave = ChaveDoNumero(tipo);
    const auto numero = NumeroDaFabrica(json.value(chave), tipo);
    if (!numero) ilegivel(QStringLiteral("aceito sem %1").arg(chave));
    (tipo == QLatin1String("C") ? r.CodCL : tipo == QLatin1String("V") ? r.IdCV : r.NumPV) = *numero;
    r.Chave = TextoJson(json.value(QLatin1String("CHAVE")));
    return r;
}

QString GravarRespostaEnvio(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                            const TRespostaEnvio& resposta) {
    const bool recebido = resposta.CodErro == 0 || resposta.CodErro == 80;
    Transacao transacao(db);
    // The two statements differ in what the user sees: a received send shows the fixed waiting
    // text and keeps the server's text in msg_retorno, while a refusal shows the server's text
    // itself.
    SqlQuery q(db, recebido ? QStringLiteral("update protocolo set situacao = 'E', protocolo = :protocolo, "
                                             "msg_notificacao = :mensagem, lido = 0, msg_retorno = :erro, "
                                             "titulo_notificacao = :titulo where codigo = :codigo and "
                                             "situacao = :lida")
                            : QStringLiteral("update protocolo set situacao = 'F', cod_retorno = :cod, "
                                             "msg_notificacao = :erro, lido = 0, msg_retorno = :erro, "
                                             "titulo_notificacao = :titulo where codigo = :codigo and "
                                             "situacao = :lida"));
    // Each statement has parameters the other lacks, so this choice must stay in step with the SQL
    // above.
    if (recebido)
        q.bind(QStringLiteral("protocolo"), resposta.Protocolo)
            .bind(QStringLiteral("mensagem"), kMensagemEnviado);
    else
        q.bind(QStringLiteral("cod"), resposta.CodErro);
    q.bind(QStringLiteral("erro"), resposta.Erro)
        .bind(QStringLiteral("titulo"), TituloNotificacao(linha.Tipo, linha.Chave))
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .bind(QStringLiteral("lida"), linha.Situacao)
        .exec();
    ExigirUmaLinha(q, linha);
    // On refusal the letters differ on purpose: the row becomes "F", but the record returns to
    // "A".
    SituacaoDoRegistro(db, linha, recebido ? QStringLiteral("E") : QStringLiteral("A"));
    transacao.commit();
    return recebido ? kMensagemEnviado : resposta.Erro;
}

QString GravarResultado(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                        const TResultadoProtocolo& resultado) {
    // Leaves the row in "E", so ProtocolosAbertos lists it again and the result can be asked for
    // later.
    if (resultado.CodErro < 0) return {};
    const bool aceito = resultado.CodErro == 0;
    const QString mensagem = aceito ? MensagemAceito(linha, resultado) : resultado.Erro;
    Transacao transacao(db);
    // For an order read as "E" and answered with code 0 and NUM_PV "8841", the row becomes "R",
    // pedido.numero becomes 8841 and the notification ends with that number.
    SqlQuery q(db, QStringLiteral("update protocolo set situacao = :situacao, titulo_notificacao = :titulo, "
                                  "lido = 0, cod_retorno = :cod, msg_retorno = :erro, msg_notificacao = "
                                  ":mensagem where codigo = :codigo and situacao = :lida"));
    q.bind(QStringLiteral("situacao"), aceito ? QStringLiteral("R") : QStringLiteral("F"))
        .bind(QStringLiteral("titulo"), TituloNotificacao(linha.Tipo, linha.Chave))
        .bind(QStringLiteral("cod"), resultado.CodErro)
        .bind(QStringLiteral("erro"), resultado.Erro)
        .bind(QStringLiteral("mensagem"), mensagem)
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .bind(QStringLiteral("lida"), linha.Situacao)
        .exec();
    ExigirUmaLinha(q, linha);
    // GravarNumeroDaFabrica sets the record's state itself, so SituacaoDoRegistro is needed just
    // for the refusal.
    if (aceito)
        GravarNumeroDaFabrica(db, linha, resultado);
    else
        SituacaoDoRegistro(db, linha, QStringLiteral("A"));
    transacao.commit();
    return mensagem;
}
