/*
 * Puts the filter form inside a vertically scrolling box in the side drawer and sizes the form
 * again at each layout.
 */
#include "TGavetaConsulta.h"

#include "screens/orders/TFormularioPedido.h"
#include "toolkit/TVXScrollBox.h"

#include <QVBoxLayout>

namespace {
constexpr int kLarguraMaxima = 460;
// Room kept for the scroll bar beside the form.
constexpr int kBarraRolagem = 12;
} // namespace

TGavetaConsulta::TGavetaConsulta(QWidget* parent)
    : TGavetaLateral(parent, kLarguraMaxima)
    , FRolagem(new TVXScrollBox(this))
    , FFormulario(new TFormularioPedido) {
    FRolagem->setScrollBars(TVXScrollBox::bsVertical);
    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setWidget(FFormulario);
    Conteudo()->addWidget(FRolagem, 1);
}

void TGavetaConsulta::AoDispor() {
    FFormulario->Dispor(1);
    // The width is fixed before adjustSize, so the height follows from the rows at that width,
    // with room left for the scroll bar.
    FFormulario->setFixedWidth(Largura() - 2 * Margem - kBarraRolagem);
    FFormulario->adjustSize();
}
