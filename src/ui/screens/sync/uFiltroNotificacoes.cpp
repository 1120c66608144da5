/*
 * Builds a self-contained filters drawer that slides in and out at the right edge of a given area.
 * Dispor() records the area and places the drawer at once, while Abrir() and Fechar() animate it
 * through deslizar(). FAberta holds the state being moved to, not the one on screen, so it is
 * already true while the drawer is still sliding in. The two buttons only call the owner's
 * callbacks; reading the filters is left to Filtro().
 */
#include "uFiltroNotificacoes.h"

#include "toolkit/Animations.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Reading, writing and the field's mask share this day, month, year order.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
constexpr int kDuracao = 200;

TVXLabel* titulo(QWidget* pai, const QString& texto) {
    auto* l = new TVXLabel(texto, pai);
    l->setFont(Theme::font(15, true));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(Theme::text.name()));
    return l;
}

QComboBox* lista(QWidget* pai, const QString& nome, const QStringList& opcoes) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(opcoes);
    c->setFont(Theme::font(15));
    c->setMinimumHeight(40);
    return c;
}

TouchLineEdit* campoData(QWidget* pai, const QString& nome) {
    auto* campo = new TouchLineEdit(pai);
    campo->setObjectName(nome);
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    campo->setFont(Theme::font(15));
    campo->setMinimumHeight(40);
    return campo;
}

// Text that isn't a full, existing date gives an invalid QDate: both an untouched field and
// 31/02/2024 end up as not set.
QDate lerData(const TouchLineEdit* campo) {
    return QDate::fromString(campo->text(), kFormatoData);
}
} // namespace

TFiltroNotificacoesGaveta::TFiltroNotificacoesGaveta(QWidget* parent)
    : RectangleWidget(parent, QColor(0xFFF5F5F5))
    , cbSituacao(lista(this, QStringLiteral("cbSituacao"), OpcoesSituacao))
    , cbTipo(lista(this, QStringLiteral("cbTipo"), OpcoesTipo))
    , cbLido(lista(this, QStringLiteral("cbLido"), OpcoesLido))
    , edtDataInicial(campoData(this, QStringLiteral("edtDataInicial")))
    , edtDataFinal(campoData(this, QStringLiteral("edtDataFinal")))
    , btLimpar(new TVXSpeedButton(QStringLiteral("Limpar"), TVXSpeedButton::TEstilo::Plano, this))
    , btPesquisar(new TVXSpeedButton(QStringLiteral("Pesquisar"), TVXSpeedButton::TEstilo::Primario, this)) {
    setObjectName(QStringLiteral("filtroNotificacoes"));
    // An explicit hide keeps the drawer from appearing along with its parent; deslizar() or
    // Dispor() shows it when it is open.
    hide();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(16, 16, 16, 16);
    coluna->setSpacing(6);
    coluna->addWidget(titulo(this, QStringLiteral("Situação")));
    coluna->addWidget(cbSituacao);
    coluna->addSpacing(8);
    coluna->addWidget(titulo(this, QStringLiteral("Tipo")));
    coluna->addWidget(cbTipo);
    coluna->addSpacing(8);
    coluna->addWidget(titulo(this, QStringLiteral("Lido")));
    coluna->addWidget(cbLido);
    coluna->addSpacing(8);
    coluna->addWidget(titulo(this, QStringLiteral("Data")));
    auto* periodo = new QHBoxLayout;
    periodo->setSpacing(6);
    periodo->addWidget(edtDataInicial, 1);
    auto* ate = new TVXLabel(QStringLiteral("ate"), this);
    ate->setFont(Theme::font(14));
    periodo->addWidget(ate);
    periodo->addWidget(edtDataFinal, 1);
    coluna->addLayout(periodo);
    coluna->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    for (TVXSpeedButton* b : {btLimpar, btPesquisar}) {
        b->setFont(Theme::font(15, true));
        b->setMinimumHeight(44);
        botoes->addWidget(b, 1);
    }
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    // The callback is looked up at each click, so the owner may assign it after construction. The
    // test matters because calling an empty std::function throws.
    btLimpar->OnMouseUp = [this](TVXSpeedButton*) {
        if (OnLimpar) OnLimpar();
    };
    btPesquisar->OnMouseUp = [this](TVXSpeedButton*) {
        if (OnPesquisar) OnPesquisar();
    };
    coluna->addLayout(botoes);
}

// Positional values: situation, type, read state, start and end must stay in the member order of
// TFiltroNotificacoes.
TFiltroNotificacoes TFiltroNotificacoesGaveta::Filtro() const {
    return {cbSituacao->currentIndex(), cbTipo->currentIndex(), cbLido->currentIndex(),
            lerData(edtDataInicial), lerData(edtDataFinal)};
}

// The combo boxes take plain indexes into their option lists, and an invalid date empties its
// field.
void TFiltroNotificacoesGaveta::setFiltro(const TFiltroNotificacoes& filtro) {
    cbSituacao->setCurrentIndex(filtro.Situacao);
    cbTipo->setCurrentIndex(filtro.Tipo);
    cbLido->setCurrentIndex(filtro.Lido);
    edtDataInicial->setText(filtro.De.toString(kFormatoData));
    edtDataFinal->setText(filtro.Ate.toString(kFormatoData));
}

void TFiltroNotificacoesGaveta::Abrir() {
    deslizar(true);
}

void TFiltroNotificacoesGaveta::Fechar() {
    deslizar(false);
}

// Dispor() has to run first, because both ends of the slide come from FArea. For an area 800
// pixels wide starting at 0, right() is 799, so the drawer rests at 527 when open and at 800, just
// outside, when closed.
void TFiltroNotificacoesGaveta::deslizar(bool abrir) {
    // Asking for the state already set is a no-op, so a repeated call doesn't restart the slide.
    if (abrir == FAberta) return;
    FAberta = abrir;
    Animations::stop(FAnimacao);
    const int aberta = FArea.right() + 1 - Largura;
    const int fechada = FArea.right() + 1;
    raise();
    // The drawer must be visible in both directions: a closed one is hidden before it opens, and a
    // closing one has to be seen leaving.
    show();
    // Starting from x() lets a drawer reversed halfway turn back from where it stands. At the end,
    // a closed drawer is hidden.
    FAnimacao = Animations::run(
        this, x(), abrir ? aberta : fechada, kDuracao, [this](qreal v) { move(qRound(v), FArea.top()); },
        [this] { setVisible(FAberta); });
}

// Cancels a running slide, whose target belongs to the old area, and jumps straight to the final
// place for the current state.
void TFiltroNotificacoesGaveta::Dispor(const QRect& area) {
    Animations::stop(FAnimacao);
    FArea = area;
    setGeometry(FAberta ? area.right() + 1 - Largura : area.right() + 1, area.top(), Largura, area.height());
    setVisible(FAberta);
}

void TFiltroNotificacoesGaveta::paintEvent(QPaintEvent* e) {
    RectangleWidget::paintEvent(e);
    // The edge that faces the list.
    QPainter p(this);
    // Drawn after the base class so that the fill doesn't cover it; 0.5 is the middle of the
    // leftmost pixel column.
    p.setPen(QColor(0xFFBDBDBD));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}
