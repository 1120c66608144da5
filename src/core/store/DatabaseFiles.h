#pragma once

#include <QString>

class TdmGlobal;

// Database files that arrive whole (from a server), checked before they replace anything.

// Empty when `arquivo` is an SQLite file that passes quick_check; otherwise why it is not.
QString ProblemaArquivoSqlite(const QString& arquivo);
// The same, plus what a factory database must hold to replace the current one: the catalogue's tables and
// more than one `configuracoes` row.
QString ProblemaBancoBaixado(const QString& arquivo);

// Orders in the factory database `arquivo` that the factory has not accepted yet; 0 when the file is
// missing or cannot be read.
int PedidosNaoEnviados(const QString& arquivo);

// Puts the complete file `novo` in the place of the database file `original`: the screens' connections
// (`telas`, when there are screens) are closed, `novo` is synced and takes the original's name in one rename
// (the folder synced after it), and the connections are reopened. A database is under that name at every
// moment. False, with the original in place, when the rename fails. On the thread of `telas` (the main
// thread); a worker goes through TrocarBancoDaTarefa.
bool TrocarBanco(const QString& original, const QString& novo, TdmGlobal* telas);
