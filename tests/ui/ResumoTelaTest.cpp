// The summary screen driven by taps: totals, the item editor from a row, the price menu with its pickers
// and the installments, the way on to the conclusion.
#include "OrderFixture.h"
#include "UiTestSupport.h"
#include "orders/ItemGaleria.h"

#include "screens/orders/MenuPreco.h"
#include "screens/orders/ParcelaItem.h"
#include "screens/orders/PopParcelas.h"
#include "screens/orders/PopupResumoItem.h"
#include "screens/orders/ResumoLinha.h"
#include "screens/orders/uResumo.h"
#include "toolkit/CheckListView.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QTest>

namespace {

// Taps the centre of the widget. Rows of the summary are tapped through tocarLinha and
// selecionarLinha instead, at a fixed point near their left edge.
void tocar(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Checks the row of a picker with that title.
void marcar(TPesquisa* pesquisa, const QString& titulo) {
    // The title must match in full, including any second line it carries. A missing title records
    // a failure without stopping the test, so the caller goes on with whatever the picker had
    // checked.
    for (int i = 0; i < pesquisa->ListItens->Count(); ++i)
        if (pesquisa->ListItens->Row(i)->Titulo == titulo) {
            pesquisa->ListItens->setChecked(i, true);
            return;
        }
    ADD_FAILURE() << "no row " << titulo.toStdString();
}

} // namespace

// Drives a real summary screen over an order that the test can also change directly. After such a
// direct change the screen has to be told, through Recalcular, AtualizarLinhas or AtualizarTotais,
// before its labels can be expected to agree.
class ResumoTela : public OrderFixture {
protected:
    ResumoTela() {
        // A second brand, so that the brand tests can pick one that differs from "Marca Um".
        sql("insert into marca (codigo, descricao) values ('M2', 'Marca Dois')");
        recomecar();
    }
    // A new order of two items of REF1 (grid code "01") on a new screen; `outraGrade` adds a third item
    // of REF2, whose grid code is "02".
    void recomecar(bool outraGrade = false) {
        // The screen is built on a reference to the order, so it has to go before the order it
        // refers to is replaced.
        FTela.reset();
        FPedido = novoPedido(1);
        adicionarItem(*FPedido, "001", {6}, 2);    // R$ 48,50, limits 40 … 60
        adicionarItem(*FPedido, "002", {6, 6}, 1); // R$ 97,00, personalisable
        // The personalisable item starts out confirmed; otherwise Avançar would stop at it in
        // tests that are about something else.
        FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = true;
        // A test may start over many times on one database. The count keeps REF2 and its variant
        // and price from being inserted again on the second round.
        if (outraGrade && contar("select count(*) from referencia where referencia = 'REF2'") == 0) {
            sql("insert into referencia (referencia, unitario, marca, un, cxcolet, grupo, linha, "
                "taminicial, tamfinal, tamanho, descricao, grade, gradepadrao, nome, buscargrpadraopedido, "
                "travargradepedido) values ('REF2', 0, 'M1', 'PR', '', 'G1', 'L1', '1', '3', '1 2 3', "
                "'Bota', '02', '', 'Bota Dois', 0, 0)");
            sql("insert into padronizacao (codigo, ativo, descricao, produto, padroniz, "
                "personalizavel, personalizacoes) values (17, 1, 'Azul', 'REF2', '003', 0, '')");
            sql("insert into tabelaprecoprods (codigo, padronizacao, prodcli, pdescto, tpcomis, "
                "preco, vrdesconto, pcomis, vrcomis, vrabatimento, codtabpreco, referencia, precomin, "
                "precomax, desctopromocional) values (3, null, '', 0, 'P', 80, 0, 5, 0, 0, 1, 'REF2', 0, 0, "
                "0)");
            // Table 1 is opened again once the price of REF2 is stored, and this has to happen
            // before the item is added and priced below.
            FDm->AbrirTabelaPreco(1);
        }
        if (outraGrade) {
            // Grid quantities and Pares are set separately on an item, so both receive 4; setting
            // one alone would leave the item disagreeing with itself.
            TListaCompraItem& bota = AddItemListaCompra(*FPedido, "REF2", "003", "Azul", "", "", "");
            bota.Grade[0].Quantidade = 4;
            bota.setPares(4);
        }
        FTela = std::make_unique<TfrmResumo>(*FPedido);
        FTela->resize(1024, 768);
        FTela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FTela.get()));
        // Replaces the opening of the conclusion with a counter, so a test can see whether Avançar
        // got through without building that screen.
        FTela->AbrirConclusao = [this](TPedido&) { ++FConclusoes; };
    }
    // The brand picker open on the screen: the row with that title is chosen and OK tapped.
    void escolherMarca(const QString& marca) {
        // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        auto* marcas = aberta<TPesquisaMarca>();
        ASSERT_TRUE(marcas);
        marcar(marcas, marca);
        tocar(marcas->ButtonOK);
        EXPECT_FALSE(marcas->isOpen());
    }
    // Removes the screen first, while the order it refers to and the fixture's database objects
    // still exist.
    ~ResumoTela() override { FTela.reset(); }

    // Buttons are found through the object name of their action, not through their caption. The
    // result is null when the bar has no button for that action.
    TVXSpeedButton* botaoDaBarra(const char* nome) const {
        for (auto* b : FTela->flMenuBar->findChildren<TVXSpeedButton*>())
            if (b->Action() && b->Action()->objectName() == nome) return b;
        return nullptr;
    }
    // Asks whether the button would show if the screen did, so the answer does not depend on the
    // screen's own visibility. An action without a button counts as hidden.
    bool visivel(const char* nome) const {
        TVXSpeedButton* b = botaoDaBarra(nome);
        return b && b->isVisibleTo(FTela.get());
    }
    // A long press on the desktop: a click with the control key.
    void selecionarLinha(int linha) {
        // Adds a row to the selection by its position in Linhas(). The same click without the
        // control key, as in tocarLinha, opens the item editor.
        QTest::mouseClick(FTela->Linhas()[linha], Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
    }
    void tocarLinha(int linha) {
        QTest::mouseClick(FTela->Linhas()[linha], Qt::LeftButton, {}, QPoint(40, 40));
    }
    // Taps a tool-bar button; false when it is not shown (nothing to tap).
    bool tocarNaBarra(const char* nome) {
        // The result lets a caller choose what to do about a hidden button: assert that it was
        // there, or trigger the action directly as the selection table test does.
        if (!visivel(nome)) return false;
        tocar(botaoDaBarra(nome));
        return true;
    }
    // Opens the price menu from the tool bar and taps one of its entries.
    void escolherNoMenu(QAction* entrada) {
        // Goes through the tool bar as a user would, and checks that choosing an entry closes the
        // menu before its picker or popup is used.
        tocar(botaoDaBarra("acTabelaPreco"));
        ASSERT_TRUE(FTela->MenuPreco()->isOpen());
        tocar(FTela->MenuPreco()->Botao(entrada));
        EXPECT_FALSE(FTela->MenuPreco()->isOpen());
    }
    // The picker of that kind open on the screen, if any.
    template <class T> T* aberta() const {
        // Pickers that were used earlier may remain as closed children of the screen, so the
        // search goes on until it meets an open one. Null means that no picker of that kind is
        // showing.
        for (T* p : FTela->findChildren<T*>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // Moves the order to another term as if it had been chosen before.
    void usarPrazo(int prazo) {
        // Setting the code directly bypasses the picker, so none of its follow-ups happen, such as
        // asking for installments. Code 0 leaves the order without a term.
        FPedido->PrazoPagamento.setCodigo(prazo);
        FTela->Recalcular();
    }

    MensagensInstaladas FMsgs;
    std::unique_ptr<TPedido> FPedido;
    // Declared after FPedido, on which it is built, so the language's reverse destruction order
    // also suits the dependency.
    std::unique_ptr<TfrmResumo> FTela;
    int FConclusoes = 0;
};

TEST_F(ResumoTela, TotaisDoPedido) {
    EXPECT_EQ(FTela->lblReferencias->text(), "Referências: 2");
    // This total counts units over all sets: 6 × 2 for the first item plus 12 × 1 for the second.
    // The "Pares" figure on a row is per set.
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 24");
    EXPECT_EQ(FTela->lblTabela->text(), "Tabela de Preços: Tabela Geral");
    EXPECT_EQ(FTela->lblPrazo->text(), "Prazo Pagamento: A vista");
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 1.746,00"); // 12 × 48,50 + 12 × 97,00
    EXPECT_EQ(FTela->lblDescontos->text(), "Descontos: R$ 0,00");
}

// Confirming in the editor has to refresh the totals of the screen behind it, with no further call
// from the test.
TEST_F(ResumoTela, LinhaAbreOEditorEOOkRecalcula) {
    ASSERT_EQ(FTela->Linhas().size(), 2);
    QTest::mouseClick(FTela->Linhas()[0], Qt::LeftButton, {}, QPoint(40, 40));
    TPopupResumoItem* editor = FTela->Editor();
    ASSERT_TRUE(editor && editor->isOpen());
    TGradeColuna* mult = editor->ColunaMult();
    // Cell 4 is the multiplier 4. The first item goes to 24 units, so the totals become 24 + 12 =
    // 36 units and 24 × 48,50 + 12 × 97,00 = 2.328,00.
    QTest::mouseClick(mult, Qt::LeftButton, {}, mult->RetanguloCelula(4).center()); // 6 × 4 = 24
    editor->Confirmar();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 36");
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 2.328,00");
}

// Both items are made invalid, each in its own way. The message names the first item, and the
// conclusion is not opened while a problem remains.
TEST_F(ResumoTela, AvancarParaNoPrimeiroProblema) {
    FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = false;
    FPedido->ListaCompra().getItem(0).Mult = 0;
    FTela->acAvancar->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(), "Produto: REF1 - Preto: Multiplicador de grade inválido.");
    EXPECT_EQ(FConclusoes, 0);

    // Both problems are put right before the next attempt, so its success shows that nothing from
    // the refusal lingers.
    FPedido->ListaCompra().getItem(0).Mult = 2;
    FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = true;
    FTela->acAvancar->trigger();
    EXPECT_EQ(FConclusoes, 1);
}

TEST_F(ResumoTela, ReprocessarPerguntaAntes) {
    // The new price is for the first item's variant. Storing it and opening the table again
    // changes no item by itself; the items take it when the user agrees to the reprocessing.
    sql("update tabelaprecoprods set preco = 50 where codigo = 2");
    FDm->AbrirTabelaPreco(1);
    FTela->acReprocessarPrecos->trigger();
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Esta operação irá reprocessar o preço unitário dos itens. Deseja continuar?");
    // Answers the pending question. Then 12 × 50,00 + 12 × 97,00 = 1.764,00, against 1.746,00
    // before.
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 1.764,00");
}

TEST_F(ResumoTela, Captura) {
    // Switches on the display of personalisations, and the second item gets a material and a
    // colour so that the picture has something to show.
    setConfiguracao("PEDVENDA", "VISUALIZAR_PERSONALIZACOES", "S");
    FPedido->ListaCompra().getItem(1).Personalizacoes[0].Material = 1;
    FPedido->ListaCompra().getItem(1).Personalizacoes[0].Cor = "02";
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo"));
    // Term 2 takes typed installments, so the menu shows that entry and the installments popup has
    // the three rows added below.
    usarPrazo(2);
    for (int dias : {30, 60, 90})
        FPedido->Parcelas().Add({0, dias});
    FTela->Recalcular();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-menu-precos"), [this] {
        // The callback closes the popup before opening it, so it gives the same picture however
        // often it runs.
        FTela->MenuPreco()->ClosePopup();
        FTela->AbrirMenuPreco();
    });
    FTela->MenuPreco()->ClosePopup();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-parcelas"), [this] {
        // The installments popup does not exist until it is first opened, hence the null check.
        if (FTela->Parcelas()) FTela->Parcelas()->setIsOpen(false);
        FTela->AbrirParcelas();
    });
}

