#pragma once

#include <QString>
#include <QStringList>

class TdmGlobal;

// Checking and repairing a factory database that SQLite reports as damaged.

// What PRAGMA integrity_check found in `arquivo`.
struct TVerificacaoBanco {
    bool integro = false;
    QStringList problemas; // the check's first findings, or why the file could not be read at all
};
TVerificacaoBanco VerificarBanco(const QString& arquivo);

// What a repair did.
struct TResultadoReparo {
    bool necessario = false;                    // the file was damaged
    bool reparado = false;                      // a rebuilt file took its place
    QString copiaDanificada;                    // the damaged file, kept beside the database
    QStringList perdas;                         // one line per table that could not be read whole
    int pedidos = 0, clientes = 0, visitas = 0; // not yet accepted by the factory, in the rebuilt file
    QString falha;                              // why nothing was replaced

    // The outcome in the user's words, several lines.
    QString Resumo() const;
};

// Rebuilds the damaged database `arquivo` from what can still be read: a new file with the current schema
// receives every row SQLite can read, table by table (a damaged stretch of a table is skipped and the rows
// after it are still taken), the damaged file is kept beside it as "<arquivo>.danificado", and the rebuilt
// file takes its name (the screens' connections of `telas`, when given, are closed around the swap). Orders,
// customers and visits are rows like any other: every one that can be read is kept, and the summary counts
// those not yet accepted. When anything was lost the catalogue's dates are cleared, so that the next update
// brings the whole catalogue again. A sound file is left as it is.
TResultadoReparo RepararBanco(const QString& arquivo, TdmGlobal* telas = nullptr);
