/*
 * Passes what the server calls report to the toolkit's dialogs, and the offered databases to
 * whoever set AoOferecerBancos.
 */
#include "ServiceFeedbackTela.h"

#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"

#include <QWidget>

void ServiceFeedbackTela::Mensagem(TTipoMensagem tipo, const QString& texto) {
    if (texto.isEmpty()) return;
    // Any type other than error or warning is shown as information.
    const TMsgDlgType dialogo = tipo == TTipoMensagem::Erro    ? TMsgDlgType::mtError
                                : tipo == TTipoMensagem::Aviso ? TMsgDlgType::mtWarning
                                                               : TMsgDlgType::mtInformation;
    ::Mensagem(texto, dialogo);
}

void ServiceFeedbackTela::ExibirAguarde(QObject* parent, const QString& texto) {
    // A parent that is null or not a widget shows no indicator.
    if (auto* area = qobject_cast<QWidget*>(parent)) ::ExibirAguarde(area, texto);
}

void ServiceFeedbackTela::FecharAguarde(QObject*) {
    ::FecharAguarde();
}

void ServiceFeedbackTela::ExibirBancos(const QList<TBancoOferecido>& bancos) {
    if (AoOferecerBancos) AoOferecerBancos(bancos);
}
