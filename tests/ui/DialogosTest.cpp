/*
 * Checks the toolkit's dialogs, toast, wait box, messages and layout templates on a simulated
 * device, with taps and clicks sent to real widgets. TelaComHost gives a test its host and a
 * screen whose layout is the parent of what the test opens. The list of open dialogs, the toast
 * and the wait dialog are reached through static or free functions rather than through the screen,
 * so what one step leaves there is seen by the next. The item lists are filled from a small
 * database in a temporary folder.
 */
#include "TempDataRoot.h"
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "store/Database.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Animations.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Toast.h"
#include "toolkit/uDialogs.h"
#include "toolkit/uLayout.h"
#include "toolkit/uPadrao.h"

#include <QBuffer>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Replaces the centring by a record of each call's argument, so a test can count how often an
// opening dialog notified its screen.
class TfrmComDialogo : public TfrmPadrao {
public:
    void CenterLayer(bool Keyboard) override { camadas.append(Keyboard); }
    QList<bool> camadas;
};

// The members are built in order, the host before the screen shown on it. The destructor body
// deletes the screen, with the dialogs still parented to it, before the host goes.
struct TelaComHost {
    std::unique_ptr<TfrmSimulador> host = CriarHost();
    TfrmComDialogo* tela = new TfrmComDialogo;
    TelaComHost() { ExibirTela(tela); }
    ~TelaComHost() { delete tela; }
};
} // namespace

TEST(PopDialog, OpenListKeepsOrderAndOpeningTwiceChangesNothing) {
    TelaComHost t;
    auto* a = new TPopDialog(t.tela->MainLayout);
    auto* b = new TPopDialog(t.tela->MainLayout);
    auto* c = new TPopDialog(t.tela->MainLayout);
    int aberturas = 0;
    a->OnPopup = [&](TPopDialog*) { ++aberturas; };
    a->Popup();
    // Already open: neither OnPopup nor CenterLayer runs again, so camadas ends with three entries
    // for four calls of Popup.
    a->Popup();
    EXPECT_EQ(aberturas, 1);
    b->Popup();
    c->Popup();
    EXPECT_EQ(TPopDialog::PopupList(), (QList<TPopDialog*>{a, b, c}));
    EXPECT_EQ(t.tela->camadas, (QList<bool>{false, false, false})) << "each opening tells the screen";
    int fechamentos = 0;
    b->OnPopupClose = [&](TPopDialog*) { ++fechamentos; };
    b->setIsOpen(false);
    EXPECT_EQ(TPopDialog::PopupList(), (QList<TPopDialog*>{a, c}));
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(fechamentos, 1);
    // The list is static, so a dialog left open would still be in it after this check.
    a->setIsOpen(false);
    c->setIsOpen(false);
    EXPECT_TRUE(TPopDialog::PopupList().isEmpty());
}

TEST(PopDialog, CoversItsAreaAndFollowsItsSize) {
    TelaComHost t;
    // Declared after t and so destroyed before the layout that is its parent; otherwise the parent
    // would delete an object on the stack.
    TPopDialog d(t.tela->MainLayout);
    d.setWindowSize(420, 300);
    d.Popup();
    EXPECT_EQ(d.geometry(), t.tela->MainLayout->rect());
    // On the 1024 by 768 landscape screen the window starts at (302, 234).
    EXPECT_EQ(d.RectJanela->geometry(), QRect((1024 - 420) / 2, (768 - 300) / 2, 420, 300));
    t.host->setPaisagem(false);
    EXPECT_EQ(d.size(), QSize(768, 1024));
    EXPECT_EQ(d.RectJanela->geometry().center(), d.rect().center());
    EXPECT_EQ(d.ModalResult, 2);
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult, 1) << "without a handler OK only sets the result";
    bool cancelou = false;
    d.setOnCancelClick([&] { cancelou = true; });
    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(cancelou);
    // The cancel handler takes the place of setting a result, so the 1 from OK stays.
    EXPECT_EQ(d.ModalResult, 1);
}