// Selecting a row swaps the tool bar: going on and the price menu disappear, and the actions on
// rows take their place. Copying a grid needs a second row to copy to.
TEST_F(ResumoTela, SelecaoCopiaGradeEExclui) {
    EXPECT_TRUE(visivel("Avancar"));
    selecionarLinha(0);
    EXPECT_TRUE(FTela->ModoSelecao());
    EXPECT_FALSE(visivel("Avancar"));
    EXPECT_FALSE(visivel("acTabelaPreco"));
    EXPECT_TRUE(visivel("Excluir"));
    EXPECT_FALSE(visivel("CopiarGrade")) << "one row selected";
    selecionarLinha(1);
    EXPECT_TRUE(visivel("CopiarGrade"));

    // Row 2 (34 … 39) takes row 1's sizes (34 … 39 without 36): 34 = 6, 35 = 0, 36 = 0.
    FTela->acCopiarGrade->trigger();
    EXPECT_FALSE(FTela->ModoSelecao());
    // A reference into the order's list. It is read here for the last time before the deletion
    // further down removes that item.
    const TListaCompraItem& copiado = FPedido->ListaCompra().getItem(1);
    EXPECT_EQ(copiado.Grade[0].Quantidade, 6);
    EXPECT_EQ(copiado.Grade[1].Quantidade, 0);
    EXPECT_EQ(copiado.Pares(), 6);
    // The second item now has 6 units in its one set, so the total is 12 + 6 = 18.
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 18");

    int exclusoes = 0;
    // Set after the grid copy, so the count covers the deletion alone: one call for the action.
    FTela->AoAlterarItens = [&] { ++exclusoes; };
    selecionarLinha(1);
    FTela->acExcluir->trigger();
    EXPECT_EQ(FPedido->ListaCompra().Count(), 1);
    EXPECT_EQ(FTela->lblReferencias->text(), "Referências: 1");
    EXPECT_EQ(exclusoes, 1);
    EXPECT_TRUE(visivel("Avancar"));
}

