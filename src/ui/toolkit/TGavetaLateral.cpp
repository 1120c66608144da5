/*
 * Slides a panel of fields and two buttons in and out along the right edge of a rectangle given by
 * the owner. Dispor stores that rectangle and places the panel at once; Abrir and Fechar go
 * through deslizar, which animates x between the two places posicao computes. FAberta holds the
 * wanted state, not the animation's progress. Dispor has to come before the first Abrir, because
 * the target position is derived from FArea.
 */
#include "TGavetaLateral.h"

#include "toolkit/Animations.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kDuracao = 200;
} // namespace

TGavetaLateral::TGavetaLateral(QWidget* parent, int larguraMaxima)
    : RectangleWidget(parent, QColor(0xFFF5F5F5))
    , btLimpar(new TVXSpeedButton(QStringLiteral("Limpar"), TVXSpeedButton::TEstilo::Plano, this))
    , btPesquisar(new TVXSpeedButton(QStringLiteral("Pesquisar"), TVXSpeedButton::TEstilo::Primario, this))
    , FLarguraMaxima(larguraMaxima)
    , FConteudo(new QVBoxLayout) {
    // An explicit hide keeps the closed drawer from appearing when its parent is shown.
    hide();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(Margem, Margem, Margem, Margem);
    coluna->setSpacing(10);
    FConteudo->setSpacing(6);
    // The stretch gives the fields all spare height, which keeps the buttons at the bottom.
    coluna->addLayout(FConteudo, 1);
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

TVXLabel* TGavetaLateral::AdicionarTitulo(const QString& texto) {
    auto* l = new TVXLabel(texto, this);
    l->setFont(Theme::font(15, true));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(Theme::text.name()));
    FConteudo->addWidget(l);
    return l;
}

int TGavetaLateral::Largura() const {
    return std::min(FLarguraMaxima, FArea.width());
}

int TGavetaLateral::posicao(bool aberta) const {
    // QRect::right() is the last column inside, hence the + 1. For an area at x 0, 400 wide, and a
    // drawer of 300, open is 399 + 1 - 300 = 100 and closed is 400.
    return aberta ? FArea.right() + 1 - Largura() : FArea.right() + 1;
}

void TGavetaLateral::Abrir() {
    deslizar(true);
}

void TGavetaLateral::Fechar() {
    deslizar(false);
}

void TGavetaLateral::deslizar(bool abrir) {
    if (abrir == FAberta) return;
    // Set before the animation starts, because its closing step reads FAberta to decide whether
    // the drawer stays visible.
    FAberta = abrir;
    Animations::stop(FAnimacao);
    raise();
    show();
    // Starts from the current x, so a drawer reversed halfway turns back from where it is instead
    // of jumping.
    FAnimacao = Animations::run(
        this, x(), posicao(abrir), kDuracao, [this](qreal v) { move(qRound(v), FArea.top()); },
        [this] { setVisible(FAberta); });
    if (OnAbertaAlterada) OnAbertaAlterada(abrir);
}

void TGavetaLateral::Dispor(const QRect& area) {
    Animations::stop(FAnimacao);
    FArea = area;
    // Runs after FArea is set, so an override can already rely on Largura().
    AoDispor();
    setGeometry(posicao(FAberta), area.top(), Largura(), area.height());
    setVisible(FAberta);
}

void TGavetaLateral::paintEvent(QPaintEvent* e) {
    RectangleWidget::paintEvent(e);
    QPainter p(this);
    // The half-pixel x centres the one-pixel line on the first column.
    p.setPen(QColor(0xFFBDBDBD));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}
