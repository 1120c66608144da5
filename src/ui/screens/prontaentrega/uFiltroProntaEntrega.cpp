/*
 * Shows the four stock filters in a panel that slides over the right side of an area. Dispor
 * supplies that area and has to run before the first Abrir, because deslizar computes both end
 * positions from FArea. FAberta holds the state being aimed at, not the one on screen: it changes
 * as a slide starts, and visibility is settled from it when the slide ends. Field taps leave
 * through OnEscolher and come back as setCampo calls; Filtro then gathers the values for a search.
 */
#include "uFiltroProntaEntrega.h"

#include "toolkit/Animations.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kDuracao = 200;
// Labels and names follow the order of TCampo, because the constructor casts its loop index to
// that type.
const QStringList kRotulos{QStringLiteral("Referência"), QStringLiteral("Padronização"),
                           QStringLiteral("Marca"), QStringLiteral("Linha")};
const QStringList kNomes{QStringLiteral("edtReferencia"), QStringLiteral("edtPadronizacao"),
                         QStringLiteral("edtMarca"), QStringLiteral("edtLinha")};

TVXLabel* titulo(QWidget* pai, const QString& texto) {
    auto* l = new TVXLabel(texto, pai);
    l->setFont(Theme::font(15, true));
    // The transparent background lets the panel's own colour show behind the title.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(Theme::text.name()));
    return l;
}

} // namespace

TFiltroProntaEntrega::TFiltroProntaEntrega(QWidget* parent)
    : RectangleWidget(parent, QColor(0xFFF5F5F5))
    , btLimpar(new TVXSpeedButton(QStringLiteral("Limpar"), TVXSpeedButton::TEstilo::Plano, this))
    , btPesquisar(new TVXSpeedButton(QStringLiteral("Pesquisar"), TVXSpeedButton::TEstilo::Primario, this)) {
    setObjectName(QStringLiteral("filtroProntaEntrega"));
    // Starts hidden to match FAberta, which is false; otherwise the panel would appear together
    // with its parent.
    hide();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(16, 16, 16, 16);
    coluna->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        auto* campo = new TouchLineEdit(this);
        campo->setObjectName(kNomes[i]);
        campo->setReadOnly(true);
        campo->setFont(Theme::font(15));
        campo->setMinimumHeight(40);
        campo->installEventFilter(this);
        auto* limpar = new TVXSpeedButton(QStringLiteral("✕"), TVXSpeedButton::TEstilo::Plano, this);
        // mid(3) drops "edt", so "edtLinha" gives "btLimparLinha".
        limpar->setObjectName(QStringLiteral("btLimpar") + kNomes[i].mid(3));
        limpar->setFont(Theme::font(15, true));
        limpar->setFixedSize(40, 40);
        // The index is captured by value, so each button keeps clearing its own field after the
        // loop.
        limpar->OnMouseUp = [this, i](TVXSpeedButton*) { LimparCampo(TCampo(i)); };
        Campos[i] = campo;
        BotoesLimpar[i] = limpar;
        if (i > 0) coluna->addSpacing(8);
        coluna->addWidget(titulo(this, kRotulos[i]));
        auto* linha = new QHBoxLayout;
        linha->setSpacing(6);
        linha->addWidget(campo, 1);
        linha->addWidget(limpar);
        coluna->addLayout(linha);
    }
    // Takes up the spare height, which keeps the two buttons at the bottom.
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
    btLimpar->OnMouseUp = [this](TVXSpeedButton*) { Limpar(); };
    btPesquisar->OnMouseUp = [this](TVXSpeedButton*) {
        // The drawer stays open here; closing it is left to the handler.
        if (OnPesquisar) OnPesquisar();
    };
    coluna->addLayout(botoes);
}

void TFiltroProntaEntrega::setCampo(TCampo campo, const QString& texto, const QString& codigo) {
    Campos[campo]->setText(texto);
    // Shows the beginning of a text wider than the field.
    Campos[campo]->setCursorPosition(0);
    FCodigos[campo] = codigo;
}

QString TFiltroProntaEntrega::Texto(TCampo campo) const {
    return Campos[campo]->text();
}

QString TFiltroProntaEntrega::Codigo(TCampo campo) const {
    return FCodigos[campo];
}

void TFiltroProntaEntrega::LimparCampo(TCampo campo) {
    setCampo(campo, QString(), QString());
}

void TFiltroProntaEntrega::Limpar() {
    for (int i = 0; i < 4; ++i)
        LimparCampo(TCampo(i));
}

TFiltroEstoque TFiltroProntaEntrega::Filtro() const {
    // The reference is filtered by its text, the others by the code chosen, not by the description
    // shown.
    return {Texto(Referencia), Codigo(Padronizacao), Codigo(Marca), Codigo(Linha)};
}

bool TFiltroProntaEntrega::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 4; ++i)
            if (alvo == Campos[i]) {
                // The release is consumed even without a handler, so the read-only field does not
                // process it as well.
                if (OnEscolher) OnEscolher(TCampo(i));
                return true;
            }
    return RectangleWidget::eventFilter(alvo, evento);
}

void TFiltroProntaEntrega::Abrir() {
    deslizar(true);
}

void TFiltroProntaEntrega::Fechar() {
    deslizar(false);
}

void TFiltroProntaEntrega::deslizar(bool abrir) {
    // Asking for the current state does nothing, so OnAbertaAlterada is called only for real
    // changes.
    if (abrir == FAberta) return;
    FAberta = abrir;
    if (OnAbertaAlterada) OnAbertaAlterada(abrir);
    // A slide still running would go on moving the panel against the new one.
    Animations::stop(FAnimacao);
    // QRect::right is the last column inside the area, hence the + 1. For an area of x 0 and width
    // 800 the panel rests at 520 when open and at 800, just outside, when closed.
    const int aberta = FArea.right() + 1 - Largura;
    const int fechada = FArea.right() + 1;
    raise();
    show();
    // Starting from x() lets a drawer reversed halfway turn back from where it is. The closing
    // step reads FAberta and hides the panel only once it has slid out.
    FAnimacao = Animations::run(
        this, x(), abrir ? aberta : fechada, kDuracao, [this](qreal v) { move(qRound(v), FArea.top()); },
        [this] { setVisible(FAberta); });
}

void TFiltroProntaEntrega::Dispor(const QRect& area) {
    // A change of area ends a running slide: the panel jumps to its final place, and its
    // visibility is set here instead of by the animation.
    Animations::stop(FAnimacao);
    FArea = area;
    setGeometry(FAberta ? area.right() + 1 - Largura : area.right() + 1, area.top(), Largura, area.height());
    setVisible(FAberta);
}

void TFiltroProntaEntrega::paintEvent(QPaintEvent* e) {
    RectangleWidget::paintEvent(e);
    // The edge that faces the cards.
    QPainter p(this);
    p.setPen(QColor(0xFFBDBDBD));
    // Half a pixel in, the one-pixel line falls exactly on the first column instead of straddling
    // two.
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}
