/*
 * Sends a ready-delivery order to the factory and waits for its verdict. Processar saves the
 * order, obtains a session, posts the order, records the protocol number and then asks for the
 * result at intervals. The protocol row links these steps: it is inserted with situation 'P' and
 * moves to 'R' or 'F' when the answer is final, or to 'E' when the queries run out. Orders without
 * such a row count as unfinished attempts, to be retried or deleted by the next call.
 */
#include "ProntaEntrega.h"

#include "app/Clock.h"
#include "net/Gateway.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "orders/GravarPedido.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "store/Database.h"
#include "store/Exclusoes.h"
#include "sync/ProtocolRows.h"
#include "sync/UploadQueue.h"

#include <QDebug>
#include <optional>

namespace {

// Four sends at most, then 13 queries ten seconds apart. If every query is answered with "not
// yet", the pauses add up to 12 x 10 + 13 x 1 = 133 seconds, besides the requests themselves.
constexpr int kTentativasEnvio = 4;
constexpr int kConsultas = 13;
constexpr int kEsperaMs = 1000;
constexpr int kEsperaConsultaMs = 10000;
constexpr int kTempoEnvioMs = 15000;
const QString kQuebra = QStringLiteral("\n\r");

// An attempt saved without a protocol row: its send may still have reached the factory with the answer
// lost.
bool SemProtocolo(const QSqlDatabase& db, int codigo) {
    // Both 'E' and 'P' rows count as a protocol. An order that is not marked as ready delivery
    // gives false, so Gravar saves it as a new one.
    SqlQuery q(db,
               QStringLiteral("select 1 from pedido p where codigo = :codigo and prontaentrega = 1 and not "
                              "exists (select 1 from protocolo r where r.chave = p.codigo and r.tipo in "
                              "('E', 'P'))"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    return q.next();
}

// Leftovers of earlier attempts of other orders that never got a protocol row are deleted; a ready-delivery
// order with any protocol row may be at the factory and is kept, and so is `manter`.
void ExcluirTentativasAnteriores(const QSqlDatabase& db, int manter) {
    SqlQuery q(db, QStringLiteral("select codigo from pedido p where prontaentrega = 1 and codigo <> :manter "
                                  "and not exists (select 1 from protocolo r where r.chave = p.codigo and "
                                  "r.tipo in ('E', 'P'))"));
    q.bind(QStringLiteral("manter"), manter).exec();
    // The codes are collected before anything is deleted, so the query is not still being read
    // while its rows disappear.
    QList<int> codigos;
    while (q.next())
        codigos.append(q.value(0).toInt());
    for (const int codigo : codigos)
        ExcluirPedido(db, codigo);
}

// A retry of this same order keeps its code (and its items'): the factory recognises the document it may
// already hold (answer 80) instead of taking it as a second order. Any other order is saved as a new one.
void Gravar(TPedido& pedido) {
    // Order 57, saved earlier but left without a protocol row, keeps code 57. If 57 already has a
    // row, for instance after a refusal, the codes are cleared and a new order is saved beside it.
    const bool repetir = pedido.Codigo > 0 && SemProtocolo(pedido.dm().db(), pedido.Codigo);
    // Passing 0 means there is no order to spare, since only codes above 0 are taken as saved. On
    // a retry the order's own code has to be passed, or it would be deleted here as a leftover.
    ExcluirTentativasAnteriores(pedido.dm().db(), repetir ? pedido.Codigo : 0);
    pedido.ProntaEntrega = 1;
    if (!repetir) {
        // The items must lose their codes together with the order, as those codes belong to the
        // rows of the earlier order.
        pedido.Codigo = 0;
        for (const auto& item : pedido.ListaCompra())
            item->Codigo = 0;
    }
    GravarPedido(pedido);
}

// Returns the first answer that can be read, even if it is a refusal; only failed requests and
// unreadable answers use up another attempt. Nothing is returned after four of them. Exceptions
// other than AppError go on to the caller.
std::optional<TRespostaEnvio> Enviar(const TPedido& pedido, const TConfig& config, const QString& gateway,
                                     const QString& sessao) {
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(kTempoEnvioMs, kTempoEnvioMs);
    // Built once before the loop, so each attempt posts the same document with the same order
    // code. That is what lets the factory recognise a repeat when an earlier answer was lost.
    const ParamList campos{{QStringLiteral("repres"), QString::number(config.Representante.Codigo)},
                           {QStringLiteral("operacao"), OperacaoDoTipo(QStringLiteral("E"))},
                           {QStringLiteral("envio"), pedido.toJSON(false)},
                           {QStringLiteral("versao"), config.VersaoApp}};
    const QUrl url =
        UrlServico(gateway, QStringLiteral("protocolo/novoprotocolo"), {{QStringLiteral("sessao"), sessao}});
    for (int tentativa = 0; tentativa < kTentativasEnvio; ++tentativa) {
        const TRespostaHTTP resposta = http.Post(url, campos);
        if (!resposta.Sucesso) continue;
        try {
            return LerRespostaEnvio(resposta.Corpo);
        } catch (const AppError&) {
            // An unreadable answer is a failed attempt.
        }
    }
    return std::nullopt;
}

// Once this row exists, the order is no longer a leftover that may be deleted or resent under its
// code. It starts unread with situation 'P', the value that GravarDesfecho and
// DeixarParaASincronia look for.
void InserirProtocolo(const QSqlDatabase& db, const TPedido& pedido, qint64 protocolo,
                      const QDateTime& agora) {
    SqlQuery(
        db, QStringLiteral("insert into protocolo (tipo, data, chave, situacao, nome, lido, msg_notificacao, "
                           "titulo_notificacao, protocolo) values ('E', :data, :chave, 'P', :nome, 0, "
                           ":mensagem, :titulo, :protocolo)"))
        .bind(QStringLiteral("data"), agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("chave"), pedido.Codigo)
        .bind(QStringLiteral("nome"),
              QString(pedido.Cliente.Nome + QStringLiteral(" (") + pedido.Cliente.CNPJ + ')'))
        .bind(QStringLiteral("mensagem"), kMensagemEnviado)
        .bind(QStringLiteral("titulo"), TituloNotificacao(QStringLiteral("E"), pedido.Codigo))
        .bind(QStringLiteral("protocolo"), protocolo)
        .exec();
}

// Final stays empty when no query brought a verdict. Falhas counts failed requests and unreadable
// answers, but not answers saying "not processed yet".
struct TConsultas {
    std::optional<TResultadoProtocolo> Final;
    int Falhas = 0;
};

// Up to 13 queries; "not processed yet" and failed requests both wait for the next one.
TConsultas Consultar(const TConfig& config, const QString& gateway, const QString& sessao, qint64 protocolo,
                     Clock& relogio) {
    TVXNetHTTPRequest http(config.Proxy());
    const QUrl url =
        UrlServico(gateway, CaminhoResultado(QStringLiteral("E")), {{QStringLiteral("sessao"), sessao}});
    const ParamList campos{{QStringLiteral("repres"), QString::number(config.Representante.Codigo)},
                           {QStringLiteral("protocolo"), QString::number(protocolo)}};
    TConsultas consultas;
    for (int i = 0; i < kConsultas; ++i) {
        // The first query goes out without this wait, so 13 queries have 12 long pauses between
        // them.
        if (i > 0) relogio.sleep(kEsperaConsultaMs);
        const TRespostaHTTP resposta = http.Post(url, campos);
        if (!resposta.Sucesso) {
            ++consultas.Falhas;
            continue;
        }
        relogio.sleep(kEsperaMs);
        try {
            const TResultadoProtocolo r = LerResultado(resposta.Corpo, QStringLiteral("E"));
            // A negative code means the factory has not processed the order yet. Zero is
            // acceptance and a positive code a refusal; both are final and end the loop.
            if (r.CodErro >= 0) {
                consultas.Final = r;
                return consultas;
            }
        } catch (const AppError&) {
            ++consultas.Falhas;
        }
    }
    return consultas;
}

// Writes the verdict to the protocol row and the order. A refusal is stored as already read and an
// acceptance as unread, so the unread filter shows only the acceptance.
void GravarDesfecho(const QSqlDatabase& db, const TPedido& pedido, const TResultadoProtocolo& r) {
    const bool aceito = r.CodErro == 0;
    // A different key in the answer is only logged; the updates below go by the order's own code.
    if (aceito && r.Chave != QString::number(pedido.Codigo))
        qWarning() << "Pronta entrega: a fábrica confirmou a chave" << r.Chave << "para o pedido"
                   << pedido.Codigo;
    // Both updates share one transaction, so that the notification and the order do not end up
    // telling different outcomes.
    Transacao transacao(db);
    SqlQuery(db,
             QStringLiteral("update protocolo set situacao = :situacao, lido = :lido, cod_retorno = :cod, "
                            "msg_retorno = :erro, msg_notificacao = :mensagem "
                            "where tipo = 'E' and chave = :chave and situacao = 'P'"))
        .bind(QStringLiteral("situacao"), aceito ? QStringLiteral("R") : QStringLiteral("F"))
        .bind(QStringLiteral("lido"), aceito ? 0 : 1)
        .bind(QStringLiteral("cod"), r.CodErro)
        .bind(QStringLiteral("erro"), r.Erro)
        .bind(QStringLiteral("mensagem"),
              aceito ? QStringLiteral(
                           "O pedido de pronta entrega foi processado com sucesso. O número do pedido é ") +
                           r.NumPV
                     : r.Erro)
        .bind(QStringLiteral("chave"), pedido.Codigo)
        .exec();
    // A refusal binds a null number, and coalesce then keeps the one the order already had.
    SqlQuery(db, QStringLiteral("update pedido set situacao = :situacao, numero = coalesce(:numero, numero) "
                                "where codigo = :codigo"))
        .bind(QStringLiteral("situacao"), aceito ? QStringLiteral("R") : QStringLiteral("F"))
        .bind(QStringLiteral("numero"), aceito ? QVariant(r.NumPV) : QVariant())
        .bind(QStringLiteral("codigo"), pedido.Codigo)
        .exec();
    transacao.commit();
}

// Changes only a row still at 'P', so a verdict already written is left alone. The notification
// shows the waiting picture for 'E', as it does for 'P'.
void DeixarParaASincronia(const QSqlDatabase& db, const TPedido& pedido) {
    SqlQuery(db, QStringLiteral("update protocolo set situacao = 'E' where tipo = 'E' and chave = :chave "
                                "and situacao = 'P'"))
        .bind(QStringLiteral("chave"), pedido.Codigo)
        .exec();
}

bool Processar(TPedido& Value, const TConfig& config, Clock& relogio, ServiceFeedback& feedback,
               QObject* Layout) {
    const QSqlDatabase db = Value.dm().db();
    // Saving comes before any contact with the server. If a later step fails before the protocol
    // row is inserted, the order stays on the device and calling again with it is treated as a
    // retry. It also has to come first because its code is part of what is sent and becomes the
    // key of the protocol row.
    Gravar(Value);

    const QString sessao = SessaoGateway(config);
    if (sessao.isEmpty()) {
        feedback.FecharAguarde(Layout);
        feedback.Mensagem(TTipoMensagem::Erro,
                          QStringLiteral("Falha ao conectar ao servidor da empresa, verifique sua "
                                         "conexão com a internet."));
        return false;
    }
    relogio.sleep(kEsperaMs);
    const QString gateway = config.GatewayUtilizar();
    const std::optional<TRespostaEnvio> envio = Enviar(Value, config, gateway, sessao);
    if (!envio) {
        feedback.FecharAguarde(Layout);
        feedback.Mensagem(TTipoMensagem::Erro,
                          QStringLiteral("Falha na geração do protocolo de pronta entrega, "
                                         "verifique sua conexão com a internet."));
        return false;
    }
    // 80: an earlier attempt of this same send reached the factory; its protocol is followed.
    if (envio->CodErro != 0 && envio->CodErro != 80) {
        // A refusal at this point leaves no protocol row, so the order can be corrected and sent
        // again under the same code.
        feedback.Mensagem(TTipoMensagem::Erro, envio->Erro);
        feedback.FecharAguarde(Layout);
        return false;
    }
    // Must run before the queries, because the steps that close the process update this row and do
    // not create one.
    InserirProtocolo(db, Value, envio->Protocolo, relogio.now());
    feedback.ExibirAguarde(Layout,
                           QStringLiteral("Aguarde. Consultando protocolo de pronta entrega. Este processo "
                                          "pode demorar."));

    const TConsultas consultas = Consultar(config, gateway, sessao, envio->Protocolo, relogio);
    // All 13 queries failed, which also means there is no verdict, so the user gets this message
    // and then the one below about the queue.
    if (consultas.Falhas == kConsultas)
        feedback.Mensagem(TTipoMensagem::Erro,
                          QStringLiteral("Falha na confirmação do protocolo de pronta entrega, "
                                         "verifique sua conexão com a internet."));
    if (!consultas.Final) {
        DeixarParaASincronia(db, Value);
        feedback.Mensagem(TTipoMensagem::Informacao,
                          QStringLiteral("Pronta entrega em fila de validação na empresa.") + kQuebra +
                              QStringLiteral("Verifique as Notificações para acompanhar "
                                             "a confirmação."));
        // True here means that the factory has the order, not that it accepted it; Situacao and
        // Numero in Value are not set on this path.
        return true;
    }
    GravarDesfecho(db, Value, *consultas.Final);
    if (consultas.Final->CodErro != 0) {
        feedback.Mensagem(TTipoMensagem::Erro, QStringLiteral("Falha ao gravar o pedido de Pronta entrega.") +
                                                   kQuebra + consultas.Final->Erro);
        return false;
    }
    // Brings the object in memory into line with what GravarDesfecho has just written, so the
    // caller need not reload the order.
    Value.Situacao = QStringLiteral("R");
    Value.Numero = consultas.Final->NumPV;
    feedback.Mensagem(TTipoMensagem::Informacao,
                      QStringLiteral("Pedido de Pronta Entrega processado com sucesso.") + kQuebra +
                          QStringLiteral("Número: ") + consultas.Final->NumPV);
    return true;
}

} // namespace

// Returns once there is a verdict, the queries are used up or a step has failed. Standard
// exceptions end as an error message and false, so callers need no handler for them. FecharAguarde
// can run twice in one call, since some paths of Processar have already closed the notice, so
// implementations of the feedback must accept a repeated close.
bool InserirProtocoloProntaEntrega(TPedido& Value, const TConfig& config, Clock& relogio,
                                   ServiceFeedback& feedback, QObject* Layout) {
    try {
        const bool resultado = Processar(Value, config, relogio, feedback, Layout);
        feedback.FecharAguarde(Layout);
        return resultado;
    } catch (const std::exception& e) {
        feedback.FecharAguarde(Layout);
        feedback.Mensagem(TTipoMensagem::Erro, QString::fromUtf8(e.what()));
        return false;
    }
}
