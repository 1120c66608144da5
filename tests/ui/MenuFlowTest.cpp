/*
 * Exercises the main menu end to end: its notice bars, the rules on its groups, and the screens,
 * pickers and prompts its actions open. Each menu test enters through AbrirMenu, which sets
 * Fabrica, then writes rows and settings straight into that database and drives the menu by taps,
 * keys or actions. Results are read back from the widgets, the database and the queue of pending
 * messages. A question raised by a tap waits in that queue until Pressionar answers it, so the
 * steps after an answer depend on the order of the answers before it.
 */
#include "MenuDemo.h"

#include "DataModules.h"
#include "Navegador.h"
#include "central/CentralInbox.h"
#include "host/Simulador.h"
#include "menu/MenuRules.h"
#include "screens/customers/uCadCliente.h"
#include "screens/customers/uVisitas2.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "screens/sync/FiltroNotificacoes.h"
#include "screens/sync/NotificacaoItem.h"
#include "screens/sync/uNotificacoes.h"
#include "screens/sync/uSincronizacao.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXMapa.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/uDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {
// Sets the completion flag by hand instead of running an update, so these tests start quickly and
// with only the rows they insert themselves.
class MenuPrincipal : public MenuDemo {
protected:
    // The menu of the first demo factory with its catalogue marked complete (or not).
    TfrmPrincipal* AbrirMenu(bool atualizado = true) {
        // EntrarNoMenu has to come first, since it assigns the Fabrica connection that the next
        // line writes to.
        TfrmPrincipal* menu = EntrarNoMenu();
        setConfiguracao(Fabrica, "DATABASE", "ATUALIZADO", atualizado ? "S" : "N");
        return menu;
    }

    // Reads the first label found under the bar. The bar must contain one, because the result of
    // findChild is used without a null check.
    QString Texto(RectangleWidget* barra) const { return barra->findChild<TVXLabel*>()->text(); }
};
} // namespace

