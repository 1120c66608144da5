#pragma once

#include "CatalogImporter.h"

#include <QList>
#include <QSqlDatabase>

// A failed import step, as the maker's error report receives it.
struct FalhaPasso {
    QString Metodo;   // the step's tag, e.g. "CLIENTES_ATUALIZACAO"
    QString Mensagem; // the error
    QString DataLog;  // the statement last run, with its values
};

// Whether areas had a date before this run: two members are read only then.
struct DatasAnteriores {
    bool cliente = false;
    bool tabelapreco = false;
};

// Applies the areas of an update document in their fixed order. Each step (clearing its table when it
// replaces it, then importing) is atomic: a step that fails is rolled back whole, recorded, and the next
// step runs. The catalogue is marked as being updated (ATUALIZADO "N") with the document's rows, and nothing
// is written unless the whole run is (failing to begin or to commit is recorded as "CATALOGO").
QList<FalhaPasso> AplicarDocumento(CatalogImporter& importador, const QSqlDatabase& db,
                                   const JsonObjectView& documento, const DatasAnteriores& datas);
