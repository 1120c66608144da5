#pragma once

#include "json/JsonReader.h"

#include <QSqlDatabase>
#include <QString>

// What the login refresh stores in the manager database, from the central service's answers.

// A server code as a positive integer; 0 for anything else ("", "-3", "12a", "0").
int CodigoPositivo(const QString& texto);

// The person of a login answer (COD_RE, NOME_RE, CNPJ_RE), inserted or updated by code, with the password
// digest that was sent. Its stamp UPDATE_RE is left for ImportarFabricas: a person whose factory list did
// not arrive stays due for a refresh. Returns the person's code; a COD_RE that is not a positive integer
// raises AppError and stores nothing.
int ImportarRepresentanteGerencia(const QSqlDatabase& db, const JsonObjectReader& json, const QString& Senha);

// The database file of a factory: "tn" + the CNPJ's letters and digits + "f" + the code + ".db".
QString NomeBancoFabrica(const QString& Usuario, int codigo);

// Replaces the factory list of `RepresLogin` with the answer's `fabricas` and stores the person's stamp
// `vupdate` (the login answer's UPDATE_RE), in one transaction (a bad element leaves the old list and the
// old stamp). Each factory's database file is NomeBancoFabrica; a code that is not a positive integer
// raises AppError.
void ImportarFabricas(const QSqlDatabase& db, const JsonArrayReader& fabricas, int RepresLogin,
                      const QString& Usuario, const QString& vupdate);
