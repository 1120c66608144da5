/*
 * These GoogleTest cases drive the toolkit's widgets with synthetic mouse input and compare the
 * resulting text, geometry and callback counts with exact values. Interactive tests first show a
 * Formulario and parent their widgets to it, so Qt deletes the widgets with the form. The number
 * pad is reached through Instancia(), so loops that open it close it again before their next case.
 * Several tests reuse one widget from step to step, which makes the order of their settings and
 * checks significant.
 */
#include "UiTestSupport.h"

#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXTableView.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/Theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Formulario {
    QWidget w;
    Formulario() {
        w.resize(600, 500);
        w.show();
        // EXPECT is used because the fatal ASSERT macros contain a return that a constructor
        // cannot take. Waiting for exposure matters because focus and mouse delivery depend on a
        // window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

// Turns each character into a key code and clicks that pad button: '<' is backspace, ',' is the
// comma key, and a digit uses its own code point, so '7' looks up 55. Callers open the pad first.
// A missing key ends only this helper, and the calling test carries on.
void teclar(TVXNumberEdit* campo, const QString& teclas) {
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    for (QChar c : teclas) {
        const int codigo = c == QLatin1Char('<')   ? TVXVirtualNumPad::KeyBackspace
                           : c == QLatin1Char(',') ? TVXVirtualNumPad::KeyComma
                                                   : c.unicode();
        TVXVirtualButton* tecla = pad->Tecla(codigo);
        ASSERT_NE(tecla, nullptr) << QString(c).toStdString();
        QTest::mouseClick(tecla, Qt::LeftButton);
    }
}

QImage imagem(int w, int h) {
    QImage i(w, h, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled; the tests using this helper check
    // only sizes and positions.
    i.fill(Qt::red);
    return i;
}
} // namespace

TEST(NumberEdit, LeavingTheFieldWritesTheNumberInItsFormat) {
    Formulario f;
    auto* campo = new TVXNumberEdit(&f.w);
    campo->setGeometry(20, 20, 160, 40);
    auto* outro = new QPushButton(&f.w);
    outro->setGeometry(300, 20, 80, 40);
    campo->show();
    outro->show();

    struct Caso {
        int decimais, fixo;
        bool usarMax;
        double max;
        QString teclas, esperado;
    };
    // The expected texts show padding (3,5 becomes 3,50), the maximum (12 is cut to 10), an
    // emptied field read as zero, left padding to FixedSize (7 becomes 007) and a second comma
    // being ignored (1,2,5 becomes 1,25).
    const QList<Caso> casos = {
        {2, 0, false, 0, QStringLiteral("3,5"), QStringLiteral("3,50")},
        {2, 0, true, 10, QStringLiteral("12"), QStringLiteral("10,00")},
        {2, 0, false, 0, QStringLiteral("<<<<"), QStringLiteral("0,00")},
        {0, 3, false, 0, QStringLiteral("7"), QStringLiteral("007")},
        {2, 0, false, 0, QStringLiteral("1,2,5"), QStringLiteral("1,25")},
    };
    for (const Caso& c : casos) {
        // The same field serves every case, so all four options are written each time; otherwise a
        // maximum or fixed size would leak into the next case.
        campo->DecimalPlaces = c.decimais;
        campo->FixedSize = c.fixo;
        campo->UseMaxValue = c.usarMax;
        campo->MaxValue = c.max;
        // The starting 1 must vanish at the first key: typing 3,5 has to give 3,50, not 13,50.
        campo->setText(QStringLiteral("1"));
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_TRUE(TVXVirtualNumPad::Instancia()->isOpen());
        teclar(campo, c.teclas);
        // Moving the focus away is what triggers the formatting, so the text is checked after this
        // and not straight after the keys.
        outro->setFocus();
        EXPECT_EQ(campo->text(), c.esperado) << c.teclas.toStdString();
        TVXVirtualNumPad::Instancia()->ClosePopup();
    }
    // This relies on the last case having left two decimals, no maximum and no fixed size. The
    // text gets no thousands separator.
    campo->setValue(1234.5);
    EXPECT_EQ(campo->text(), QStringLiteral("1234,50"));
    EXPECT_DOUBLE_EQ(campo->Value(), 1234.5);
    campo->setText(QStringLiteral("abc"));
    EXPECT_EQ(campo->Value(), 0);
}

TEST(NumberEdit, TheFirstKeyReplacesTheTextAndLaterKeysEditAtTheCaret) {
    Formulario f;
    auto* campo = new TVXNumberEdit(&f.w);
    campo->setGeometry(20, 20, 160, 40);
    campo->show();
    campo->setValue(45);
    QTest::mouseClick(campo, Qt::LeftButton);
    teclar(campo, QStringLiteral("8"));
    EXPECT_EQ(campo->text(), QStringLiteral("8"));
    // Continuing from 8, the text goes through 89, 8 and empty before ending at 6.
    teclar(campo, QStringLiteral("9<<6"));
    EXPECT_EQ(campo->text(), QStringLiteral("6"));
}

TEST(NumberPad, KindFollowsTheFieldAndTheTenthKeyActs) {
    Formulario f;
    auto* campo = new TVXNumberEdit(&f.w);
    campo->setGeometry(20, 20, 160, 40);
    campo->show();
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();

    campo->DecimalPlaces = 2;
    campo->ShowKeyboard();
    EXPECT_EQ(pad->Kind(), TVXVirtualNumPadType::ntFloat);
    // Index 9 is the key whose role changes with the pad's kind: a comma here, then return, then
    // search.
    EXPECT_EQ(pad->Teclas().at(9)->text(), QStringLiteral(","));
    pad->ClosePopup();

    campo->DecimalPlaces = 0;
    int fechou = 0;
    campo->OnCloseKeyboard = [&](TVXNumberEdit*) { ++fechou; };
    campo->ShowKeyboard();
    EXPECT_EQ(pad->Kind(), TVXVirtualNumPadType::ntInteger);
    QTest::mouseClick(pad->Teclas().at(9), Qt::LeftButton);
    EXPECT_FALSE(pad->isOpen()) << "return closes the pad";
    EXPECT_EQ(fechou, 1);

    // DecimalPlaces is still 0 here, so the expected ntSearch shows that Search takes precedence
    // over the integer pad.
    campo->Search = true;
    int buscas = 0;
    campo->OnSearch = [&](TVXNumberEdit*) { ++buscas; };
    campo->ShowKeyboard();
    EXPECT_EQ(pad->Kind(), TVXVirtualNumPadType::ntSearch);
    QTest::mouseClick(pad->Teclas().at(9), Qt::LeftButton);
    EXPECT_FALSE(pad->isOpen());
    EXPECT_EQ(buscas, 1);

    // The search key has just closed the pad, so finding it closed after ShowKeyboard means that
    // it was not opened again.
    campo->ReadOnly = true;
    campo->ShowKeyboard();
    EXPECT_FALSE(pad->isOpen()) << "a read-only field opens no pad";
}

TEST(NumberPad, PlacedUnderTheFieldOrAboveItAndInsideTheForm) {
    Formulario f;
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    struct Caso {
        QRect campo;
        bool acima;
        int x;
    };
    // The pad measures 272 by 233. A field at x 220 and 160 wide has its centre at 300, so the pad
    // starts at 164. At y 440 the pad would end at 713 in a form 500 high, so it goes above, at
    // 207. At the right edge, centring would give 434 to 706, so it moves back to 328.
    const QList<Caso> casos = {
        {QRect(220, 20, 160, 40), false, 300 - 136}, // centred below
        {QRect(220, 440, 160, 40), true, 300 - 136}, // no room below: above
        {QRect(0, 20, 60, 40), false, 0},            // left edge: aligned to the field
        {QRect(540, 20, 60, 40), false, 600 - 272},  // right edge: against the form's edge
    };
    for (const Caso& c : casos) {
        auto* campo = new TVXNumberEdit(&f.w);
        campo->setGeometry(c.campo);
        campo->show();
        campo->ShowKeyboard();
        EXPECT_EQ(pad->BicoParaCima(), !c.acima) << c.campo.x() << "," << c.campo.y();
        EXPECT_EQ(pad->x(), c.x) << c.campo.x();
        // QRect::bottom() is top plus height minus one, so the added 1 puts the pad flush with the
        // field: 20 + 40 = 60.
        EXPECT_EQ(pad->y(), c.acima ? c.campo.top() - 233 : c.campo.bottom() + 1);
        EXPECT_EQ(pad->size(), QSize(272, 233));
        // The pad is closed before its field is deleted, so it is never left open for a field that
        // no longer exists.
        pad->ClosePopup();
        delete campo;
    }
}

TEST(NumberPad, TappingOutsideClosesItAndReachesTheForm) {
    Formulario f;
    auto* campo = new TVXNumberEdit(&f.w);
    campo->setGeometry(20, 20, 160, 40);
    auto* botao = new QPushButton(QStringLiteral("OK"), &f.w);
    botao->setGeometry(400, 400, 100, 40);
    campo->show();
    botao->show();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    QTest::mouseClick(campo, Qt::LeftButton);
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    ASSERT_TRUE(pad->isOpen());
    // The point is in form coordinates and lies inside the button, which starts at 400,400. A
    // single tap must both close the pad and click the button, unlike the modal popup, which keeps
    // the tap to itself.
    Tocar(&f.w, QPoint(450, 420));
    EXPECT_FALSE(pad->isOpen());
    EXPECT_EQ(cliques, 1);
}

TEST(Popup, PlacementAndModalLayer) {
    Formulario f;
    auto* alvo = new QWidget(&f.w);
    alvo->setGeometry(200, 100, 100, 30);
    auto* popup = new TVXPopup(&f.w);
    popup->resize(120, 80);
    popup->PlacementTarget = alvo;
    struct Caso {
        TPlacement p;
        QPoint esperado;
    };
    // The target covers x 200 to 300 and y 100 to 130, and the popup is 120 by 80. Top gives 100 -
    // 80 = 20, Left gives 200 - 120 = 80, and BottomCenter gives 250 - 60 = 190.
    for (const Caso& c : QList<Caso>{{TPlacement::Bottom, {200, 130}},
                                     {TPlacement::Top, {200, 20}},
                                     {TPlacement::Left, {80, 100}},
                                     {TPlacement::Right, {300, 100}},
                                     {TPlacement::BottomCenter, {190, 130}}}) {
        popup->Placement = c.p;
        popup->Popup(false);
        EXPECT_EQ(popup->pos(), c.esperado) << int(c.p);
        popup->ClosePopup();
    }
    popup->Placement = TPlacement::Absolute;
    popup->PlacementRectangle = QRectF(10, 20, 120, 80);
    int abriu = 0, fechou = 0;
    // The callbacks are attached after the placement loop, so the counts of 1 cover only the modal
    // opening and closing.
    popup->OnPopup = [&](TVXPopup*) { ++abriu; };
    popup->OnClosePopup = [&](TVXPopup*) { ++fechou; };
    popup->Popup(true);
    EXPECT_EQ(popup->pos(), QPoint(10, 20));
    ASSERT_NE(popup->ModalLayer(), nullptr);
    EXPECT_EQ(popup->ModalLayer()->geometry(), f.w.rect());
    Tocar(&f.w, QPoint(500, 400));
    EXPECT_TRUE(popup->isOpen()) << "a modal layer swallows the tap";
    popup->ClosePopup();
    EXPECT_EQ(abriu, 1);
    EXPECT_EQ(fechou, 1);
}

TEST(TableView, CellTextFormatsAndCuts) {
    TVXTableView tabela;
    tabela.Columns().Add(QStringLiteral("Preço"), QStringLiteral("preco")).DisplayFormat =
        QStringLiteral("#,##0.00");
    EXPECT_EQ(tabela.DisplayText(0, QStringLiteral("1234.5")), QStringLiteral("1.234,50"));
    // Text that is not a number yields a bare 0, without the two decimals of the column's format.
    EXPECT_EQ(tabela.DisplayText(0, QStringLiteral("abc")), QStringLiteral("0"));

    // Glyph widths depend on the installed font, so the checks below test properties of the cut
    // text rather than a fixed result.
    const QFontMetricsF fm(Theme::font(14));
    const QString texto = QStringLiteral("Calçados Trelvanomist Ltda");
    EXPECT_EQ(Theme::elide(fm, texto, 1000), texto);
    const QString cortado = Theme::elide(fm, texto, 90);
    ASSERT_TRUE(cortado.endsWith(QStringLiteral("...")));
    const QString prefixo = cortado.chopped(3);
    EXPECT_TRUE(texto.startsWith(prefixo));
    EXPECT_LE(fm.horizontalAdvance(cortado), 90);
    // One more character plus the dots must exceed 90, which proves that the cut did not stop too
    // early.
    EXPECT_GT(fm.horizontalAdvance(texto.left(prefixo.size() + 1) + QStringLiteral("...")), 90)
        << "the longest prefix";
    EXPECT_EQ(Theme::elide(fm, texto, fm.horizontalAdvance(QStringLiteral("...")) + 1), QString())
        << "not even one character fits";
}

TEST(TableView, ExpandingColumnTakesTheRestAndATapSelects) {
    Formulario f;
    auto* tabela = new TVXTableView(&f.w);
    tabela->setGeometry(0, 0, 400, 200);
    tabela->Columns().Add(QStringLiteral("Código"), QStringLiteral("codigo"), 80);
    tabela->Columns().Add(QStringLiteral("Nome"), QStringLiteral("nome"), 100);
    tabela->Columns().Add(QStringLiteral("UF"), QStringLiteral("uf"), 50);
    tabela->Config().ExpandCol = 1;
    tabela->show();
    // Column 1 ignores its own 100 and takes what the others leave: 400 - 80 - 50 = 270.
    EXPECT_EQ(tabela->CalculateCols(), (QList<qreal>{80, 270, 50}));
    QJsonArray dados;
    for (int i = 0; i < 5; ++i)
        dados.append(QJsonObject{{QStringLiteral("codigo"), i},
                                 {QStringLiteral("nome"), QStringLiteral("N%1").arg(i)}});
    tabela->LoadFromJson(dados);
    int selecoes = 0;
    QString valor;
    tabela->OnSelectionChange = [&](TVXTableView*) { ++selecoes; };
    tabela->OnCellClick = [&](TVXTableView*, int, const QString& Value, int) { valor = Value; };
    // The first row starts at 28 and rows are 22 high, so y = 99 is 5 pixels into row 3, counting
    // from zero; x = 20 falls in the codigo column, whose JSON number reaches the callback as
    // text.
    Tocar(tabela, QPoint(20, 28 + 3 * 22 + 5));
    EXPECT_EQ(tabela->SelectedIndex(), 3);
    EXPECT_EQ(valor, QStringLiteral("3"));
    EXPECT_EQ(selecoes, 1);
    // Row 3 would still exist among four rows, so the cleared selection comes from the call itself
    // and not from the row disappearing.
    tabela->setRowCount(4);
    EXPECT_EQ(tabela->SelectedIndex(), -1) << "setting the row count clears the selection";
    Tocar(tabela, QPoint(20, 190));
    EXPECT_EQ(tabela->SelectedIndex(), -1) << "below the last row";
}

TEST(Image, FitsWithoutEnlargingAndFollowsItsAlignment) {
    TVXImage img;
    img.resize(300, 300);
    img.SetBitmap(imagem(100, 50));
    // The margins are halved: (300 - 100) / 2 = 100 and (300 - 50) / 2 = 125. The larger picture
    // is scaled by one half to 300 by 150, leaving 75 above it.
    EXPECT_EQ(img.DrawRect(), QRectF(100, 125, 100, 50)) << "smaller: natural size, centred";
    img.SetBitmap(imagem(600, 300));
    EXPECT_EQ(img.DrawRect(), QRectF(0, 75, 300, 150)) << "larger: shrunk with its proportions";
    struct Caso {
        TVXImageAlignment a;
        QPointF canto;
    };
    img.SetBitmap(imagem(100, 50));
    for (const Caso& c : QList<Caso>{{TVXImageAlignment::iaTopLeft, {0, 0}},
                                     {TVXImageAlignment::iaTopRight, {200, 0}},
                                     {TVXImageAlignment::iaBottomLeft, {0, 250}},
                                     {TVXImageAlignment::iaBottomRight, {200, 250}},
                                     {TVXImageAlignment::iaLeft, {0, 125}},
                                     {TVXImageAlignment::iaRight, {200, 125}}}) {
        img.setAlignment(c.a);
        EXPECT_EQ(img.DrawRect().topLeft(), c.canto) << int(c.a);
    }
    img.Clear();
    // Clearing leaves a 1 by 1 bitmap, not a null image, whose size would be 0 by 0.
    EXPECT_EQ(img.Bitmap().size(), QSize(1, 1));
}

TEST(Image, DoubleTapZoomsAndPanStaysInsideThePicture) {
    Formulario f;
    auto* img = new TVXImage(&f.w);
    img->setGeometry(0, 0, 300, 300);
    img->show();
    img->SetBitmap(imagem(600, 600));
    img->SetZoom(true);
    img->MaxZoom = 100;
    QTest::mouseDClick(img, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_EQ(img->Zoom(), 100);
    // The picture fits at 300 by 300, and a zoom of 100 moves each edge out by 100, giving 500.
    // getZoom() uses another measure, (300 + 100) / 300, so it differs from the drawn ratio.
    EXPECT_EQ(img->DrawRect(), QRectF(-100, -100, 500, 500));
    EXPECT_DOUBLE_EQ(img->getZoom(), 400.0 / 300.0);
    Arrastar(img, QPoint(150, 150), QPoint(250, 180));
    EXPECT_EQ(img->Pan(), QPointF(100, 30));
    // The first drag already brought the left edge from -100 to 0, so this further 140 to the
    // right must not move it.
    Arrastar(img, QPoint(150, 150), QPoint(290, 150));
    EXPECT_EQ(img->DrawRect().left(), 0) << "never past the picture's edge";
    QTest::mouseDClick(img, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_EQ(img->Zoom(), 0);
    EXPECT_EQ(img->Pan(), QPointF());
    img->IncreaseZoom(500);
    EXPECT_EQ(img->Zoom(), 100) << "at most MaxZoom";
    img->IncreaseZoom(-500);
    EXPECT_EQ(img->Zoom(), 0) << "never below 0";
}

TEST(Image, ColourFillKeepsTransparentPixels) {
    TVXImage img;
    QImage origem(2, 1, QImage::Format_ARGB32);
    origem.setPixel(0, 0, qRgba(10, 20, 30, 128));
    // A fully transparent pixel must stay 0, while the half-transparent one takes the green and
    // keeps its alpha of 128.
    origem.setPixel(1, 0, 0);
    img.SetBitmap(origem);
    img.setColorFill(true, QColor(0xFF00FF00));
    const QImage tingida = img.PictureShown();
    EXPECT_EQ(tingida.pixel(0, 0), qRgba(0, 255, 0, 128));
    EXPECT_EQ(tingida.pixel(1, 0), 0u);
}

TEST(CheckImage, TapTogglesUnlessRefusedOrReadOnly) {
    Formulario f;
    auto* check = new TVXCheckImage(&f.w);
    check->show();
    bool permitir = true;
    int mudancas = 0;
    // The last argument is a reference through which the handler can veto the change before it
    // happens.
    check->OnCheck = [&](TVXCheckImage*, bool, bool, bool& pode) { pode = permitir; };
    check->OnChange = [&](TVXCheckImage*) { ++mudancas; };
    EXPECT_FALSE(check->Checked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->Checked());
    permitir = false;
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->Checked());
    // Permission is restored so that only ReadOnly can block the third tap. Of the three taps just
    // the first changes the state, hence one OnChange.
    permitir = true;
    check->ReadOnly = true;
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(mudancas, 1);
}
