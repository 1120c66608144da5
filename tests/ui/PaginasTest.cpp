/*
 * Checks the paged controls: a grid that cuts an array of JSON rows into pages, a list that does
 * the same with card widgets, and the row of dots that shows and changes the current page. Each
 * test builds a small window with known sizes, so the expected page counts can be worked out by
 * hand, then turns pages by call, drag or tap. Control and dots are linked through setDots() and
 * have to agree after each change. Page numbers start at 0, and -1 means that there is no page.
 * Animations are a global switch, turned on only for the test of the slide.
 */
#include "UiTestSupport.h"

#include "toolkit/Animations.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXTableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Row i carries its own index in both fields, so a cell's text tells which row of the whole array
// is shown.
QJsonArray linhas(int n) {
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("codigo"), QString::number(i)},
                             {QStringLiteral("nome"), QStringLiteral("Linha %1").arg(i)}});
    return a;
}

// A window holding one paged control and its dots.
struct Janela {
    QWidget w;
    // Members are initialised in the order they are declared, so w has to stand above dots. As the
    // parent, w also deletes it; the controls in the derived structs work the same way.
    TVXDotz* dots = new TVXDotz(&w);
    Janela() {
        w.resize(400, 400);
        dots->setGeometry(0, 370, 400, 20);
    }
    // Kept apart from the constructors that call it because ASSERT_TRUE returns from its function,
    // which gtest allows only where the return type is void.
    void mostrar() {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

struct GradeDeTeste : Janela {
    TVXPageGrid* grade = new TVXPageGrid(&w);
    GradeDeTeste() {
        grade->Columns().Add(QStringLiteral("Código"), QStringLiteral("codigo"), 80);
        grade->Columns().Add(QStringLiteral("Nome"), QStringLiteral("nome"), 200);
        // Header 28 + 10 rows of 22.
        grade->setGeometry(0, 0, 400, 28 + 10 * 22);
        grade->setDots(dots);
        mostrar();
    }
    // The row is counted within the current page, not within the whole array.
    QString celula(int linha, int coluna) const { return grade->Renderer()->CellValue(linha, coluna); }
};

struct ListaDeTeste : Janela {
    TVXPageItems* lista = new TVXPageItems(&w);
    // With cards 50 high, the default height of 150 gives three per page.
    explicit ListaDeTeste(int cards, int altura = 150) {
        lista->setItemHeight(50);
        lista->setGeometry(0, 0, 400, altura);
        for (int i = 0; i < cards; ++i) {
            auto* card = new QLabel(QStringLiteral("Card %1").arg(i));
            card->setObjectName(QStringLiteral("card%1").arg(i));
            lista->AddItem(card);
        }
        lista->setDots(dots);
        mostrar();
        // Pages are worked out last, once all the cards are in and the window has its real size.
        lista->CalculateItems();
    }
};
} // namespace

TEST(PageGrid, SplitsRowsIntoPagesAfterTheFixedOnes) {
    GradeDeTeste t;
    EXPECT_EQ(t.grade->PageIndex(), -1) << "no page before the first data array";
    t.grade->SetData(linhas(25));
    EXPECT_EQ(t.grade->RowsPerPage(), 10);
    EXPECT_EQ(t.grade->PageCount(), 3);
    t.grade->setPageIndex(2);
    EXPECT_EQ(t.grade->PageIndex(), 2);
    // 25 rows make pages of 10, 10 and 5, so page 2 holds five rows and starts at row 20.
    EXPECT_EQ(t.grade->Renderer()->RowCount(), 5);
    EXPECT_EQ(t.celula(0, 0), QStringLiteral("20"));
    EXPECT_EQ(t.dots->Pages(), 3);
    EXPECT_EQ(t.dots->PageIndex(), 2);

    GradeDeTeste comFixa;
    auto* fixa = new QLabel(QStringLiteral("Resumo"));
    comFixa.grade->AddFixedPage(fixa);
    comFixa.grade->SetData(linhas(25));
    // The fixed page comes first, as index 0, and the three data pages move to 1, 2 and 3. While
    // it is shown, the renderer of the rows is hidden.
    EXPECT_EQ(comFixa.grade->PageCount(), 4);
    EXPECT_TRUE(fixa->isVisible());
    EXPECT_FALSE(comFixa.grade->Renderer()->isVisible());
    comFixa.grade->setPageIndex(1);
    EXPECT_EQ(comFixa.grade->Renderer()->RowCount(), 10);
    EXPECT_EQ(comFixa.celula(0, 0), QStringLiteral("0"));
    EXPECT_EQ(comFixa.celula(9, 0), QStringLiteral("9"));
    EXPECT_FALSE(fixa->isVisible());
}

TEST(PageGrid, RefusesPagesOutOfRangeAndWithoutData) {
    GradeDeTeste t;
    t.grade->setPageIndex(0);
    EXPECT_EQ(t.grade->PageIndex(), -1) << "a grid without data does not change page";
    t.grade->SetData(linhas(25));
    int mudancas = 0;
    // Set after the data, so the move to the first page is not counted.
    t.grade->OnChange = [&](TVXPagedControl*) { ++mudancas; };
    // Valid pages are 0 to 2, so 3 is the first one past the end. A refused page is not rounded to
    // the nearest valid one and reports no change.
    for (int pagina : {-1, 3, 99}) {
        t.grade->setPageIndex(pagina);
        EXPECT_EQ(t.grade->PageIndex(), 0) << pagina;
    }
    EXPECT_EQ(mudancas, 0);
    t.grade->Clear();
    EXPECT_EQ(t.dots->Pages(), 0);
    t.grade->setPageIndex(1);
    EXPECT_EQ(t.grade->PageIndex(), -1);
}

TEST(PageGrid, ShorterThanOneRowHoldsOneRowPerPage) {
    GradeDeTeste t;
    // Below the 28 of the header only 2 units remain, less than one row of 22. At least one row
    // per page is kept, so 4 rows give 4 pages.
    t.grade->setGeometry(0, 0, 400, 30);
    t.grade->SetData(linhas(4));
    EXPECT_EQ(t.grade->RowsPerPage(), 1);
    EXPECT_EQ(t.grade->PageCount(), 4);
}

TEST(PageGrid, SwipeMustPassOneHundredUnits) {
    GradeDeTeste t;
    t.grade->SetData(linhas(25));
    int paraFrente = 0, paraTras = 0;
    t.grade->OnPageNext = [&](TVXPageGrid*) { ++paraFrente; };
    t.grade->OnPageBack = [&](TVXPageGrid*) { ++paraTras; };
    const QPoint inicio(300, 100);

    Arrastar(t.grade, inicio, inicio - QPoint(80, 0));
    EXPECT_EQ(t.grade->PageIndex(), 0) << "a pan of 80 is too short";
    // Dragging to the left goes forward, to the right goes back. The drags of 80 and 120 lie on
    // either side of the limit.
    Arrastar(t.grade, inicio, inicio - QPoint(120, 0));
    EXPECT_EQ(t.grade->PageIndex(), 1);
    EXPECT_EQ(paraFrente, 1);
    // 120 to the right and 10 down: a slight slant does not spoil the swipe.
    Arrastar(t.grade, QPoint(100, 100), QPoint(220, 110));
    EXPECT_EQ(t.grade->PageIndex(), 0);
    EXPECT_EQ(paraTras, 1);
    Arrastar(t.grade, QPoint(100, 100), QPoint(220, 110));
    EXPECT_EQ(t.grade->PageIndex(), 0) << "no page before the first";
    // A swipe that finds no page must not fire the callback either.
    EXPECT_EQ(paraTras, 1);
}

TEST(PageGrid, OnAFixedPageOnlyASwipeToTheLeftCounts) {
    GradeDeTeste t;
    t.grade->AddFixedPage(new QLabel(QStringLiteral("Resumo")));
    t.grade->SetData(linhas(25));
    t.grade->setPageIndex(0);
    Arrastar(t.grade, QPoint(100, 100), QPoint(250, 100));
    EXPECT_EQ(t.grade->PageIndex(), 0);
    Arrastar(t.grade, QPoint(300, 100), QPoint(150, 100));
    EXPECT_EQ(t.grade->PageIndex(), 1);
}

TEST(PageGrid, TapSelectsTheRowOfTheCurrentPageAndAPageChangeClearsIt) {
    GradeDeTeste t;
    t.grade->SetData(linhas(25));
    t.grade->setPageIndex(1);
    int colunaTocada = -1, linhaTocada = -1;
    QString valor;
    t.grade->OnCellClick = [&](TVXPageGrid*, int Col, const QString& Value, int Row) {
        colunaTocada = Col;
        valor = Value;
        linhaTocada = Row;
    };
    // Third row of page 1, second column.
    Tocar(t.grade, QPoint(150, 28 + 2 * 22 + 10));
    // x = 150 lies past the first column, 80 wide, and inside the second, which ends at 280. The
    // row reported counts over the whole array: 10 rows on page 0 plus position 2 gives 12.
    EXPECT_EQ(colunaTocada, 1);
    EXPECT_EQ(linhaTocada, 12);
    EXPECT_EQ(valor, QStringLiteral("Linha 12"));
    ASSERT_TRUE(t.grade->GetSelectedItem().has_value());
    EXPECT_EQ(t.grade->GetSelectedItem()->value(QStringLiteral("codigo")).toString(), QStringLiteral("12"));
    t.grade->setPageIndex(2);
    EXPECT_FALSE(t.grade->GetSelectedItem().has_value());
    t.grade->First();
    EXPECT_EQ(t.grade->PageIndex(), 0);
    EXPECT_EQ(t.dots->PageIndex(), 0);
}

TEST(PageItems, PagesOfCardsFollowTheHeight) {
    ListaDeTeste t(7);
    EXPECT_EQ(t.lista->ItemsPerPage(), 3);
    EXPECT_EQ(t.lista->PageCount(), 3);
    EXPECT_EQ(t.lista->CardsShown().size(), 3);
    QStringList carregados, descarregados;
    // Attached once page 0 is on show, so only the jump to page 2 is recorded. Seven cards split
    // into 3, 3 and 1: card6 comes in, the first three go out, and those of the page skipped over
    // are never loaded.
    t.lista->OnLoadItem = [&](TVXPageItems*, QWidget* w) { carregados << w->objectName(); };
    t.lista->OnUnloadItem = [&](TVXPageItems*, QWidget* w) { descarregados << w->objectName(); };
    t.lista->setPageIndex(2);
    EXPECT_EQ(carregados, QStringList{QStringLiteral("card6")});
    EXPECT_EQ(descarregados,
              (QStringList{QStringLiteral("card0"), QStringLiteral("card1"), QStringLiteral("card2")}));
    EXPECT_EQ(t.lista->CardsShown().first()->geometry(), QRect(0, 0, 400, 50));
    for (int pagina : {-1, 3}) {
        t.lista->setPageIndex(pagina);
        EXPECT_EQ(t.lista->PageIndex(), 2) << pagina;
    }
    // Growing the list leaves fewer pages; the page moves back to the last one.
    t.lista->resize(400, 400);
    // A height of 400 has room for 8 cards, so all 7 fit on one page and index 2 no longer exists.
    EXPECT_EQ(t.lista->PageCount(), 1);
    EXPECT_EQ(t.lista->PageIndex(), 0);

    ListaDeTeste baixa(3, 10);
    EXPECT_EQ(baixa.lista->ItemsPerPage(), 1) << "shorter than a card: one card per page";
    EXPECT_EQ(baixa.lista->PageCount(), 3);
}

TEST(PageItems, AnyPanTurnsThePageAndTheChangeIsReported) {
    ListaDeTeste t(7);
    int mudancas = 0;
    t.lista->OnChange = [&](TVXPagedControl*) { ++mudancas; };
    // 40 units are enough here, a distance the grid would ignore.
    Arrastar(t.lista, QPoint(300, 60), QPoint(260, 60));
    EXPECT_EQ(t.lista->PageIndex(), 1);
    Arrastar(t.lista, QPoint(100, 60), QPoint(140, 60));
    EXPECT_EQ(t.lista->PageIndex(), 0);
    EXPECT_EQ(mudancas, 2);
    Tocar(t.lista, QPoint(100, 60));
    EXPECT_EQ(t.lista->PageIndex(), 0) << "a tap is not a pan";
}

TEST(PageItems, SlideRunsInStepsAndRefusesPagesMeanwhile) {
    ListaDeTeste t(7);
    Animations::setEnabled(true);
    t.lista->setPageIndex(1);
    EXPECT_TRUE(t.lista->Moving());
    // Asked for in mid-slide; it is dropped and not kept for later, as the final page shows.
    t.lista->setPageIndex(2);
    // Runs the event loop while it polls, which lets the slide carry on to its end.
    QTRY_VERIFY(!t.lista->Moving());
    Animations::setEnabled(false);
    EXPECT_EQ(t.lista->PageIndex(), 1) << "a page asked for while sliding is refused";
    EXPECT_EQ(t.dots->PageIndex(), 1);
}

TEST(Dotz, ShrinkWhenTheyDoNotFit) {
    TVXDotz dots;
    dots.resize(100, 20);
    dots.setPages(40);
    const QList<QRectF> botoes = dots.Buttons();
    // 40 dots do not fit into a width of 100 even when narrowed from 10 to 7, so only 10 are laid
    // out. Five fit at full width.
    EXPECT_EQ(botoes.size(), 10);
    EXPECT_EQ(botoes.first().width(), 7);
    dots.setPages(5);
    EXPECT_EQ(dots.Buttons().size(), 5);
    EXPECT_EQ(dots.Buttons().first().width(), 10);
}

TEST(Dotz, TapOnADotMovesTheListUnlessRefused) {
    bool permitir = true;
    int perguntas = 0;
    // A handler set before the list chains into the indicator still runs first.
    ListaDeTeste outra(7);
    // Allow is passed by reference: the handler vetoes the change by setting it to false.
    outra.dots->OnChange = [&](TVXDotz*, int, bool& Allow, int) {
        ++perguntas;
        Allow = permitir;
    };
    // The assignment above replaced what the first setDots() had put into OnChange, so the list is
    // linked again, this time behind the test's handler.
    outra.lista->setDots(outra.dots);
    const QRectF terceiro = outra.dots->Buttons().at(2);
    QTest::mouseClick(outra.dots, Qt::LeftButton, Qt::NoModifier, terceiro.center().toPoint());
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(outra.lista->PageIndex(), 2);
    permitir = false;
    QTest::mouseClick(outra.dots, Qt::LeftButton, Qt::NoModifier,
                      outra.dots->Buttons().at(0).center().toPoint());
    EXPECT_EQ(outra.lista->PageIndex(), 2);
    // A tap in the gap between two dots selects nothing.
    permitir = true;
    // Halfway between the right edge of the first dot and the left edge of the second, at
    // mid-height of the strip, 20 high. Changes are allowed again, so only the missed dot can
    // explain why page 2 stays.
    const QPoint vao((outra.dots->Buttons().at(0).right() + outra.dots->Buttons().at(1).left()) / 2, 10);
    QTest::mouseClick(outra.dots, Qt::LeftButton, Qt::NoModifier, vao);
    EXPECT_EQ(outra.lista->PageIndex(), 2);
}
