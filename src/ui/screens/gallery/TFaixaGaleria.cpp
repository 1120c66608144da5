/*
 * Scrolls a row or column of tiles by finger and lays them out along one axis. Tiles are added to
 * an inner content widget, and Dispor then gives them their places and sizes that widget, which
 * sets how far the strip can scroll. It has to be called again after tiles, orientation or strip
 * size change. Each pan moves the hidden scroll bar and stamps the time that PanRecente compares
 * with the injected clock.
 */
#include "TFaixaGaleria.h"

#include "toolkit/SwipeTracker.h"

#include <QScrollBar>
#include <algorithm>

TFaixaGaleria::TFaixaGaleria(Qt::Orientation orientacao, std::function<QDateTime()> agora, QWidget* parent)
    : QScrollArea(parent)
    , FOrientacao(orientacao)
    , FAgora(std::move(agora))
    , FConteudo(new QWidget)
    , FSwipe(new SwipeTracker(this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(FConteudo);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    FConteudo->setAutoFillBackground(false);
    FSwipe->onPan = [this](QPoint inicio, QPoint fim) {
        const QPoint d = fim - inicio;
        QScrollBar* barra = FOrientacao == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        // The value moves against the finger so that the tiles follow it: a drag of 20 to the left
        // raises the value by 20.
        barra->setValue(barra->value() - (FOrientacao == Qt::Horizontal ? d.x() : d.y()));
        FUltimoPan = FAgora();
    };
}

void TFaixaGaleria::setOrientacao(Qt::Orientation orientacao) {
    FOrientacao = orientacao;
}

void TFaixaGaleria::Adicionar(QWidget* item) {
    item->setParent(FConteudo);
    item->show();
    FItens << item;
}

void TFaixaGaleria::Limpar() {
    // The tiles are deleted at once, so callers must drop their own pointers to them first.
    qDeleteAll(FItens);
    FItens.clear();
    FConteudo->resize(0, 0);
}

void TFaixaGaleria::Dispor(int comprimento, int espaco, int margem) {
    const bool horizontal = FOrientacao == Qt::Horizontal;
    // The strip's own size: no frame and no scroll bars, and unlike the viewport's it is current right after
    // a new geometry.
    const int espessura = (horizontal ? height() : width()) - 2 * margem;
    // For a row 84 high with margin 4 and gap 6, tiles are 76 square and start at 4, 86 and 168.
    // After three of them the content is 248 wide, since the gap behind the last tile is taken off
    // again.
    const int lado = comprimento > 0 ? comprimento : espessura;
    int pos = margem;
    for (QWidget* item : FItens) {
        item->setGeometry(horizontal ? QRect(pos, margem, lado, espessura)
                                     : QRect(margem, pos, espessura, lado));
        pos += lado + espaco;
    }
    const int total = pos - espaco + margem;
    FConteudo->resize(horizontal ? QSize(std::max(total, 0), espessura + 2 * margem)
                                 : QSize(espessura + 2 * margem, std::max(total, 0)));
}

void TFaixaGaleria::MostrarItem(QWidget* item, int margem) {
    if (item) ensureWidgetVisible(item, margem, margem);
}

bool TFaixaGaleria::PanRecente(int ms) const {
    // Before the first pan the stamp is invalid and the answer is false, so early taps are
    // accepted.
    return FUltimoPan.isValid() && FUltimoPan.msecsTo(FAgora()) < ms;
}
