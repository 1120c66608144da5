/*
 * Starts the catalogue update, after a wait if the background upload is still sending.
 * AtualizarCatalogo opens the progress dialog at once when nothing is being sent; otherwise
 * aguardarSincronia re-arms a single-shot timer until the upload stops. The callback aoTerminar is
 * passed along either path and ends up in ImportarCatalogo.
 */
#include "CatalogProgress.h"
#include "OperationProgress.h"

#include "DataModules.h"
#include "sync/CatalogRun.h"
#include "toolkit/Aguarde.h"
#include "toolkit/uDialogs.h"

#include <QTimer>

namespace {
constexpr int kIntervaloEsperaMs = 1000;

bool sincronizando() {
    // Answers false when the module or its getSincronizando function is not set, so the update
    // then does not wait.
    return dmGlobal && dmGlobal->getSincronizando && dmGlobal->getSincronizando();
}

void abrirAtualizacao(QWidget* area, std::function<void(bool)> aoTerminar) {
    AbrirProgresso(area, QStringLiteral("Iniciando Atualização"),
                   [aoTerminar = std::move(aoTerminar)](TProgressDialog* dialogo) {
                       ImportarCatalogo(*dmGlobal, *dmServices, dialogo, aoTerminar);
                   });
}

// Checks once a second until the background upload stops sending, then starts the update.
void aguardarSincronia(QWidget* area, std::function<void(bool)> aoTerminar) {
    if (sincronizando()) {
        // With area as the timer's context, destroying it during the wait drops the callback and
        // the update does not start.
        QTimer::singleShot(kIntervaloEsperaMs, area, [area, aoTerminar = std::move(aoTerminar)]() mutable {
            aguardarSincronia(area, std::move(aoTerminar));
        });
        return;
    }
    // Only the waiting path gets here, so there is an indicator to close before the progress
    // dialog opens.
    FecharAguarde();
    abrirAtualizacao(area, std::move(aoTerminar));
}
} // namespace

void AtualizarCatalogo(QWidget* area, std::function<void(bool)> aoTerminar) {
    if (!sincronizando()) {
        abrirAtualizacao(area, std::move(aoTerminar));
        return;
    }
    ExibirAguarde(area, QStringLiteral("Aguardando sincronia."));
    aguardarSincronia(area, std::move(aoTerminar));
}
