/*
 * Builds the splash page, places its pictures in proportion to the window and passes control to
 * the next screen. Showing the page starts two independent things: the fade of the white cover
 * rectCapa and the single-shot timerLogin, whose timeout runs entregarAoLogin. CriarLogin must be
 * set before that timeout, because the hand-over calls it directly.
 */
#include "uLoading.h"

#include "toolkit/Animations.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/Telas.h"

std::function<TfrmPadrao*()> TfrmLoading::CriarLogin;

TfrmLoading::TfrmLoading(QWidget* parent)
    : TfrmPadrao(parent)
    , imgProduto(new TVXImage(MainLayout))
    , imgLogoFabricante(new TVXImage(MainLayout))
    , imgRodape(new TVXImage(MainLayout))
    , rectCapa(new RectangleWidget(MainLayout, Qt::white))
    , timerLogin(new QTimer(this)) {
    setObjectName(QStringLiteral("frmLoading"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    rectTit->hide();
    imgRodape->SetBitmap(BitmapRecurso(QStringLiteral("splash_rodape")));
    imgRodape->setAlignment(TVXImageAlignment::iaBottomRight);
    imgRodape->lower(); // behind the product artwork
    imgProduto->SetBitmap(BitmapRecurso(QStringLiteral("splash_produto")));
    imgLogoFabricante->SetBitmap(BitmapRecurso(QStringLiteral("logo")));
    imgLogoFabricante->setAlignment(TVXImageAlignment::iaLeft);
    rectCapa->Opacity = 1;
    // The cover has to stay above the three pictures, since lowering its opacity is what reveals
    // them.
    rectCapa->raise();
    timerLogin->setInterval(3000);
    timerLogin->setSingleShot(true);
    connect(timerLogin, &QTimer::timeout, this, &TfrmLoading::entregarAoLogin);
}

void TfrmLoading::showEvent(QShowEvent* e) {
    TfrmPadrao::showEvent(e);
    // A second show during the fade stops the earlier animation, so two of them never drive the
    // same opacity.
    Animations::stop(FRevelar);
    FRevelar = Animations::run(this, 1, 0, 1000, [this](qreal v) { rectCapa->setOpacity(v); });
    timerLogin->start();
}

void TfrmLoading::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    const qreal w = width(), h = height();
    const qreal larguraArte = 0.44 * w, alturaArte = 0.8362 * h;
    // In landscape the artwork starts at 6.7% of the height; otherwise it is centred. A portrait
    // page 800 high gives artwork of 668.96 and a top of 65.52.
    const qreal yArte = h < w ? 0.067 * h : (h - alturaArte) / 2;
    imgProduto->setGeometry(QRectF((w - larguraArte) / 2, yArte, larguraArte, alturaArte).toRect());
    imgLogoFabricante->setGeometry(QRectF(0.0131 * w, 0.9217 * h, 0.20 * w, 0.0628 * h).toRect());
    const qreal larguraRodape = 0.7768 * w, alturaRodape = 0.6891 * h;
    imgRodape->setGeometry(QRectF(w - larguraRodape, h - alturaRodape, larguraRodape, alturaRodape).toRect());
    rectCapa->setGeometry(rect());
}

void TfrmLoading::entregarAoLogin() {
    timerLogin->stop();
    // The factory runs only now, at the hand-over, not when the splash is built.
    ExibirTela(CriarLogin());
    Close();
}
