#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// One item of the factory's marketing material (table `marketing`).
struct TItemMarketing {
    int Codigo = 0;
    QString Descricao;
    QString Extensao; // videos, with the dot
    QString Tipo;     // "I" picture, "V" video; other kinds are listed without action
    QByteArray Thumb;
};

// Every marketing item, in the table's order.
std::vector<TItemMarketing> ListarMarketing(const QSqlDatabase& db);
// The full picture of one item (empty when there is none).
QByteArray ImagemMarketing(const QSqlDatabase& db, int codigo);
