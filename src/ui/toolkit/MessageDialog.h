#pragma once

#include "Mensagem.h"

#include <QPointer>
#include <QWidget>

class TVXSpeedButton;

// A message box drawn over the device area: a shade, a card with the message and its buttons. It does not
// block: the answer reaches the close procedure when a button is pressed.
class MessageDialog : public QWidget {
    Q_OBJECT
public:
    MessageDialog(QWidget* area, TPedidoMensagem pedido);
    const TPedidoMensagem& Pedido() const { return FPedido; }
    QString Texto() const { return FPedido.Texto; }
    TVXSpeedButton* Botao(TMsgDlgBtn botao) const;
    // Closes the dialog as if `botao` had been pressed.
    void Responder(TMsgDlgBtn botao);

    // The message dialogs open now, the newest last.
    static QList<MessageDialog*> Abertos();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void dispor();
    QRectF cartao() const;
    qreal alturaTexto(qreal largura) const;

    TPedidoMensagem FPedido;
    QList<QPair<TMsgDlgBtn, TVXSpeedButton*>> FBotoes;
    bool FRespondido = false;
};

// The application's presenter: a MessageDialog over the host's device area.
class DialogMessagePresenter : public MessagePresenter {
public:
    void Apresentar(TPedidoMensagem pedido) override;
};