// Covers the count, the wording, the stacking and the disappearance of the three bars as the rows
// behind them change.
TEST_F(MenuPrincipal, BarrasDeAvisoContamEEmpilham) {
    TfrmPrincipal* menu = AbrirMenu();
    EXPECT_TRUE(menu->timerUpdate->isActive());
    EXPECT_EQ(menu->timerUpdate->interval(), 30000);
    EXPECT_FALSE(menu->rectFalhas->isVisible());
    // Three unread 'F' rows, of types P, P and C, make the 3 of the failures bar, so the type does
    // not matter. Of the two 'R' rows only the unread one counts, which gives the singular text
    // for successes.
    ExecutarSQL(
        Fabrica,
        "insert into protocolo (tipo, data, situacao, lido) values ('P', '2024-03-05 10:00:00', 'F', 0), "
        "('P', '2024-03-06 10:00:00', 'F', 0), ('C', '2024-03-07 10:00:00', 'F', 0), "
        "('V', '2024-03-08 10:00:00', 'R', 0), ('P', '2024-03-09 10:00:00', 'R', 1)");
    // An order with situacao 'A' counts as waiting. The later change to 'E' takes it out of the
    // count.
    ExecutarSQL(Fabrica,
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal, situacao, prontaentrega) values (1, 'V', 1, 1, 1, 1, 1, 'A', 0)");
    // The rows were written behind the menu's back, so both counts are asked for here instead of
    // waiting for the 30-second timer.
    menu->TotalizaNotificacoes();
    menu->TotalizaAvisos();
    ASSERT_TRUE(menu->rectFalhas->isVisible());
    ASSERT_TRUE(menu->rectSucessos->isVisible());
    ASSERT_TRUE(menu->rectSincronizar->isVisible());
    EXPECT_EQ(Texto(menu->rectFalhas), "Você possui 3 advertências. Clique para visualizar.");
    EXPECT_EQ(Texto(menu->rectSucessos), "Você possui uma sincronização executada. Clique para visualizar.");
    EXPECT_EQ(Texto(menu->rectSincronizar),
              "Você possui um pedido aguardando sincronia, clique para sincronizar.");
    // Y grows downwards, so the failures come on top, then the successes, and the waiting orders
    // sit on the bottom edge of the client area.
    EXPECT_LT(menu->rectFalhas->y(), menu->rectSucessos->y());
    EXPECT_LT(menu->rectSucessos->y(), menu->rectSincronizar->y());
    EXPECT_EQ(menu->rectSincronizar->geometry().bottom(), menu->AreaCliente().bottom());
    EXPECT_EQ(menu->rectFalhas->width(), menu->AreaCliente().width());
    Capturar("menu-avisos");

    // On the narrow portrait screen the longest texts wrap and each bar grows to show its whole text.
    Host->setPerfil(3);
    Host->setPaisagem(false);
    for (RectangleWidget* barra : {menu->rectFalhas, menu->rectSucessos, menu->rectSincronizar}) {
        auto* rotulo = barra->findChild<TVXLabel*>();
        // The label keeps word wrap apart from its alignment, so the flag is added by hand.
        // Without it the text would be measured as a single line and a wrapped label would seem
        // too narrow.
        const int quebra = rotulo->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect texto = rotulo->fontMetrics().boundingRect(
            rotulo->contentsRect(), int(rotulo->alignment()) | quebra, rotulo->text());
        EXPECT_LE(texto.width(), rotulo->contentsRect().width()) << rotulo->text().toStdString();
        EXPECT_LE(texto.height(), rotulo->contentsRect().height()) << rotulo->text().toStdString();
        // The label's geometry is in its parent's coordinates, so it is compared with the bar's
        // rect(), which starts at 0,0, and not with the bar's geometry().
        EXPECT_TRUE(barra->rect().contains(rotulo->geometry()));
    }
    // QRect::bottom() is y + height - 1, so touching bars differ by one. A bar at y 100 with
    // height 40 has bottom 139, and the next must start at 140.
    EXPECT_EQ(menu->rectFalhas->geometry().bottom() + 1, menu->rectSucessos->y());
    EXPECT_EQ(menu->rectSucessos->geometry().bottom() + 1, menu->rectSincronizar->y());
    EXPECT_EQ(menu->rectSincronizar->geometry().bottom(), menu->AreaCliente().bottom());
    Capturar("menu-avisos-retrato");
    // Back to the profile and orientation used before the portrait part, so the remaining checks
    // run on the first layout.
    Host->setPerfil(0);
    Host->setPaisagem(true);

    // A read failure and a sent order: one failure bar less text, no waiting bar.
    ExecutarSQL(Fabrica, "update protocolo set lido = 1 where situacao = 'F' and data < '2024-03-07'");
    ExecutarSQL(Fabrica, "update pedido set situacao = 'E'");
    menu->TotalizaNotificacoes();
    menu->TotalizaAvisos();
    // The rows of 5 and 6 March are now read. The one of 7 March at 10:00 sorts after the bare
    // date '2024-03-07' as text, so it stays unread and the count falls from 3 to 1.
    EXPECT_EQ(Texto(menu->rectFalhas), "Você possui uma advertência. Clique para visualizar.");
    EXPECT_FALSE(menu->rectSincronizar->isVisible());

    // Hidden, the menu stops counting.
    menu->Acao("acSistemaLogout")->trigger();
    EXPECT_FALSE(menu->timerUpdate->isActive());
}

