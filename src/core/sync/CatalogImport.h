#pragma once

#include "CatalogSteps.h"
#include "MediaFiles.h"
#include "UpdateDocument.h"

#include <QSqlDatabase>
#include <functional>

// Applies an update document to the factory database `db` (a connection of the calling thread), marking the
// catalogue as being updated (ATUALIZADO "N"). Returns the steps that failed.
QList<FalhaPasso> ImportarDocumento(const QSqlDatabase& db, const UpdateDocument& documento, int RepresLogado,
                                    const std::function<void(int)>& TarefaInc = {});

// Closes a run in which no step failed: records `datasincronia` as the date of every area (an area whose
// files are still pending keeps its date, so its rows come again), then ATUALIZADO "S" and VERSAO_APP.
void ConcluirAtualizacao(const QSqlDatabase& db, const QString& datasincronia,
                         const QList<ArquivoMidia>& pendentes, const QString& VersaoApp);
