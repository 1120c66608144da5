#pragma once

#include <QString>

// Database files that arrive whole from a server, checked before they replace anything.

// Empty when `arquivo` is an SQLite file that passes quick_check; otherwise why it is not.
QString ProblemaArquivoSqlite(const QString& arquivo);
// The same, plus what a factory database must hold to replace the current one: the catalogue's tables and
// more than one `configuracoes` row.
QString ProblemaBancoBaixado(const QString& arquivo);

// Puts `novo` in the place of the database file `original`: the screens' connections (dmGlobal) are closed
// on the main thread, the original is moved aside, the new file takes its name, and the connections are
// reopened. The original comes back when the new file cannot take its place. False then.
bool TrocarBanco(const QString& original, const QString& novo);
