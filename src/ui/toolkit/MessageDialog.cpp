/*
 * Shows a message as a widget that covers its area, painting the shade and the card itself and
 * using child widgets only for the buttons. The constructor adds the dialog to a static list and
 * shows it; a button press leads to Responder, which takes it off the list, hides it, schedules
 * its deletion and then calls AoFechar. The card's rectangle is computed afresh by cartao from the
 * widget's size and the text, and both dispor and paintEvent rely on it, so buttons and card stay
 * together.
 */
#include "MessageDialog.h"

#include "TVXSpeedButton.h"
#include "Telas.h"
#include "Theme.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

namespace {
// The entries are QPointers because a dialog can also die with its parent area, without passing
// through Responder; such an entry turns null and Abertos skips it.
QList<QPointer<MessageDialog>>& abertos() {
    static QList<QPointer<MessageDialog>> lista;
    return lista;
}

constexpr qreal kLarguraCartao = 440;
constexpr qreal kMargem = 24;
constexpr qreal kAlturaBotoes = 44;
constexpr qreal kIcone = 40;

QColor corDoTipo(TMsgDlgType tipo) {
    switch (tipo) {
    case TMsgDlgType::mtWarning:
        return QColor(0xFFF0A020);
    case TMsgDlgType::mtError:
        return QColor(0xFFD64541);
    case TMsgDlgType::mtInformation:
        return Theme::accent;
    case TMsgDlgType::mtConfirmation:
        return QColor(0xFF5B8DEF);
    }
    return Theme::accent;
}

QString simboloDoTipo(TMsgDlgType tipo) {
    switch (tipo) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("!");
    case TMsgDlgType::mtError:
        return QStringLiteral("×");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("i");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("?");
    }
    return QString();
}

QString tituloDoTipo(TMsgDlgType tipo) {
    switch (tipo) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Aviso");
    case TMsgDlgType::mtError:
        return QStringLiteral("Erro");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Informação");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirmação");
    }
    return QString();
}
} // namespace

MessageDialog::MessageDialog(QWidget* area, TPedidoMensagem pedido)
    : QWidget(area)
    , FPedido(std::move(pedido)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The answer buttons: the first of the set is the main one, on the right.
    for (int i = 0; i < FPedido.Botoes.size(); ++i) {
        const TMsgDlgBtn tipo = FPedido.Botoes[i];
        auto* botao = new TVXSpeedButton(
            TextoBotao(tipo), i == 0 ? TVXSpeedButton::TEstilo::Primario : TVXSpeedButton::TEstilo::Plano,
            this);
        // `tipo` is captured by value, so each button answers with its own type after the loop has
        // moved on.
        connect(botao, &QAbstractButton::clicked, this, [this, tipo] { Responder(tipo); });
        FBotoes.append({tipo, botao});
    }
    if (area) {
        // A child widget does not follow its parent's size by itself, so the dialog watches the
        // area for resizes.
        area->installEventFilter(this);
        setGeometry(area->rect());
    } else {
        // Nothing on screen yet: the message gets a window of its own.
        setWindowTitle(QStringLiteral("Trelvanomist"));
        resize(520, 360);
    }
    abertos().append(this);
    show();
    raise();
}

QList<MessageDialog*> MessageDialog::Abertos() {
    QList<MessageDialog*> lista;
    for (const QPointer<MessageDialog>& d : abertos())
        if (d && !d->FRespondido) lista.append(d);
    return lista;
}

TVXSpeedButton* MessageDialog::Botao(TMsgDlgBtn botao) const {
    for (const auto& [tipo, b] : FBotoes)
        if (tipo == botao) return b;
    return nullptr;
}

// The flag is set first, so a second click or a nested call does nothing and AoFechar runs at most
// once. Deletion is deferred because this usually runs inside the clicked signal of a child
// button. The callback comes last: by then the dialog is hidden and off the list, so the callback
// may open another message.
void MessageDialog::Responder(TMsgDlgBtn botao) {
    if (FRespondido) return;
    FRespondido = true;
    abertos().removeAll(this);
    hide();
    deleteLater();
    if (FPedido.AoFechar) FPedido.AoFechar(botao);
}

