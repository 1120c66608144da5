// The item editor driven by taps: size columns, boxes, the item discount and the checks on OK.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "screens/orders/uPopupResumoItem.h"
#include "screens/orders/uResumoCaixa.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"

#include <QDir>
#include <QTest>

namespace {

// Box 1 of REF1 with two assortments over sizes 34 … 39 of variant "001" (36 blocked); box 2 with one.
const char* const kCaixas = R"(
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (1, 'REF1', 'Caixa 12', '');
insert into referenciacaixa (codigo, referencia, descricao, tipo) values (2, 'REF1', 'Caixa 6', '');
insert into referenciacaixagrade (codigo, referenciacaixa, numero, quantidade, grupo) values
  (1, 1, '34', 2, 1), (2, 1, '35', 4, 1), (3, 1, '41', 6, 1),
  (4, 1, '37', 3, 2), (5, 1, '38', 3, 2),
  (6, 2, '35', 6, 1);
)";

void tocar(QWidget* w, QPoint ponto) {
    QTest::mouseClick(w, Qt::LeftButton, {}, ponto);
}

void tocarCelula(TGradeColuna* c, int celula) {
    tocar(c, c->RetanguloCelula(celula).center());
}

void teclar(TVXNumberEdit* campo, const QString& digitos) {
    campo->ShowKeyboard();
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    for (QChar d : digitos)
        QTest::mouseClick(pad->Tecla(d.unicode()), Qt::LeftButton);
    pad->ClosePopup();
}

} // namespace

class ResumoItemTela : public OrderFixture {
protected:
    ResumoItemTela() {
        sql(QString::fromUtf8(kCaixas));
        setConfiguracao("PEDVENDA", "HABILITAR_DESCONTO_ITEM", "S");
        FArea.resize(1024, 768);
        FArea.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FArea));
        FPedido = novoPedido(1);
        FItem = &adicionarItem(*FPedido, "001", {6}, 2); // 34: 6 per set, 2 sets, R$ 48,50 (limits 40 … 60)
        FEditor = new TPopupResumoItem(&FArea, *FPedido);
        FEditor->SetLayout(&FArea);
    }

    void abrir() {
        FEditor->Editar(*FItem, [this] { ++FConfirmacoes; });
    }

    MensagensInstaladas FMsgs;
    QWidget FArea;
    std::unique_ptr<TPedido> FPedido;
    TListaCompraItem* FItem = nullptr;
    TPopupResumoItem* FEditor = nullptr;
    int FConfirmacoes = 0;
};

TEST_F(ResumoItemTela, ColunasECaixaAteOOk) {
    abrir();
    ASSERT_EQ(FEditor->Colunas().size(), 5);
    EXPECT_EQ(FEditor->Colunas()[0]->Valor(), 6);
    EXPECT_EQ(FEditor->ColunaMult()->Valor(), 2);

    tocarCelula(FEditor->Colunas()[0], 2); // 34: 6 → 2, so 2 per set and 4 units
    FEditor->Confirmar();
    EXPECT_EQ(FMsgs->UltimoTexto(), "A quantidade de pares não pode ser diferente de: 12 24");
    EXPECT_TRUE(FEditor->isOpen());
    EXPECT_EQ(FItem->Pares(), 6) << "nothing reaches the item before OK passes";

    // The box with two options pops them up; the second one fills 37 and 38 and empties the rest.
    ASSERT_EQ(FEditor->Caixas()->Quantidade(), 2);
    tocar(FEditor->Caixas()->Botao(0), QPoint(10, 10));
    TPopupCaixas* opcoes = FEditor->Caixas()->Opcoes();
    ASSERT_TRUE(opcoes->isOpen());
    tocar(opcoes, opcoes->RetanguloLinha(1).center());
    tocar(opcoes->BotaoOK(), QPoint(10, 10));
    EXPECT_EQ(FEditor->Colunas()[0]->Valor(), 0);
    EXPECT_EQ(FEditor->Colunas()[2]->Valor(), 3);
    EXPECT_EQ(FEditor->ColunaMult()->Valor(), 2) << "a box leaves the multiplier";

    FEditor->Confirmar();
    EXPECT_FALSE(FEditor->isOpen());
    EXPECT_EQ(FConfirmacoes, 1);
    EXPECT_EQ(FItem->Pares(), 6);
    EXPECT_EQ(FItem->Grade[2].Quantidade, 3);
    EXPECT_EQ(FItem->Grade[0].Quantidade, 0);
}

TEST_F(ResumoItemTela, CaixaDeUmSortimentoEDescontoLimitado) {
    abrir();
    tocar(FEditor->Caixas()->Botao(1), QPoint(10, 10)); // one assortment: applied at once
    EXPECT_FALSE(FEditor->Caixas()->Opcoes()->isOpen());
    EXPECT_EQ(FEditor->Colunas()[1]->Valor(), 6);

    teclar(FEditor->edtDesconto, "150");
    EXPECT_EQ(FEditor->edtDesconto->Value(), 100);
    FEditor->Confirmar();
    EXPECT_EQ(FMsgs->UltimoTexto(), "O Preço Unitario Líquido não pode ser inferior a R$ 40,00");
    EXPECT_EQ(FItem->PDesconto(), 0);

    teclar(FEditor->edtDesconto, "10");
    FEditor->Confirmar();
    EXPECT_EQ(FConfirmacoes, 1);
    EXPECT_EQ(FItem->PDesconto(), 10);
}

TEST_F(ResumoItemTela, Captura) {
    abrir();
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    for (const QSize tamanho : {QSize(1024, 768), QSize(922, 539), QSize(539, 922)}) {
        FArea.resize(tamanho);
        QCoreApplication::processEvents();
        const QString nome =
            QStringLiteral("/resumo-item-%1x%2.png").arg(tamanho.width()).arg(tamanho.height());
        EXPECT_TRUE(FArea.grab().save(pasta + nome));
    }
}
