/*
 * Drives page changes for its descendants, which supply the layout and the page count.
 * setPageIndex either shows the page directly or pictures the front before and after LayoutPage,
 * hides it and lets the cover slide; terminarDeslize then commits the index and shows the front
 * again. FMoving blocks further changes in between.
 */
#include "TVXPagedControl.h"

#include "TVXPageCover.h"

TVXPagedControl::TVXPagedControl(int paginaInicial, QWidget* parent)
    : QWidget(parent)
    , FPageIndex(paginaInicial)
    , FCover(new TVXPageCover(this)) {}

void TVXPagedControl::setPageIndex(int valor) {
    if (!PageChangeAllowed() || valor < 0 || valor >= PageCount() || FMoving) return;
    BeforePageChange();
    if (valor == FPageIndex || FPageIndex < 0 || !isVisible()) {
        // Nothing to slide: the same page, no page yet, or a control not on screen.
        const bool mudou = valor != FPageIndex;
        ShowPage(valor);
        if (mudou) notificarMudanca();
        return;
    }
    const bool avancar = valor > FPageIndex;
    // The old picture must be taken before LayoutPage replaces the content. FPageIndex keeps the
    // old page until the slide ends.
    const QPixmap antiga = CapturarPagina(Front());
    LayoutPage(valor);
    const QPixmap nova = CapturarPagina(Front());
    // Set before Deslizar, which with animations off calls terminarDeslize before it returns.
    FMoving = true;
    Front()->hide();
    FCover->setGeometry(rect());
    FCover->Deslizar(antiga, nova, avancar, [this, valor] { terminarDeslize(valor); });
}

void TVXPagedControl::ShowPage(int pagina) {
    FPageIndex = pagina;
    LayoutPage(pagina);
    UpdateDots();
}

void TVXPagedControl::terminarDeslize(int pagina) {
    FPageIndex = pagina;
    UpdateDots();
    Front()->show();
    // Cleared before the notification so an OnChange handler may change the page again.
    FMoving = false;
    notificarMudanca();
}

void TVXPagedControl::notificarMudanca() {
    const bool silenciar = FSilenciarChange;
    // Reset before the call, so a page change made inside OnChange is reported.
    FSilenciarChange = false;
    if (OnChange && !silenciar) OnChange(this);
}

void TVXPagedControl::UpdateDots() {
    if (!FDots) return;
    const bool travado = FDots->Locked;
    FDots->Locked = true;
    FDots->setPages(PageCount());
    FDots->setPageIndex(FPageIndex);
    FDots->Locked = travado;
}

void TVXPagedControl::setDots(TVXDotz* dots) {
    FDots = dots;
    if (!dots) return;
    TVXDotz::TChangeEvent anterior = dots->OnChange;
    dots->OnChange = [this, anterior](TVXDotz* Sender, int Old, bool& Allow, int New) {
        if (anterior) anterior(Sender, Old, Allow, New);
        if (FMoving) {
            Allow = false;
            return;
        }
        if (!Allow) return;
        // The control's own OnChange stays silent for a move the indicator asked for.
        FSilenciarChange = true;
        setPageIndex(New);
        // With no slide running, the change was either completed or refused; a flag left set would
        // silence the next one. During a slide it stays set for terminarDeslize.
        if (!FMoving) FSilenciarChange = false;
    };
    UpdateDots();
}

bool TVXPagedControl::StepByPan(int distancia, const std::function<void(bool voltar)>& antes) {
    const bool voltar = distancia >= 0;
    const int destino = voltar ? FPageIndex - 1 : FPageIndex + 1;
    if (destino < 0 || destino >= PageCount()) return false;
    if (antes) antes(voltar);
    setPageIndex(destino);
    return true;
}
