/*
 * Paints one order item as a card and turns mouse input on it into two callbacks. A press starts a
 * single-shot timer: if it runs out first, the row reports a selection, otherwise the release
 * reports a click, or a selection with the control key. Painting reads the item through a stored
 * pointer each time, so the item must outlive the row, and a changed item shows after the next
 * repaint.
 */
#include "ResumoLinha.h"

#include "app/Formatos.h"
#include "orders/EdicaoPersonalizacao.h"
#include "orders/ListaCompraItem.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <numeric>

namespace {

QString valor(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Widest and narrowest cell for one size; paintEvent picks a width between them, and the narrow
// one is also the room kept for the ellipsis.
constexpr int kLarguraTamanho = 38;
constexpr int kLarguraTamanhoMinima = 28;

} // namespace

TResumoLinha::TResumoLinha(TListaCompraItem& item, const QString& descricao, const QImage& miniatura,
                           QWidget* parent)
    : QWidget(parent)
    , FItem(&item)
    , FDescricao(descricao)
    , FMiniatura(miniatura)
    , FToqueLongo(new QTimer(this)) {
    setFixedHeight(Altura);
    FToqueLongo->setSingleShot(true);
    FToqueLongo->setInterval(ToqueLongo);
    connect(FToqueLongo, &QTimer::timeout, this, [this] {
        // Set before the callback, so that the release ending this long press is not taken for a
        // click as well.
        FTocadoLongo = true;
        if (OnSelecionar) OnSelecionar(this);
    });
}

// Stores the state and repaints without calling OnSelecionar, so a handler of that callback can
// call this without looping.
void TResumoLinha::setSelecionada(bool valor) {
    FSelecionada = valor;
    update();
}

void TResumoLinha::mousePressEvent(QMouseEvent*) {
    FTocadoLongo = false;
    FToqueLongo->start();
}

void TResumoLinha::mouseReleaseEvent(QMouseEvent* e) {
    FToqueLongo->stop();
    // A long press has already been reported, and a finger lifted outside the row cancels the tap.
    if (FTocadoLongo || !rect().contains(e->position().toPoint())) return;
    if (e->modifiers() & Qt::ControlModifier) {
        if (OnSelecionar) OnSelecionar(this);
    } else if (OnClick) {
        OnClick(this);
    }
}

QList<QPair<QString, QString>> TResumoLinha::Figuras() const {
    const TListaCompraItem& i = *FItem;
    // The order of the entries must match the widths in paintEvent. Qtde is units per set times
    // multiplier: 12 Pares with Mult 3 give 36.
    return {{QStringLiteral("Mult"), QString::number(i.Mult)},
            {QStringLiteral("Pares"), QString::number(i.Pares())},
            {QStringLiteral("Qtde"), QString::number(i.Pares() * i.Mult)},
            {QStringLiteral("Unit. líq."), valor(i.Unitario)},
            {QStringLiteral("Total"), valor(i.Total)}};
}

void TResumoLinha::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(FSelecionada ? Theme::accent : Theme::line, FSelecionada ? 2 : 1));
    p.setBrush(Theme::surface);
    p.drawRoundedRect(card, 8, 8);

    const TListaCompraItem& i = *FItem;
    // At the fixed height of 96 the card is 88 high and this area 72, so the picture gets a 72 by
    // 72 square.
    QRect r = card.toRect().adjusted(8, 8, -12, -8);
    // The variant's picture on the left, kept in proportion; a framed blank when there is none.
    const QRect foto(r.left(), r.top(), r.height(), r.height());
    if (FMiniatura.isNull()) {
        p.setPen(Theme::line);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(foto.adjusted(2, 2, -2, -2), 6, 6);
    } else {
        const QImage imagem = FMiniatura.scaled(foto.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(foto.left() + (foto.width() - imagem.width()) / 2,
                    foto.top() + (foto.height() - imagem.height()) / 2, imagem);
    }
    r.setLeft(foto.right() + 12);
    p.setPen(Theme::text);
    p.setFont(Theme::font(15, true));
    const QString titulo = i.Referencia + QStringLiteral(" - ") + FDescricao;
    // The title may take at most half the width, so that a long description leaves room for the
    // brand.
    const int larguraTitulo = std::min(p.fontMetrics().horizontalAdvance(titulo), r.width() / 2);
    p.drawText(QRect(r.left(), r.top(), larguraTitulo, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(titulo, Qt::ElideRight, larguraTitulo));
    // The brand after the title, then the confirmed personalisations, as much as fits.
    p.setFont(Theme::font(13));
    p.setPen(Theme::dimText);
    const QString marca =
        QStringLiteral("Marca: ") + (i.Marca.isEmpty() ? QStringLiteral("Nenhuma") : i.Marca);
    const int xMarca = r.left() + larguraTitulo + 16;
    const int larguraMarca =
        std::min(p.fontMetrics().horizontalAdvance(marca), std::max(r.right() - xMarca, 0));
    p.drawText(QRect(xMarca, r.top(), larguraMarca, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(marca, Qt::ElideRight, larguraMarca));
    if (const QString personalizacoes = TextoPersonalizacoes(i); !personalizacoes.isEmpty()) {
        const int x = xMarca + larguraMarca + 24;
        p.setFont(Theme::font(13));
        p.setPen(Theme::dimText);
        const QRect espaco(x, r.top(), r.right() - x, 22);
        p.drawText(espaco, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(personalizacoes, Qt::ElideRight, espaco.width()));
    }

    // The sizes as a small grid: label above, quantity below. On a narrow row the cells narrow so every
    // size shows; when even that is not enough, an ellipsis tells that more sizes follow.
    const int larguras[] = {44, 54, 54, 86, 96};
    // Width left for the sizes once the five figure columns, 334 in all, are set aside. It can be
    // negative on a very narrow row; then no size is drawn.
    const int espaco = r.right() - std::accumulate(std::begin(larguras), std::end(larguras), 0) - r.left();
    const int total = int(i.Grade.size());
    // With 354 free, 8 sizes get the full 38, 12 sizes get 29 and 15 sizes stop at 28. The max
    // avoids dividing by zero for an item without sizes.
    const int largura = std::clamp(espaco / std::max(total, 1), kLarguraTamanhoMinima, kLarguraTamanho);
    // Every size, or as many as leave room for the ellipsis.
    const int mostrados =
        largura * total <= espaco ? total : std::max(0, (espaco - kLarguraTamanhoMinima) / largura);
    p.setFont(Theme::font(12));
    int x = r.left();
    for (int k = 0; k < mostrados; ++k) {
        const TNumero& n = i.Grade[k];
        const QRect topo(x, r.top() + 28, largura - 2, 22);
        p.fillRect(topo, Theme::titleFill);
        p.setPen(Theme::dimText);
        p.drawText(topo, Qt::AlignCenter, n.Numero);
        p.setPen(Theme::text);
        p.drawText(topo.translated(0, 24), Qt::AlignCenter, QString::number(n.Quantidade));
        x += largura;
    }
    if (mostrados < total) {
        p.setPen(Theme::dimText);
        p.drawText(QRect(x, r.top() + 28, kLarguraTamanhoMinima, 46), Qt::AlignCenter, QStringLiteral("…"));
    }

    const QList<QPair<QString, QString>> figuras = Figuras();
    int xv = r.right();
    // Drawn from the right edge inwards, so Total ends at the margin whatever the row's width. A
    // new figure needs its own entry in larguras, which is read with the same index.
    for (int k = int(figuras.size()) - 1; k >= 0; --k) {
        xv -= larguras[k];
        p.setPen(Theme::dimText);
        p.setFont(Theme::font(12));
        p.drawText(QRect(xv, r.top() + 28, larguras[k], 22), Qt::AlignRight | Qt::AlignVCenter,
                   figuras[k].first);
        p.setPen(Theme::text);
        p.setFont(Theme::font(14, true));
        p.drawText(QRect(xv, r.top() + 52, larguras[k], 22), Qt::AlignRight | Qt::AlignVCenter,
                   figuras[k].second);
    }
}
