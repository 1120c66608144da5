#pragma once

#include <QString>
#include <optional>

// What a maintenance script asks for, read from its text alone.
enum class TComandoManutencao {
    BaixarBanco,  // DOWNLOADDB: the maker's copy of the target replaces it
    EnviarBanco,  // UPLOADDB: the target goes to the maker's analysis service
    EnviarCopias, // UPLOADJSON: the target's per-order backup files go there
    Consulta,     // SELECT …: the rows are the reported result
    Comando       // any other SQL, executed on the target
};

struct TScriptManutencao {
    // The database named by a leading `SELECT DATABASE "file.db";`, as written (the caller checks that
    // it is a bare file name); none when the script targets the open factory database.
    std::optional<QString> banco;
    TComandoManutencao comando = TComandoManutencao::Comando;
    QString texto; // the script without the clause, trimmed
};

TScriptManutencao LerScriptManutencao(const QString& script);
