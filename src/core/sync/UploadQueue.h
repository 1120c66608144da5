#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The records finished on the device and not yet queued for upload, and their queueing: one protocol row
// in "A" per record, which the background sender picks up.

// One customer ("C"), order ("P") or visit ("V") that may be queued.
struct TRegistroEnvio {
    int Chave = 0;    // the record's local `codigo`
    QString Nome;     // the customer's name and, in brackets, its CNPJ
    QString Tipo;     // "C", "P" or "V"
    QString Mensagem; // the descriptive line shown in the list
};

// Customers, visits and orders in "A" whose latest protocol row of their kind is missing or finished
// ("R" or "F"); ready-delivery orders never. Customers first, then orders, then visits, each by key.
QList<TRegistroEnvio> RegistrosParaSincronizar(const QSqlDatabase& db);

// The notification title of a protocol row: "Pedido 12", "Cliente 3", "Visita 5", "Pronta Entrega 8".
QString TituloNotificacao(const QString& tipo, int chave);

// Queues one record: its protocol row ("A", "Sincronizando.") and its state "E", in one transaction.
// A record that is no longer waiting (deleted, or queued meanwhile) is refused with an AppError naming it,
// and nothing is written.
void EnfileirarRegistro(const QSqlDatabase& db, const TRegistroEnvio& registro, const QDateTime& agora);
