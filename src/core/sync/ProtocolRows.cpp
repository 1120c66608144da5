#include "ProtocolRows.h"

#include "store/Database.h"
#include "sync/UploadQueue.h"
#include "json/JsonReader.h"

namespace {

const QString kCodErro = QStringLiteral("codErro");

// The table of the record a protocol row stands for; names come from this fixed list only.
QString TabelaDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("cliente");
    if (tipo == QLatin1String("V")) return QStringLiteral("visita");
    if (tipo == QLatin1String("P") || tipo == QLatin1String("E")) return QStringLiteral("pedido");
    throw AppError(QStringLiteral("Tipo de protocolo desconhecido: \"%1\".").arg(tipo));
}

void SituacaoDoRegistro(const QSqlDatabase& db, const TLinhaProtocolo& linha, const QString& situacao) {
    SqlQuery(db, QStringLiteral("update %1 set situacao = :situacao where codigo = :chave")
                     .arg(TabelaDoTipo(linha.Tipo)))
        .bind(QStringLiteral("situacao"), situacao)
        .bind(QStringLiteral("chave"), linha.Chave)
        .exec();
}

JsonObjectReader LerResposta(const QByteArray& corpo) {
    JsonObjectReader json = LerObjetoJson(corpo);
    // A missing code would read as 0, "accepted": such an answer is unreadable instead.
    if (!json.has(kCodErro)) throw AppError(QStringLiteral("Resposta sem codErro."));
    return json;
}

QString TextoOpcional(const JsonObjectReader& json, const QString& chave) {
    return json.has(chave) ? json.getString(chave) : QString();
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
    SqlQuery q(db, QStringLiteral("select codigo, tipo, chave, situacao, protocolo from protocolo "
                                  "where situacao in ('A', 'E') order by tipo, chave, codigo"));
    q.exec();
    QList<TLinhaProtocolo> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                       q.value(4).toLongLong()});
    return linhas;
}

QString OperacaoDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("INCLUIRCLIENTE");
    if (tipo == QLatin1String("V")) return QStringLiteral("INCLUIRVISITA");
    if (tipo == QLatin1String("E")) return QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE");
    if (tipo == QLatin1String("P")) return QStringLiteral("INCLUIRPEDIDO");
    throw AppError(QStringLiteral("Tipo de protocolo desconhecido: \"%1\".").arg(tipo));
}

QString CaminhoResultado(const QString& tipo) {
    return TabelaDoTipo(tipo) + QStringLiteral("s/consultarprotocolo");
}

bool AguardaCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha) {
    if (linha.Tipo != QLatin1String("P") && linha.Tipo != QLatin1String("V")) return false;
    SqlQuery q(db, QStringLiteral("select coalesce(c.codigofabrica, 0) from %1 r "
                                  "join cliente c on c.codigo = r.cliente where r.codigo = :chave")
                       .arg(TabelaDoTipo(linha.Tipo)));
    q.bind(QStringLiteral("chave"), linha.Chave).exec();
    return q.next() && q.value(0).toString().trimmed().toLongLong() == 0;
}

void AnotarAguardandoCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha) {
    SqlQuery(db,
             QStringLiteral("update protocolo set msg_notificacao = coalesce(msg_notificacao, '') || :nota "
                            "where codigo = :codigo and instr(coalesce(msg_notificacao, ''), :nota) = 0"))
        .bind(QStringLiteral("nota"), kNotaAguardandoCliente)
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .exec();
}

TRespostaEnvio LerRespostaEnvio(const QByteArray& corpo) {
    const JsonObjectReader json = LerResposta(corpo);
    TRespostaEnvio r{json.getInt(kCodErro), TextoOpcional(json, QStringLiteral("erro")),
                     TextoOpcional(json, QStringLiteral("protocolo")).toLongLong()};
    // Waiting for a result needs the number to ask with.
    if ((r.CodErro == 0 || r.CodErro == 80) && r.Protocolo <= 0)
        throw AppError(QStringLiteral("Resposta sem número de protocolo."));
    return r;
}

TResultadoProtocolo LerResultado(const QByteArray& corpo) {
    const JsonObjectReader json = LerResposta(corpo);
    return {json.getInt(kCodErro),
            TextoOpcional(json, QStringLiteral("erro")),
            TextoOpcional(json, QStringLiteral("NUM_PV")),
            TextoOpcional(json, QStringLiteral("COD_CL")),
            TextoOpcional(json, QStringLiteral("ID_CV")),
            TextoOpcional(json, QStringLiteral("CHAVE"))};
}

QString GravarRespostaEnvio(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                            const TRespostaEnvio& resposta) {
    const bool recebido = resposta.CodErro == 0 || resposta.CodErro == 80;
    Transacao transacao(db);
    SqlQuery q(db, recebido ? QStringLiteral("update protocolo set situacao = 'E', protocolo = :protocolo, "
                                             "msg_notificacao = :mensagem, lido = 0, msg_retorno = :erro, "
                                             "titulo_notificacao = :titulo where codigo = :codigo")
                            : QStringLiteral("update protocolo set situacao = 'F', cod_retorno = :cod, "
                                             "msg_notificacao = :erro, lido = 0, msg_retorno = :erro, "
                                             "titulo_notificacao = :titulo where codigo = :codigo"));
    if (recebido)
        q.bind(QStringLiteral("protocolo"), resposta.Protocolo)
            .bind(QStringLiteral("mensagem"), kMensagemEnviado);
    else
        q.bind(QStringLiteral("cod"), resposta.CodErro);
    q.bind(QStringLiteral("erro"), resposta.Erro)
        .bind(QStringLiteral("titulo"), TituloNotificacao(linha.Tipo, linha.Chave))
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .exec();
    SituacaoDoRegistro(db, linha, recebido ? QStringLiteral("E") : QStringLiteral("A"));
    transacao.commit();
    return recebido ? kMensagemEnviado : resposta.Erro;
}

QString GravarResultado(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                        const TResultadoProtocolo& resultado) {
    if (resultado.CodErro < 0) return {};
    const bool aceito = resultado.CodErro == 0;
    const QString mensagem = aceito ? MensagemAceito(linha, resultado) : resultado.Erro;
    Transacao transacao(db);
    SqlQuery(db,
             QStringLiteral("update protocolo set situacao = :situacao, titulo_notificacao = :titulo, "
                            "lido = 0, cod_retorno = :cod, msg_retorno = :erro, msg_notificacao = :mensagem "
                            "where codigo = :codigo"))
        .bind(QStringLiteral("situacao"), aceito ? QStringLiteral("R") : QStringLiteral("F"))
        .bind(QStringLiteral("titulo"), TituloNotificacao(linha.Tipo, linha.Chave))
        .bind(QStringLiteral("cod"), resultado.CodErro)
        .bind(QStringLiteral("erro"), resultado.Erro)
        .bind(QStringLiteral("mensagem"), mensagem)
        .bind(QStringLiteral("codigo"), linha.Codigo)
        .exec();
    if (aceito)
        GravarNumeroDaFabrica(db, linha, resultado);
    else
        SituacaoDoRegistro(db, linha, QStringLiteral("A"));
    transacao.commit();
    return mensagem;
}
