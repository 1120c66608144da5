#pragma once

#include "TVXDotz.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class TVXPageCover;

// What the paged card list and the paged grid share: the current page, the slide from page to page, and
// the page-dot indicator that follows them.
class TVXPagedControl : public QWidget {
    Q_OBJECT
public:
    explicit TVXPagedControl(int paginaInicial, QWidget* parent = nullptr);

    virtual int PageCount() const = 0;
    int PageIndex() const { return FPageIndex; }
    // Goes to page `valor`, sliding when it differs from the current one. Outside 0 .. PageCount - 1,
    // while a slide runs, or when the control refuses page changes, nothing happens.
    void setPageIndex(int valor);
    bool Moving() const { return FMoving; }

    TVXDotz* Dots() const { return FDots; }
    // Attaches an indicator: the control chains into its OnChange and keeps its pages and index.
    void setDots(TVXDotz* dots);

    std::function<void(TVXPagedControl* Sender)> OnChange;

protected:
    // Puts page `pagina` on the front layout.
    virtual void LayoutPage(int pagina) = 0;
    // The layout holding the current page; it is pictured and hidden while a slide runs.
    virtual QWidget* Front() const = 0;
    virtual bool PageChangeAllowed() const { return true; }
    // Runs before every page change.
    virtual void BeforePageChange() {}

    // Shows a page without sliding and without OnChange.
    void ShowPage(int pagina);
    void UpdateDots();
    // Moves one page back (distance >= 0) or forward; returns whether there was a page to go to.
    bool StepByPan(int distancia, const std::function<void(bool voltar)>& antes = {});

    int FPageIndex;
    TVXPageCover* FCover;

private:
    void terminarDeslize(int pagina);
    void notificarMudanca();

    QPointer<TVXDotz> FDots;
    bool FMoving = false;
    bool FSilenciarChange = false;
};
