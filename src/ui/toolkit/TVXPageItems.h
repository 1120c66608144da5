#pragma once

#include "TVXPagedControl.h"

#include <QList>
#include <functional>

class SwipeTracker;

// A list of cards shown a page at a time: the user swipes from page to page instead of scrolling. The list
// owns its cards; only the cards of the current page are attached to the front layout.
class TVXPageItems : public TVXPagedControl {
    Q_OBJECT
public:
    using TItemEvent = std::function<void(TVXPageItems* Sender, QWidget* Item)>;

    explicit TVXPageItems(QWidget* parent = nullptr);

    // Appends a card; the list takes ownership.
    void AddItem(QWidget* Item);
    // Frees every card.
    void Clear();
    int Count() const { return FItens.size(); }
    QWidget* Item(int indice) const { return FItens.value(indice); }
    // Lays out the current page; call after adding cards.
    void CalculateItems();

    int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int valor);
    // Until the list is sized it holds one card per page, never zero.
    int ItemsPerPage() const;
    int PageCount() const override;

    // The cards attached to the front layout (the current page), in order.
    QList<QWidget*> CardsShown() const;

    TItemEvent OnLoadItem;
    TItemEvent OnUnloadItem;

protected:
    void LayoutPage(int pagina) override;
    QWidget* Front() const override { return FFront; }
    void resizeEvent(QResizeEvent*) override;

private:
    void retirarCards();

    QList<QWidget*> FItens;
    QWidget* FFront;
    QWidget* FGuarda; // holds the cards of the other pages, hidden
    SwipeTracker* FSwipe;
    int FItemHeight = 22;
};
