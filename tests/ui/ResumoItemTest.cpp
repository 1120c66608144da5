// The item editor driven by taps: size columns, boxes, the item discount, the personalisations and the
// checks on OK.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "screens/orders/AbaPersonalizacoes.h"
#include "screens/orders/PersonalizacaoItem.h"
#include "screens/orders/PopupResumoItem.h"
#include "screens/orders/ResumoCaixa.h"
#include "toolkit/CheckListView.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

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

// The point is in the widget's own coordinates. The overload below taps the centre, which suits
// plain buttons; a box button gets a point near its corner instead.
void tocar(QWidget* w, QPoint ponto) {
    QTest::mouseClick(w, Qt::LeftButton, {}, ponto);
}

void tocar(QWidget* w) {
    tocar(w, w->rect().center());
}

// In the size and multiplier columns the cell index is also the quantity it stands for, so tapping
// cell 2 sets the column to 2.
void tocarCelula(TGradeColuna* c, int celula) {
    tocar(c, c->RetanguloCelula(celula).center());
}

} // namespace

// Holds an order with one item and an editor placed over a bare widget that stands in for the
// summary screen. The constructor stores the boxes and the discount setting before it creates the
// order and the editor; the editor stays closed until a test calls abrir().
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
        // The callback counts accepted confirmations. A refused OK or a plain close leaves the
        // count alone, which is how a test tells an accepted edit from an abandoned one.
        FEditor->Editar(*FItem, [this] { ++FConfirmacoes; });
    }
    // The picker of that kind open over the area, if any.
    template <class T> T* aberta() {
        // A closed picker can still be a child of the area, so finding one is not enough: it must
        // also be open. The result is null when none is.
        for (T* p : FArea.findChildren<T*>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // Opens the item of variant "002": one slot "FR" ("Frente", material and colour) offering material 1
    // "Couro" in "01" Preto and "02" Branco.
    void abrirPersonalizavel() {
        // The new item joins the order beside the first one, and FItem moves to it. Its 6 + 6
        // units in one set make 12, an accepted quantity, so OK gets as far as the personalisation
        // checks.
        FItem = &adicionarItem(*FPedido, "002", {6, 6}, 1);
        abrir();
        tocar(FEditor->btnAbaPersonalizacoes);
    }

    MensagensInstaladas FMsgs;
    QWidget FArea;
    std::unique_ptr<TPedido> FPedido;
    // Points into FPedido's list and owns nothing. It names the item that the next abrir() edits,
    // so a test must set it before opening.
    TListaCompraItem* FItem = nullptr;
    TPopupResumoItem* FEditor = nullptr;
    int FConfirmacoes = 0;
};

// Follows an edit through a refusal and then an accepted OK. The editor works on its own values,
// and the item changes in one go when the checks pass.
TEST_F(ResumoItemTela, ColunasECaixaAteOOk) {
    abrir();
    // Sizes 34 to 39 without the blocked 36 leave five columns: 34, 35, 37, 38 and 39. Index 2 is
    // therefore size 37, not 36, here and in the item's Grade.
    ASSERT_EQ(FEditor->Colunas().size(), 5);
    EXPECT_EQ(FEditor->Colunas()[0]->Valor(), 6);
    EXPECT_EQ(FEditor->ColunaMult()->Valor(), 2);

    tocarCelula(FEditor->Colunas()[0], 2); // 34: 6 → 2, so 2 per set and 4 units
    FEditor->Confirmar();
    EXPECT_EQ(FMsgs->UltimoTexto(), "A quantidade de pares não pode ser diferente de: 12 24");
    EXPECT_TRUE(FEditor->isOpen());
    // Pares() counts the units of one set: still the original 6, not 6 × 2 = 12 and not the 2
    // typed in the editor.
    EXPECT_EQ(FItem->Pares(), 6) << "nothing reaches the item before OK passes";

    // The box with two options pops them up; the second one fills 37 and 38 and empties the rest.
    ASSERT_EQ(FEditor->Caixas()->Quantidade(), 2);
    tocar(FEditor->Caixas()->Botao(0), QPoint(10, 10));
    TPopupCaixas* opcoes = FEditor->Caixas()->Opcoes();
    ASSERT_TRUE(opcoes->isOpen());
    // Row 1 is the assortment of group 2: three of size 37 and three of size 38. Choosing the row
    // is not enough; the popup's own OK applies it.
    tocar(opcoes, opcoes->RetanguloLinha(1).center());
    tocar(opcoes->BotaoOK(), QPoint(10, 10));
    EXPECT_EQ(FEditor->Colunas()[0]->Valor(), 0);
    EXPECT_EQ(FEditor->Colunas()[2]->Valor(), 3);
    EXPECT_EQ(FEditor->ColunaMult()->Valor(), 2) << "a box leaves the multiplier";

    // The box gives 3 + 3 = 6 per set, and with the multiplier still at 2 that is 12 units, one of
    // the accepted quantities.
    FEditor->Confirmar();
    EXPECT_FALSE(FEditor->isOpen());
    EXPECT_EQ(FConfirmacoes, 1);
    EXPECT_EQ(FItem->Pares(), 6);
    EXPECT_EQ(FItem->Grade[2].Quantidade, 3);
    EXPECT_EQ(FItem->Grade[0].Quantidade, 0);
}

// Box 2 has a single assortment, so there is nothing to choose. It puts 6 in size 35, and 6 × 2 =
// 12 passes the quantity check, leaving the discount as the sole reason for a refusal.
TEST_F(ResumoItemTela, CaixaDeUmSortimentoEDescontoLimitado) {
    abrir();
    tocar(FEditor->Caixas()->Botao(1), QPoint(10, 10)); // one assortment: applied at once
    EXPECT_FALSE(FEditor->Caixas()->Opcoes()->isOpen());
    EXPECT_EQ(FEditor->Colunas()[1]->Valor(), 6);

    Teclar(FEditor->edtDesconto, "150");
    // The field itself caps the typed 150 at 100. A 100 % discount would bring the price of 48,50
    // to zero, below the lower limit of 40, so the refusal comes from the price check on OK.
    EXPECT_EQ(FEditor->edtDesconto->Value(), 100);
    FEditor->Confirmar();
    EXPECT_EQ(FMsgs->UltimoTexto(), "O Preço Unitario Líquido não pode ser inferior a R$ 40,00");
    EXPECT_EQ(FItem->PDesconto(), 0);

    // 48,50 less 10 % is 43,65, which is above the limit of 40, so the same editor now passes.
    Teclar(FEditor->edtDesconto, "10");
    FEditor->Confirmar();
    EXPECT_EQ(FConfirmacoes, 1);
    EXPECT_EQ(FItem->PDesconto(), 10);
}

TEST_F(ResumoItemTela, Captura) {
    abrir();
    FotografarNosDispositivos(&FArea, QStringLiteral("resumo-item"));
    // The editor is closed before FItem moves to another item, so that the next abrir() starts
    // from that item's values.
    FEditor->setIsOpen(false);
    FItem = &adicionarItem(*FPedido, "002", {1, 2, 2, 1}, 2);
    FItem->Personalizacoes[0].Material = 1;
    FItem->Personalizacoes[0].Cor = "02";
    FItem->PersonalizacaoConfirmada = true;
    abrir();
    FotografarNosDispositivos(&FArea, QStringLiteral("resumo-item-personalizavel"));
    FotografarNosDispositivos(&FArea, QStringLiteral("resumo-item-personalizacoes"),
                              [this] { FEditor->MostrarAba(1); });
}

// Walks through the refusals in the order a user could meet them: colour before material,
// confirmation before every slot is filled, OK before the confirmation. Then it makes the choices
// and checks that they reach the item.
TEST_F(ResumoItemTela, PersonalizacaoEscolhidaEConfirmadaAteOOk) {
    abrir();
    EXPECT_FALSE(FEditor->btnAbaPersonalizacoes->isVisible()) << "variant 001 takes no personalisation";
    FEditor->setIsOpen(false);

    abrirPersonalizavel();
    TAbaPersonalizacoes* aba = FEditor->Personalizacoes();
    ASSERT_TRUE(aba->isVisible());
    ASSERT_EQ(aba->Itens().size(), 1);
    TPersonalizacaoItem* linha = aba->Itens()[0];
    EXPECT_EQ(linha->lblTipo->text(), "MATERIAL E COR");
    EXPECT_EQ(linha->lblIdentificacao->text(), "Frente");

    tocar(linha->edtCor);
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário selecionar um material antes de selecionar a cor.");
    EXPECT_FALSE(aberta<TPesquisaCor>());
    tocar(aba->chkConfirmada);
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário preencher todas as personalizações.");
    EXPECT_FALSE(aba->chkConfirmada->Checked());
    tocar(FEditor->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário confirmar a personalização.");
    EXPECT_TRUE(FEditor->isOpen());

    tocar(linha->edtMaterial);
    auto* materiais = aberta<TPesquisaMateriais>();
    ASSERT_TRUE(materiais);
    ASSERT_EQ(materiais->ListItens->Count(), 1);
    // The single material comes already checked, so tapping OK without touching a row chooses it.
    EXPECT_EQ(materiais->ListItens->CheckedIndex(), 0);
    tocar(materiais->ButtonOK);
    EXPECT_FALSE(materiais->isOpen());
    EXPECT_EQ(linha->edtMaterial->text(), "Couro");

    tocar(linha->edtCor);
    auto* cores = aberta<TPesquisaCor>();
    ASSERT_TRUE(cores);
    ASSERT_EQ(cores->ListItens->Count(), 2);
    // Row 1 is "Branco", stored on the item by its code "02" and not by the name that the field
    // shows.
    cores->ListItens->setChecked(1, true);
    tocar(cores->ButtonOK);
    EXPECT_EQ(linha->edtCor->text(), "Branco");
    EXPECT_EQ(FItem->Personalizacoes[0].Material, 0) << "nothing reaches the item before OK";

    tocar(aba->chkConfirmada);
    EXPECT_TRUE(aba->chkConfirmada->Checked());
    tocar(FEditor->ButtonOK);
    EXPECT_FALSE(FEditor->isOpen());
    EXPECT_EQ(FItem->Personalizacoes[0].Material, 1);
    EXPECT_EQ(FItem->Personalizacoes[0].Cor, "02");
    EXPECT_TRUE(FItem->PersonalizacaoConfirmada);

    // Opened again, the row shows the item's choices and the current colour is preselected.
    abrir();
    tocar(FEditor->btnAbaPersonalizacoes);
    // The row is asked for again after reopening instead of relying on the pointer taken during
    // the first edit.
    linha = FEditor->Personalizacoes()->Itens()[0];
    EXPECT_EQ(linha->edtCor->text(), "Branco");
    EXPECT_TRUE(FEditor->Personalizacoes()->chkConfirmada->Checked());
    tocar(linha->edtCor);
    EXPECT_EQ(aberta<TPesquisaCor>()->ListItens->CheckedIndex(), 1);
}
