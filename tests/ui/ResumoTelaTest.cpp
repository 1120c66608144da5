// The summary screen driven by taps: totals, the item editor from a row, the price menu with its pickers
// and the installments, the way on to the conclusion.
#include "OrderFixture.h"
#include "UiTestSupport.h"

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
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QAction>
#include <QTest>

namespace {

void tocar(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Checks the row of a picker with that title.
void marcar(TPesquisa* pesquisa, const QString& titulo) {
    for (int i = 0; i < pesquisa->ListItens->Count(); ++i)
        if (pesquisa->ListItens->Row(i)->Titulo == titulo) {
            pesquisa->ListItens->setChecked(i, true);
            return;
        }
    ADD_FAILURE() << "no row " << titulo.toStdString();
}

} // namespace

class ResumoTela : public OrderFixture {
protected:
    ResumoTela() {
        FPedido = novoPedido(1);
        adicionarItem(*FPedido, "001", {6}, 2);    // R$ 48,50, limits 40 … 60
        adicionarItem(*FPedido, "002", {6, 6}, 1); // R$ 97,00, personalisable
        FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = true;
        FTela = std::make_unique<TfrmResumo>(*FPedido);
        FTela->resize(1024, 768);
        FTela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FTela.get()));
        FTela->AbrirConclusao = [this](TPedido&) { ++FConclusoes; };
    }
    ~ResumoTela() override { FTela.reset(); }

    TVXSpeedButton* botaoDaBarra(const char* nome) const {
        for (auto* b : FTela->flMenuBar->findChildren<TVXSpeedButton*>())
            if (b->Action() && b->Action()->objectName() == nome) return b;
        return nullptr;
    }
    // Opens the price menu from the tool bar and taps one of its entries.
    void escolherNoMenu(QAction* entrada) {
        tocar(botaoDaBarra("acTabelaPreco"));
        ASSERT_TRUE(FTela->MenuPreco()->isOpen());
        tocar(FTela->MenuPreco()->Botao(entrada));
        EXPECT_FALSE(FTela->MenuPreco()->isOpen());
    }
    // The picker of that kind open on the screen, if any.
    template <class T> T* aberta() const {
        for (T* p : FTela->findChildren<T*>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // Moves the order to another term as if it had been chosen before.
    void usarPrazo(int prazo) {
        FPedido->PrazoPagamento.setCodigo(prazo);
        FTela->Recalcular();
    }

    MensagensInstaladas FMsgs;
    std::unique_ptr<TPedido> FPedido;
    std::unique_ptr<TfrmResumo> FTela;
    int FConclusoes = 0;
};

TEST_F(ResumoTela, TotaisDoPedido) {
    EXPECT_EQ(FTela->lblReferencias->text(), "Referências: 2");
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 24");
    EXPECT_EQ(FTela->lblTabela->text(), "Tabela de Preços: Tabela Geral");
    EXPECT_EQ(FTela->lblPrazo->text(), "Prazo Pagamento: A vista");
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 1.746,00"); // 12 × 48,50 + 12 × 97,00
    EXPECT_EQ(FTela->lblDescontos->text(), "Descontos: R$ 0,00");
}

TEST_F(ResumoTela, LinhaAbreOEditorEOOkRecalcula) {
    ASSERT_EQ(FTela->Linhas().size(), 2);
    QTest::mouseClick(FTela->Linhas()[0], Qt::LeftButton, {}, QPoint(40, 40));
    TPopupResumoItem* editor = FTela->Editor();
    ASSERT_TRUE(editor && editor->isOpen());
    TGradeColuna* mult = editor->ColunaMult();
    QTest::mouseClick(mult, Qt::LeftButton, {}, mult->RetanguloCelula(4).center()); // 6 × 4 = 24
    editor->Confirmar();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 36");
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 2.328,00");
}

TEST_F(ResumoTela, AvancarParaNoPrimeiroProblema) {
    FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = false;
    FPedido->ListaCompra().getItem(0).Mult = 0;
    FTela->acAvancar->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(), "Produto: REF1 - Preto: Multiplicador de grade inválido.");
    EXPECT_EQ(FConclusoes, 0);

    FPedido->ListaCompra().getItem(0).Mult = 2;
    FPedido->ListaCompra().getItem(1).PersonalizacaoConfirmada = true;
    FTela->acAvancar->trigger();
    EXPECT_EQ(FConclusoes, 1);
}

TEST_F(ResumoTela, ReprocessarPerguntaAntes) {
    sql("update tabelaprecoprods set preco = 50 where codigo = 2");
    FDm->AbrirTabelaPreco(1);
    FTela->acReprocessarPrecos->trigger();
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Esta operação irá reprocessar o preço unitário dos itens. Deseja continuar?");
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(FTela->lblTotalLiquido->text(), "Total líquido: R$ 1.764,00");
}

TEST_F(ResumoTela, Captura) {
    setConfiguracao("PEDVENDA", "VISUALIZAR_PERSONALIZACOES", "S");
    FPedido->ListaCompra().getItem(1).Personalizacoes[0].Material = 1;
    FPedido->ListaCompra().getItem(1).Personalizacoes[0].Cor = "02";
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo"));
    usarPrazo(2);
    for (int dias : {30, 60, 90})
        FPedido->Parcelas().Add({0, dias});
    FTela->Recalcular();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-menu-precos"), [this] {
        FTela->MenuPreco()->ClosePopup();
        FTela->AbrirMenuPreco();
    });
    FTela->MenuPreco()->ClosePopup();
    FotografarNosDispositivos(FTela.get(), QStringLiteral("resumo-parcelas"), [this] {
        if (FTela->Parcelas()) FTela->Parcelas()->setIsOpen(false);
        FTela->AbrirParcelas();
    });
}

