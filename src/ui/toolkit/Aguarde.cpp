/*
 * Keeps one busy panel for the whole program and shows it over whichever form is working.
 * ExibirAguarde() creates it on first use, sizes it to its text and centres it; FecharAguarde()
 * closes it and keeps it for the next call.
 */
#include "Aguarde.h"

#include "ActivityIndicator.h"
#include "FuncoesTela.h"
#include "TVXLabel.h"
#include "uLayout.h"

#include <QPointer>

namespace {
QPointer<TInterminatedDialog>& compartilhado() {
    // The QPointer turns null if the panel is destroyed, and the next ExibirAguarde() then builds
    // a new one.
    static QPointer<TInterminatedDialog> d;
    return d;
}
} // namespace

TInterminatedDialog::TInterminatedDialog(QWidget* parent)
    : TVXPopup(parent) {
    QWidget* conteudo = frmLayout().Criar(QStringLiteral("layProgressDialog"), this);
    Bar = BuscarControle<ActivityIndicator>(conteudo, QStringLiteral("Indicador"));
    Text = BuscarControle<TVXLabel>(conteudo, QStringLiteral("Texto"));
    conteudo->move(0, 0);
}

void TInterminatedDialog::setTexto(const QString& texto) {
    Text->setText(texto);
    const int largura = Text->fontMetrics().horizontalAdvance(texto);
    Text->setFixedWidth(largura + 4);
    // A 200 px text starting at x 50 beside a 36 px ring gives a panel 286 px wide.
    const int total = largura + Text->x() + Bar->width();
    QWidget* conteudo = Text->parentWidget();
    conteudo->resize(total, conteudo->height());
    resize(conteudo->size());
}

TInterminatedDialog* DialogoAguarde() {
    return compartilhado();
}

void ExibirAguarde(QWidget* Parent, const QString& Text) {
    try {
        if (!compartilhado()) compartilhado() = new TInterminatedDialog;
        TInterminatedDialog* d = compartilhado();
        d->setTexto(Text);
        QWidget* form = FormularioDe(Parent);
        // The centre is converted to the form's coordinates, because the panel is placed relative
        // to the form and not to Parent.
        const QPoint centro = Parent->mapTo(form, Parent->rect().center());
        d->Placement = TPlacement::Absolute;
        d->PlacementRectangle =
            QRectF(centro.x() - d->width() / 2, centro.y() - d->height() / 2, d->width(), d->height());
        d->Popup(form, true);
    } catch (...) {
        // The indicator is a courtesy; the work it announces goes on without it.
    }
}

void FecharAguarde() {
    TInterminatedDialog* d = compartilhado();
    if (!d) return;
    d->ClosePopup();
    // Qt destroys children with their parent, so the detached panel outlives the form it was shown
    // over.
    d->setParent(nullptr);
}
