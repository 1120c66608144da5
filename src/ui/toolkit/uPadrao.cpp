/*
 * Provides the frame that screens build on: it sizes the client area and title bar, picks portrait
 * or landscape from the resulting shape, and handles closing. Each resize sets the geometry first
 * and then evaluates the orientation, which goes through the virtual setOrientation to the layout
 * manager. Closing runs through FecharTela, and closeEvent reads FCancelRelease to decide whether
 * the screen is kept or freed. Live instances register themselves in a shared list.
 */
#include "uPadrao.h"

#include "Animations.h"
#include "FuncoesTela.h"
#include "SharedDialogs.h"
#include "TVXImage.h"
#include "TVXLayoutManager.h"
#include "TVXSpeedButton.h"
#include "Telas.h"
#include "Toast.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {
QList<TfrmPadrao*>& instancias() {
    static QList<TfrmPadrao*> lista;
    return lista;
}

// The title bar: a light vertical gradient with a line under it.
class TBarraTitulo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xFFEFF3F4));
        g.setColorAt(0.5, QColor(0xFFE6E9EB));
        g.setColorAt(1, QColor(0xFFDCDFE2));
        p.fillRect(rect(), g);
        p.setPen(QColor(0xFFC9CED2));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
};
} // namespace

// Members are initialised in the order the class declares them; rectTit needs MainLayout as
// parent, and the logo and menu bar need rectTit, so that order must stay.
TfrmPadrao::TfrmPadrao(QWidget* parent)
    : QWidget(parent)
    , MainLayout(new QWidget(this))
    , rectTit(new TBarraTitulo(MainLayout))
    , imgLogo(new TVXImage(rectTit))
    , flMenuBar(new QWidget(rectTit))
    , TimerResize(new QTimer(this))
    , LayoutManager(new TVXLayoutManager(this)) {
    instancias().append(this);
    setAutoFillBackground(true);
    MainLayout->setObjectName(QStringLiteral("MainLayout"));
    rectTit->setObjectName(QStringLiteral("rectTit"));
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    flMenuBar->setObjectName(QStringLiteral("flMenuBar"));
    imgLogo->SetBitmap(BitmapRecurso(QStringLiteral("logo")));
    imgLogo->setAlignment(TVXImageAlignment::iaLeft);
    auto* fluxo = new QHBoxLayout(flMenuBar);
    fluxo->setDirection(QBoxLayout::RightToLeft);
    fluxo->setContentsMargins(0, 0, 4, 0);
    fluxo->setSpacing(2);
    // The stretch stays last and takes the free room on the left, which pushes the buttons to the
    // right edge.
    fluxo->addStretch();
    MainLayout->installEventFilter(this);

    // Restarting the timer within 200 ms postpones its run, so a burst of starts leads to one
    // evaluation.
    TimerResize->setInterval(200);
    TimerResize->setSingleShot(true);
    connect(TimerResize, &QTimer::timeout, this, [this] {
        MainLayout->show();
        avaliarOrientacao();
    });

    // The positions matter: setOrientation selects 0 for portrait and 1 for landscape. The initial
    // 1 matches FOrientation's default.
    LayoutManager->Layouts = {TVXLayoutStyleItem{QStringLiteral("Retrato")},
                              TVXLayoutStyleItem{QStringLiteral("Paisagem")}};
    LayoutManager->setSelectedLayout(1);
}

TfrmPadrao::~TfrmPadrao() {
    instancias().removeAll(this);
    TimerResize->stop();
    // Children go from the last to the first; a child failing while freed does not stop the others.
    const QObjectList filhos = children();
    for (auto it = filhos.crbegin(); it != filhos.crend(); ++it) {
        // Deleting one child may have deleted another from the copied list; this check prevents a
        // second delete.
        if (!children().contains(*it)) continue;
        try {
            delete *it;
        } catch (...) {
        }
    }
}

// Returns a copy, which does not change as screens are created or destroyed.
QList<TfrmPadrao*> TfrmPadrao::Instancias() {
    return instancias();
}

void TfrmPadrao::setOrientation(TFormOrientation valor) {
    FOrientation = valor;
    LayoutManager->setSelectedLayout(valor == TFormOrientation::foVertical ? 0 : 1);
}

void TfrmPadrao::avaliarOrientacao() {
    TimerResize->stop();
    // A square area counts as portrait.
    setOrientation(MainLayout->height() >= MainLayout->width() ? TFormOrientation::foVertical
                                                               : TFormOrientation::foHorizontal);
    DesanexarToast();
}