// The menu entries carry the order's current choices as their text, so the menu is opened again
// after the term changes and then compared.
TEST_F(ResumoTela, MenuDePrecosMostraAsEscolhasDoPedido) {
    tocar(botaoDaBarra("acTabelaPreco"));
    TMenuPreco* menu = FTela->MenuPreco();
    ASSERT_TRUE(menu->isOpen());
    EXPECT_EQ(menu->Botao(FTela->acTabela)->text(), "Tabela Geral");
    EXPECT_EQ(menu->Botao(FTela->acPrazoPagamento)->text(), "A vista");
    EXPECT_FALSE(menu->Botao(FTela->acParcelas)->isVisibleTo(menu))
        << "the cash term has no typed installments";
    menu->ClosePopup();

    usarPrazo(2); // "30/60/90": installments typed ("M")
    FTela->AbrirMenuPreco();
    EXPECT_TRUE(menu->Botao(FTela->acParcelas)->isVisibleTo(menu));
    EXPECT_EQ(menu->Botao(FTela->acParcelas)->text(), "Nenhuma parcela");
}

// Choosing a table starts a chain: the old term and installments are dropped, the term picker
// opens, and a term with typed installments opens their popup.
TEST_F(ResumoTela, NovaTabelaAbreOPrazoENovoPrazoAbreAsParcelas) {
    // A discount and an installment are put on the order first, so the test can see both being
    // cleared rather than merely being absent.
    FPedido->setDesconto(5);
    FPedido->Parcelas().Add({0, 30});
    escolherNoMenu(FTela->acTabela);
    auto* tabelas = aberta<TPesquisaTabelaPreco>();
    ASSERT_TRUE(tabelas);
    // No row is touched, so the table already checked is confirmed. That still counts as a new
    // choice and clears the term.
    tocar(tabelas->ButtonOK);
    EXPECT_FALSE(tabelas->isOpen()) << "the chosen table's picker goes away";
    auto* prazos = aberta<TPesquisaTabelaPrazo>();
    ASSERT_TRUE(prazos) << "the term picker opens at once";
    EXPECT_EQ(FPedido->PrazoPagamento.Codigo(), 0);
    EXPECT_EQ(FPedido->Parcelas().Count(), 0);
    EXPECT_EQ(FTela->lblPrazo->text(), "Prazo Pagamento: ");

    marcar(prazos, "30/60/90");
    tocar(prazos->ButtonOK);
    EXPECT_FALSE(prazos->isOpen());
    EXPECT_EQ(FPedido->PrazoPagamento.Codigo(), 2);
    EXPECT_EQ(FPedido->Desconto(), 0);
    EXPECT_EQ(FTela->lblPrazo->text(), "Prazo Pagamento: 30/60/90");
    ASSERT_TRUE(FTela->Parcelas() && FTela->Parcelas()->isOpen()) << "typed installments are asked at once";
    EXPECT_TRUE(FTela->Parcelas()->Itens().isEmpty());
}

