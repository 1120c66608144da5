#include "TGavetaConsulta.h"

#include "screens/orders/TFormularioPedido.h"
#include "toolkit/Animations.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kDuracao = 200;
constexpr int kLarguraMaxima = 460;
} // namespace

TGavetaConsulta::TGavetaConsulta(QWidget* parent)
    : RectangleWidget(parent, QColor(0xFFF5F5F5))
    , btLimpar(new TVXSpeedButton(QStringLiteral("Limpar"), TVXSpeedButton::TEstilo::Plano, this))
    , btPesquisar(new TVXSpeedButton(QStringLiteral("Pesquisar"), TVXSpeedButton::TEstilo::Primario, this))
    , FRolagem(new TVXScrollBox(this))
    , FFormulario(new TFormularioPedido) {
    hide();
    FRolagem->setScrollBars(TVXScrollBox::bsVertical);
    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setWidget(FFormulario);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(12, 12, 12, 12);
    coluna->setSpacing(10);
    coluna->addWidget(FRolagem, 1);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    for (TVXSpeedButton* b : {btLimpar, btPesquisar}) {
        b->setFont(Theme::font(15, true));
        b->setMinimumHeight(44);
        botoes->addWidget(b, 1);
    }
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btLimpar->OnMouseUp = [this](TVXSpeedButton*) {
        if (OnLimpar) OnLimpar();
    };
    btPesquisar->OnMouseUp = [this](TVXSpeedButton*) {
        if (OnPesquisar) OnPesquisar();
    };
    coluna->addLayout(botoes);
}

int TGavetaConsulta::largura() const {
    return std::min(kLarguraMaxima, FArea.width());
}

void TGavetaConsulta::Abrir() {
    deslizar(true);
}

void TGavetaConsulta::Fechar() {
    deslizar(false);
}

void TGavetaConsulta::deslizar(bool abrir) {
    if (abrir == FAberta) return;
    FAberta = abrir;
    Animations::stop(FAnimacao);
    raise();
    show();
    FAnimacao = Animations::run(
        this, x(), abrir ? FArea.right() + 1 - largura() : FArea.right() + 1, kDuracao,
        [this](qreal v) { move(qRound(v), FArea.top()); }, [this] { setVisible(FAberta); });
    if (OnMudou) OnMudou();
}

void TGavetaConsulta::Dispor(const QRect& area) {
    Animations::stop(FAnimacao);
    FArea = area;
    FFormulario->Dispor(1);
    FFormulario->setFixedWidth(largura() - 24 - 12);
    FFormulario->adjustSize();
    setGeometry(FAberta ? area.right() + 1 - largura() : area.right() + 1, area.top(), largura(),
                area.height());
    setVisible(FAberta);
}

void TGavetaConsulta::paintEvent(QPaintEvent* e) {
    RectangleWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0xFFBDBDBD));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}
