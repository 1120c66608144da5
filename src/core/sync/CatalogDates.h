#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The date of the last successful import of each catalogue area (table `atualizacao`), as the server sent
// it; an area without a row is sent with an empty date and comes back in full.
QDateTime DataUltimaAtualizacao(const QSqlDatabase& db, const QString& tabela);
// That date as "dd.MM.yyyy HH:mm:ss", or empty when the area was never imported.
QString DataAtualizacao(const QSqlDatabase& db, const QString& tabela);
// Inserts or replaces the area's row, keeping its `codigo`.
void GravarDataAtualizacao(const QSqlDatabase& db, const QString& tabela, const QString& data);
// DATABASE/ATUALIZADO: "N" while a document is being applied, "S" once areas, media and dates are in.
void AlterarAtualizado(const QSqlDatabase& db, bool Valor);

// The areas whose date a clean run records.
const QStringList& AreasCatalogo();
// The areas whose rows bring files; their date waits for the files.
const QStringList& AreasMidia();
