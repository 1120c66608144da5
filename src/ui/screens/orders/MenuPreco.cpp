/*
 * Shows a list of actions as a popup of captions and buttons. The constructor builds the widgets
 * once, and each opening copies the actions' current state onto them before the popup is placed,
 * because the placement depends on the size worked out there. The actions are held by plain
 * pointer and must outlive the menu.
 */
#include "MenuPreco.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"

#include <QAction>
#include <QVBoxLayout>

namespace {
constexpr int kLargura = 320;
constexpr int kMargem = 8;
} // namespace

TMenuPreco::TMenuPreco(const QList<QPair<QString, QAction*>>& entradas, QWidget* parent)
    : TVXPopup(parent)
    , FFundo(new RectangleWidget(this, Theme::surface)) {
    setObjectName(QStringLiteral("popMenuPreco"));
    Placement = TPlacement::Bottom;
    FFundo->Radius = 10;
    FFundo->Stroke = Theme::line;
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(kMargem, kMargem, kMargem, kMargem);
    coluna->setSpacing(2);
    for (const auto& [legenda, acao] : entradas) {
        TEntrada e{new TVXLabel(legenda, this), new TVXSpeedButton(this), acao};
        e.Legenda->setFont(Theme::font(12));
        e.Legenda->setStyleSheet(QStringLiteral("color: %1; padding-left: 10px;").arg(Theme::dimText.name()));
        e.Botao->setEstilo(TVXSpeedButton::TEstilo::Plano);
        e.Botao->setFont(Theme::font(16));
        e.Botao->setFixedHeight(44);
        e.Botao->setAction(acao);
        // The menu goes away as soon as one of its entries is chosen.
        e.Botao->OnMouseUp = [this](TVXSpeedButton*) { ClosePopup(); };
        // An empty caption stays out of the layout, so it takes no space; its label still exists
        // and atualizar keeps it hidden.
        if (!legenda.isEmpty()) coluna->addWidget(e.Legenda);
        coluna->addWidget(e.Botao);
        FEntradas << e;
    }
}

// Finds the button by the identity of its action; null when the action is not in this menu.
TVXSpeedButton* TMenuPreco::Botao(QAction* acao) const {
    for (const TEntrada& e : FEntradas)
        if (e.Acao == acao) return e.Botao;
    return nullptr;
}

void TMenuPreco::atualizar() {
    for (const TEntrada& e : FEntradas) {
        e.Botao->setText(e.Acao->text());
        e.Legenda->setVisible(e.Acao->isVisible() && !e.Legenda->text().isEmpty());
        e.Botao->setVisible(e.Acao->isVisible());
        e.Botao->setEstilo(e.Acao->isChecked() ? TVXSpeedButton::TEstilo::Primario
                                               : TVXSpeedButton::TEstilo::Plano);
    }
    setFixedWidth(kLargura);
    adjustSize();
    // The background is not in the layout, so it gets its size by hand once adjustSize has settled
    // the height, and is lowered to stay behind the entries.
    FFundo->setGeometry(rect());
    FFundo->lower();
}

void TMenuPreco::Abrir(QWidget* alvo) {
    PlacementTarget = alvo;
    atualizar();
    Popup();
}

QPoint TMenuPreco::Posicao(QWidget* form) const {
    QPoint p = TVXPopup::Posicao(form);
    // Keeps a margin of 8 on both sides. With a form 360 wide and the menu at 320, x stays within
    // 8 to 32. With a form 320 wide the right limit would be -8, so the inner max raises it to 8,
    // as std::clamp needs an upper bound no lower than the first.
    p.setX(std::clamp(p.x(), kMargem, std::max(kMargem, form->width() - width() - kMargem)));
    return p;
}