TEST(PopDialog, ExtraButtonsSitBesideOKAndCancel) {
    TelaComHost t;
    TPopDialog d(t.tela->MainLayout);
    d.setWindowSize(600, 300);
    d.Popup();
    TVXSpeedButton* direita = d.AddButton(QStringLiteral("Limpar"), TButtonSide::bsRight);
    TVXSpeedButton* esquerda = d.AddButton(QStringLiteral("Voltar"), TButtonSide::bsLeft);
    // The right button starts at 600 - 97 - 100 = 403 and ends 97 short of the edge; the left one
    // starts at 102, after the same 97 and a gap of 5.
    EXPECT_EQ(direita->geometry(), QRect(600 - 97 - 100, 0, 100, 50));
    EXPECT_EQ(esquerda->geometry(), QRect(97 + 5, 0, 100, 50));
    EXPECT_EQ(d.ButtonOK->text(), QStringLiteral("Feito"));
    EXPECT_EQ(d.ButtonCancel->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(d.Title->isVisibleTo(&d));
    d.setTitle(QStringLiteral("Pesquisar"));
    EXPECT_TRUE(d.Title->isVisibleTo(&d));
}

TEST(ProgressDialog, ClearsAtEveryOpening) {
    TelaComHost t;
    TProgressDialog d(t.tela->MainLayout);
    d.Popup();
    d.Bar->setValue(70);
    d.Percent->setText(QStringLiteral("70%"));
    d.Progress->setText(QStringLiteral("7 de 10"));
    d.setIsOpen(false);
    // It is the same object, so without a reset it would still show 70%.
    d.Popup();
    EXPECT_EQ(d.Bar->value(), 0);
    EXPECT_EQ(d.Bar->maximum(), 100);
    EXPECT_EQ(d.Percent->text(), QStringLiteral("0%"));
    EXPECT_TRUE(d.Progress->text().isEmpty());
}

TEST(ItemListDialog, ExactlyOneItemIsChecked) {
    TempDataRoot raiz;
    {
        // The enclosing block ends the life of db and the queries before FecharBanco, as Qt wants
        // no user left when a connection is removed.
        QSqlDatabase db = AbrirBanco(QStringLiteral("lista"), raiz.banco() + QStringLiteral("/lista.db"));
        ExecutarSQL(db, QStringLiteral("create table fabrica (codigo integer, fabrica text, logo blob)"));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        logo.save(&buffer, "PNG");
        for (int i = 1; i <= 3; ++i)
            SqlQuery(db, QStringLiteral("insert into fabrica values (:c, :f, :l)"))
                .bind(QStringLiteral("c"), i)
                .bind(QStringLiteral("f"), QStringLiteral("Fábrica %1").arg(i))
                .bind(QStringLiteral("l"), png)
                .exec();

        TelaComHost t;
        TItemListDialog lista(t.tela->MainLayout);
        QSqlQuery vazia(QStringLiteral("select * from fabrica where 0"), db);
        lista.AddItems(vazia, QStringLiteral("fabrica"), QStringLiteral("codigo"));
        EXPECT_EQ(lista.CheckedIndex(), -1) << "no rows, nothing checked";
        QSqlQuery todas(QStringLiteral("select * from fabrica order by codigo"), db);
        lista.AddItems(todas, QStringLiteral("fabrica"), QStringLiteral("codigo"));
        EXPECT_EQ(lista.CheckedIndex(), 0);
        lista.Popup();
        // Taps the third row; rows are 90 high, so y = 40 is inside. Checking it must uncheck row
        // 0.
        Tocar(lista.List->Row(2), QPoint(100, 40));
        EXPECT_EQ(lista.CheckedIndex(), 2);
        EXPECT_EQ(lista.List->CheckedIndexes(), QList<int>{2});
        EXPECT_EQ(lista.ValorMarcado(), QStringLiteral("3"));
        EXPECT_EQ(lista.List->Row(0)->height(), 90);

        TImageItemListDialog logos(t.tela->MainLayout);
        QSqlQuery comLogo(QStringLiteral("select * from fabrica order by codigo"), db);
        // The second argument is the code to check: "2" is in the second row, index 1.
        logos.AddItems(comLogo, QStringLiteral("2"));
        EXPECT_EQ(logos.CheckedIndex(), 1);
        EXPECT_FALSE(logos.List->Row(0)->Imagem.isNull());
        // Emptied first, so the index counts the new rows alone.
        logos.RemoveItems();
        QSqlQuery semSelecao(QStringLiteral("select * from fabrica order by codigo"), db);
        logos.AddItems(semSelecao, QStringLiteral("9"));
        EXPECT_EQ(logos.CheckedIndex(), 0) << "no matching code: the first";
    }
    FecharBanco(QStringLiteral("lista"));
}

TEST(Toast, ASecondToastRestartsTheTimerWithItsText) {
    TelaComHost t;
    ExibirToast(t.tela->MainLayout, QStringLiteral("Primeiro"), 1500);
    QWidget* faixa = layToast();
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->height(), 34);
    EXPECT_EQ(faixa->geometry().bottom() + 1, t.tela->MainLayout->height() - 15);
    EXPECT_LE(qAbs(faixa->geometry().center().x() - t.tela->MainLayout->width() / 2), 1) << "centred";
    QTest::qWait(300);
    ExibirToast(t.tela->MainLayout, QStringLiteral("Segundo"), 1500);
    EXPECT_EQ(BuscarControle<TVXLabel>(faixa, QStringLiteral("lblToast"))->text(), QStringLiteral("Segundo"));
    // After the wait of 300 the first toast would have about 1200 left, so more than 1400 proves a
    // restart.
    EXPECT_GT(timerToast()->remainingTime(), 1400);
    // A running QTimer given a new interval starts over with it, so it fires on the next pass of
    // the event loop.
    timerToast()->setInterval(0); // its time is up
    QTRY_VERIFY_WITH_TIMEOUT(!faixa->isVisible(), 3000);
}

