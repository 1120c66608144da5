// The road of an order from the main menu against a catalogue imported from the stand-in servers:
// Inserir, the gallery, the summary and the conclusion to a saved order; the restore offer after an
// interruption, Catálogo, Editar and abandonment.
#include "MenuDemo.h"

#include "host/Simulador.h"
#include "orders/CarregarPedido.h"
#include "orders/GravarPedido.h"
#include "orders/OrderContext.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "screens/gallery/GaleriaItens.h"
#include "screens/gallery/uGaleria.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "screens/orders/MenuPreco.h"
#include "screens/orders/OrderEntry.h"
#include "screens/orders/PopupResumoItem.h"
#include "screens/orders/PrecosPrazos.h"
#include "screens/orders/ResumoCaixa.h"
#include "screens/orders/ResumoLinha.h"
#include "screens/orders/uConcluir.h"
#include "screens/orders/uDesistir.h"
#include "screens/orders/uResumo.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"
#include "toolkit/uDialogs.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <numeric>

namespace {
// Walks an order through the real screens by tapping from the main menu, and judges each step by
// what it leaves behind: the screen in front, the last message, the PEDIDO_RESTAURACAO cache entry
// and the rows in the database. The fixture adds nothing to MenuDemo and only gives these tests
// their own suite name. Inside a test the steps form a chain, so a saved order's code or a picker
// opened earlier is used again further down. The gallery pointer is fetched again from the menu
// after a new order or an edit opens it.
class GaleriaPeloMenu : public MenuDemo {};
} // namespace

