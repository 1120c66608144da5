#pragma once

#include <QSqlDatabase>
#include <QString>

// A factory database for the catalogue tests: the application's scripts, plus the catalogue tables in their
// final shape while the full script list is not yet on this branch (CREATE … IF NOT EXISTS, so the
// statements do nothing once it is).
QSqlDatabase AbrirFabricaCatalogo(const QString& nomeConexao, const QString& arquivo);
