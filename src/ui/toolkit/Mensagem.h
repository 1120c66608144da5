#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbClose };
using TMsgDlgButtons = QList<TMsgDlgBtn>;
// Receives the button pressed.
using TProcFechamento = std::function<void(TMsgDlgBtn botao)>;

// One message waiting for an answer.
struct TPedidoMensagem {
    QString Texto;
    TMsgDlgType Tipo = TMsgDlgType::mtWarning;
    TMsgDlgButtons Botoes;
    TProcFechamento AoFechar;
};

// Shows messages. The application shows a dialog on the device area; tests install their own presenter,
// read the text and press a button.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the message and returns at once; the answer reaches `AoFechar` later.
    virtual void Apresentar(TPedidoMensagem pedido) = 0;
};

void DefinirApresentadorMensagens(std::shared_ptr<MessagePresenter> apresentador);
MessagePresenter& ApresentadorMensagens();

// Shows a message and returns at once; `AoFechar` (may be empty) receives the button pressed.
void Mensagem(const QString& Texto, TMsgDlgType Tipo = TMsgDlgType::mtWarning,
              TMsgDlgButtons Botoes = {TMsgDlgBtn::mbOK}, TProcFechamento AoFechar = {});

// The text of a button as the dialog shows it.
QString TextoBotao(TMsgDlgBtn botao);