// Follows one order through its whole life: ticked, interrupted, restored, saved, reopened,
// changed and abandoned, changed again and deleted. Each stage starts from what the previous one
// left in the cache and the database, so a stage can't be moved or removed alone.
TEST_F(GaleriaPeloMenu, InserirRestaurarCatalogoEEditar) {
    TfrmPrincipal* menu = AbrirMenuComCatalogo();

    // Inserir: the customer, then the gallery with the customer's products.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes the test
    // stop as well, before it uses a gallery that never opened.
    ASSERT_NO_FATAL_FAILURE(EscolherPrimeiroCliente(menu));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    TfrmGaleria* galeria = menu->Galeria();
    EXPECT_EQ(galeria->Tipo(), TTipoGaleria::tgPedido);
    ASSERT_FALSE(galeria->ProdutosNaFaixa().isEmpty());
    ASSERT_TRUE(galeria->SelectedPad());
    Capturar("galeria-menu");

    // Ticking a variant writes the order to the restore cache.
    Tocar(galeria->chkGrande);
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    // Copied by value because the gallery is closed below. The reference then serves as the mark
    // to look for in the cache text and in the restored order.
    const QString referencia = galeria->Pedido().ListaCompra().getItem(0).Referencia;
    EXPECT_TRUE(Global->getCache("PEDIDO_RESTAURACAO", "").contains(referencia));

    // An interruption (the gallery closes without an ending) keeps the order; Inserir offers it back.
    galeria->Close(false);
    EXPECT_TRUE(MenuNaFrente());
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Existe um pedido que não foi concluído, deseja restaurá-lo?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    // After Yes the gallery opens without the customer picker, because the restored order already
    // has its customer.
    ASSERT_TRUE(GaleriaNaFrente(menu)) << (*Msgs)->UltimoTexto().toStdString();
    galeria = menu->Galeria();
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    EXPECT_EQ(galeria->Pedido().ListaCompra().getItem(0).Referencia, referencia);

    // Saved, it can be edited: the gallery opens in change mode with the item.
    GravarPedido(galeria->Pedido());
    // Read after GravarPedido, since an order not yet saved has code 0. The number is kept to
    // recognise the same order when it is reopened and to look for its row after the deletion.
    const int codigo = galeria->Pedido().Codigo;
    galeria->Concluir();
    EXPECT_TRUE(MenuNaFrente());
    Acionar(menu, G::Pedidos, "btnPedidoEditar");
    // This picker pointer is used again for the second edit further down.
    TPesquisaPedido* pedidos = menu->PesquisaPedido();
    ASSERT_TRUE(pedidos && pedidos->isOpen());
    // With no row checked OK is refused and the picker stays open, so the same picker can go on to
    // the valid choice.
    Tocar(pedidos->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "É necessário selecionar um pedido para continuar.");
    (*Msgs)->Pendentes.clear();
    ASSERT_EQ(pedidos->ListItens->Count(), 1);
    pedidos->ListItens->setChecked(0, true);
    Tocar(pedidos->ButtonOK);
    // Change mode opens the summary over the gallery at once.
    ASSERT_TRUE(menu->Galeria() && menu->EntradaPedido()) << (*Msgs)->UltimoTexto().toStdString();
    TfrmResumo* resumo = menu->EntradaPedido()->Resumo();
    ASSERT_TRUE(NaFrente(resumo));
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "") << "an order only looked at is not cached";
    Tocar(BotaoDe(resumo, resumo->acVoltar));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    // The gallery now in front belongs to the reopened order, so the pointer from the first part
    // is replaced before anything is read through it.
    galeria = menu->Galeria();
    EXPECT_EQ(galeria->Tipo(), TTipoGaleria::tgAlterarPedido);
    EXPECT_EQ(galeria->Pedido().Codigo, codigo);
    EXPECT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    EXPECT_TRUE(galeria->acExcluir->isVisible());
    // A change caches the reopened order; giving it up takes the entry out.
    const auto copiarPrimeiraLinha = [&] {
        // Everything is captured by reference, so the lambda works on whichever gallery `galeria`
        // points to when it is called. That lets the second edit use it after the pointer has been
        // replaced.
        Tocar(BotaoDe(galeria, galeria->acResumo));
        resumo = menu->EntradaPedido()->Resumo();
        ASSERT_TRUE(NaFrente(resumo));
        // With Ctrl held the click selects the row; a plain click would open the item editor
        // instead.
        QTest::mouseClick(resumo->Linhas()[0], Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
        Tocar(BotaoDe(resumo, resumo->acCopiarProduto));
        // One saved item plus its copy makes two rows. The second call expects two again, which
        // also shows that the copy given up with Voltar never reached the saved order: otherwise
        // it would find three.
        ASSERT_EQ(resumo->Linhas().size(), 2) << (*Msgs)->UltimoTexto().toStdString();
        EXPECT_TRUE(Global->getCache("PEDIDO_RESTAURACAO", "").contains(referencia));
        Tocar(BotaoDe(resumo, resumo->acVoltar));
        ASSERT_TRUE(GaleriaNaFrente(menu));
    };
    ASSERT_NO_FATAL_FAILURE(copiarPrimeiraLinha());
    galeria->Voltar();
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "");

    // Catálogo: every product of the representative, no check marks.
    Acionar(menu, G::Pedidos, "btnPedidoCatalogo");
    ASSERT_TRUE(GaleriaNaFrente(menu)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(menu->Galeria()->Tipo(), TTipoGaleria::tgCatalogo);
    // A catalogue has no order behind it, so there is nothing a check mark could add to.
    EXPECT_FALSE(menu->Galeria()->chkGrande->isVisible());
    Capturar("galeria-catalogo");
    menu->Galeria()->Voltar();

    // Deleting the edited order from the gallery removes it.
    Acionar(menu, G::Pedidos, "btnPedidoEditar");
    pedidos->ListItens->setChecked(0, true);
    Tocar(pedidos->ButtonOK);
    resumo = menu->EntradaPedido()->Resumo();
    ASSERT_TRUE(NaFrente(resumo));
    Tocar(BotaoDe(resumo, resumo->acVoltar));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    galeria = menu->Galeria();
    // The copy puts the reopened order in the restore cache. Without it the cache would be empty
    // before the deletion, and the check that Excluir clears it would prove nothing.
    ASSERT_NO_FATAL_FAILURE(copiarPrimeiraLinha());
    galeria->Excluir();
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Esta operação irá excluir o pedido atual. Deseja continuar?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_TRUE(MenuNaFrente());
    EXPECT_EQ(Um(Fabrica, QStringLiteral("select count(*) from pedido where codigo = %1").arg(codigo)), "0");
    // Nothing comes back: the next Inserir asks for a customer at once.
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "");
    (*Msgs)->Pendentes.clear();
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    // The pending messages were cleared just before the menu button, so a message found here could
    // only come from this Inserir, such as an unwanted restore offer.
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_NO_FATAL_FAILURE(EscolherPrimeiroCliente(menu));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    EXPECT_EQ(menu->Galeria()->Pedido().ListaCompra().Count(), 0);
}

