#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A call on a customer that did not end in an order: when, of which type, by whom and why.
struct TVisita {
    int Codigo = 0;
    QDate Data;
    int Tipo = 0;
    double Latitude = 0;
    double Longitude = 0;
    int Representante = 0; // the manager, representative or sub-agent who made the visit
    QString Situacao = QStringLiteral("A");
    int CodigoFabrica = 0;
    QString NumeroPedido;
    QString Motivo;
    int TipoCancelamento = 0;
    int Cliente = 0; // local customer key
};

// One visit type (`tipovisita`).
struct TTipoVisita {
    QString Value;
    QString Descricao;
};

// The visit types a visit may take, by description.
QList<TTipoVisita> TiposVisita(const QSqlDatabase& db);

// Writes the visit as a new row, waiting to be sent, and gives it its key. A database failure reaches
// the caller and writes nothing.
void InserirVisita(const QSqlDatabase& db, TVisita& visita);

// The visit stored under this key; a missing row gives a new, empty visit.
TVisita CarregarVisita(const QSqlDatabase& db, int codigo);

// The upload document of a visit, members in the order the factory reads them; the customer is named by
// the factory's code of the local customer.
QString DocumentoVisita(const QSqlDatabase& db, const TVisita& visita);

// The name of a local customer; empty when there is none.
QString NomeCliente(const QSqlDatabase& db, int cliente);
