/*
 * Tests the TfrmPadrao screens, their layout manager and the simulated device window that shows
 * them. A small screen with one label stands in for a real one and records the hooks it receives.
 * In the tests that show screens, CriarHost comes first and ExibirTela then puts the screen on
 * that host. Turning the host or closing the screen drives the behaviour, and the expectations
 * read the resulting geometry, parents and lifetimes. The last tests cover free functions for
 * finding controls, waiting and loading pictures.
 */
#include "TempDataRoot.h"
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/SharedDialogs.h"
#include "toolkit/TVXLayoutManager.h"
#include "toolkit/Telas.h"
#include "toolkit/Toast.h"
#include "toolkit/uPadrao.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A screen with one label placed differently in each orientation.
class TfrmExemplo : public TfrmPadrao {
    Q_OBJECT
public:
    // Index 0 of Layouts holds the portrait arrangement and index 1 the landscape one. The object
    // name must be the one listed in Controls and in the bracketed text, as that is how the three
    // are tied together.
    TfrmExemplo() {
        rotulo = new QLabel(QStringLiteral("Olá"), MainLayout);
        rotulo->setObjectName(QStringLiteral("lblExemplo"));
        LayoutManager->Layouts[0].Controls = {QStringLiteral("lblExemplo")};
        // Portrait gives a fractional X with a decimal comma and a width. It also carries an Align
        // of Client, yet the label is expected at its own position and width rather than filling
        // the parent.
        LayoutManager->Layouts[0].StyleData = QStringLiteral(
            "[lblExemplo\nPosition->X:Single = 12,5\nPosition->Y:Single = 300\nWidth:Single = 200\n"
            "Visible:Boolean = True\nAlign:TAlignLayout = Client\n]\n\n");
        LayoutManager->Layouts[1].Controls = {QStringLiteral("lblExemplo")};
        LayoutManager->Layouts[1].StyleData = QStringLiteral(
            "[lblExemplo\nPosition->X:Single = 500\nPosition->Y:Single = 60\nVisible:Boolean = False\n]\n\n");
    }
    // Keeps the argument of each call in order, so a test can check both the count and the values.
    void CenterLayer(bool Keyboard) override { camadas.append(Keyboard); }
    void AfterOrientation() override { ++reorientacoes; }
    QLabel* rotulo;
    QList<bool> camadas;
    int reorientacoes = 0;
};
} // namespace

TEST(Frame, OrientationFollowsTheSizeAndSelectsTheArrangement) {
    auto host = CriarHost();
    auto* tela = new TfrmExemplo;
    ExibirTela(tela);
    EXPECT_EQ(tela->Orientation(), TFormOrientation::foHorizontal);
    EXPECT_EQ(tela->LayoutManager->SelectedLayout(), 1);
    EXPECT_EQ(tela->rotulo->pos(), QPoint(500, 60));
    EXPECT_FALSE(tela->rotulo->isVisibleTo(tela));

    host->setPaisagem(false);
    EXPECT_EQ(tela->Orientation(), TFormOrientation::foVertical);
    EXPECT_EQ(tela->rotulo->pos(), QPoint(13, 300)) << "12,5 read with the regional comma";
    EXPECT_EQ(tela->rotulo->width(), 200);
    EXPECT_TRUE(tela->rotulo->isVisibleTo(tela));
    // The count covers the first showing and the turn together, so showing the screen in landscape
    // must not add a call of its own.
    EXPECT_EQ(tela->reorientacoes, 1);

    tela->resize(500, 500);
    EXPECT_EQ(tela->Orientation(), TFormOrientation::foVertical) << "a square counts as portrait";
    // Index 7 names no arrangement, so the selection must fall back to -1 instead of keeping the
    // portrait one.
    tela->LayoutManager->setSelectedLayout(7);
    EXPECT_EQ(tela->LayoutManager->SelectedLayout(), -1);
}