// Follows each bar to the screen it opens and checks that work done there is reflected in the menu
// without a manual recount.
TEST_F(MenuPrincipal, BarrasEAtualizacoesAbremSincronizacaoENotificacoes) {
    TfrmPrincipal* menu = AbrirMenu();
    // The codes are fixed because later steps tell the rows apart by them: 1 and 2 are the
    // failures, 3 is the success.
    ExecutarSQL(
        Fabrica,
        "insert into protocolo (codigo, tipo, data, situacao, lido, titulo_notificacao, nome, "
        "msg_notificacao) values (1, 'P', '2024-03-05 10:00:00', 'F', 0, 'Pedido 7', 'Loja', 'Recusado.'), "
        "(2, 'P', '2024-03-06 10:00:00', 'F', 0, 'Pedido 8', 'Loja', 'Recusado.'), "
        "(3, 'C', '2024-03-08 10:00:00', 'R', 0, 'Cliente 4', 'Loja', 'Aceito.')");
    ExecutarSQL(Fabrica,
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal, situacao, prontaentrega) values (1, 'V', 1, 1, 1, 1, 1, 'A', 0)");
    menu->TotalizaNotificacoes();
    menu->TotalizaAvisos();

    // The waiting bar opens the synchronisation screen; queueing recounts the menu.
    Tocar(menu->rectSincronizar);
    TfrmSincronizacao* sincronizacao = Navegador->Sincronizacao();
    ASSERT_TRUE(sincronizacao);
    EXPECT_EQ(Host->TelasExibidas().last(), sincronizacao);
    // One waiting order gives one item, and that item is what the confirmation below puts in the
    // queue.
    ASSERT_EQ(sincronizacao->FSincronizacaoItens.size(), 1);
    (*Msgs)->Pendentes.clear();
    // This only raises the question. Nothing is queued until Yes is pressed, and the bar then goes
    // even though the order was never sent.
    sincronizacao->acSincronizar();
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Registros selecionados em fila de sincronização.");
    EXPECT_FALSE(menu->rectSincronizar->isVisible());
    sincronizacao->acVoltar();
    EXPECT_TRUE(Esperar([&] { return !Navegador->Sincronizacao(); })) << "closing frees the screen";

    // The failures bar: unread failures over their period; opening one recounts the bar.
    Tocar(menu->rectFalhas);
    TfrmNotificacoes* notificacoes = Navegador->Notificacoes();
    ASSERT_TRUE(notificacoes);
    EXPECT_EQ(Host->TelasExibidas().last(), notificacoes);
    ASSERT_EQ(notificacoes->Itens().size(), 2);
    // The period runs from the oldest to the newest unread failure, 5 to 6 March. The success of 8
    // March does not stretch it.
    EXPECT_EQ(notificacoes->filtroNotificacoes->edtDataInicial->text(), "05/03/2024");
    EXPECT_EQ(notificacoes->filtroNotificacoes->edtDataFinal->text(), "06/03/2024");
    // Opening an item marks it as read. Code 1 is the failure still listed further down, so the
    // first item here is code 2: the list shows the newest first.
    Tocar(notificacoes->Itens().first());
    EXPECT_EQ(Texto(menu->rectFalhas), "Você possui uma advertência. Clique para visualizar.");
    notificacoes->popNotificacao->setIsOpen(false);

    // The successes bar and the menu action reuse the screen with their own filters.
    TfrmNotificacoes* tela = notificacoes;
    Tocar(menu->rectSucessos);
    // The pointer is the same as before, so the open screen is filtered again and no second one is
    // created. Only the success, code 3, is listed now.
    EXPECT_EQ(Navegador->Notificacoes(), tela);
    ASSERT_EQ(tela->Itens().size(), 1);
    EXPECT_EQ(tela->Itens().first()->Notificacao().TituloNotificacao, "Cliente 4");
    menu->Acao("acAtualizacoesNotificacoes")->trigger();
    ASSERT_EQ(tela->Itens().size(), 1) << "the one unread failure left";
    EXPECT_EQ(tela->Itens().first()->Codigo(), 1);

    // The menu's refresh timer re-reads the rows shown.
    ExecutarSQL(Fabrica, "update protocolo set situacao = 'R', msg_notificacao = 'Aceito.' where codigo = 1");
    // Shortened to 1 ms so the test need not wait out the normal interval, which is put back
    // afterwards. The row has turned from 'F' to 'R' but stays in the list, since the refresh
    // re-reads the rows shown.
    menu->timerUpdate->start(1);
    EXPECT_TRUE(Esperar([&] { return tela->Itens().first()->Notificacao().Situacao == "R"; }));
    menu->timerUpdate->start(30000);
}

// Needs no fixture, as the icons are checked as plain images without a menu or a database.
TEST(IconesDoMenu, SaoBrancosParaQueABrancaNaoTinja) {
    // The tint replaces the colour of every drawn pixel; white ("no tint") leaves them as drawn, and they
    // must show on the factory's dark tiles.
    for (const QImage& icone : IconesMenuPrincipal()) {
        // Counts the pixels actually checked, because a blank icon would otherwise pass the loop
        // without a single comparison.
        int desenhados = 0;
        for (int y = 0; y < icone.height(); ++y)
            for (int x = 0; x < icone.width(); ++x) {
                const QRgb ponto = icone.pixel(x, y);
                // Pixels below half opacity, such as soft edges, are not judged.
                if (qAlpha(ponto) < 128) continue;
                ++desenhados;
                // The smallest of the three channels must reach 250, so all of them do. A pale
                // yellow of 255, 255, 240 fails on its blue.
                ASSERT_GE(qMin(qRed(ponto), qMin(qGreen(ponto), qBlue(ponto))), 250) << x << "," << y;
            }
        EXPECT_GT(desenhados, 100);
    }
}