TEST(Aguarde, ShowsCentredAndClosingBeforeShowingDoesNothing) {
    // An earlier test may have left the dialog behind; deleting null does nothing.
    delete DialogoAguarde(); // as if never shown in this process
    FecharAguarde();
    EXPECT_EQ(DialogoAguarde(), nullptr);
    TelaComHost t;
    ExibirAguarde(t.tela->MainLayout, QStringLiteral("Aguarde. Sincronizando..."));
    TInterminatedDialog* d = DialogoAguarde();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(d->Text->text(), QStringLiteral("Aguarde. Sincronizando..."));
    // Centres are whole points, so a rounding of 1 on each axis is allowed.
    EXPECT_LE((d->geometry().center() - t.tela->rect().center()).manhattanLength(), 2);
    FecharAguarde();
    EXPECT_FALSE(d->isOpen());
    // Detached from the screen, so deleting the screen does not delete the dialog with it.
    EXPECT_EQ(d->parentWidget(), nullptr);
}

TEST(Mensagem, TheDialogDoesNotBlockAndReportsTheButton) {
    TelaComHost t;
    QList<TMsgDlgBtn> respostas;
    Mensagem(QStringLiteral("Deseja baixar as atualizações do catálogo?"), TMsgDlgType::mtConfirmation,
             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [&](TMsgDlgBtn b) { respostas.append(b); });
    ASSERT_EQ(MessageDialog::Abertos().size(), 1);
    MessageDialog* d = MessageDialog::Abertos().first();
    EXPECT_EQ(d->parentWidget(), t.host->AreaDispositivo());
    EXPECT_TRUE(respostas.isEmpty()) << "returns at once";
    QTest::mouseClick(d->Botao(TMsgDlgBtn::mbNo), Qt::LeftButton);
    EXPECT_EQ(respostas, QList<TMsgDlgBtn>{TMsgDlgBtn::mbNo});
    EXPECT_TRUE(MessageDialog::Abertos().isEmpty());

    // From here on messages are recorded instead of shown, which lets the test read their type and
    // buttons.
    MensagensInstaladas gravadas;
    Mensagem(QStringLiteral("É necessário selecionar um cliente para continuar."));
    EXPECT_EQ(gravadas->UltimoTexto(), QStringLiteral("É necessário selecionar um cliente para continuar."));
    EXPECT_EQ(gravadas->Pendentes.first().Tipo, TMsgDlgType::mtWarning);
    EXPECT_EQ(gravadas->Pendentes.first().Botoes, TMsgDlgButtons{TMsgDlgBtn::mbOK});
}

TEST(Templates, EveryToolkitTemplateHasOneRootAndUnknownNamesFail) {
    QWidget pai;
    for (const QString& nome : frmLayout().Nomes()) {
        QWidget* raiz = frmLayout().Criar(nome, &pai);
        EXPECT_EQ(raiz->parentWidget(), &pai);
        // The template names are listed in lower case, hence the conversion.
        EXPECT_EQ(raiz->objectName().toLower(), nome);
    }
    EXPECT_THROW(frmLayout().Criar(QStringLiteral("layInexistente"), &pai), AppError);
}