TEST(Frame, LayoutManagerSavesWhatItLoads) {
    TfrmExemplo tela;
    tela.rotulo->setGeometry(40, 50, 120, 30);
    // The screen itself is not shown, so the True expected in the saved text reflects the label's
    // own flag, not whether it can be seen.
    tela.rotulo->show();
    tela.LayoutManager->Save(1);
    EXPECT_EQ(tela.LayoutManager->Layouts[1].StyleData,
              QStringLiteral(
                  "[lblExemplo\nPosition->X:Single = 40\nPosition->Y:Single = 50\nVisible:Boolean = True\n"
                  "Width:Single = 120\nHeight:Single = 30\n]\n\n"));
    // Moves the label away from the saved values, so the final check passes only if Load puts them
    // back.
    tela.rotulo->setGeometry(0, 0, 10, 10);
    tela.LayoutManager->Load(1);
    EXPECT_EQ(tela.rotulo->geometry(), QRect(40, 50, 120, 30));
}

TEST(Frame, KeyboardHeightAndDialogHookReachTheScreen) {
    TfrmExemplo tela;
    tela.TecladoExibido(260);
    EXPECT_EQ(tela.FBounds, QPointF(0, 260));
    tela.TecladoEscondido();
    EXPECT_EQ(tela.FBounds, QPointF(0, 0));
    // Hiding the keyboard also passes true to CenterLayer, hence two equal entries.
    EXPECT_EQ(tela.camadas, (QList<bool>{true, true}));
}

TEST(Frame, CloseKeepsOrFreesTheScreen) {
    auto host = CriarHost();
    // A QPointer turns null when its object is destroyed, which lets the test tell a kept screen
    // from a freed one.
    QPointer<TfrmExemplo> mantida = new TfrmExemplo;
    mantida->setObjectName(QStringLiteral("frmMantida"));
    ExibirTela(mantida);
    mantida->Close(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mantida);
    EXPECT_FALSE(mantida->isVisible());
    EXPECT_TRUE(host->TelasExibidas().isEmpty());
    // The flag must be down again here, so that the plain Close further on can release the same
    // screen.
    EXPECT_FALSE(mantida->FCancelRelease);
    EXPECT_EQ(mantida->objectName(), QStringLiteral("frmMantida"));

    int liberados = 0;
    // Registered after Close(true), so the count comes from the second closing. The closure refers
    // to a local variable and is valid only while this test body runs.
    RegistrarDialogoCompartilhado([&] { ++liberados; });
    ExibirTela(mantida);
    mantida->Close();
    EXPECT_TRUE(mantida) << "Close waits for a timer before removing the screen";
    QTRY_VERIFY(!mantida);
    EXPECT_EQ(liberados, 1) << "closing for good frees the shared dialogs";
    RegistrarDialogoCompartilhado([] {});
}

TEST(Frame, ReorientationTakesTheToastOffTheScreen) {
    auto host = CriarHost();
    auto* tela = new TfrmExemplo;
    ExibirTela(tela);
    ExibirToast(tela->MainLayout, QStringLiteral("Aviso"), 1500);
    ASSERT_NE(layToast(), nullptr);
    EXPECT_EQ(layToast()->parentWidget(), tela->MainLayout);
    host->setPaisagem(false);
    // The strip still exists after the turn and has merely lost its parent. That is why deleting
    // the screen below does not take it along.
    EXPECT_EQ(layToast()->parentWidget(), nullptr)
        << "the strip leaves the screen when the orientation is evaluated";
    delete tela;
}

