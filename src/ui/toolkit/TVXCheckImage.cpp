/*
 * Shows one of two pictures for a boolean and flips it on a tap. A tap first asks OnCheck, then
 * goes through setChecked, which repaints and raises OnChange; code that calls setChecked directly
 * skips the question and ReadOnly.
 */
#include "TVXCheckImage.h"

#include "TVXImageList.h"

#include <QMouseEvent>
#include <QPainter>

TVXCheckImage::TVXCheckImage(QWidget* parent)
    : QWidget(parent)
    , ImageList(TVXImageList::Padrao()) {
    resize(32, 32);
}

void TVXCheckImage::setChecked(bool valor) {
    if (valor == FChecked) return;
    FChecked = valor;
    update();
    if (OnChange) OnChange(this);
}

void TVXCheckImage::paintEvent(QPaintEvent*) {
    if (!ImageList) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect()), ImageList->SourceImage(FChecked ? StateChecked : StateUnchecked));
}

void TVXCheckImage::mousePressEvent(QMouseEvent*) {
    FPressionado = true;
}

void TVXCheckImage::mouseReleaseEvent(QMouseEvent* e) {
    const bool toque = FPressionado && rect().contains(e->position().toPoint());
    FPressionado = false;
    if (!toque || ReadOnly) return;
    bool permitir = true;
    // The handler can refuse by setting permitir to false; with no handler the flip goes ahead.
    if (OnCheck) OnCheck(this, FChecked, !FChecked, permitir);
    if (permitir) setChecked(!FChecked);
}