TEST_F(ResumoTela, PrazoPedeTabela) {
    // Code 0 stands for an order without a table. The terms depend on one, so the picker must stay
    // shut and a message takes its place.
    FPedido->TabelaPreco.setCodigo(0);
    FTela->acPrazoPagamento->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "É necessário selecionar uma tabela de preços para escolher o prazo de pagamento.");
    EXPECT_FALSE(aberta<TPesquisaTabelaPrazo>());
}

// Covers the life of the installments popup: generating rows around the term's average, the checks
// on OK, and what is shown on reopening. The order receives the rows when OK passes.
TEST_F(ResumoTela, ParcelasGeradasConferidasELevadasAoPedido) {
    usarPrazo(2); // average 60 days
    escolherNoMenu(FTela->acParcelas);
    TPopParcelas* parcelas = FTela->Parcelas();
    ASSERT_TRUE(parcelas && parcelas->isOpen());
    EXPECT_EQ(parcelas->edtQuantidade->Value(), 0);

    // With no installments on the order yet, Cancel would leave a term that requires them without
    // any, so it is refused. The last lines of this test show it closing once the order has some.
    tocar(parcelas->ButtonCancel);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Não é possível cancelar. Deve ser gerada ao menos uma parcela para este pedido.");
    EXPECT_TRUE(parcelas->isOpen());
    tocar(parcelas->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário gerar ao menos uma parcela para continuar.");

    // 4 installments 30 days apart around 60: (4 × 60 − 0.5 × 3 × 4 × 30) / 4 = 15.
    Teclar(parcelas->edtQuantidade, "4");
    Teclar(parcelas->edtIntervalo, "30");
    tocar(parcelas->btnGerar);
    EXPECT_EQ(parcelas->Dias(), (QList<int>{15, 45, 75, 105}));
    EXPECT_EQ(parcelas->Itens().last()->lblParcela->text(), "Parcela 4");

    // Replacing the rows asks first; "No" keeps them.
    FMsgs->Pendentes.clear();
    Teclar(parcelas->edtQuantidade, "3");
    tocar(parcelas->btnGerar);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Esta operação irá excluir as parcelas atuais para gerar as novas. Deseja continuar?");
    // Answering "No" leaves the typed quantity 3 in its field, so the next tap on the button asks
    // the same question without any retyping.
    FMsgs->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_EQ(parcelas->Itens().size(), 4);
    tocar(parcelas->btnGerar);
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    // With three installments and the interval still 30, the first falls on (3 × 60 − 0.5 × 2 × 3
    // × 30) / 3 = 30.
    EXPECT_EQ(parcelas->Dias(), (QList<int>{30, 60, 90}));

    // Days typed past the term's average are refused and the order keeps none.
    Teclar(parcelas->Itens()[2]->edtDias, "120");
    // The average is now (30 + 60 + 120) / 3 = 70, over the term's 60.
    tocar(parcelas->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "A média dos prazos deve ser de até 60 dias");
    EXPECT_TRUE(parcelas->isOpen());
    EXPECT_EQ(FPedido->Parcelas().Count(), 0);

    // Back at 90 the average is exactly 60. The limit is inclusive, so OK passes and the order
    // gets the rows.
    Teclar(parcelas->Itens()[2]->edtDias, "90");
    tocar(parcelas->ButtonOK);
    EXPECT_FALSE(parcelas->isOpen());
    ASSERT_EQ(FPedido->Parcelas().Count(), 3);
    EXPECT_EQ(FPedido->Parcelas().getItem(2).Dias, 90);
    EXPECT_EQ(FTela->acParcelas->text(), "30 / 60 / 90 dias");

    // Opened again: the order's rows, the quantity preset to their number, and Cancel closes.
    FTela->AbrirParcelas();
    EXPECT_EQ(parcelas->Dias(), (QList<int>{30, 60, 90}));
    EXPECT_EQ(parcelas->edtQuantidade->Value(), 3);
    // The interval is not part of what the order keeps, so it starts at 0 again while the quantity
    // follows the number of rows.
    EXPECT_EQ(parcelas->edtIntervalo->Value(), 0);
    FMsgs->Pendentes.clear();
    Teclar(parcelas->edtQuantidade, "0");
    tocar(parcelas->btnGerar);
    // The question about replacing the rows comes before the quantity is checked. Answering "Yes"
    // with a quantity of 0 therefore leads to the error, and the old rows have to survive it.
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Erro ao gerar as parcelas. A quantidade deve ser maior que zero.");
    EXPECT_EQ(parcelas->Itens().size(), 3) << "a failed generation keeps the rows";
    tocar(parcelas->ButtonCancel);
    EXPECT_FALSE(parcelas->isOpen());
}

// Offers the cheaper terms as a discount on the order: the difference in surcharge becomes a
// percentage, and the order's term itself does not change.
TEST_F(ResumoTela, OutrosPrazosDaoODescontoDoPrazoMaisBarato) {
    usarPrazo(0);
    FTela->acOutrosPrazos->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário informar um prazo de pagamento para continuar.");

    // Both figures agree with comparing what remains after each surcharge: 1 − 95 / 100 = 5 % for
    // cash and 1 − 95 / 97 = 2,06 % for the other.
    usarPrazo(3); // "120 dias", surcharge 5: cash (0) gives 5 %, "30/60/90" (3) gives 2,06 %
    escolherNoMenu(FTela->acOutrosPrazos);
    auto* outros = aberta<TPesquisaOutroPrazo>();
    ASSERT_TRUE(outros);
    ASSERT_EQ(outros->ListItens->Count(), 2);
    // The whole title is matched, line break and percentage included, so this also checks the
    // figure that the user reads.
    marcar(outros, "A vista\nPerc. Desconto: 5,00 %");
    tocar(outros->ButtonOK);
    EXPECT_FALSE(outros->isOpen());
    EXPECT_EQ(FPedido->Desconto(), 5);
    EXPECT_EQ(FPedido->PrazoPagamento.Codigo(), 3) << "the order keeps its own term";
    EXPECT_EQ(FPedido->ListaCompra().getItem(0).DescontoPedido(), 5);
    EXPECT_EQ(FTela->acOutrosPrazos->text(), "A vista");
}

// The Back key closes what lies on top, first the editor and then a picker, and the screen
// underneath has to stay.
TEST_F(ResumoTela, TeclaVoltarFechaOEditorEOSeletorAntesDaTela) {
    FTela->EditItem(0);
    QTest::keyClick(FTela.get(), Qt::Key_Back);
    EXPECT_FALSE(FTela->Editor()->isOpen());

    FTela->acPrazoPagamento->trigger();
    ASSERT_TRUE(aberta<TPesquisaTabelaPrazo>());
    QTest::keyClick(FTela.get(), Qt::Key_Back);
    EXPECT_FALSE(aberta<TPesquisaTabelaPrazo>());
    EXPECT_TRUE(FTela->isVisible());
}

namespace {

// What an action did to the rows, by their positions before it: deleted, grid changed, copied into a new
// item, selected.
struct Retrato {
    // The item numbers identify items across an action, because positions shift when a row is
    // deleted.
    QList<int> NumItens;
    // One text per row with its quantities in size order, such as "6 0 0 0 0", so that two grids
    // compare as plain strings.
    QStringList Grades;
    QStringList Variantes;
};

// Copies everything into values of its own, so the picture taken before an action stays as it was
// while the order changes.
Retrato retratar(const TPedido& pedido) {
    Retrato r;
    for (const auto& item : pedido.ListaCompra()) {
        r.NumItens << item->NumItem;
        QStringList quantidades;
        for (const TNumero& n : item->Grade)
            quantidades << QString::number(n.Quantidade);
        r.Grades << quantidades.join(QLatin1Char(' '));
        r.Variantes << item->Referencia + QLatin1Char('/') + item->Padronizacao;
    }
    return r;
}

QString posicoes(const QList<int>& lista) {
    QStringList textos;
    for (int i : lista)
        textos << QString::number(i);
    return textos.join(QLatin1Char(' '));
}

// Turns two pictures of the order into one sentence to compare with the table. If items 1, 2, 3
// become 1, 2, 3, 4 and item 4 has the variant of the first row, the result is "produto copiado de
// 0".
QString efeito(const Retrato& antes, const Retrato& depois, const QList<int>& selecionadasAntes,
               const QList<int>& selecionadasDepois) {
    QList<int> excluidas, alteradas, copiadas;
    for (int i = 0; i < antes.NumItens.size(); ++i) {
        // Looks the old item up by its number. No match means that it was deleted; a match with
        // other quantities means that its grid was changed.
        const int j = int(depois.NumItens.indexOf(antes.NumItens[i]));
        if (j < 0)
            excluidas << i;
        else if (depois.Grades[j] != antes.Grades[i])
            alteradas << i;
    }
    // An item number that was not there before is a copy. Its source is the first old row with the
    // same variant, which is unambiguous because the three rows have different variants.
    for (int j = 0; j < depois.NumItens.size(); ++j)
        if (!antes.NumItens.contains(depois.NumItens[j]))
            copiadas << int(antes.Variantes.indexOf(depois.Variantes[j]));
    QStringList partes;
    if (!excluidas.isEmpty()) partes << "excluídas " + posicoes(excluidas);
    if (!alteradas.isEmpty()) partes << "grade copiada para " + posicoes(alteradas);
    if (!copiadas.isEmpty()) partes << "produto copiado de " + posicoes(copiadas);
    // Reported when the selection has grown, as when equal grids are selected. A selection that an
    // action clears is not an effect on the rows and is left out.
    if (selecionadasDepois.size() > selecionadasAntes.size())
        partes << "selecionadas " + posicoes(selecionadasDepois);
    return partes.isEmpty() ? QStringLiteral("nenhuma") : partes.join(QStringLiteral("; "));
}

// The state of the screen when the action comes. Its number appears in the failure trace, so 3
// there means DepoisDeVoltar.
enum class Selecao { Nenhuma, Uma, Varias, DepoisDeVoltar };

struct CasoAcao {
    Selecao selecao;
    // The object name of the action, used to find both its tool-bar button and, when that is
    // hidden, the action itself.
    const char* acao;
    bool botao; // shown on the tool bar
    // The sentence that efeito must return; "nenhuma" when the action must change nothing.
    const char* tocadas;
};

} // namespace

// Rows 0 and 1 are REF1 (grid "01", row 0 with 34 = 6, row 1 with 34 = 6 and 35 = 6); row 2 is REF2 (grid
// "02"). "Uma" selects row 0, "Varias" rows 0 and 1; "DepoisDeVoltar" selects rows 0 and 1, leaves the
// screen, row 2 goes meanwhile and the screen shows again. A hidden action is triggered anyway, as a stray
// shortcut would: it must touch nothing.
TEST_F(ResumoTela, AcoesDaSelecaoTocamSoAsLinhasSelecionadas) {
    // Four states by four actions. Copying a product needs one selected row and copying a grid
    // needs two. Selecting equal grids from row 0 adds row 1, which shares grid "01", and leaves
    // out row 2 with "02".
    const CasoAcao casos[] = {
        {Selecao::Nenhuma, "Excluir", false, "nenhuma"},
        {Selecao::Nenhuma, "CopiarGrade", false, "nenhuma"},
        {Selecao::Nenhuma, "CopiarProduto", false, "nenhuma"},
        {Selecao::Nenhuma, "GradeIgual", false, "nenhuma"},
        {Selecao::Uma, "Excluir", true, "excluídas 0"},
        {Selecao::Uma, "CopiarGrade", false, "nenhuma"},
        {Selecao::Uma, "CopiarProduto", true, "produto copiado de 0"},
        {Selecao::Uma, "GradeIgual", true, "selecionadas 0 1"},
        {Selecao::Varias, "Excluir", true, "excluídas 0 1"},
        {Selecao::Varias, "CopiarGrade", true, "grade copiada para 1"},
        {Selecao::Varias, "CopiarProduto", false, "nenhuma"},
        {Selecao::Varias, "GradeIgual", false, "nenhuma"},
        {Selecao::DepoisDeVoltar, "Excluir", false, "nenhuma"},
        {Selecao::DepoisDeVoltar, "CopiarGrade", false, "nenhuma"},
        {Selecao::DepoisDeVoltar, "CopiarProduto", false, "nenhuma"},
        {Selecao::DepoisDeVoltar, "GradeIgual", false, "nenhuma"},
    };
    for (const CasoAcao& caso : casos) {
        SCOPED_TRACE(std::string(caso.acao) + " com seleção " + std::to_string(int(caso.selecao)));
        // Actions change the order, so every case starts from three fresh items on a new screen.
        recomecar(true);
        ASSERT_EQ(FTela->Linhas().size(), 3);
        if (caso.selecao != Selecao::Nenhuma) selecionarLinha(0);
        if (caso.selecao == Selecao::Varias || caso.selecao == Selecao::DepoisDeVoltar) selecionarLinha(1);
        if (caso.selecao == Selecao::DepoisDeVoltar) {
            FTela->hide();
            // Rows 0 and 1, the selected ones, stay in the order. The selection must end anyway,
            // even though both of its rows still exist.
            FPedido->ListaCompra().Remove(2); // changed in the gallery meanwhile
            FTela->AtualizarLinhas();
            FTela->AtualizarTotais();
            FTela->show();
            EXPECT_FALSE(FTela->ModoSelecao());
            EXPECT_TRUE(visivel("Avancar"));
        }
        // Taken after the preparation, so that the row removed above is not counted as an effect
        // of the action.
        const Retrato antes = retratar(*FPedido);
        const QList<int> selecionadasAntes = FTela->Selecionadas();
        EXPECT_EQ(visivel(caso.acao), caso.botao);
        if (!tocarNaBarra(caso.acao)) FTela->findChild<QAction*>(QString::fromLatin1(caso.acao))->trigger();
        EXPECT_EQ(efeito(antes, retratar(*FPedido), selecionadasAntes, FTela->Selecionadas()), caso.tocadas);
        EXPECT_EQ(FTela->Linhas().size(), FPedido->ListaCompra().Count()) << "rows follow the items";
    }
}

// Lets one variant appear twice in an order. The copy keeps the brand and price details of its
// source but has its own item number and an empty grid, so editing it must not touch the source.
TEST_F(ResumoTela, MesmoModeloDuasVezesComGradesDiferentes) {
    int avisosAGaleria = 0;
    FTela->AoAlterarItens = [&] { ++avisosAGaleria; };
    // The first item gets a brand of its own, so that finding it on the copy shows that it was
    // carried over.
    FPedido->ListaCompra().getItem(0).CodigoMarca = "M2";
    FPedido->ListaCompra().getItem(0).Marca = "Marca Dois";
    selecionarLinha(0);
    ASSERT_TRUE(tocarNaBarra("CopiarProduto"));
    EXPECT_FALSE(FTela->ModoSelecao());
    EXPECT_EQ(avisosAGaleria, 1) << "the gallery marks its variants again";
    ASSERT_EQ(FPedido->ListaCompra().Count(), 3);
    // The copy goes to the end of the list, after the second item, and not next to its source.
    const TListaCompraItem& copia = FPedido->ListaCompra().getItem(2);
    EXPECT_EQ(copia.Padronizacao, "001");
    EXPECT_EQ(copia.Cor, "Preto");
    EXPECT_EQ(copia.CodigoMarca, "M2");
    EXPECT_EQ(copia.CxColet, FPedido->ListaCompra().getItem(0).CxColet);
    EXPECT_EQ(copia.UnitarioBruto(), 48.5);
    EXPECT_EQ(copia.Pares(), 0) << "the variant's default grid, not the copied row's quantities";
    EXPECT_NE(copia.NumItem, FPedido->ListaCompra().getItem(0).NumItem);

    // The copy takes its own grid in the editor: 35 = 3 and 37 = 3, two sets.
    tocarLinha(2);
    TPopupResumoItem* editor = FTela->Editor();
    ASSERT_TRUE(editor && editor->isOpen());
    // Columns 1 and 2 are sizes 35 and 37, because 36 is blocked for this variant. Cell 3 puts
    // three units in each.
    for (int coluna : {1, 2})
        QTest::mouseClick(editor->Colunas()[coluna], Qt::LeftButton, {},
                          editor->Colunas()[coluna]->RetanguloCelula(3).center());
    QTest::mouseClick(editor->ColunaMult(), Qt::LeftButton, {},
                      editor->ColunaMult()->RetanguloCelula(2).center());
    tocar(editor->ButtonOK);
    EXPECT_FALSE(editor->isOpen()) << FMsgs->UltimoTexto().toStdString();
    EXPECT_EQ(retratar(*FPedido).Grades[0], "6 0 0 0 0");
    EXPECT_EQ(retratar(*FPedido).Grades[2], "0 3 3 0 0");
    // The label counts the rows of the order, not different references: all three items here are
    // REF1.
    EXPECT_EQ(FTela->lblReferencias->text(), "Referências: 3");
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 36"); // 12 + 12 + 6 × 2
}

// A copy has to be priced. When the price cannot be worked out, no half-made item may remain in
// the order or on the screen.
TEST_F(ResumoTela, CopiaRecusadaPeloPrecoDeixaOPedidoComoEstava) {
    sql("update tabelaprazo set percacrescimo = 100 where codigo = 1");
    // The term is opened again after the change in the database, so that the copy below meets the
    // new surcharge.
    FDm->AbrirTabelaPrazo(1, 1);
    const Retrato antes = retratar(*FPedido);
    selecionarLinha(0);
    ASSERT_TRUE(tocarNaBarra("CopiarProduto"));
    EXPECT_EQ(FMsgs->UltimoTexto(), "O acréscimo de 100,00 % do prazo de pagamento é inválido. "
                                    "Atualize o catálogo ou escolha outro prazo.");
    EXPECT_EQ(retratar(*FPedido).NumItens, antes.NumItens);
    EXPECT_EQ(FTela->Linhas().size(), 2);
    EXPECT_EQ(FTela->Selecionadas(), QList<int>{0}) << "the selection stays for another try";
}

// Brand changes have two routes with two settings: one item through its editor, or the whole order
// from the tool bar. The editor holds its choice until OK, while the tool bar applies it as soon
// as the picker is confirmed.
TEST_F(ResumoTela, MarcaDeUmItemNoEditorEDeTodosNoResumo) {
    setConfiguracao("PEDVENDA", "ALTERAR_MARCA", "S");
    EXPECT_FALSE(visivel("AlterarMarca")) << "off without ALTERAR_MARCA_TODOS_ITENS";

    tocarLinha(0);
    // The screen uses the same editor for later rows, so this pointer still serves after the
    // editor has been closed and opened on another item.
    TPopupResumoItem* editor = FTela->Editor();
    ASSERT_TRUE(editor && editor->isOpen());
    EXPECT_EQ(editor->btnMarca->text(), "Marca: Nenhuma");
    ASSERT_TRUE(editor->btnMarca->isEnabled());
    tocar(editor->btnMarca);
    ASSERT_NO_FATAL_FAILURE(escolherMarca("Marca Dois"));
    EXPECT_EQ(editor->btnMarca->text(), "Marca: Marca Dois");
    EXPECT_TRUE(FPedido->ListaCompra().getItem(0).CodigoMarca.isEmpty())
        << "nothing reaches the item before OK";
    tocar(editor->ButtonOK);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(FPedido->ListaCompra().getItem(0).CodigoMarca, "M2");
    EXPECT_EQ(FPedido->ListaCompra().getItem(0).Marca, "Marca Dois");
    EXPECT_TRUE(FPedido->ListaCompra().getItem(1).CodigoMarca.isEmpty());

    // Every item and the order.
    setConfiguracao("PEDVENDA", "ALTERAR_MARCA_TODOS_ITENS", "S");
    FTela->CancelarSelecao(); // the tool bar is laid out again
    ASSERT_TRUE(tocarNaBarra("AlterarMarca"));
    ASSERT_NO_FATAL_FAILURE(escolherMarca("Marca Um"));
    EXPECT_EQ(FPedido->CodigoMarca, "M1");
    // The first item had "Marca Dois" from the editor, so this also shows that an existing brand
    // is replaced.
    for (int i : {0, 1})
        EXPECT_EQ(FPedido->ListaCompra().getItem(i).Marca, "Marca Um");
    tocarLinha(1);
    EXPECT_EQ(editor->btnMarca->text(), "Marca: Marca Um");
    tocar(editor->ButtonCancel);

    // Items taken from stock keep theirs.
    FPedido->ListaCompra().getItem(1).Situacao = "R";
    tocarLinha(1);
    // The situation "R" locks the brand even though both brand settings are on.
    EXPECT_FALSE(editor->btnMarca->isEnabled());
    tocar(editor->ButtonCancel);
}

// An item that must have a brand and has none could neither go on nor be edited.
TEST_F(ResumoTela, ItemSemMarcaObrigatoriaGanhaUmaNoEditor) {
    setConfiguracao("PEDVENDA", "PREENCHER_MARCA", "S");
    // The second item gets a brand, so the first is the only one that the check can name.
    FPedido->ListaCompra().getItem(1).CodigoMarca = "M1";
    tocarNaBarra("Avancar");
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Produto: REF1 - Preto: Marca não informada. Toque no item para escolher a marca.");
    EXPECT_EQ(FConclusoes, 0);

    tocarLinha(0);
    TPopupResumoItem* editor = FTela->Editor();
    // The editor makes the same check as Avançar and stays open, so the brand can be chosen right
    // away.
    tocar(editor->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Preenchimento da Marca é obrigatório. Escolha-a em Marca, acima da grade.");
    ASSERT_TRUE(editor->btnMarca->isEnabled()) << "without ALTERAR_MARCA, as the brand is missing";
    tocar(editor->btnMarca);
    ASSERT_NO_FATAL_FAILURE(escolherMarca("Marca Um"));
    tocar(editor->ButtonOK);
    EXPECT_FALSE(editor->isOpen());
    tocarNaBarra("Avancar");
    EXPECT_EQ(FConclusoes, 1);

    // With a brand and without ALTERAR_MARCA it stays as it is.
    tocarLinha(0);
    // The button was enabled because the brand was missing. Now that the item has one, the missing
    // ALTERAR_MARCA setting decides and the button is locked.
    EXPECT_FALSE(editor->btnMarca->isEnabled());
    tocar(editor->ButtonCancel);
}

TEST_F(ResumoTela, LinhaEEditorMostramFotoMarcaENomeComOsMesmosPares) {
    // A small picture made in memory and stored as PNG bytes, so the test needs no image file.
    // Code 15 is the variant of the first row, and the second row's variant is left without one.
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    foto.save(&buffer, "PNG");
    QSqlQuery q(FDb);
    q.prepare("update padronizacao set thumb = :thumb where codigo = 15");
    q.bindValue(":thumb", png);
    ASSERT_TRUE(q.exec());
    FPedido->ListaCompra().getItem(0).Marca = "Marca Um";
    FPedido->ListaCompra().getItem(0).CodigoMarca = "M1";

    // The setting decides which name stands beside the reference: "N" gives the variant's colour
    // and "S" the product's name. Row and editor have to agree in both cases.
    for (const auto& [produto, descricao] : {std::pair{"N", "Preto"}, std::pair{"S", "Sapato Um"}}) {
        setConfiguracao("PEDVENDA", "IMPRIMIR_DESCR_PRODUTO", produto);
        // The rows take up the changed setting when they are refreshed, so the row is fetched
        // after this call and not kept from the previous round.
        FTela->AtualizarLinhas();
        TResumoLinha* linha = FTela->Linhas()[0];
        EXPECT_EQ(linha->Descricao(), descricao);
        tocarLinha(0);
        TPopupResumoItem* editor = FTela->Editor();
        EXPECT_EQ(editor->lblProduto->text(), QStringLiteral("REF1 - ") + descricao);
        EXPECT_EQ(editor->btnMarca->text(), "Marca: Marca Um");
        EXPECT_FALSE(editor->imgProduto->pixmap().isNull());
        tocar(editor->ButtonCancel);
    }
    EXPECT_TRUE(FTela->Linhas()[0]->TemMiniatura());
    EXPECT_FALSE(FTela->Linhas()[1]->TemMiniatura()) << "variant 16 has no picture";

    // Row 0: 6 per set, 2 sets. "Pares" is the units per set on the row and in the editor alike.
    const auto figuras = FTela->Linhas()[0]->Figuras();
    EXPECT_EQ(figuras[1], qMakePair(QStringLiteral("Pares"), QStringLiteral("6")));
    EXPECT_EQ(figuras[2], qMakePair(QStringLiteral("Qtde"), QStringLiteral("12")));
    tocarLinha(0);
    const QString valores = FTela->Editor()->lblValores->text();
    // The label holds its figures as an HTML table, so the name and the value are matched together
    // with their cells; a bare "6" could match elsewhere in the text.
    EXPECT_TRUE(valores.contains("<td>Pares</td><td align=\"right\">6</td>")) << valores.toStdString();
    EXPECT_TRUE(valores.contains("<td>Quantidade</td><td align=\"right\">12</td>")) << valores.toStdString();
}

TEST_F(ResumoTela, CapturaDasAcoesNovas) {
    setConfiguracao("PEDVENDA", "ALTERAR_MARCA", "S");
    setConfiguracao("PEDVENDA", "ALTERAR_MARCA_TODOS_ITENS", "S");
    // No row is selected here; the call serves to lay out the tool bar again under the new
    // settings.
    FTela->CancelarSelecao();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-marca-todos"), [this] {
        if (auto* p = aberta<TPesquisaMarca>()) p->setIsOpen(false);
        FTela->AlterarMarca();
    });
    // The last run of the callback leaves its picker open, and it has to be gone before a row can
    // be selected.
    aberta<TPesquisaMarca>()->setIsOpen(false);
    selecionarLinha(0);
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-selecao-uma"));
    FTela->CancelarSelecao();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-item-marca"), [this] {
        // Closes from the top down, the picker and then the editor, before both are opened afresh.
        // Either may be missing on the first run, hence the checks.
        if (auto* p = aberta<TPesquisaMarca>()) p->setIsOpen(false);
        if (FTela->Editor()) FTela->Editor()->setIsOpen(false);
        FTela->EditItem(0);
        FTela->Editor()->EscolherMarca();
    });
}