TEST(Host, ShowsRemovesAndFreesScreens) {
    auto host = CriarHost();
    EXPECT_EQ(Resolucao(), 2048);
    host->setPaisagem(false);
    EXPECT_EQ(host->ResolucaoDispositivo(), QSize(1536, 2048));
    EXPECT_EQ(host->AreaDispositivo()->size(), QSize(768, 1024));
    host->setPerfil(3);
    // The device is still in portrait here, yet the result is 922 and not 539: Resolucao reports
    // the long side.
    EXPECT_EQ(Resolucao(), 922);
    host->setPaisagem(true);

    QPointer<TfrmExemplo> a = new TfrmExemplo, b = new TfrmExemplo;
    QPointer<TfrmPadrao> outra = new TfrmPadrao;
    ExibirTela(a);
    ExibirTela(b);
    ExibirTela(outra);
    EXPECT_EQ(host->TelasExibidas(), (QList<TfrmPadrao*>{a, b, outra}));
    EXPECT_EQ(b->geometry(), host->AreaDispositivo()->rect());
    ExibirTela(a);
    EXPECT_EQ(host->TelasExibidas().last(), a.data()) << "showing again brings it to the front";

    // TfrmPadrao is the base of TfrmExemplo, so the third screen must survive a release asked for
    // the derived class. No events are processed before the checks, so the release has to be
    // immediate.
    LiberarTelas<TfrmExemplo>();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_TRUE(outra) << "only screens of that class";
    EXPECT_EQ(host->TelasExibidas(), QList<TfrmPadrao*>{outra});
    delete outra;
}

TEST(Host, ScreenshotIsSavedAsPicture) {
    // Declared before the host, so the temporary folder exists first and outlives it.
    TempDataRoot raiz;
    auto host = CriarHost();
    ExibirTela(new TfrmExemplo);
    const QString arquivo = host->CapturarTela();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(arquivo.startsWith(raiz.path()));
    const QImage imagem(arquivo);
    // The size in pixels is the area in units times the picture's ratio. At ratio 1 this landscape
    // host gives 1024 x 768.
    EXPECT_EQ(imagem.size(), host->AreaDispositivo()->size() * imagem.devicePixelRatio());
    qDeleteAll(host->TelasExibidas());
}

TEST(Host, BuscarControleLooksInsideEachChildBeforeTheNext) {
    QWidget raiz;
    auto* primeiro = new QWidget(&raiz);
    primeiro->setObjectName(QStringLiteral("painel"));
    auto* netoDoPrimeiro = new QLabel(primeiro);
    netoDoPrimeiro->setObjectName(QStringLiteral("Alvo"));
    auto* segundo = new QLabel(&raiz);
    segundo->setObjectName(QStringLiteral("alvo"));
    // The nested label wins over the direct child that also matches, which a level-by-level search
    // would have found first. The upper-case name shows that case is ignored.
    EXPECT_EQ(BuscarControle(&raiz, QStringLiteral("ALVO")), netoDoPrimeiro);
    EXPECT_EQ(BuscarControle(&raiz, QStringLiteral("painel")), primeiro);
    EXPECT_EQ(BuscarControle(&raiz, QStringLiteral("nada")), nullptr);
    EXPECT_EQ(BuscarControle<QLabel>(&raiz, QStringLiteral("painel")), nullptr) << "of another class";
}

TEST(Host, AguardarKeepsTheEventsFlowing) {
    bool disparou = false;
    // The timer can fire only if events are handled during the wait, and 10 ms falls well inside
    // the 60 ms asked for.
    QTimer::singleShot(10, [&] { disparou = true; });
    QElapsedTimer relogio;
    relogio.start();
    Aguardar(60);
    EXPECT_TRUE(disparou) << "events are processed while waiting";
    // Leaves 5 ms of tolerance for timer precision.
    EXPECT_GE(relogio.elapsed(), 55);
}

TEST(Host, BitmapRecursoLoadsAndTints) {
    const QImage normal = BitmapRecurso(QStringLiteral("checked"));
    ASSERT_FALSE(normal.isNull());
    // The tint is opaque red, so the centre pixel must read 255 in red and 0 in green.
    const QImage tingida = BitmapRecurso(QStringLiteral("checked"), true, QColor(0xFFFF0000));
    const QPoint centro(normal.width() / 2, normal.height() / 2);
    EXPECT_EQ(qRed(tingida.pixel(centro)), 255);
    EXPECT_EQ(qGreen(tingida.pixel(centro)), 0);
    EXPECT_TRUE(BitmapRecurso(QStringLiteral("naoexiste")).isNull());
}

#include "TelaTest.moc"
