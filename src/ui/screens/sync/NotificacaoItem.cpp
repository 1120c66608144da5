/*
 * Fills and lays out one notification row on top of the shared list row, which owns the background
 * and reports taps. Exibir() keeps a copy of the notification and refreshes the controls, and
 * setLido() changes the read look alone. A tap ends in OnAbrir with the row itself as argument.
 */
#include "NotificacaoItem.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXImageList.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

namespace {
constexpr int kLadoImagem = 36;
constexpr int kLarguraData = 150;
} // namespace

TNotificacaoItem::TNotificacaoItem(QWidget* parent)
    : TLinhaLista(parent, QColor::fromRgba(CorNaoLido))
    , imgSituacao(new TVXImage(Fundo))
    , lblTitulo(CriarRotulo(QStringLiteral("lblTitulo"), 17, Theme::text))
    , lblMensagem(CriarRotulo(QStringLiteral("lblMensagem"), 14, Theme::dimText))
    , lblData(CriarRotulo(QStringLiteral("lblData"), 14, Theme::dimText)) {
    imgSituacao->setObjectName(QStringLiteral("imgSituacao"));
    DeixarPassarToques(imgSituacao);
    lblData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNotificacaoItem::Exibir(const TNotificacao& notificacao) {
    FNotificacao = notificacao;
    lblTitulo->setText(notificacao.Titulo());
    lblMensagem->setText(notificacao.Mensagem());
    lblData->setText(notificacao.DataExibida());
    imgSituacao->SetBitmap(TVXImageList::Padrao()->SourceImage(notificacao.Imagem()));
    // Also sets the title's font and the background, so a reused row doesn't keep the look of its
    // earlier content.
    setLido(notificacao.Lido);
}

void TNotificacaoItem::setLido(bool lido) {
    FNotificacao.Lido = lido;
    lblTitulo->setFont(Theme::font(17, !lido));
    Fundo->Fill = QColor::fromRgba(lido ? CorLido : CorNaoLido);
    Fundo->update();
}

// The base class goes first because the picture is centred on the height of Fundo. At a width of
// 400 the date gets 100 pixels from x 286, and the title 212 pixels from x 64.
void TNotificacaoItem::resizeEvent(QResizeEvent* e) {
    TLinhaLista::resizeEvent(e);
    imgSituacao->setGeometry(14, (Fundo->height() - kLadoImagem) / 2, kLadoImagem, kLadoImagem);
    const int texto = 14 + kLadoImagem + 14;
    const int data = qMin(kLarguraData, width() / 4);
    lblData->setGeometry(width() - data - 14, 6, data, 26);
    lblTitulo->setGeometry(texto, 6, lblData->x() - texto - 10, 26);
    lblMensagem->setGeometry(texto, 32, width() - texto - 14, 22);
}

void TNotificacaoItem::Tocada() {
    if (OnAbrir) OnAbrir(this);
}