TEST_F(MenuPrincipal, MostraAFabricaAberta) {
    TfrmPrincipal* menu = AbrirMenu();
    // A lambda and not a stored string, because SelectedDB changes when the factory is switched
    // and the name must be looked up again.
    const auto nome = [&] {
        return Um(Global->sqlGerenciador(),
                  "select fabrica from fabrica where codigo = " + Global->SelectedDB);
    };
    EXPECT_EQ(menu->lblFabrica->text(), nome());
    EXPECT_TRUE(menu->lblFabrica->isVisible());

    // Another factory: the menu names it.
    const QString antes = menu->lblFabrica->text();
    menu->Acao("acSistemaTrocarFabrica")->trigger();
    ASSERT_TRUE(Login->ListaFabricas()->isOpen());
    // Flips the choice between rows 0 and 1. This relies on a list of two factories with one
    // ticked: with none ticked the index would be -1 and the result 2, which is no row.
    Login->ListaFabricas()->List->setChecked(1 - Login->ListaFabricas()->List->CheckedIndex(), true);
    Tocar(Login->ListaFabricas()->ButtonOK);
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    EXPECT_EQ(menu->lblFabrica->text(), nome());
    // Without this check a switch that did nothing would pass, since the label would still match
    // the factory that stayed open.
    EXPECT_NE(menu->lblFabrica->text(), antes);
}

// Starts from a database marked as not updated, shows what is refused, updates it for real, then
// removes the representative to reach the next refusal.
TEST_F(MenuPrincipal, PortaoEPessoaDesconhecida) {
    TfrmPrincipal* menu = AbrirMenu(false);
    // The orders group itself still opens, as Acionar asserts. It is the action inside that is
    // refused, and the pop-up closes with it.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    EXPECT_FALSE(menu->PopupGrupo(G::Pedidos)->isOpen());
    EXPECT_EQ((*Msgs)->UltimoTexto(), MensagemBancoDesatualizado);
    (*Msgs)->Pendentes.clear();
    // Here the group's own button already brings the message, so a plain tap is used. Acionar
    // would go on to expect an open pop-up.
    Tocar(menu->BotaoGrupo(G::Consultas));
    EXPECT_EQ((*Msgs)->UltimoTexto(), MensagemBancoDesatualizado);
    (*Msgs)->Pendentes.clear();
    // Updates still work: the catalogue update runs in its progress dialog and completes the database.
    Acionar(menu, G::Atualizacoes, "btnAtualizacoesAtualizar");
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Deseja baixar as atualizações do catálogo?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    // The dialog is found by its object name, and its absence is later taken as the sign that the
    // progress is over.
    auto* progresso = menu->findChild<TProgressDialog*>("dlgProgresso");
    ASSERT_TRUE(progresso && progresso->isOpen());
    EXPECT_EQ(progresso->Title->text(), "Aguarde");
    // With no OK button showing, the progress cannot be dismissed by that button while the update
    // runs.
    EXPECT_FALSE(progresso->ButtonOK->isVisible());
    Capturar("menu-atualizando");
    ASSERT_TRUE(Esperar([&] { return !menu->findChild<TProgressDialog*>("dlgProgresso"); }, 120000));
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    // The update reopens the factory database, so the connection is taken again before any query.
    Fabrica = Global->sqlConn();
    EXPECT_EQ(getConfiguracao(Fabrica, "DATABASE", "ATUALIZADO", "N"), "S");
    EXPECT_NE(Um(Fabrica, "select count(*) from referencia"), "0");
    // A maximum of 0 over all factories shows that none is still marked as updating.
    EXPECT_EQ(Um(Global->sqlGerenciador(), "select max(atualizando) from fabrica"), "0");

    // Without the person, an action looks for it first and stops.
    ExecutarSQL(Fabrica, "delete from representante");
    // The representative is held in the table and in the loaded configuration, so both are emptied
    // to make the person unknown.
    Config->Representante = {};
    Acionar(menu, G::Clientes, "btnClienteNovo");
    EXPECT_EQ((*Msgs)->UltimoTexto(), TfrmLogin::MensagemImportacao);
    // The prompt may never have been created, so a null pointer counts as not open.
    EXPECT_FALSE(menu->PromptCPF() && menu->PromptCPF()->isOpen());
}

