// The synchronisation screen driven with real input events on the orders fixture's factory database: the
// list grouped and ticked, the taps that toggle a row, tick all and none, sending with its confirmation,
// the empty list, a record that can no longer be queued; and its pictures in both orientations.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "screens/sync/SincronizacaoItem.h"
#include "screens/sync/TListaPaginada.h"
#include "screens/sync/uSincronizacao.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"

#include <QTest>

// Runs the synchronisation screen inside a simulated host, tapping real widgets and checking the
// rows, the messages and the database. A test first inserts its records with sql, then calls
// abrir, which searches and shows the screen; taps go through tocar, and linhas reads back what
// the screen holds at that moment. FMsgs collects the dialogs, so a test answers a confirmation
// after the tap has returned. FRecontagens counts how often the screen reports that it has queued
// records.
class TelaSincronizacao : public OrderFixture {
protected:
    TelaSincronizacao() {
        FHost = CriarHost();
        FTela = new TfrmSincronizacao(FDb, *FRelogio);
        FTela->AoEnfileirar = [this] { ++FRecontagens; };
    }
    // Nothing here deletes FTela directly; it goes with the screens the host has shown. The posted
    // deferred deletions are flushed by hand, while FHost, FMsgs and the fixture's database still
    // exist, because members and base are destroyed only after this body.
    ~TelaSincronizacao() override {
        qDeleteAll(FHost->TelasExibidas());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The search runs before the screen is shown, so records must be in the database before this
    // call; later changes are not seen until another search.
    void abrir() {
        FTela->btPesquisarClick();
        ExibirTela(FTela);
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test: the tap is skipped and
    // the test carries on.
    void tocar(QWidget* w, QPoint ponto) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        Tocar(w, ponto);
    }
    void tocar(QWidget* w) { tocar(w, w->rect().center()); }
    // Each row as "TITLE key ticked?".
    QStringList linhas() const {
        QStringList r;
        for (TSincronizacaoItem* i : FTela->FSincronizacaoItens)
            r << QStringLiteral("%1 %2 %3").arg(i->Titulo()).arg(i->Chave).arg(i->Sincronizar() ? "x" : "-");
        return r;
    }
    // Answers the confirmation to send and returns the message shown after it.
    QString enviar(TMsgDlgBtn resposta) {
        // Old messages are dropped first, so that the text returned can only come from this send.
        // Pressing a button removes the confirmation, and an empty result means that no message
        // followed it.
        FMsgs->Pendentes.clear();
        tocar(BotaoDe(FTela, FTela->acaoSincronizar));
        EXPECT_EQ(FMsgs->UltimoTexto(), "Enviar pedidos e atualizações cadastrais selecionados?");
        FMsgs->Pressionar(resposta);
        return FMsgs->UltimoTexto();
    }

    // Declared before FHost, so it is destroyed after it.
    MensagensInstaladas FMsgs;
    std::unique_ptr<TfrmSimulador> FHost;
    TfrmSincronizacao* FTela;
    int FRecontagens = 0;
};

TEST_F(TelaSincronizacao, ListaAgrupadaTodaMarcadaEOsToquesQueAlternam) {
    sql(QString::fromUtf8(kRegistrosParaEnviar));
    abrir();
    // Customers, then orders, then visits; the ready-delivery order 12 is never listed.
    EXPECT_EQ(linhas(), (QStringList{"CLIENTE 3 x", "PEDIDO 10 x", "PEDIDO 11 x", "VISITA 20 x"}));
    EXPECT_EQ(FTela->FSincronizacaoItens[1]->Mensagem(),
              "Código: 10 - Num. Ped. Cliente: OC-77 - Nome: Cliente Um (11222333000181)");
    EXPECT_FALSE(FTela->Lista->lblNenhumResultado->isVisible());
    EXPECT_TRUE(FTela->Lista->Pontos->isVisible());

    // A copy of the item pointers, used only while no new search has replaced the rows.
    const QList<TSincronizacaoItem*> itens = FTela->FSincronizacaoItens;
    ASSERT_TRUE(itens[3]->isVisible());
    // Each row is tapped on a different part, to show that title, message, background and
    // FSincronizar all toggle it.
    tocar(itens[0]->FTitulo);
    tocar(itens[1]->FMensagem);
    tocar(itens[2]->FBackground, {itens[2]->FBackground->width() - 20, 30});
    tocar(itens[3]->FSincronizar);
    EXPECT_EQ(linhas(), (QStringList{"CLIENTE 3 -", "PEDIDO 10 -", "PEDIDO 11 -", "VISITA 20 -"}));
    tocar(itens[0]->FTitulo);
    EXPECT_TRUE(itens[0]->Sincronizar()) << "a second tap ticks it again";

    tocar(BotaoDe(FTela, FTela->acaoTodos));
    EXPECT_EQ(linhas(), (QStringList{"CLIENTE 3 x", "PEDIDO 10 x", "PEDIDO 11 x", "VISITA 20 x"}));
    tocar(BotaoDe(FTela, FTela->acaoNenhum));
    EXPECT_EQ(linhas(), (QStringList{"CLIENTE 3 -", "PEDIDO 10 -", "PEDIDO 11 -", "VISITA 20 -"}));
    EXPECT_EQ(enviar(TMsgDlgBtn::mbNo), "") << "No queues nothing and says nothing";
    EXPECT_EQ(contar("select count(*) from protocolo"), 0);
}

TEST_F(TelaSincronizacao, EnviarEnfileiraOsMarcadosEPesquisaDeNovo) {
    sql(QString::fromUtf8(kRegistrosParaEnviar));
    abrir();
    tocar(FTela->FSincronizacaoItens[2]->FTitulo); // order 11 stays
    FMsgs->Pendentes.clear();
    tocar(BotaoDe(FTela, FTela->acaoSincronizar));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(FMsgs->Pendentes[0].Texto, "Registros selecionados em fila de sincronização.");
    EXPECT_EQ(FMsgs->Pendentes[0].Tipo, TMsgDlgType::mtInformation);
    // Order 11 was unticked before sending; it comes back ticked because the new search ticks what
    // it lists.
    EXPECT_EQ(linhas(), QStringList{"PEDIDO 11 x"});
    // One notification for the whole batch, not one for each of the three records.
    EXPECT_EQ(FRecontagens, 1);
    // The doubled quote is SQL escaping for a single apostrophe, so this also checks that such a
    // name reaches the queue intact.
    EXPECT_EQ(
        contar("select count(*) from protocolo where situacao = 'A' and data = '2026-01-02 10:00:00' and "
               "((titulo_notificacao = 'Cliente 3' and nome = 'Loja D''Ávila (3)') or "
               "titulo_notificacao in ('Pedido 10', 'Visita 20'))"),
        3);
    EXPECT_EQ(contar("select count(*) from pedido where situacao = 'E'"), 1);
    EXPECT_EQ(contar("select count(*) from cliente where codigo = 3 and situacao = 'E'"), 1);
}

TEST_F(TelaSincronizacao, ListaVaziaAindaConfirmaOEnvio) {
    // With no extra records inserted, changing the customers is enough to leave the search with
    // nothing to list.
    sql("update cliente set situacao = 'R'");
    abrir();
    EXPECT_TRUE(FTela->FSincronizacaoItens.isEmpty());
    EXPECT_TRUE(FTela->Lista->lblNenhumResultado->isVisible());
    EXPECT_FALSE(FTela->Lista->Pontos->isVisible());
    EXPECT_EQ(enviar(TMsgDlgBtn::mbYes), "Registros selecionados em fila de sincronização.");
    EXPECT_EQ(contar("select count(*) from protocolo"), 0);
}

TEST_F(TelaSincronizacao, RegistroQueNaoPodeMaisIrParaAFilaEhMostradoSemMensagemDeSucesso) {
    sql(QString::fromUtf8(kRegistrosParaEnviar));
    abrir();
    // Meanwhile order 10 was queued elsewhere (another window of the same database).
    sql("update pedido set situacao = 'E' where codigo = 10");
    // The screen was filled before the update, so it still holds order 10 as a ticked row.
    FMsgs->Pendentes.clear();
    tocar(BotaoDe(FTela, FTela->acaoSincronizar));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(
        FMsgs->Pendentes[0].Texto,
        "Pedido 10 não foi colocado na fila de sincronização.\nPedido 10 não está mais aguardando envio.");
    EXPECT_EQ(FMsgs->Pendentes[0].Tipo, TMsgDlgType::mtError);
    // The customer before it is queued; the rows after it are listed again, ticked.
    EXPECT_EQ(linhas(), (QStringList{"PEDIDO 11 x", "VISITA 20 x"}));
    // Only customer 3 was queued: the failure at order 10 ends the run before order 11 and visit
    // 20, without undoing what came earlier.
    EXPECT_EQ(contar("select count(*) from protocolo"), 1);
    EXPECT_EQ(contar("select count(*) from protocolo where chave = 10"), 0);
    // The notification also comes when the run stops on an error.
    EXPECT_EQ(FRecontagens, 1);
}

TEST_F(TelaSincronizacao, Capturas) {
    sql(QString::fromUtf8(kRegistrosParaEnviar));
    // Adds orders 30 to 41, with customers cycling through 1, 2 and 3: i = 4 gives order 34,
    // customer 2, number OC-34. The first arg fills both %1 places, the second fills %2.
    for (int i = 0; i < 12; ++i)
        sql(QStringLiteral(
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, "
                "quantidadetotal, valortotal, situacao, prontaentrega, numerocliente) values (%1, 'N', "
                "1, 1, %2, 1, 1, 'A', 0, 'OC-%1')")
                .arg(30 + i)
                .arg(1 + i % 3));
    abrir();
    // Unticks one row so that the pictures show both states.
    tocar(FTela->FSincronizacaoItens[1]->FTitulo);
    CapturarNosDispositivos(*FHost, QStringLiteral("sincronizacao"));
    // The screen is already shown, so emptying the tables and searching again is enough for the
    // second set of pictures.
    sql("delete from pedido; delete from visita; update cliente set situacao = 'R'");
    FTela->btPesquisarClick();
    CapturarNosDispositivos(*FHost, QStringLiteral("sincronizacao-vazia"));
}
