#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

// What the query screen reads from the factory database beside the answers.

// The order types for the filters: "Todos" (code "T") first, then the table by description.
QList<QPair<QString, QString>> TiposPedido(const QSqlDatabase& db); // (code, description)

// The factory's code of a local customer; empty when the customer is unknown.
QString ClienteNaFabrica(const QSqlDatabase& db, const QString& codigoLocal);

// The customer block of the financial page.
struct TClienteLocal {
    QString Nome, Cnpj, Cidade, UF, Fone;
};
TClienteLocal ClienteLocal(const QSqlDatabase& db, const QString& codigoLocal);

// The picture of the first variant of a product that has one; empty when none has.
QByteArray ImagemReferencia(const QSqlDatabase& db, const QString& referencia);
