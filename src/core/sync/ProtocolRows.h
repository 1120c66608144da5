#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The protocol rows of one factory database as the background sender handles them: which rows are open,
// which records must wait for their customer, and the write-back of the gateway's answers. Every
// write-back changes the protocol row and its record in one transaction.

// A protocol row still open: queued ("A") or sent and awaiting the result ("E").
struct TLinhaProtocolo {
    int Codigo = 0;
    QString Tipo; // "C" customer, "V" visit, "P" order, "E" ready-delivery order
    int Chave = 0;
    QString Situacao;
    qint64 Protocolo = 0;
};

// The answer to a send.
struct TRespostaEnvio {
    int CodErro = 0;
    QString Erro;
    qint64 Protocolo = 0;
};

// The answer to a result query. A negative code means not processed yet.
struct TResultadoProtocolo {
    int CodErro = -1;
    QString Erro;
    QString NumPV; // order number
    QString CodCL; // customer code at the factory
    QString IdCV;  // visit code at the factory
    QString Chave; // ready delivery: the local order code the factory names
};

inline const QString kNotaAguardandoCliente = QStringLiteral(" (Aguardando a sincronia do cliente)");
inline const QString kMensagemNaFila = QStringLiteral("Sincronizando.");
inline const QString kMensagemEnviado = QStringLiteral("Enviado. Aguardando confirmação.");
// Texts from the server are kept (and printed) up to this many characters, with a note that they were cut.
inline constexpr int kLimiteTextoServidor = 500;

// Rows in "A" or "E", by kind and then key.
QList<TLinhaProtocolo> ProtocolosAbertos(const QSqlDatabase& db);

// The send operation ("INCLUIRPEDIDO"…) and the result path ("pedidos/consultarprotocolo"…) of a kind.
QString OperacaoDoTipo(const QString& tipo);
QString CaminhoResultado(const QString& tipo);

// For an order or a visit whose customer has no factory code yet (the factory must accept the customer
// first), the note saying what it waits for: the customer on its way, refused, or not queued at all.
// Empty when the row may be sent.
QString AguardaCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha);
// The queued row's notification becomes "Sincronizando." followed by `nota` (the same text stays once).
void AnotarAguardandoCliente(const QSqlDatabase& db, const TLinhaProtocolo& linha, const QString& nota);

// The gateway's answers, read strictly: `codErro` an integer in range, `erro` a text (cut at
// kLimiteTextoServidor), an accepted send with its protocol number and an accepted result with the
// number of its kind (`tipo` of the row: NUM_PV for orders, COD_CL for customers, ID_CV for visits).
// Anything else is an unreadable answer and raises AppError.
TRespostaEnvio LerRespostaEnvio(const QByteArray& corpo);
TResultadoProtocolo LerResultado(const QByteArray& corpo, const QString& tipo);
// A server's text as it may be printed or stored.
QString TextoDoServidor(const QString& texto);

// Accepted (0) or already received (80): the row waits for its result ("E"); any other code refuses it
// ("F") and gives the record back to the user ("A"). Gives the notification written. Both write-backs move
// the row only from the state it was read in (`linha.Situacao`); a row another sender moved meanwhile
// raises AppError and nothing is written.
QString GravarRespostaEnvio(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                            const TRespostaEnvio& resposta);
// Accepted: the row and its record become "R" and the factory's number is written; refused: the row
// becomes "F" and the record goes back to "A"; not processed yet: nothing changes. Gives the notification
// written (empty when nothing changed).
QString GravarResultado(const QSqlDatabase& db, const TLinhaProtocolo& linha,
                        const TResultadoProtocolo& resultado);
