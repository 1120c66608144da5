/*
 * Implements a notification row directly on QWidget, with its own background, labels and tap
 * handling. The children ignore the mouse, so the row itself receives the release and passes
 * itself to OnAbrir. Exibir() stores a copy of the notification and updates the controls, leaving
 * the read look to setLido().
 */
#include "uNotificacaoItem.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXImageList.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>

namespace {
constexpr int kAltura = 62;
constexpr int kLadoImagem = 36;
constexpr int kLarguraData = 150;

// A text too long for its label is elided, and touches fall through to the row.
TVXLabel* rotulo(QWidget* pai, int tamanho, const QColor& cor) {
    auto* l = new TVXLabel(pai);
    l->setFont(Theme::font(tamanho));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(cor.name()));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->Elide = true;
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

// Fundo is the parent of the picture and the labels, so it must be initialised before them, which
// in C++ depends on the order of declaration.
TNotificacaoItem::TNotificacaoItem(QWidget* parent)
    : QWidget(parent)
    , Fundo(new RectangleWidget(this, QColor::fromRgba(CorNaoLido)))
    , imgSituacao(new TVXImage(Fundo))
    , lblTitulo(rotulo(Fundo, 17, Theme::text))
    , lblMensagem(rotulo(Fundo, 14, Theme::dimText))
    , lblData(rotulo(Fundo, 14, Theme::dimText)) {
    resize(width(), kAltura);
    Fundo->setObjectName(QStringLiteral("background"));
    Fundo->Stroke = QColor(0xFFC0C0C0);
    Fundo->BottomSideOnly = true;
    Fundo->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgSituacao->setObjectName(QStringLiteral("imgSituacao"));
    imgSituacao->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNotificacaoItem::Exibir(const TNotificacao& notificacao) {
    FNotificacao = notificacao;
    lblTitulo->setText(notificacao.Titulo());
    lblMensagem->setText(notificacao.Mensagem());
    lblData->setText(notificacao.DataExibida());
    imgSituacao->SetBitmap(TVXImageList::Padrao()->SourceImage(notificacao.Imagem()));
    setLido(notificacao.Lido);
}

// Updates the stored copy as well as the look, so Notificacao() agrees with what is shown. The
// repaint is requested by hand because Fill is a plain assignment.
void TNotificacaoItem::setLido(bool lido) {
    FNotificacao.Lido = lido;
    lblTitulo->setFont(Theme::font(17, !lido));
    Fundo->Fill = QColor::fromRgba(lido ? CorLido : CorNaoLido);
    Fundo->update();
}

void TNotificacaoItem::resizeEvent(QResizeEvent*) {
    // The background is 60 pixels high, leaving 2 free below it, and the 36 pixel picture
    // therefore sits at y 12.
    Fundo->setGeometry(0, 0, width(), kAltura - 2);
    imgSituacao->setGeometry(14, (Fundo->height() - kLadoImagem) / 2, kLadoImagem, kLadoImagem);
    const int texto = 14 + kLadoImagem + 14;
    // The date takes at most a quarter of the row: 150 pixels from a width of 600 up, but 100 at
    // 400. The title ends 10 pixels before it, while the message runs underneath at full width.
    const int data = qMin(kLarguraData, width() / 4);
    lblData->setGeometry(width() - data - 14, 6, data, 26);
    lblTitulo->setGeometry(texto, 6, lblData->x() - texto - 10, 26);
    lblMensagem->setGeometry(texto, 32, width() - texto - 14, 22);
}

void TNotificacaoItem::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the row, after the finger has slid away, doesn't count as a tap.
    if (rect().contains(e->position().toPoint()) && OnAbrir) OnAbrir(this);
}
