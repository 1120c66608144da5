#include "ResumoLinha.h"

#include "app/Formatos.h"
#include "orders/EdicaoPersonalizacao.h"
#include "orders/ListaCompraItem.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

QString valor(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v);
}

constexpr int kLarguraTamanho = 38;
constexpr int kLarguraTamanhoMinima = 28;

} // namespace

TResumoLinha::TResumoLinha(TListaCompraItem& item, QWidget* parent)
    : QWidget(parent)
    , FItem(&item)
    , FToqueLongo(new QTimer(this)) {
    setFixedHeight(Altura);
    FToqueLongo->setSingleShot(true);
    FToqueLongo->setInterval(ToqueLongo);
    connect(FToqueLongo, &QTimer::timeout, this, [this] {
        FTocadoLongo = true;
        if (OnSelecionar) OnSelecionar(this);
    });
}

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
    if (FTocadoLongo || !rect().contains(e->position().toPoint())) return;
    if (e->modifiers() & Qt::ControlModifier) {
        if (OnSelecionar) OnSelecionar(this);
    } else if (OnClick) {
        OnClick(this);
    }
}

void TResumoLinha::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(FSelecionada ? Theme::accent : Theme::line, FSelecionada ? 2 : 1));
    p.setBrush(Theme::surface);
    p.drawRoundedRect(card, 8, 8);

    const TListaCompraItem& i = *FItem;
    const QRect r = card.toRect().adjusted(12, 8, -12, -8);
    p.setPen(Theme::text);
    p.setFont(Theme::font(15, true));
    const QString titulo = i.Referencia + QStringLiteral(" - ") + i.Cor;
    p.drawText(QRect(r.left(), r.top(), r.width(), 22), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    // The confirmed personalisations after the title, as much as fits.
    if (const QString personalizacoes = TextoPersonalizacoes(i); !personalizacoes.isEmpty()) {
        const int x = r.left() + p.fontMetrics().horizontalAdvance(titulo) + 24;
        p.setFont(Theme::font(13));
        p.setPen(Theme::dimText);
        const QRect espaco(x, r.top(), r.right() - x, 22);
        p.drawText(espaco, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(personalizacoes, Qt::ElideRight, espaco.width()));
    }

    // The sizes as a small grid: label above, quantity below. On a narrow row the cells narrow so every
    // size shows; when even that is not enough, an ellipsis tells that more sizes follow.
    const int espaco = r.right() - 300 - r.left();
    const int total = int(i.Grade.size());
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

    const QStringList rotulos = {QStringLiteral("Mult"), QStringLiteral("Pares"),
                                 QStringLiteral("Unit. líq."), QStringLiteral("Total")};
    const QStringList valores = {QString::number(i.Mult), QString::number(i.Pares() * i.Mult),
                                 valor(i.Unitario), valor(i.Total)};
    const int larguras[] = {50, 60, 90, 100};
    int xv = r.right();
    for (int k = int(rotulos.size()) - 1; k >= 0; --k) {
        xv -= larguras[k];
        p.setPen(Theme::dimText);
        p.setFont(Theme::font(12));
        p.drawText(QRect(xv, r.top() + 28, larguras[k], 22), Qt::AlignRight | Qt::AlignVCenter, rotulos[k]);
        p.setPen(Theme::text);
        p.setFont(Theme::font(14, true));
        p.drawText(QRect(xv, r.top() + 52, larguras[k], 22), Qt::AlignRight | Qt::AlignVCenter, valores[k]);
    }
}
