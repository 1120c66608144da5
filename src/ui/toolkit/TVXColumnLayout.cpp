/*
 * Places child widgets in equal cells, row by row, and repeats this whenever the size, the grid or
 * the set of children changes.
 */
#include "TVXColumnLayout.h"

#include <QChildEvent>
#include <QTimer>

TVXColumnLayout::TVXColumnLayout(QWidget* parent)
    : QWidget(parent) {}

void TVXColumnLayout::setColumns(int valor) {
    FColumns = qMax(1, valor);
    Realign();
}

void TVXColumnLayout::setRows(int valor) {
    FRows = qMax(1, valor);
    Realign();
}

void TVXColumnLayout::Realign() {
    const qreal largura = qreal(width()) / FColumns;
    const qreal altura = qreal(height()) / FRows;
    int i = 0;
    for (QObject* filho : children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        // Child windows such as dialogs are skipped without using up a cell; hidden children still
        // take one.
        if (!w || w->isWindow()) continue;
        const int coluna = i % FColumns;
        const int linha = i / FColumns;
        // With 3 columns, the child at i = 4 goes to column 1, row 1.
        w->setGeometry(QRectF(coluna * largura, linha * altura, largura, altura).toRect());
        ++i;
    }
}

void TVXColumnLayout::resizeEvent(QResizeEvent*) {
    Realign();
}

void TVXColumnLayout::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    // The added event arrives while the child is still being constructed, so the layout waits for
    // the event loop.
    if (e->added() || e->removed()) QTimer::singleShot(0, this, &TVXColumnLayout::Realign);
}
