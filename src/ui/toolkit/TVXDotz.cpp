/*
 * Draws a centred row of page dots and turns a tap on one into a page request. Buttons computes
 * the geometry afresh for both painting and hit testing, so the two agree at any width. A tap asks
 * OnChange first and moves the index just when it is allowed; setPageIndex from code does not ask.
 */
#include "TVXDotz.h"

#include <QMouseEvent>
#include <QPainter>

TVXDotz::TVXDotz(QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(FButtonSize + 4);
}

void TVXDotz::setPages(int valor) {
    FPages = qMax(0, valor);
    update();
}

void TVXDotz::setPageIndex(int valor) {
    FPageIndex = valor;
    update();
}

void TVXDotz::setButtonSize(int valor) {
    FButtonSize = qMax(1, valor);
    update();
}

QList<QRectF> TVXDotz::Buttons() const {
    int tamanho = FButtonSize;
    int quantos = FPages;
    // At width 100 with 10-pixel dots, 100 / 13 = 7 fit, so 9 pages switch to the shrunk size,
    // where 100 / 10 = 10 fit and all 9 are shown. With 15 pages the row stops at 10.
    if (width() / (FButtonSize + ButtonSpace) < FPages) {
        tamanho = ShrunkSize;
        quantos = qMin(FPages, width() / (ShrunkSize + ButtonSpace));
    }
    QList<QRectF> botoes;
    if (quantos <= 0) return botoes;
    const qreal total = quantos * tamanho + (quantos - 1) * ButtonSpace;
    const qreal x0 = (width() - total) / 2.0;
    const qreal y = (height() - tamanho) / 2.0;
    for (int i = 0; i < quantos; ++i)
        botoes.append(QRectF(x0 + i * (tamanho + ButtonSpace), y, tamanho, tamanho));
    return botoes;
}

void TVXDotz::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QList<QRectF> botoes = Buttons();
    for (int i = 0; i < botoes.size(); ++i) {
        // When the index lies beyond the dots drawn, none is highlighted.
        p.setBrush(i == FPageIndex ? SelectedColor : PageColor);
        p.drawEllipse(botoes[i]);
    }
}

void TVXDotz::mouseReleaseEvent(QMouseEvent* e) {
    if (Locked) return;
    const QList<QRectF> botoes = Buttons();
    for (int i = 0; i < botoes.size(); ++i) {
        const QRectF& b = botoes[i];
        // A tap counts inside a square's column, anywhere within the row's height; gaps do not count.
        if (e->position().x() < b.left() || e->position().x() >= b.right()) continue;
        if (e->position().y() < 0 || e->position().y() >= height()) return;
        bool permitir = true;
        // A tap on the current dot is reported too, with equal old and new indexes.
        if (OnChange) OnChange(this, FPageIndex, permitir, i);
        // The page count is checked again because the handler may have lowered it.
        if (permitir && i != FPageIndex && i < FPages) setPageIndex(i);
        return;
    }
}
