/*
 * Opens a progress dialog without buttons and returns it, leaving the description and the start of
 * the operation to the OnPopup handler.
 */
#include "OperationProgress.h"

#include "toolkit/TVXSpeedButton.h"
#include "toolkit/uDialogs.h"

TProgressDialog* AbrirProgresso(QWidget* area, const QString& descricao,
                                std::function<void(TProgressDialog*)> aoAbrir) {
    auto* dialogo = new TProgressDialog(area);
    dialogo->setObjectName(QStringLiteral("dlgProgresso"));
    dialogo->setTitle(QStringLiteral("Aguarde"));
    dialogo->ButtonOK->hide();
    dialogo->ButtonCancel->hide();
    // The description is set before aoAbrir runs, so a text the operation sets is not overwritten
    // here. Without aoAbrir nothing is started.
    dialogo->OnPopup = [descricao, aoAbrir = std::move(aoAbrir)](TPopDialog* d) {
        auto* progresso = static_cast<TProgressDialog*>(d);
        progresso->setDescricao(descricao);
        if (aoAbrir) aoAbrir(progresso);
    };
    dialogo->Popup();
    return dialogo;
}
