/*
 * Builds the base of a tappable list row: a background that subclasses lay labels on, and one
 * release handler for the whole surface. Labels and background are transparent to the mouse, so
 * presses land on the row itself and end in Tocada.
 */
#include "TLinhaLista.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>

TLinhaLista::TLinhaLista(QWidget* parent, const QColor& fundo)
    : QWidget(parent)
    , Fundo(new RectangleWidget(this, fundo)) {
    resize(width(), Altura);
    Fundo->setObjectName(QStringLiteral("background"));
    Fundo->Stroke = QColor(0xFFC0C0C0);
    Fundo->BottomSideOnly = true;
    DeixarPassarToques(Fundo);
}

TVXLabel* TLinhaLista::CriarRotulo(const QString& nome, int tamanho, const QColor& cor) {
    auto* l = new TVXLabel(Fundo);
    l->setObjectName(nome);
    l->setFont(Theme::font(tamanho));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(cor.name()));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->Elide = true;
    DeixarPassarToques(l);
    return l;
}

void TLinhaLista::DeixarPassarToques(QWidget* filho) {
    filho->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLinhaLista::resizeEvent(QResizeEvent*) {
    // Two pixels below the background stay uncovered, which separates it from the next row.
    Fundo->setGeometry(0, 0, width(), Altura - 2);
}

void TLinhaLista::mouseReleaseEvent(QMouseEvent* e) {
    // Qt sends the release to the pressed widget even after the finger has left it, so the
    // position decides whether it was a tap.
    if (rect().contains(e->position().toPoint())) Tocada();
}
