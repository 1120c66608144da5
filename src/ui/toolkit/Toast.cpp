/*
 * Shows messages on one reusable strip that fades in, waits on a single-shot timer, then fades out
 * and hides. The strip, its running animation and the timer live in one static shared by the
 * functions here. The strip is a child of the screen showing it and is held by a guarded pointer,
 * so if it is destroyed with that screen the next toast builds another.
 */
#include "Toast.h"

#include "Animations.h"
#include "FuncoesTela.h"
#include "TVXLabel.h"
#include "uLayout.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kAltura = 34;
constexpr int kMargemInferior = 15;
constexpr int kFade = 500;

struct Toast {
    QPointer<QWidget> Faixa;
    QPointer<QVariantAnimation> Animacao;
    QTimer* Timer = nullptr;
};

Toast& toast() {
    static Toast t;
    if (!t.Timer) {
        // The application object owns the timer, so it must exist before the first call.
        t.Timer = new QTimer(QCoreApplication::instance());
        t.Timer->setSingleShot(true);
    }
    return t;
}

void animarOpacidade(qreal de, qreal ate, std::function<void()> fim = {}) {
    Toast& t = toast();
    // Stops the running fade first, so two animations never drive the same opacity.
    Animations::stop(t.Animacao);
    auto* efeito = static_cast<QGraphicsOpacityEffect*>(t.Faixa->graphicsEffect());
    t.Animacao = Animations::run(
        t.Faixa, de, ate, kFade, [efeito](qreal v) { efeito->setOpacity(v); }, std::move(fim));
}
} // namespace

QWidget* layToast() {
    return toast().Faixa;
}

QTimer* timerToast() {
    return toast().Timer;
}

void ExibirToast(QWidget* Parent, const QString& Text, int Milliseconds) {
    Toast& t = toast();
    t.Timer->stop();
    if (!t.Faixa) {
        t.Faixa = frmLayout().Criar(QStringLiteral("layToast"), Parent);
        t.Faixa->setGraphicsEffect(new QGraphicsOpacityEffect(t.Faixa));
        // With the strip as context, the connection ends when the strip dies, and rebuilding it
        // does not leave two handlers.
        QObject::connect(t.Timer, &QTimer::timeout, t.Faixa, [] {
            animarOpacidade(1, 0, [] {
                if (toast().Faixa) toast().Faixa->hide();
            });
        });
    } else if (t.Faixa->parentWidget() != Parent) {
        t.Faixa->setParent(Parent);
    }
    auto* rotulo = BuscarControle<TVXLabel>(t.Faixa, QStringLiteral("lblToast"));
    rotulo->setText(Text);
    const int largura = rotulo->fontMetrics().horizontalAdvance(Text) + 20;
    // In a parent 600 px high the strip's top is at 600 - 15 - 34 = 551.
    t.Faixa->setGeometry((Parent->width() - largura) / 2, Parent->height() - kMargemInferior - kAltura,
                         largura, kAltura);
    // Needed for a reused strip too: it may have been hidden by the fade-out or by setParent.
    t.Faixa->show();
    t.Faixa->raise();
    animarOpacidade(0, 1);
    t.Timer->setInterval(Milliseconds);
    t.Timer->start();
}

void DesanexarToast() {
    Toast& t = toast();
    if (!t.Faixa || !t.Faixa->parentWidget()) return;
    t.Faixa->hide();
    // Without a parent, the strip is not deleted along with the screen it leaves.
    t.Faixa->setParent(nullptr);
}
