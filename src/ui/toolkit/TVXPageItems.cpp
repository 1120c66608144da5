/*
 * Pages a list of cards by moving widgets between two parents: FFront for the page on show and the
 * hidden FGuarda for the rest. LayoutPage first sends the attached cards back, then attaches and
 * stacks those of the new page, with OnUnloadItem and OnLoadItem called around the moves. A card's
 * parent is the sole record of whether it is shown.
 */
#include "TVXPageItems.h"

#include "SwipeTracker.h"
#include "TVXPageCover.h"

TVXPageItems::TVXPageItems(QWidget* parent)
    : TVXPagedControl(0, parent)
    , FFront(new QWidget(this))
    , FGuarda(new QWidget(this))
    , FSwipe(new SwipeTracker(this)) {
    FGuarda->hide();
    FCover->raise();
    FSwipe->onPan = [this](QPoint inicio, QPoint fim) { StepByPan(fim.x() - inicio.x()); };
}

void TVXPageItems::AddItem(QWidget* Item) {
    Item->hide();
    Item->setParent(FGuarda);
    FItens.append(Item);
}

void TVXPageItems::Clear() {
    // Runs before the deletion so OnUnloadItem still receives live cards.
    retirarCards();
    qDeleteAll(FItens);
    FItens.clear();
    FPageIndex = 0;
    UpdateDots();
}

void TVXPageItems::setItemHeight(int valor) {
    // At least 1, because ItemsPerPage divides by it.
    FItemHeight = qMax(1, valor);
    CalculateItems();
}

int TVXPageItems::ItemsPerPage() const {
    return qMax(1, height() / FItemHeight);
}

int TVXPageItems::PageCount() const {
    const int porPagina = ItemsPerPage();
    return (int(FItens.size()) + porPagina - 1) / porPagina;
}

QList<QWidget*> TVXPageItems::CardsShown() const {
    QList<QWidget*> cards;
    for (QWidget* card : FItens)
        if (card->parentWidget() == FFront) cards.append(card);
    return cards;
}

void TVXPageItems::CalculateItems() {
    ShowPage(qBound(0, FPageIndex, qMax(0, PageCount() - 1)));
}

void TVXPageItems::retirarCards() {
    for (QWidget* card : CardsShown()) {
        if (OnUnloadItem) OnUnloadItem(this, card);
        card->hide();
        card->setParent(FGuarda);
    }
}

void TVXPageItems::LayoutPage(int pagina) {
    FFront->setGeometry(rect());
    retirarCards();
    const int porPagina = ItemsPerPage();
    // With 8 cards at 3 per page, page 2 holds cards 6 and 7.
    const int primeiro = pagina * porPagina;
    const int ultimo = qMin<int>(FItens.size(), primeiro + porPagina);
    for (int i = primeiro; i < ultimo; ++i) {
        QWidget* card = FItens[i];
        if (OnLoadItem) OnLoadItem(this, card);
        card->setParent(FFront);
        card->setGeometry(0, (i - primeiro) * FItemHeight, width(), FItemHeight);
        // Changing the parent hides a widget, so it has to be shown again.
        card->show();
    }
}

void TVXPageItems::resizeEvent(QResizeEvent*) {
    // During a slide FPageIndex still names the old page, so a layout now would bring that page
    // back.
    if (!Moving()) CalculateItems();
}
