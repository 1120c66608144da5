/*
 * Plays the slide between two pages as one moving picture. Deslizar joins both page images into a
 * double-width bitmap, sets the start, end and step, and starts the timer; each tick runs passo,
 * which shifts FX and repaints. At the end, passo stops the timer, hides the cover, frees the
 * bitmap and runs the callback.
 */
#include "TVXPageCover.h"

#include "Animations.h"

#include <QPainter>
#include <QWindow>

qreal EscalaCena(const QWidget* w) {
    const QWidget* janela = w->window();
    if (!janela->windowHandle()) return 2;
    return janela->windowHandle()->devicePixelRatio();
}

QPixmap CapturarPagina(QWidget* w) {
    const qreal escala = EscalaCena(w);
    QPixmap pix(w->size() * escala);
    pix.setDevicePixelRatio(escala);
    pix.fill(Qt::white);
    w->render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    return pix;
}

TVXPageCover::TVXPageCover(QWidget* parent)
    : QWidget(parent) {
    hide();
    FTimer.setInterval(IntervaloPasso);
    connect(&FTimer, &QTimer::timeout, this, &TVXPageCover::passo);
}

void TVXPageCover::Deslizar(const QPixmap& antiga, const QPixmap& nova, bool avancar,
                            std::function<void()> aoTerminar) {
    const QWidget* controle = parentWidget();
    const int w = controle->width();
    const qreal escala = antiga.devicePixelRatio();
    FImagem = QPixmap(QSize(2 * w, controle->height()) * escala);
    FImagem.setDevicePixelRatio(escala);
    FImagem.fill(Qt::white);
    {
        QPainter p(&FImagem);
        p.drawPixmap(avancar ? 0 : w, 0, antiga);
        p.drawPixmap(avancar ? w : 0, 0, nova);
    }
    FX = avancar ? 0 : -w;
    FFim = avancar ? -w : 0;
    // A control 400 wide moves 20 per step and arrives on the 20th.
    FPasso = qAbs(FFim - FX) / Passos;
    FAoTerminar = std::move(aoTerminar);
    setGeometry(0, 0, w, controle->height());
    raise();
    show();
    // FX is put at its end, so passo finishes at once and the callback runs before Deslizar
    // returns.
    if (!Animations::enabled()) {
        FX = FFim;
        passo();
        return;
    }
    FTimer.start();
}

void TVXPageCover::passo() {
    FX = FX < FFim ? qMin(FFim, FX + FPasso) : qMax(FFim, FX - FPasso);
    update();
    if (FX != FFim) return;
    FTimer.stop();
    hide();
    FImagem = QPixmap();
    // Moved out before it runs, so the callback may start another slide and store a new one.
    if (auto fim = std::move(FAoTerminar)) fim();
}

void TVXPageCover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(QPointF(FX, 0), FImagem);
}