TEST_F(ResumoTela, SelecaoCopiaGradeEExclui) {
    auto clicarComControl = [&](int linha) {
        QTest::mouseClick(FTela->Linhas()[linha], Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
    };
    auto visivel = [&](const char* nome) {
        for (QWidget* w : FTela->flMenuBar->findChildren<QWidget*>())
            if (auto* b = qobject_cast<TVXSpeedButton*>(w);
                b && b->Action() && b->Action()->objectName() == nome)
                return b->isVisibleTo(FTela.get());
        return false;
    };
    EXPECT_TRUE(visivel("Avancar"));
    clicarComControl(0);
    EXPECT_TRUE(FTela->ModoSelecao());
    EXPECT_FALSE(visivel("Avancar"));
    EXPECT_FALSE(visivel("acTabelaPreco"));
    EXPECT_TRUE(visivel("Excluir"));
    EXPECT_FALSE(visivel("CopiarGrade")) << "one row selected";
    clicarComControl(1);
    EXPECT_TRUE(visivel("CopiarGrade"));

    // Row 2 (34 … 39) takes row 1's sizes (34 … 39 without 36): 34 = 6, 35 = 0, 36 = 0.
    FTela->acCopiarGrade->trigger();
    EXPECT_FALSE(FTela->ModoSelecao());
    const TListaCompraItem& copiado = FPedido->ListaCompra().getItem(1);
    EXPECT_EQ(copiado.Grade[0].Quantidade, 6);
    EXPECT_EQ(copiado.Grade[1].Quantidade, 0);
    EXPECT_EQ(copiado.Pares(), 6);
    EXPECT_EQ(FTela->lblPares->text(), "Pares: 18");

    int exclusoes = 0;
    FTela->AoExcluirItens = [&] { ++exclusoes; };
    clicarComControl(1);
    FTela->acExcluir->trigger();
    EXPECT_EQ(FPedido->ListaCompra().Count(), 1);
    EXPECT_EQ(FTela->lblReferencias->text(), "Referências: 1");
    EXPECT_EQ(exclusoes, 1);
    EXPECT_TRUE(visivel("Avancar"));
}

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

TEST_F(ResumoTela, NovaTabelaAbreOPrazoENovoPrazoAbreAsParcelas) {
    FPedido->setDesconto(5);
    FPedido->Parcelas().Add({0, 30});
    escolherNoMenu(FTela->acTabela);
    auto* tabelas = aberta<TPesquisaTabelaPreco>();
    ASSERT_TRUE(tabelas);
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
    FPedido->TabelaPreco.setCodigo(0);
    FTela->acPrazoPagamento->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "É necessário selecionar uma tabela de preços para escolher o prazo de pagamento.");
    EXPECT_FALSE(aberta<TPesquisaTabelaPrazo>());
}

TEST_F(ResumoTela, ParcelasGeradasConferidasELevadasAoPedido) {
    usarPrazo(2); // average 60 days
    escolherNoMenu(FTela->acParcelas);
    TPopParcelas* parcelas = FTela->Parcelas();
    ASSERT_TRUE(parcelas && parcelas->isOpen());
    EXPECT_EQ(parcelas->edtQuantidade->Value(), 0);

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
    FMsgs->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_EQ(parcelas->Itens().size(), 4);
    tocar(parcelas->btnGerar);
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(parcelas->Dias(), (QList<int>{30, 60, 90}));

    // Days typed past the term's average are refused and the order keeps none.
    Teclar(parcelas->Itens()[2]->edtDias, "120");
    tocar(parcelas->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "A média dos prazos deve ser de até 60 dias");
    EXPECT_TRUE(parcelas->isOpen());
    EXPECT_EQ(FPedido->Parcelas().Count(), 0);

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
    EXPECT_EQ(parcelas->edtIntervalo->Value(), 0);
    FMsgs->Pendentes.clear();
    Teclar(parcelas->edtQuantidade, "0");
    tocar(parcelas->btnGerar);
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Erro ao gerar as parcelas. A quantidade deve ser maior que zero.");
    EXPECT_EQ(parcelas->Itens().size(), 3) << "a failed generation keeps the rows";
    tocar(parcelas->ButtonCancel);
    EXPECT_FALSE(parcelas->isOpen());
}

TEST_F(ResumoTela, OutrosPrazosDaoODescontoDoPrazoMaisBarato) {
    usarPrazo(0);
    FTela->acOutrosPrazos->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(), "É necessário informar um prazo de pagamento para continuar.");

    usarPrazo(3); // "120 dias", surcharge 5: cash (0) gives 5 %, "30/60/90" (3) gives 2,06 %
    escolherNoMenu(FTela->acOutrosPrazos);
    auto* outros = aberta<TPesquisaOutroPrazo>();
    ASSERT_TRUE(outros);
    ASSERT_EQ(outros->ListItens->Count(), 2);
    marcar(outros, "A vista\nPerc. Desconto: 5,00 %");
    tocar(outros->ButtonOK);
    EXPECT_FALSE(outros->isOpen());
    EXPECT_EQ(FPedido->Desconto(), 5);
    EXPECT_EQ(FPedido->PrazoPagamento.Codigo(), 3) << "the order keeps its own term";
    EXPECT_EQ(FPedido->ListaCompra().getItem(0).DescontoPedido(), 5);
    EXPECT_EQ(FTela->acOutrosPrazos->text(), "A vista");
}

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