bool MessageDialog::eventFilter(QObject* alvo, QEvent* evento) {
    if (parentWidget() && alvo == parentWidget() && evento->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // False lets the area handle its own event as usual. The new geometry brings on resizeEvent,
    // which places the buttons again.
    return false;
}

void MessageDialog::resizeEvent(QResizeEvent*) {
    dispor();
}

// The 10000 is only a height the text should not reach, so that the width alone decides the
// wrapping. The font has to match the one paintEvent uses for the message, or the measured height
// would not fit the drawn text.
qreal MessageDialog::alturaTexto(qreal largura) const {
    const QFontMetricsF fm(Theme::font(16));
    return fm.boundingRect(QRectF(0, 0, largura, 10000), Qt::TextWordWrap, FPedido.Texto).height();
}

// The card is 440 wide, or 32 less than the widget when that is narrower: a widget of 400 gives
// 368. The fixed parts of the height add up to 188, to which the wrapped text is added.
QRectF MessageDialog::cartao() const {
    const qreal largura = qMin(kLarguraCartao, width() - 32.0);
    const qreal larguraTexto = largura - 2 * kMargem;
    const qreal altura =
        kMargem + kIcone + 12 + 24 + alturaTexto(larguraTexto) + 20 + kAlturaBotoes + kMargem;
    return QRectF((width() - largura) / 2, (height() - altura) / 2, largura, altura);
}

// Places the buttons from right to left, so the first of the set ends up rightmost. With the
// card's right edge at 440 and two buttons of 96, the first spans 320 to 416 and the second 214 to
// 310.
void MessageDialog::dispor() {
    const QRectF c = cartao();
    qreal direita = c.right() - kMargem;
    for (const auto& [tipo, botao] : FBotoes) {
        const qreal largura = qMax(96, botao->sizeHint().width());
        botao->setGeometry(
            QRectF(direita - largura, c.bottom() - kMargem - kAlturaBotoes, largura, kAlturaBotoes).toRect());
        direita -= largura + 10;
    }
}

void MessageDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x58, 0x58, 0x58, 110));
    const QRectF c = cartao();
    Theme::paintCardShadow(p, c, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(c, 14, 14);

    const QColor cor = corDoTipo(FPedido.Tipo);
    const QRectF icone(c.left() + kMargem, c.top() + kMargem, kIcone, kIcone);
    // The circle uses the type's colour at 15 percent, and the symbol on it the full colour.
    QColor fundoIcone = cor;
    fundoIcone.setAlphaF(0.15);
    p.setBrush(fundoIcone);
    p.drawEllipse(icone);
    p.setPen(cor);
    p.setFont(Theme::font(24, true));
    p.drawText(icone, Qt::AlignCenter, simboloDoTipo(FPedido.Tipo));

    p.setPen(Theme::text);
    p.setFont(Theme::font(19, true));
    // In a card of 440 the title starts 78 from the left and is 338 wide, so it ends at the right
    // margin.
    p.drawText(QRectF(icone.right() + 14, icone.top(), c.width() - kIcone - 2 * kMargem - 14, kIcone),
               Qt::AlignVCenter | Qt::AlignLeft, tituloDoTipo(FPedido.Tipo));

    const qreal larguraTexto = c.width() - 2 * kMargem;
    // Starting 16 below the icon leaves 40 of the card's fixed height between the text and the
    // buttons.
    const QRectF texto(c.left() + kMargem, icone.bottom() + 16, larguraTexto, alturaTexto(larguraTexto));
    p.setFont(Theme::font(16));
    p.setPen(Theme::text);
    p.drawText(texto, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, FPedido.Texto);
}

void DialogMessagePresenter::Apresentar(TPedidoMensagem pedido) {
    // Without a host the active window serves as the area. That may be null too, and the dialog
    // then becomes a window of its own.
    QWidget* area = Hospedeiro() ? Hospedeiro()->AreaDispositivo() : QApplication::activeWindow();
    // No pointer is kept: the dialog deletes itself after the answer, or goes with its parent.
    new MessageDialog(area, std::move(pedido));
}
