/*
 * Opens the dialogs for maintenance and for changing the password. Each is built on first use and
 * kept in a QPointer, which becomes null if the dialog is destroyed, so the next call builds it
 * again. The new password goes through validation and then the session, and the dialog closes only
 * once the change succeeds.
 */
#include "RotasSistema.h"

#include "app/AppError.h"
#include "login/LoginSession.h"
#include "screens/common/MaintenancePrompt.h"
#include "toolkit/Aguarde.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/uDialogs.h"

#include <QLineEdit>

TRotasSistema::TRotasSistema(TMenuCompartilhado& menu)
    : TRotaMenu(menu) {}

void TRotasSistema::acSistemaManutencao() {
    if (!FPopManutencao) {
        FPopManutencao = CriarPromptManutencao(MainLayout, QStringLiteral("Manutenção"));
        FPopManutencao->setObjectName(QStringLiteral("dlgManutencao"));
    }
    FPopManutencao->Popup();
    // Focus is given after Popup, once the dialog is on screen.
    BuscarControle(FPopManutencao, QStringLiteral("edtCodigo"))->setFocus();
}

void TRotasSistema::acSistemaAlterarSenha() {
    if (!popAlterarSenha) {
        popAlterarSenha = new TPopDialog(MainLayout);
        popAlterarSenha->setObjectName(QStringLiteral("popAlterarSenha"));
        popAlterarSenha->setTitle(QStringLiteral("Alterar Senha"));
        popAlterarSenha->setWindowSize(400, 200);
        QWidget* conteudo = popAlterarSenha->CarregarModelo(QStringLiteral("layAlterarSenha"));
        popAlterarSenha->setOnCancelClick([this] { popAlterarSenha->setIsOpen(false); });
        popAlterarSenha->setOnOKClick([this, conteudo] {
            const QString atual =
                BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtSenhaAtual"))->text();
            const QString nova = BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtNovaSenha"))->text();
            const QString confirmacao =
                BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtConfirmarSenha"))->text();
            // An empty warning means the three values were accepted; otherwise the dialog stays
            // open with the typed text for correction.
            const QString aviso = LoginSession::ValidarNovaSenha(atual, nova, confirmacao);
            if (!aviso.isEmpty()) {
                Mensagem(aviso);
                return;
            }
            ExibirAguarde(MainLayout, QStringLiteral("Aguarde. Alterando a senha."));
            // Stays false when the change throws an AppError, so the wait notice is closed either
            // way but the dialog remains open.
            bool alterada = false;
            try {
                alterada = FSessao.AlterarSenha(atual, nova);
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
            }
            FecharAguarde();
            if (alterada) {
                EsconderTeclado();
                popAlterarSenha->setIsOpen(false);
            }
        });
    }
    // The dialog is reused, so earlier passwords are wiped before each opening.
    for (auto* campo : popAlterarSenha->findChildren<QLineEdit*>())
        campo->clear();
    popAlterarSenha->Popup();
}

TPopDialog* TRotasSistema::PromptAlterarSenha() const {
    return popAlterarSenha;
}