// Checks that the group's buttons and height follow the settings, which are read afresh when the
// group is opened.
TEST_F(MenuPrincipal, RegrasDoGrupoDePedidos) {
    TfrmPrincipal* menu = AbrirMenu();
    Tocar(menu->BotaoGrupo(G::Pedidos));
    TVXPopup* pop = menu->PopupGrupo(G::Pedidos);
    // The middle term is the order buttons at 48 each: three of them give 144, for a total of 289.
    EXPECT_EQ(pop->height(), 97 + 144 + 48);
    EXPECT_TRUE(BuscarControle<TVXSpeedButton>(pop, "btnPedidoNovo")->isVisible());
    EXPECT_FALSE(BuscarControle<TVXSpeedButton>(pop, "btnPedidoProntaEntrega")->isVisible());
    Capturar("menu-pedidos");
    pop->ClosePopup();

    setConfiguracao(Fabrica, "TRELVA_NOMIST", "BLOQUEAR_CADASTRO_PEDIDO", "S");
    setConfiguracao(Fabrica, "TRELVA_NOMIST", "PRONTA_ENTREGA_CADASTRO_ONLINE", "S");
    Tocar(menu->BotaoGrupo(G::Pedidos));
    // Three buttons went and one came, so the middle term drops from 144 to 48 and the height from
    // 289 to 193. It is the same pop-up object, laid out again on opening.
    EXPECT_EQ(pop->height(), 97 + 48 + 48);
    for (const char* nome : {"btnPedidoNovo", "btnPedidoEditar", "btnPedidoCopiar"})
        EXPECT_FALSE(BuscarControle<TVXSpeedButton>(pop, nome)->isVisible()) << nome;
    EXPECT_TRUE(BuscarControle<TVXSpeedButton>(pop, "btnPedidoProntaEntrega")->isVisible());

    // Resizing closes the open pop-up.
    Host->setPaisagem(false);
    EXPECT_FALSE(pop->isOpen());
}

// Walks through the answers to the restore offer and checks after each one whether the cached
// order is still there.
TEST_F(MenuPrincipal, OfertaDeRestauracao) {
    TfrmPrincipal* menu = AbrirMenu();
    // The offer depends on this cache entry alone. The order need not exist in the database,
    // because nothing here restores it.
    dmGlobal->updateCache("PEDIDO_RESTAURACAO", R"({"codigo":0,"cliente":{"codigo":1}})");

    // Inserir: No, then Yes to the second question clears the cache.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Existe um pedido que não foi concluído, deseja restaurá-lo?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "Ao criar um novo pedido, a restauração do pedido anterior não estará mais disponível. "
              "Deseja continuar?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbNo);
    // No to the second question abandons the new order, so the unfinished one must survive and be
    // offered again on the next tap.
    EXPECT_FALSE(dmGlobal->getCache("PEDIDO_RESTAURACAO", "").isEmpty());
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbNo);
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    // Only No followed by Yes gives up the old order, and that is the point where the entry is
    // emptied.
    EXPECT_TRUE(dmGlobal->getCache("PEDIDO_RESTAURACAO", "").isEmpty());
    (*Msgs)->Pendentes.clear();

    // An unreadable cached order: the failure is told and the entry stays.
    dmGlobal->updateCache("PEDIDO_RESTAURACAO", "{não é json");
    // Returns true as soon as the question has been put, before it is answered. The failure to
    // read the text shows up only after Yes.
    EXPECT_TRUE(menu->VerificarCachePedido(false));
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Falha ao restaurar o pedido");
    EXPECT_EQ(dmGlobal->getCache("PEDIDO_RESTAURACAO", ""), "{não é json");
    (*Msgs)->Pendentes.clear();
    // No on the check made when the menu shows: nothing more.
    EXPECT_TRUE(menu->VerificarCachePedido(false));
    (*Msgs)->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty());
    // A database never updated offers nothing.
    setConfiguracao(Fabrica, "DATABASE", "ATUALIZADO", "N");
    // The unreadable entry is still in the cache, so it is the 'N' flag that holds the offer back.
    EXPECT_FALSE(menu->VerificarCachePedido(true));
    EXPECT_FALSE(menu->RestaurarPedido(""));
}