void TfrmPadrao::resizeEvent(QResizeEvent*) {
    // The title and the orientation are both worked out from MainLayout's size, so it must be set
    // first.
    MainLayout->setGeometry(rect());
    disporTitulo();
    avaliarOrientacao();
}

void TfrmPadrao::showEvent(QShowEvent*) {
    avaliarOrientacao();
}

void TfrmPadrao::disporTitulo() {
    rectTit->setGeometry(0, 0, MainLayout->width(), AlturaTitulo);
    imgLogo->setGeometry(8, (AlturaTitulo - 36) / 2, 143, 36);
    flMenuBar->setGeometry(160, 0, qMax(0, rectTit->width() - 160), AlturaTitulo);
}

QRect TfrmPadrao::AreaCliente() const {
    QRect area = MainLayout->rect();
    // setTop moves only the upper edge: an area 600 high becomes 556.
    if (rectTit->isVisibleTo(MainLayout)) area.setTop(AlturaTitulo);
    return area;
}

TVXSpeedButton* TfrmPadrao::AdicionarBotaoMenu(QAction* acao) {
    auto* botao = new TVXSpeedButton(flMenuBar);
    botao->setAction(acao);
    botao->setEstilo(TVXSpeedButton::TEstilo::Texto);
    botao->setMinimumWidth(AlturaTitulo);
    aclMenuBar.append(acao);
    // Inserting before the stretch puts each new button to the left of the earlier ones.
    static_cast<QHBoxLayout*>(flMenuBar->layout())->insertWidget(flMenuBar->layout()->count() - 1, botao);
    return botao;
}

TVXSpeedButton* TfrmPadrao::AdicionarAcao(const QString& nome, const QString& texto,
                                          std::function<void()> executar, const QImage& icone) {
    auto* acao = new QAction(texto, this);
    acao->setObjectName(nome);
    // The text is cleared only when there is a picture, so a button without one keeps its caption.
    if (!icone.isNull()) {
        acao->setIcon(QPixmap::fromImage(icone));
        acao->setToolTip(texto);
        acao->setText(QString());
    }
    connect(acao, &QAction::triggered, this, std::move(executar));
    return AdicionarBotaoMenu(acao);
}

// The timer is tied to this screen, so nothing runs if the screen is destroyed during the pause.
// Without animations the delay is 0, but the removal still waits for the event loop.
void TfrmPadrao::Close() {
    // Closing waits for the tap feedback without blocking: the removal runs on a timer.
    QTimer::singleShot(Animations::enabled() ? AtrasoFechamento : 0, this, [this] {
        TimerResize->stop();
        try {
            FecharTela(this);
        } catch (...) {
        }
        FCancelRelease = false;
    });
}

// closeEvent reads the flag, so it is set before FecharTela and reset afterwards, even when that
// call throws.
void TfrmPadrao::Close(bool CancelRelease) {
    FCancelRelease = CancelRelease;
    try {
        FecharTela(this);
    } catch (...) {
    }
    FCancelRelease = false;
}

void TfrmPadrao::closeEvent(QCloseEvent* e) {
    e->accept();
    // A kept screen keeps its name, its dialogs and its state.
    if (FCancelRelease) return;
    // Closing for good: the name is freed for a new instance and the screen goes after this event.
    setObjectName(QString());
    // An error while releasing the dialogs must not stop the screen from being freed.
    try {
        ReleaseDialogs();
    } catch (...) {
    }
    deleteLater();
}

void TfrmPadrao::ReleaseDialogs() {
    LiberarDialogosCompartilhados();
}

// The height is stored before CenterLayer runs, so an override can read it from FBounds. Hiding
// the keyboard makes the same call with a height of 0.
void TfrmPadrao::TecladoExibido(qreal altura) {
    FBounds = QPointF(0, altura);
    CenterLayer(true);
}

void TfrmPadrao::TecladoEscondido() {
    FBounds = QPointF(0, 0);
    CenterLayer(true);
}

void TfrmPadrao::OrientacaoAlterada() {
    // Nudging the width makes every child lay itself out again.
    MainLayout->resize(MainLayout->width() - 1, MainLayout->height());
    MainLayout->resize(MainLayout->width() + 1, MainLayout->height());
    AfterOrientation();
}

bool TfrmPadrao::eventFilter(QObject* alvo, QEvent* evento) {
    // A press that reaches the client area hides the keyboard and still gets its normal handling.
    if (alvo == MainLayout && evento->type() == QEvent::MouseButtonPress) EsconderTeclado();
    return false;
}
