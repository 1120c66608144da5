// The summary screen driven by taps: totals, the item editor from a row, the way on to the conclusion.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "screens/orders/uPopupResumoItem.h"
#include "screens/orders/uResumo.h"
#include "screens/orders/uResumoLinha.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"

#include <QAction>
#include <QDir>
#include <QTest>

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
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    for (const QSize tamanho : {QSize(1024, 768), QSize(922, 539), QSize(539, 922)}) {
        FTela->resize(tamanho);
        QCoreApplication::processEvents();
        const QString nome = QStringLiteral("/resumo-%1x%2.png").arg(tamanho.width()).arg(tamanho.height());
        EXPECT_TRUE(FTela->grab().save(pasta + nome));
    }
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
