#pragma once

#include <QSqlDatabase>
#include <QString>
#include <string>

// Builds a factory database of an older version by hand, without the apply logic: runs script 1 and
// scripts 2..ultimo of the factory list and records 2..ultimo, as an installation of that version would have.
void ExecutarScriptsAte(const QSqlDatabase& db, int ultimo);

// The codes recorded in `atualizacoes` as ascending runs, e.g. "2-82,84-115".
std::string CodigosRegistrados(const QSqlDatabase& db);

// The first column of the first row of a query, as an integer.
int Contar(const QSqlDatabase& db, const QString& sql);