// Rows selected in the summary, the summary left with the back key, the items changed in the gallery: back
// in the summary nothing is selected and Excluir deletes nothing.
TEST_F(GaleriaPeloMenu, SelecaoTerminaAoSairDoResumo) {
    TfrmPrincipal* menu = AbrirMenuComCatalogo();
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    ASSERT_NO_FATAL_FAILURE(EscolherPrimeiroCliente(menu));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    TfrmGaleria* galeria = menu->Galeria();
    // Ticks one variant per product until three are in the order. Products whose variant needs
    // personalisation are passed over, so the count may grow more slowly than `i`; the size of the
    // strip ends the loop if the catalogue has too few, and the assertion after it reports that.
    for (int i = 0; i < galeria->ProdutosNaFaixa().size() && galeria->Pedido().ListaCompra().Count() < 3;
         ++i) {
        galeria->SelecionarProduto(i);
        // The null test comes first because the product just selected may have no selected
        // variant.
        if (galeria->SelectedPad() && !galeria->SelectedPad()->Info().Personalizavel)
            Tocar(galeria->chkGrande);
    }
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 3);

    Tocar(BotaoDe(galeria, galeria->acResumo));
    TfrmResumo* resumo = menu->EntradaPedido()->Resumo();
    ASSERT_TRUE(NaFrente(resumo));
    // Rows 1 and 2 are chosen on purpose. Once one of the three items is gone only indexes 0 and 1
    // exist, so a selection that outlived the screen would point past the end of the list.
    for (int linha : {1, 2})
        QTest::mouseClick(resumo->Linhas()[linha], Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
    ASSERT_TRUE(resumo->ModoSelecao());
    QTest::keyClick(resumo, Qt::Key_Back);
    ASSERT_TRUE(GaleriaNaFrente(menu));
    Tocar(galeria->chkGrande); // the last variant ticked goes: fewer items than were selected
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 2);

    Tocar(BotaoDe(galeria, galeria->acResumo));
    // The same summary object comes back to the front, so any selection it had kept would still be
    // there to see.
    ASSERT_TRUE(NaFrente(resumo));
    EXPECT_FALSE(resumo->ModoSelecao());
    EXPECT_TRUE(resumo->Selecionadas().isEmpty());
    EXPECT_FALSE(BotaoDe(resumo, resumo->acExcluir)->isVisible());
    EXPECT_TRUE(BotaoDe(resumo, resumo->acAvancar)->isVisible());
    // The button is hidden and can't be tapped, so the action is triggered directly. This reaches
    // the deletion code itself, which must do nothing with an empty selection.
    resumo->acExcluir->trigger();
    EXPECT_EQ(galeria->Pedido().ListaCompra().Count(), 2);
    EXPECT_EQ(resumo->Linhas().size(), 2);
}