// Takes one field through a duplicate, an invalid, an empty and a valid number, then checks the
// order in which Back undoes things.
TEST_F(MenuPrincipal, PromptDeNovoClienteEVoltar) {
    TfrmPrincipal* menu = AbrirMenu();
    ExecutarSQL(Fabrica, "insert into cliente (codigo, nome, lcred, datacadastro, cnpj) values "
                         "(1, 'Loja da Esquina', 0, '2024-01-01', '11222333000181')");
    Acionar(menu, G::Clientes, "btnClienteNovo");
    TPopDialog* prompt = menu->PromptCPF();
    ASSERT_TRUE(prompt && prompt->isOpen());
    auto* campo = BuscarControle<QLineEdit>(prompt, "edtCnpj");
    // Sent as key presses so that the filtering of typed input is exercised. Dropping the letters
    // and punctuation leaves 14 digits, the number of the customer inserted above.
    QTest::keyClicks(campo, "11a.222/333-0001x81");
    EXPECT_EQ(campo->text(), "11222333000181"); // only digits get in
    Capturar("novo-cliente");
    Tocar(prompt->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "Já exite um cliente cadastrado com este CPF/CNPJ.\n\rCliente: Loja da Esquina");
    // Turns the final 1 into a 2. The weighted sum for the second check digit is 120, which leaves
    // 10 when divided by 11, and 11 - 10 = 1, so 2 cannot be right.
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, "2");
    Tocar(prompt->ButtonOK);
    // The duplicate notice was never dismissed, so the new message is the last of those pending.
    EXPECT_EQ((*Msgs)->Pendentes.last().Tipo, TMsgDlgType::mtError);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "O valor informado não é um CPF/CNPJ válido.");
    campo->clear();
    Tocar(prompt->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Informe um valor para o CPF/CNPJ.");

    // A valid new number opens the registration with it; leaving it comes back to the menu.
    (*Msgs)->Pendentes.clear();
    // Typing adds to what is in the field, so this relies on the clear() made for the empty case.
    QTest::keyClicks(campo, "11444777000161");
    Tocar(prompt->ButtonOK);
    TfrmCadCliente* cadastro = menu->CadastroCliente();
    ASSERT_TRUE(cadastro) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_FALSE(prompt->isOpen());
    EXPECT_EQ(cadastro->edtCNPJ->text(), "11444777000161");
    // A new registration starts out assigned to the representative of the session.
    EXPECT_EQ(cadastro->Cliente().Representante, Sessao->Configuracao().Representante.Codigo);
    // Leaving asks for confirmation first, and the return to the menu is then waited for.
    cadastro->acVoltar->trigger();
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    // Opens the prompt again so that the first Back below has something to close.
    Acionar(menu, G::Clientes, "btnClienteNovo");

    // Back closes the prompt, then logs out.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(prompt->isOpen());
    EXPECT_TRUE(MenuNaFrente());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(MenuNaFrente());
    EXPECT_TRUE(Login->layLogin->isVisible());
}

// Copies one order to three customers at once, one of whom is refused, and checks that the refusal
// does not stop the others.
TEST_F(MenuPrincipal, CopiarPedidoParaVariosClientesComUmBloqueado) {
    TfrmPrincipal* menu = AbrirMenu();
    setConfiguracao(Fabrica, "TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", "S");
    setConfiguracao(Fabrica, "CADASTRO_CLIENTE", "VALIDAR_BLOQUEIO_CLIENTE", "AB");
    ExecutarSQL(Fabrica, "insert into tabelapreco (id, descricao, todosclientes) values (1, 'Tabela', -1)");
    // Customers 3 and 4 both have bloqueado = 1. Only 3 is refused in the end: its bloq 'X' is not
    // among the letters 'AB' of the setting above, while the 'A' of customer 4 is.
    ExecutarSQL(
        Fabrica,
        "insert into cliente (codigo, nome, lcred, datacadastro, cnpj, bloqueado, bloq) values "
        "(1, 'Original', 0, '2024-01-01', '1', 0, ''), (2, 'Livre', 0, '2024-01-01', '2', 0, ''), "
        "(3, 'Travado', 0, '2024-01-01', '3', 1, 'X'), (4, 'Liberado', 0, '2024-01-01', '4', 1, 'A')");
    SqlQuery(
        Fabrica,
        "insert into pedido (codigo, numero, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
        "valortotal, situacao, prontaentrega, emissao, representante) values "
        "(1, '77', 'V', 1, 1, 1, 0, 0, 'E', 0, '2024-01-01', :repres)")
        .bind("repres", Sessao->FabricaAtual().CodRepresFabrica)
        .exec();

    Acionar(menu, G::Pedidos, "btnPedidoCopiar");
    TPesquisaPedido* pedidos = menu->PesquisaPedido();
    ASSERT_TRUE(pedidos && pedidos->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_EQ(pedidos->ListItens->Count(), 1);
    pedidos->ListItens->setChecked(0, true);
    Tocar(pedidos->ButtonOK);
    TPesquisaCliente* clientes = menu->PesquisaCliente();
    ASSERT_TRUE(clientes && clientes->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    // Valor holds the customer's code. The order's own customer, 1, is left out, so the copies can
    // be told from the original.
    for (int i = 0; i < clientes->ListItens->Count(); ++i)
        if (clientes->ListItens->Row(i)->Valor != "1") clientes->ListItens->setChecked(i, true);
    // All three are ticked, so a blocked customer can be picked for a copy and is refused only on
    // confirming.
    ASSERT_EQ(clientes->ListItens->CheckedIndexes().size(), 3);
    Tocar(clientes->ButtonOK);

    EXPECT_FALSE(clientes->isOpen());
    ASSERT_EQ((*Msgs)->Pendentes.size(), 1); // the next one shows when this one closes
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "O cliente Travado está bloqueado. O pedido não foi copiado para este cliente.");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbOK);
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty());
    // Copies are new orders in situacao 'A' without a number, null or empty. The inner query sorts
    // them so that the joined text comes out in a fixed order.
    SqlQuery q(
        Fabrica,
        "select group_concat(cliente) from (select cliente from pedido where codigo <> 1 and situacao = 'A' "
        "and coalesce(numero, '') = '' order by cliente)");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2,4");
    // No count is requested here, so the menu must have recounted by itself after the two copies
    // were stored as waiting.
    EXPECT_TRUE(menu->rectSincronizar->isVisible());
}

