/*
 * Puts three coloured bars and one line of text over the menu's area and shows or hides each by
 * counts read from the open factory database. The constructor creates them all hidden; the two
 * recounts then set texts and visibility, and Dispor gives the visible ones their place. Dispor
 * has to run after a recount, because a bar that appears, goes or gets a longer text moves the
 * others. Taps arrive through eventFilter, which finds the bar's action in FToques.
 */
#include "BarrasAviso.h"

#include "DataModules.h"
#include "app/AppError.h"
#include "menu/MenuRules.h"
#include "store/udmGlobal.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {
constexpr int kAlturaBarra = 44;
constexpr int kMargemBarra = 10;
} // namespace

TBarrasAviso::TBarrasAviso(QWidget* area, std::function<void()> falhas, std::function<void()> sucessos,
                           std::function<void()> sincronizar)
    : QObject(area) {
    rectFalhas = barra(area, QStringLiteral("rectFalhas"), 0xFFC0392B, std::move(falhas));
    rectSucessos = barra(area, QStringLiteral("rectSucessos"), 0xFF2E8B57, std::move(sucessos));
    rectSincronizar = barra(area, QStringLiteral("rectSincronizar"), 0xFFE08E0B, std::move(sincronizar));
    lblNotificacoes = new TVXLabel(QStringLiteral("Você possui notificações não lidas."), area);
    lblNotificacoes->setObjectName(QStringLiteral("lblNotificacoes"));
    lblNotificacoes->setAlignment(Qt::AlignCenter);
    lblNotificacoes->setFont(Theme::font(14));
    lblNotificacoes->hide();
}

// The label's object name comes from the bar's: mid(4) drops "rect", so "rectFalhas" gives
// "lblFalhas". A name without a four-letter prefix would lose real letters.
RectangleWidget* TBarrasAviso::barra(QWidget* area, const QString& nome, QRgb cor,
                                     std::function<void()> toque) {
    auto* r = new RectangleWidget(area, QColor::fromRgba(cor));
    r->setObjectName(nome);
    r->setCursor(Qt::PointingHandCursor);
    auto* l = new TVXLabel(r);
    l->setObjectName(QStringLiteral("lbl") + nome.mid(4));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Theme::font(16, true));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    // The label covers most of the bar; letting the mouse through makes the release land on the
    // bar itself, the object the filter watches and FToques has as key.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A narrow screen wraps the text and the bar grows to hold it.
    l->setWordWrap(true);
    auto* caixa = new QVBoxLayout(r);
    caixa->setContentsMargins(kMargemBarra, kMargemBarra / 2, kMargemBarra, kMargemBarra / 2);
    caixa->addWidget(l);
    r->hide();
    r->installEventFilter(this);
    FToques.insert(r, std::move(toque));
    return r;
}

void TBarrasAviso::TotalizaNotificacoes() {
    try {
        const TTotalNotificacoes falhas = ::TotalizaNotificacoes(dmGlobal->sqlConn(), QStringLiteral("F"));
        // Both counts are read before a widget changes, so a failed query leaves the bars and the
        // line as they were.
        const TTotalNotificacoes sucessos = ::TotalizaNotificacoes(dmGlobal->sqlConn(), QStringLiteral("R"));
        rectFalhas->findChild<TVXLabel*>()->setText(TextoFalhas(falhas.Qtde));
        rectFalhas->setVisible(falhas.Qtde > 0);
        rectSucessos->findChild<TVXLabel*>()->setText(TextoSincronizacoes(sucessos.Qtde));
        rectSucessos->setVisible(sucessos.Qtde > 0);
        lblNotificacoes->setVisible(falhas.Qtde + sucessos.Qtde > 0);
    } catch (const AppError& e) {
        qWarning().noquote() << "Notificações não contadas:" << e.mensagem();
    }
}

void TBarrasAviso::TotalizaAvisos() {
    try {
        const int n = PedidosAguardando(dmGlobal->sqlConn());
        rectSincronizar->findChild<TVXLabel*>()->setText(TextoPedidosAguardando(n));
        rectSincronizar->setVisible(n > 0);
    } catch (const AppError& e) {
        qWarning().noquote() << "Pedidos aguardando não contados:" << e.mensagem();
    }
}

void TBarrasAviso::Dispor(const QRect& area) {
    // QRect::bottom() is the last row inside the area, hence the + 1. With an area from 0 and 600
    // high, base starts at 600 and a 44 high bar takes rows 556 to 599.
    int base = area.bottom() + 1;
    for (RectangleWidget* r : {rectSincronizar, rectSucessos, rectFalhas})
        if (!r->isHidden()) {
            const int texto = r->findChild<TVXLabel*>()->heightForWidth(area.width() - 2 * kMargemBarra);
            const int altura = qMax(kAlturaBarra, texto + kMargemBarra);
            base -= altura;
            r->setGeometry(area.left(), base, area.width(), altura);
            r->raise();
        }
    lblNotificacoes->setGeometry(area.left(), base - 30, area.width(), 26);
}

bool TBarrasAviso::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease && FToques.contains(alvo)) {
        FToques.value(alvo)();
        return true;
    }
    return QObject::eventFilter(alvo, evento);
}
