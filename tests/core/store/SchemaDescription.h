#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A database schema as comparable text, one fact per line (the format of tests/fixtures/schema/*.txt):
//   <table>: <column> <declared type, lower case> [notnull] [default=<text>] [pk=<position>] [autoincrement]
//   <table>: fk <column> -> <table>(<column>) on delete <action> on update <action>
//   <table>: index <name> (<columns>)
// Tables in name order, columns in table order; SQLite's own tables and automatic indexes are left out.
QStringList DescreverEsquema(const QSqlDatabase& db);

// The lines of a golden description, without comments and blank lines.
QStringList LerDescricao(const QString& arquivo);

// A line diff ("- " expected only, "+ " actual only), empty when both lists are equal.
QString DiferencaLinhas(const QStringList& esperado, const QStringList& obtido);