// Covers the choice of customer for a new order, the notice for a blocked one, and how Back
// unwinds nested pickers.
TEST_F(MenuPrincipal, NovoPedidoEscolheOClienteEAplicaAsRegras) {
    TfrmPrincipal* menu = AbrirMenu();
    // With this setting at 'N' a blocked customer brings a notice but does not stop the order.
    setConfiguracao(Fabrica, "TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", "N");
    ExecutarSQL(Fabrica,
                "insert into cliente (codigo, nome, lcred, datacadastro, cnpj, bloqueado, bloq) values "
                "(1, 'Livre', 0, '2024-01-01', '1', 0, ''), (2, 'Bloqueado', 0, '2024-01-01', '2', 1, 'X')");
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    TPesquisaCliente* clientes = menu->PesquisaCliente();
    ASSERT_TRUE(clientes && clientes->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_EQ(clientes->ListItens->Count(), 1); // blocked customers are not listed for a new order
    clientes->ListItens->setChecked(0, true);
    Tocar(clientes->ButtonOK);
    EXPECT_FALSE(clientes->isOpen());
    // An empty catalogue: the customer has no products.
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "Não foram encontrados produtos disponíveis para o cliente selecionado.");
    (*Msgs)->Pendentes.clear();

    // A blocked customer chosen elsewhere (the restore path) is told and the order goes on.
    menu->NovoPedido("2", TTipoGaleria::tgPedido);
    // The customer comes in by code and skips the picker, which would not have listed customer 2.
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Este cliente está bloqueado.");
    (*Msgs)->Pendentes.clear();

    // Back closes the group choice inside the customer choice, then the customer choice, before anything
    // else.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    // The pointer from the first opening is still good, because the menu shows the same picker
    // again.
    ASSERT_TRUE(clientes->isOpen());
    Tocar(clientes->edtGrupo);
    // findChild searches all levels, so the group picker is found from the menu even though it
    // belongs to the customer picker.
    auto* grupos = menu->findChild<TPesquisaGrupo*>();
    ASSERT_TRUE(grupos && grupos->isOpen());
    // The key goes to the menu, not to the picker, so the menu has to pass it to the innermost
    // open choice first.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(grupos->isOpen());
    EXPECT_TRUE(clientes->isOpen());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(clientes->isOpen());
    EXPECT_TRUE(MenuNaFrente());
}