// Takes an order from an empty gallery to a saved row, through the price table, the term, sizes,
// multipliers and brands, then edits it and ends with a second order that is given up. The
// refusals on the way are provoked in the order a user would meet them, and each must leave the
// screen usable for the next attempt.
TEST_F(GaleriaPeloMenu, PedidoDoInicioAoFim) {
    TfrmPrincipal* menu = AbrirMenuComCatalogo();
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    ASSERT_NO_FATAL_FAILURE(EscolherPrimeiroCliente(menu));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    TfrmGaleria* galeria = menu->Galeria();
    // Replaces the callback with one that returns at once, so the test spends no time in it. It is
    // assigned again after each later opening of an order.
    menu->EntradaPedido()->Pausa = [](int) {};

    // Two variants that need no personalisation, of two products.
    for (int i = 0; i < galeria->ProdutosNaFaixa().size() && galeria->Pedido().ListaCompra().Count() < 2;
         ++i) {
        // Two different products are needed: the item checks below address rows 0 and 1, and the
        // final query expects two distinct variants.
        galeria->SelecionarProduto(i);
        if (galeria->SelectedPad() && !galeria->SelectedPad()->Info().Personalizavel)
            Tocar(galeria->chkGrande);
    }
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 2);

    Tocar(BotaoDe(galeria, galeria->acResumo));
    TfrmResumo* resumo = menu->EntradaPedido()->Resumo();
    ASSERT_TRUE(NaFrente(resumo));
    ASSERT_EQ(resumo->Linhas().size(), 2);
    // The order still has no price table, and the summary won't go on to the conclusion without
    // one.
    Tocar(BotaoDe(resumo, resumo->acAvancar));
    EXPECT_EQ((*Msgs)->UltimoTexto(), "É necessário informar uma tabela de preços para continuar.");
    (*Msgs)->Pendentes.clear();

    // Back in the gallery, its price menu: the table, then at once its term; the price shows by the picture.
    Tocar(BotaoDe(resumo, resumo->acVoltar));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    EXPECT_FALSE(galeria->lblUnitario->isVisible());
    Tocar(BotaoDe(galeria, galeria->acTabelaPreco));
    TMenuPreco* menuPrecos = galeria->Precos()->Menu();
    ASSERT_TRUE(menuPrecos->isOpen());
    Tocar(menuPrecos->Botao(galeria->Precos()->acTabela));
    // The pickers are found by type as children of the screen that opened them. The gallery and
    // the summary each have their own term picker, so the search starts from the right screen.
    auto* tabelas = galeria->findChild<TPesquisaTabelaPreco*>();
    ASSERT_TRUE(tabelas && tabelas->isOpen());
    Tocar(tabelas->ListItens->Row(0));
    Tocar(tabelas->ButtonOK);
    auto* prazos = galeria->findChild<TPesquisaTabelaPrazo*>();
    ASSERT_TRUE(prazos && prazos->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    // Two terms are the minimum, because the test changes from the first one to another and back.
    ASSERT_GE(prazos->ListItens->Count(), 2);
    Tocar(prazos->ListItens->Row(0));
    Tocar(prazos->ButtonOK);
    ASSERT_TRUE(galeria->lblUnitario->isVisible()) << (*Msgs)->UltimoTexto().toStdString();
    // The text is kept to compare with later. The term in row 0 must price differently from "À
    // vista", or the inequality checks below would fail.
    const QString precoPrimeiroPrazo = galeria->lblUnitario->text();

    // The summary shows the table and term chosen there; another term reprices the items, and the gallery
    // shows the new price at once.
    Tocar(BotaoDe(galeria, galeria->acResumo));
    ASSERT_TRUE(NaFrente(resumo));
    EXPECT_EQ(resumo->lblTabela->text(), "Tabela de Preços: " + galeria->Pedido().TabelaPreco.Descricao);
    const QString totalPrimeiroPrazo = resumo->lblTotalLiquido->text();
    // This holds the whole label, prefix included; the bare description is cut out of it when the
    // term is chosen again.
    const QString primeiroPrazo = resumo->lblPrazo->text();
    // The term picker lists the table's terms; the one named is chosen.
    const auto escolherPrazo = [&](const QString& descricao) {
        // Points `prazos` at the summary's own picker; until now it held the gallery's.
        resumo->acPrazoPagamento->trigger();
        prazos = resumo->findChild<TPesquisaTabelaPrazo*>();
        ASSERT_TRUE(prazos && prazos->isOpen());
        // Looks the term up by its title, not its position. If no title matches, nothing new is
        // checked, and the label comparison at the end reports the failure.
        for (int i = 0; i < prazos->ListItens->Count(); ++i)
            if (prazos->ListItens->Row(i)->Titulo == descricao) prazos->ListItens->setChecked(i, true);
        Tocar(prazos->ButtonOK);
        ASSERT_EQ(resumo->lblPrazo->text(), "Prazo Pagamento: " + descricao);
    };
    escolherPrazo(QStringLiteral("À vista"));
    EXPECT_NE(resumo->lblTotalLiquido->text(), totalPrimeiroPrazo);
    // The gallery is behind the summary at this moment, so its label must have been refreshed
    // without being brought to the front.
    EXPECT_NE(galeria->lblUnitario->text(), precoPrimeiroPrazo);
    // The prefix "Prazo Pagamento: " has 17 characters, so mid(17) leaves only the description.
    // Going back to the first term must give exactly the first total and price, which shows that a
    // change of term doesn't build on the amounts of the previous one.
    escolherPrazo(primeiroPrazo.mid(QStringLiteral("Prazo Pagamento: ").size()));
    EXPECT_EQ(resumo->lblTotalLiquido->text(), totalPrimeiroPrazo);
    EXPECT_EQ(galeria->lblUnitario->text(), precoPrimeiroPrazo);

    // The item editor: a box fills the sizes, and the multiplier brings the units to whole collective
    // boxes; a multiplier of 0 is refused.
    const auto abrirEditor = [&](int linha) {
        QTest::mouseClick(resumo->Linhas()[linha], Qt::LeftButton, {}, QPoint(40, 40));
        return resumo->Editor();
    };
    // Adds up the quantities of the size columns, which is one grid before the multiplier is
    // applied.
    const auto paresNasColunas = [](TPopupResumoItem* editor) {
        int pares = 0;
        for (TGradeColuna* coluna : editor->Colunas())
            pares += coluna->Valor();
        return pares;
    };
    const auto aplicarCaixa = [&](TPopupResumoItem* editor) {
        ASSERT_GT(editor->Caixas()->Quantidade(), 0);
        Tocar(editor->Caixas()->Botao(0));
        // Some boxes open a list of options first; its preset choice is accepted. Other boxes fill
        // the columns straight away.
        if (editor->Caixas()->Opcoes()->isOpen()) Tocar(editor->Caixas()->Opcoes()->BotaoOK());
        // An empty grid would mislead the multiplier: gcd(0, 12) is 12, which gives a multiplier
        // of 1 for no units at all.
        ASSERT_GT(paresNasColunas(editor), 0);
    };
    const auto multiplicador = [&](TPopupResumoItem* editor, int valor) {
        TGradeColuna* mult = editor->ColunaMult();
        // Clicks the centre of the cell that shows `valor`, so the value must be one the column
        // displays.
        QTest::mouseClick(mult, Qt::LeftButton, {}, mult->RetanguloCelula(valor).center());
    };
    // The multiplier that makes whole boxes of `caixa` units.
    const auto caixasInteiras = [&](TPopupResumoItem* editor, int caixa) {
        // The smallest multiplier that makes the units divisible by the box. With 8 units and a
        // box of 12 the gcd is 4 and the result 3, since 3 x 8 = 24 fills two boxes; with 12 units
        // it is 1.
        return caixa / std::gcd(paresNasColunas(editor), caixa);
    };
    const int caixa = galeria->Pedido().ListaCompra().getItem(0).CxColet.toInt();
    // toInt gives 0 for text that isn't a number, and a box of 0 would lead to a multiplier of 0,
    // which the editor refuses.
    ASSERT_GT(caixa, 0);
    TPopupResumoItem* editor = abrirEditor(0);
    ASSERT_TRUE(editor && editor->isOpen());
    aplicarCaixa(editor);
    multiplicador(editor, 0);
    editor->Confirmar();
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Multiplicador de grade inválido.");
    (*Msgs)->Pendentes.clear();
    // The refusal leaves the editor open with its quantities, so only the multiplier has to be
    // corrected.
    const int mult = caixasInteiras(editor, caixa);
    ASSERT_LE(mult, 9);
    multiplicador(editor, mult);
    editor->Confirmar();
    EXPECT_FALSE(editor->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(galeria->Pedido().ListaCompra().getItem(0).Mult, mult);
    editor = abrirEditor(1);
    aplicarCaixa(editor);
    // The second item is computed from its own box size, which needn't be that of the first.
    multiplicador(editor, caixasInteiras(editor, galeria->Pedido().ListaCompra().getItem(1).CxColet.toInt()));
    editor->Confirmar();
    ASSERT_FALSE(editor->isOpen()) << (*Msgs)->UltimoTexto().toStdString();

    // The first variant once more with another grid: copied from its row, the box's quantities doubled.
    QTest::mouseClick(resumo->Linhas()[0], Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
    Tocar(BotaoDe(resumo, resumo->acCopiarProduto));
    ASSERT_EQ(resumo->Linhas().size(), 3) << (*Msgs)->UltimoTexto().toStdString();
    // A reference to the live order, so the checks below see each change the editor confirms.
    const TPedido& pedido = galeria->Pedido();
    EXPECT_EQ(pedido.ListaCompra().getItem(2).Padronizacao, pedido.ListaCompra().getItem(0).Padronizacao);
    editor = abrirEditor(2);
    aplicarCaixa(editor);
    for (TGradeColuna* coluna : editor->Colunas()) {
        // The clicks need a cell for the doubled value, so no column may hold more than 4. Columns
        // at 0 are left alone, as twice 0 is still 0.
        ASSERT_LE(2 * coluna->Valor(), 9);
        if (coluna->Valor() > 0)
            QTest::mouseClick(coluna, Qt::LeftButton, {},
                              coluna->RetanguloCelula(2 * coluna->Valor()).center());
    }
    // Calculated again because the doubled grid may need another multiplier: 9 units in a box of
    // 12 need 4, but 18 need only 2.
    multiplicador(editor, caixasInteiras(editor, caixa));
    editor->Confirmar();
    ASSERT_FALSE(editor->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(pedido.ListaCompra().getItem(2).Pares(), 2 * pedido.ListaCompra().getItem(0).Pares());

    // One brand for every item, then another for the copy alone.
    setConfiguracao(Fabrica, "PEDVENDA", "ALTERAR_MARCA", "S");
    // The settings change while the summary is already open, and the brand change that follows
    // works without reopening it.
    setConfiguracao(Fabrica, "PEDVENDA", "ALTERAR_MARCA_TODOS_ITENS", "S");
    // Ends the selection begun with the Ctrl-click on row 0, so no row is selected when the brand
    // for the whole order is chosen.
    resumo->CancelarSelecao();
    // Serves both the summary's brand button and the editor's, as either picker is found under the
    // summary. `linha` is the position in the brand list, not an order row.
    const auto escolherMarca = [&](int linha) {
        auto* marcas = resumo->findChild<TPesquisaMarca*>();
        ASSERT_TRUE(marcas && marcas->isOpen());
        ASSERT_GT(marcas->ListItens->Count(), linha);
        marcas->ListItens->setChecked(linha, true);
        Tocar(marcas->ButtonOK);
        ASSERT_FALSE(marcas->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    };
    Tocar(BotaoDe(resumo, resumo->acAlterarMarca));
    ASSERT_NO_FATAL_FAILURE(escolherMarca(0));
    // Copied as text before the copy gets a different brand, so the two items can be compared with
    // it.
    const QString marcaDoPedido = pedido.CodigoMarca;
    ASSERT_FALSE(marcaDoPedido.isEmpty());
    editor = abrirEditor(2);
    Tocar(editor->btnMarca);
    ASSERT_NO_FATAL_FAILURE(escolherMarca(1));
    editor->Confirmar();
    ASSERT_FALSE(editor->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(pedido.ListaCompra().getItem(0).CodigoMarca, marcaDoPedido);
    EXPECT_NE(pedido.ListaCompra().getItem(2).CodigoMarca, marcaDoPedido);

    // The conclusion refuses what is typed wrong, in order, then saves.
    Tocar(BotaoDe(resumo, resumo->acAvancar));
    TfrmConcluir* conclusao = menu->EntradaPedido()->Conclusao();
    ASSERT_TRUE(NaFrente(conclusao)) << (*Msgs)->UltimoTexto().toStdString();
    // Old messages are cleared first, so the text returned belongs to this attempt and not to the
    // one before.
    const auto concluir = [&] {
        (*Msgs)->Pendentes.clear();
        Tocar(BotaoDe(conclusao, conclusao->acConcluir));
        return (*Msgs)->UltimoTexto();
    };
    const QDate hoje = QDate::currentDate();
    // February has no 31st day, so the text has the right shape but names no date.
    Preencher(conclusao->edtEmissao, "31/02/2026");
    EXPECT_EQ(concluir(), "Informe uma data de Emissão válida.");
    // Thirty-one days ahead is the first day past the limit of 30.
    Preencher(conclusao->edtEmissao, hoje.addDays(31).toString("dd/MM/yyyy"));
    EXPECT_EQ(concluir(), "A data de emissão não deve ser superior a 30 dias a partir da data atual.");
    Preencher(conclusao->edtEmissao, hoje.toString("dd/MM/yyyy"));
    Preencher(conclusao->edtNumeroCliente, "OC-1");
    ASSERT_EQ(concluir(), "Pedido Concluído.");

    // What the screens saved is what the orders core loads back, document and all.
    const QString documento = galeria->Pedido().toJSON(true);
    const int codigo = galeria->Pedido().Codigo;
    ASSERT_GT(codigo, 0);
    {
        // A second module on the same database loads the order from its rows, so the comparison
        // can't be satisfied by what the screens still hold in memory. The block releases it
        // before the screens continue.
        OrderModule dm(OrderContext{Fabrica, ConfiguracoesDoBanco(Fabrica), galeria->Modulo().usuario()});
        EXPECT_EQ(CarregarPedido(dm, codigo, true)->toJSON(true), documento);
    }
    // The two columns are joined in one text: situation "A" followed by the customer's number
    // "OC-1".
    EXPECT_EQ(
        Um(Fabrica,
           QStringLiteral("select situacao || numerocliente from pedido where codigo = %1").arg(codigo)),
        "AOC-1");
    // Three items; two brands, as only the copy was changed; two variants, as the copy shares its
    // variant with the first item.
    EXPECT_EQ(Um(Fabrica, QStringLiteral("select count(*) || ' ' || count(distinct marca) || ' ' || "
                                         "count(distinct padronizacao) from pedidoitem where pedido = %1")
                              .arg(codigo)),
              "3 2 2");
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbOK);
    // The return to the menu is waited for, not checked once, because it needn't be complete when
    // the button press returns.
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));

    // Editar: the order comes back on the summary and is saved again into its own row.
    Acionar(menu, G::Pedidos, "btnPedidoEditar");
    menu->PesquisaPedido()->ListItens->setChecked(0, true);
    Tocar(menu->PesquisaPedido()->ButtonOK);
    menu->EntradaPedido()->Pausa = [](int) {};
    resumo = menu->EntradaPedido()->Resumo();
    ASSERT_TRUE(NaFrente(resumo)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "") << "an order only looked at is not cached";
    Tocar(BotaoDe(resumo, resumo->acAvancar));
    // `concluir` captured this variable by reference, so assigning the new screen here makes the
    // lambda act on it.
    conclusao = menu->EntradaPedido()->Conclusao();
    ASSERT_TRUE(NaFrente(conclusao)) << (*Msgs)->UltimoTexto().toStdString();
    Preencher(conclusao->edtNumeroCliente, "OC-2");
    ASSERT_EQ(concluir(), "Pedido Concluído.");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbOK);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    // A count of 1 with the same code shows that the second save replaced the row. An insert would
    // have given a count of 2.
    EXPECT_EQ(Um(Fabrica, "select count(*) || ' ' || max(codigo) || ' ' || max(numerocliente) from pedido"),
              QStringLiteral("1 %1 OC-2").arg(codigo));

    // Giving up on a customer records the reason as a visit and ends the order.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    ASSERT_NO_FATAL_FAILURE(EscolherPrimeiroCliente(menu));
    ASSERT_TRUE(GaleriaNaFrente(menu));
    galeria = menu->Galeria();
    menu->EntradaPedido()->Pausa = [](int) {};
    // Ticking a variant puts the order in the restore cache, so the last check has an entry that
    // giving up must remove.
    Tocar(galeria->chkGrande);
    Tocar(BotaoDe(galeria, galeria->acDesistir));
    TfrmDesistir* desistir = menu->EntradaPedido()->Desistencia();
    ASSERT_TRUE(NaFrente(desistir));
    Escolher(desistir->cbTipoVisita, 1);
    desistir->memoMotivo->setFocus();
    QTest::keyClicks(desistir->memoMotivo, "Sem verba neste periodo");
    Tocar(BotaoDe(desistir, desistir->acConfirmar));
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); })) << (*Msgs)->UltimoTexto().toStdString();
    // The typed sentence appears nowhere else in the test, so it identifies the visit by itself.
    EXPECT_EQ(Um(Fabrica, "select count(*) from visita where motivo = 'Sem verba neste periodo'"), "1");
    EXPECT_EQ(Global->getCache("PEDIDO_RESTAURACAO", ""), "");
}
