// The size column of the item editor: quick picks, the number cell and read-only columns.
#include "UiTestSupport.h"

#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXVirtualNumPad.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One reported change. The field order matters, because OnChange fills it by position from its
// last three arguments.
struct Mudanca {
    int coluna, antigo, novo;
};

// Shows one column per label and records each OnChange in mudancas. The columns are children of w,
// which deletes them; colunas only borrows the pointers. The callbacks capture this, so the object
// must not move.
struct Colunas {
    QWidget w;
    QList<TGradeColuna*> colunas;
    QList<Mudanca> mudancas;
    explicit Colunas(const QStringList& numeros) {
        // Columns stand 80 pixels apart with a margin of 20 on both sides, so two labels give a
        // width of 200.
        w.resize(80 * int(numeros.size()) + 40, 520);
        for (int i = 0; i < numeros.size(); ++i) {
            auto* c = new TGradeColuna(&w);
            c->Coluna = i;
            c->setNumero(numeros.at(i));
            c->setGeometry(20 + 80 * i, 20, 72, 12 * TGradeColuna::AlturaCelula);
            c->OnChange = [this](TGradeColuna*, int coluna, int antigo, int novo) {
                mudancas.append({coluna, antigo, novo});
            };
            colunas << c;
        }
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void tocar(int coluna, int celula) {
        TGradeColuna* c = colunas.at(coluna);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->RetanguloCelula(celula).center());
    }
};

// Needs the shared pad to be serving a column's field already, so cell 10 is tapped first. An
// empty string presses return alone.
void teclar(const QString& digitos) {
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    for (QChar d : digitos)
        QTest::mouseClick(pad->Tecla(d.unicode()), Qt::LeftButton);
    QTest::mouseClick(pad->Teclas().at(9), Qt::LeftButton); // return
}

} // namespace

// Three taps make two records, 0 to 5 and 5 to 0. Tapping the second column shows that its own
// index is reported.
TEST(GradeColuna, ToqueNasCelulasRapidasReportaAMudanca) {
    Colunas f({"34", "35"});
    f.tocar(1, 5);
    f.tocar(1, 5); // the same value again reports nothing
    f.tocar(1, 0);
    ASSERT_EQ(f.mudancas.size(), 2);
    EXPECT_EQ(f.mudancas[0].coluna, 1);
    EXPECT_EQ(f.mudancas[0].antigo, 0);
    EXPECT_EQ(f.mudancas[0].novo, 5);
    EXPECT_EQ(f.mudancas[1].novo, 0);
    EXPECT_EQ(f.colunas[1]->Valor(), 0);
    EXPECT_EQ(f.colunas[1]->CelulaEm(QPoint(10, 5)), -1) << "the size label is no cell";
}

// The value 3 opens the field as 0. Setting it with setValor is not reported, so the single record
// is 3 to 14, a difference of 11.
TEST(GradeColuna, CelulaDeNumeroAbreOCampoComZeroAbaixoDeDez) {
    Colunas f({"34"});
    TGradeColuna* c = f.colunas[0];
    c->setValor(3);
    f.tocar(0, 10);
    ASSERT_TRUE(c->CampoNumero()->isVisible());
    EXPECT_EQ(c->CampoNumero()->Value(), 0);
    teclar("14");
    EXPECT_FALSE(c->CampoNumero()->isVisible());
    EXPECT_EQ(c->Valor(), 14);
    ASSERT_EQ(f.mudancas.size(), 1);
    EXPECT_EQ(f.mudancas[0].novo - f.mudancas[0].antigo, 11);

    f.tocar(0, 10); // a value above 9 comes back into the field
    EXPECT_EQ(c->CampoNumero()->Value(), 14);
    // Return without digits keeps 14, and an unchanged value adds no record.
    teclar("");
    EXPECT_EQ(f.mudancas.size(), 1);
}

// Tries both ways of changing a value: a quick cell and the number cell.
TEST(GradeColuna, SomenteLeituraNaoMuda) {
    Colunas f({"34"});
    f.colunas[0]->setReadOnly(true);
    f.tocar(0, 4);
    f.tocar(0, 10);
    EXPECT_FALSE(f.colunas[0]->CampoNumero()->isVisible());
    EXPECT_TRUE(f.mudancas.isEmpty());
}

// Compares no pixels; it fails only when the picture cannot be saved.
TEST(GradeColuna, Captura) {
    Colunas f({"33", "34", "35", "36", "37", "38", "Mult"});
    // One value per label, in the same order.
    const int valores[] = {0, 2, 4, 14, 3, 1, 2};
    for (int i = 0; i < f.colunas.size(); ++i)
        f.colunas[i]->setValor(valores[i]);
    f.colunas[0]->setReadOnly(true);
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    // Saving an image does not create missing folders.
    QDir().mkpath(pasta);
    EXPECT_TRUE(f.w.grab().save(pasta + QStringLiteral("/grade-colunas.png")));
}
