/*
 * Builds the maintenance-code dialog, wires its two buttons to the same closing step and returns
 * it without opening it.
 */
#include "MaintenancePrompt.h"
#include "OperationProgress.h"

#include "DataModules.h"
#include "sync/MaintenanceScript.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/uDialogs.h"

#include <QLineEdit>
#include <QPointer>

namespace {
// Shared by Cancel and by OK after a successful run, so the prompt is empty when it is opened
// again.
void fechar(TPopDialog* dialogo, QLineEdit* codigo) {
    codigo->clear();
    EsconderTeclado();
    dialogo->setIsOpen(false);
}
} // namespace

TPopDialog* CriarPromptManutencao(QWidget* area, const QString& titulo) {
    auto* dialogo = new TPopDialog(area);
    dialogo->setTitle(titulo);
    dialogo->setWindowSize(350, 150);
    auto* codigo = BuscarControle<QLineEdit>(dialogo->CarregarModelo(QStringLiteral("layScripts")),
                                             QStringLiteral("edtCodigo"));
    dialogo->setOnCancelClick([dialogo, codigo] { fechar(dialogo, codigo); });
    dialogo->setOnOKClick([area, dialogo, codigo] {
        // Trimming means a code made only of spaces is refused too.
        const QString texto = codigo->text().trimmed();
        if (texto.isEmpty()) {
            Mensagem(QStringLiteral("Informe um código de manutenção."));
            return;
        }
        // The prompt closes only when this returns true; otherwise the typed code stays in the
        // field. The progress dialog is created only if the script calls the function given here.
        if (ScriptManutencao(*dmGlobal, *dmServices, texto, {},
                             [area] { return AbrirProgresso(area, QString()); }))
            fechar(dialogo, codigo);
    });
    return dialogo;
}
