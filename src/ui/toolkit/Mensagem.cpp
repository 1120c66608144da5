/*
 * Sends messages through one process-wide presenter, which can be replaced beforehand. When none
 * is set, the first use creates a DialogMessagePresenter and keeps it.
 */
#include "Mensagem.h"

#include "MessageDialog.h"

namespace {
std::shared_ptr<MessagePresenter>& apresentadorAtual() {
    static std::shared_ptr<MessagePresenter> a;
    return a;
}
} // namespace

// Setting null brings the dialog presenter back at the next use. A reference from
// ApresentadorMensagens must not be kept across this call, as the old presenter may be destroyed
// here.
void DefinirApresentadorMensagens(std::shared_ptr<MessagePresenter> apresentador) {
    apresentadorAtual() = std::move(apresentador);
}

MessagePresenter& ApresentadorMensagens() {
    if (!apresentadorAtual()) apresentadorAtual() = std::make_shared<DialogMessagePresenter>();
    return *apresentadorAtual();
}

void Mensagem(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes, TProcFechamento AoFechar) {
    // An empty set would give a dialog without buttons, which the user could not answer.
    if (Botoes.isEmpty()) Botoes = {TMsgDlgBtn::mbOK};
    ApresentadorMensagens().Apresentar({Texto, Tipo, Botoes, std::move(AoFechar)});
}

QString TextoBotao(TMsgDlgBtn botao) {
    switch (botao) {
    case TMsgDlgBtn::mbYes:
        return QStringLiteral("Sim");
    case TMsgDlgBtn::mbNo:
        return QStringLiteral("Não");
    case TMsgDlgBtn::mbOK:
        return QStringLiteral("OK");
    case TMsgDlgBtn::mbCancel:
        return QStringLiteral("Cancelar");
    case TMsgDlgBtn::mbAbort:
        return QStringLiteral("Abortar");
    case TMsgDlgBtn::mbRetry:
        return QStringLiteral("Repetir");
    case TMsgDlgBtn::mbIgnore:
        return QStringLiteral("Ignorar");
    case TMsgDlgBtn::mbClose:
        return QStringLiteral("Fechar");
    }
    return QString();
}
