#pragma once

#include "json/JsonReader.h"

#include <QSqlDatabase>
#include <QString>

// What the login refresh stores in the manager database, from the central service's answers.

// The person of a login answer (COD_RE, NOME_RE, CNPJ_RE, UPDATE_RE), inserted or updated by code, with
// the password digest that was sent. Returns the person's code.
int ImportarRepresentanteGerencia(const QSqlDatabase& db, const JsonObjectReader& json, const QString& Senha);

// Replaces the factory list of `RepresLogin` with the answer's `fabricas`, in one transaction (a bad element
// leaves the old list). Each factory's database file is "tn" + Usuario + "f" + codigo + ".db".
void ImportarFabricas(const QSqlDatabase& db, const JsonArrayReader& fabricas, int RepresLogin, const QString& Usuario);