// Prints two orders in one go and inspects the PDF that is written, with the opening of the file
// replaced by a recorder.
TEST_F(MenuPrincipal, ImprimirVariosPedidosGravaEAbreOArquivo) {
    TfrmPrincipal* menu = AbrirMenu();
    ExecutarSQL(Fabrica,
                "insert into cliente (codigo, nome, lcred, datacadastro, cnpj, bloqueado, bloq) values "
                "(1, 'Cliente', 0, '2024-01-01', '1', 0, '')");
    // The two rows differ in prontaentrega, 0 and 1, and the single bind fills :repres in both.
    SqlQuery(
        Fabrica,
        "insert into pedido (codigo, numero, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
        "valortotal, situacao, prontaentrega, emissao, representante) values "
        "(1, '77', 'V', 1, 1, 1, 0, 0, 'E', 0, '2024-01-01', :repres), "
        "(2, '', 'V', 1, 1, 1, 0, 0, 'A', 1, '2024-01-02', :repres)")
        .bind("repres", Sessao->FabricaAtual().CodRepresFabrica)
        .exec();
    QStringList abertos;
    // The function given here stands in for the system's file opener. It notes the path and
    // returns true to report success.
    TdmImpressao impressao([&abertos](const QString& arquivo) {
        abertos << arquivo;
        return true;
    });
    // The print action works through dmImpressao, so the local object is put there before the tap.
    dmImpressao = &impressao;

    Acionar(menu, G::Pedidos, "btnImprimir");
    TPesquisaPedido* pedidos = menu->PesquisaPedido();
    ASSERT_TRUE(pedidos && pedidos->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_EQ(pedidos->ListItens->Count(), 2); // ready-delivery orders too
    for (int i = 0; i < 2; ++i)
        pedidos->ListItens->setChecked(i, true);
    Tocar(pedidos->ButtonOK);
    // The object lives on this test's stack, so the pointer is cleared once the tap has done the
    // printing.
    dmImpressao = nullptr;

    EXPECT_FALSE(pedidos->isOpen());
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    // Two orders end up in one file, which is opened once.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith("/Reports/Pedido.pdf")) << abertos[0].toStdString();
    QFile arquivo(abertos[0]);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray pdf = arquivo.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-1.6"));
    // The page tree node reads "/Type /Pages", which does not match because a space must follow
    // "/Page". Only real pages are counted.
    EXPECT_EQ(pdf.count("/Type /Page /Parent"), 2); // one page per order
}

// Runs a maintenance script by its code, with an empty code before it and a repeated one after it.
TEST_F(MenuPrincipal, ManutencaoExecutaOScriptDoCodigo) {
    // Environment variables hold for the whole process. They are set before the menu opens, to the
    // values the test server expects, and removed at the end so later tests do not inherit them.
    qputenv("TRELVANOMIST_MAINTENANCE_CNPJ", Servidores().options().maintenanceCnpj.toUtf8());
    qputenv("TRELVANOMIST_MAINTENANCE_PASSWORD", Servidores().options().maintenancePassword.toUtf8());
    // Registers the script on the test server under the code that is typed below.
    Servidores().inbox().setScript("4001", "select count(*) as clientes from cliente");
    TfrmPrincipal* menu = AbrirMenu();
    menu->Acao("acSistemaManutencao")->trigger();
    auto* dialogo = menu->findChild<TPopDialog*>("dlgManutencao");
    ASSERT_TRUE(dialogo && dialogo->isOpen());
    EXPECT_EQ(dialogo->Title->text(), "Manutenção");
    auto* codigo = BuscarControle<QLineEdit>(dialogo, "edtCodigo");

    Tocar(dialogo->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Informe um código de manutenção.");
    EXPECT_TRUE(dialogo->isOpen());

    codigo->setText("4001");
    Tocar(dialogo->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Script executado com sucesso.");
    EXPECT_FALSE(dialogo->isOpen());
    // Success closes the prompt and empties the field, so the code has to be set again for the
    // second run.
    EXPECT_TRUE(codigo->text().isEmpty());

    // A script already run is refused and the prompt stays for another code.
    codigo->setText("4001");
    // Opening the prompt leaves the field alone: the code set just before is still there,
    // otherwise the answer would be the one for a missing code.
    menu->Acao("acSistemaManutencao")->trigger();
    Tocar(dialogo->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Script de manutenção já executado anteriormente.");
    EXPECT_TRUE(dialogo->isOpen());
    qunsetenv("TRELVANOMIST_MAINTENANCE_CNPJ");
    qunsetenv("TRELVANOMIST_MAINTENANCE_PASSWORD");
}

TEST_F(MenuPrincipal, VisitasAbreEVolta) {
    TfrmPrincipal* menu = AbrirMenu();
    Acionar(menu, G::Clientes, "btnClienteVisitas");
    TfrmVisitas2* visitas = menu->Visitas();
    ASSERT_TRUE(visitas && visitas->isVisible()) << (*Msgs)->UltimoTexto().toStdString();
    // No position is supplied in this test, so the map shows its notice in place of a location.
    EXPECT_EQ(visitas->Mapa->aviso(), "Posição atual desconhecida.");
    // The button is looked up by the action it triggers, so the tap goes through the same path as
    // a user's. The menu's return is waited for and not checked at once.
    Tocar(BotaoDe(visitas, visitas->acVoltar));
    EXPECT_TRUE(Esperar([&] { return MenuNaFrente(); }));
}
