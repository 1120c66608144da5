// The notifications screen driven with real input events on the orders fixture's factory database: the
// filters drawer to the list, opening an entry (read mark, recount, pop-up and its buttons), reopening a
// refused order or customer, the refresh of the rows shown; and its pictures in both orientations.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "screens/sync/FiltroNotificacoes.h"
#include "screens/sync/NotificacaoItem.h"
#include "screens/sync/TListaPaginada.h"
#include "screens/sync/uNotificacoes.h"
#include "store/Database.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/uDialogs.h"

#include <QComboBox>
#include <QTest>

namespace {
// Refused: order 10 (still open), order 13 (sent again since), customer 3 (open), ready-delivery 12 and
// visit 20; accepted: customer 2; waiting: order 11. Rows 1 and 5 were read already.
const char* const kProtocolos = R"(
update cliente set situacao = 'R' where codigo in (1, 2);
update cliente set nome = 'Loja D''Ávila', representante = 7 where codigo = 3;
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (10, 'N', 1, 1, 3, 1, 1, 'A', 0), (11, 'N', 1, 1, 3, 1, 1, 'E', 0),
  (13, 'N', 1, 1, 1, 1, 1, 'E', 0), (12, 'N', 1, 1, 1, 1, 1, 'F', 1);
insert into protocolo (codigo, tipo, data, chave, situacao, nome, lido, protocolo, titulo_notificacao,
  msg_notificacao) values
  (1, 'C', '2026-01-01 08:00:00', 2, 'R', 'Cliente Dois (2)', 1, 801, 'Cliente 2', 'Cliente aceito.'),
  (2, 'P', '2025-12-29 09:30:00', 10, 'F', 'Loja D''Ávila (3)', 0, 802, 'Pedido 10',
   'Pedido recusado pela fábrica: a tabela de preço 1 venceu em 28/12/2025 e o prazo 30/60/90 não é mais aceito para este cliente. Corrija e envie novamente.'),
  (3, 'P', '2025-12-30 10:00:00', 13, 'F', 'Cliente Um (1)', 0, 803, 'Pedido 13', 'Tabela vencida.'),
  (4, 'C', '2025-12-31 11:15:00', 3, 'F', 'Loja D''Ávila (3)', 0, 804, 'Cliente 3', 'CNPJ inválido.'),
  (5, 'E', '2025-12-31 12:00:00', 12, 'F', 'Cliente Um (1)', 1, 805, 'Pronta Entrega 12', 'Sem estoque.'),
  (6, 'V', '2026-01-01 13:00:00', 20, 'F', 'Cliente Dois (2)', 0, 806, 'Visita 20', 'Cliente inativo.'),
  (7, 'P', '2026-01-02 09:00:00', 11, 'A', 'Loja D''Ávila (3)', 0, null, 'Pedido 11', 'Sincronizando.'),
  (8, 'C', '2026-01-02 09:10:00', 2, 'R', 'Cliente Dois (2)', 0, 808, 'Cliente 2', 'Cliente aceito.');
)";
} // namespace

// Fixture that stands in for the rest of the program around the notifications screen. The screen
// reaches orders, customers and the user only through the callbacks below, and each one reads or
// writes a fixture member or the test database. A test can therefore change the user or the
// outcome of an edit between two taps.
class TelaNotificacoes : public OrderFixture {
protected:
    TelaNotificacoes() {
        // The script holds several statements in one string and must run before a test opens the
        // screen, which searches these rows.
        sql(QString::fromUtf8(kProtocolos));
        FHost = CriarHost();
        TEdicaoRecusados edicao;
        // The screen asks for the present state of an order, which may have moved on since the
        // refusal. An order that is not in the table answers with an empty string.
        edicao.SituacaoPedido = [this](int codigo) {
            SqlQuery q(FDb, "select situacao from pedido where codigo = :c");
            q.bind("c", codigo).exec();
            return q.next() ? q.value(0).toString() : QString();
        };
        // The result tells the screen whether the order was opened: true closes the pop-up, false
        // leaves it open. The code is noted in both cases.
        edicao.EditarPedido = [this](int codigo) {
            FPedidosEditados << codigo;
            return FPedidoAbre;
        };
        edicao.EditarCliente = [this](TCliente c) { FClientesEditados << c.Codigo; };
        edicao.Usuario = [this] { return FUsuario; };
        // Held as a plain pointer and freed with the shown screens in the destructor, so each test
        // has to show it through abrir(). The dates expected below need FRelogio to stand at
        // 02/01/2026.
        FTela = new TfrmNotificacoes(FDb, *FRelogio, edicao);
        // Counts how often the screen reports a notification as read, which is when unread totals
        // have to be counted again.
        FTela->AoLer = [this] { ++FRecontagens; };
    }
    ~TelaNotificacoes() override {
        // Shown screens go first; the flush after it then frees whatever they left to
        // deleteLater().
        qDeleteAll(FHost->TelasExibidas());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void tocar(QWidget* w) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        Tocar(w, w->rect().center());
    }
    // Takes the entry point as a member pointer, so a test chooses the preset filter. The entry
    // runs before the screen is shown, so the first view already has its rows.
    void abrir(void (TfrmNotificacoes::*entrada)()) {
        (FTela->*entrada)();
        ExibirTela(FTela);
    }
    // Codes in the order shown, so one comparison checks filter and sorting together.
    QList<int> codigos() const {
        QList<int> r;
        for (TNotificacaoItem* i : FTela->Itens())
            r << i->Codigo();
        return r;
    }
    // Null when the code is not listed, so a caller that taps the result needs a filter that shows
    // it. Ask again after a search instead of keeping the pointer.
    TNotificacaoItem* item(int codigo) const {
        for (TNotificacaoItem* i : FTela->Itens())
            if (i->Codigo() == codigo) return i;
        return nullptr;
    }
    // Shows every notification and opens one with a tap.
    TPopDialog* abrirNotificacao(int codigo) {
        // Three zeros leave status, type and read mark open, and the two null dates set no limit.
        // The filter takes effect only with the search that follows.
        FTela->filtroNotificacoes->setFiltro({0, 0, 0, {}, {}});
        FTela->Pesquisar();
        tocar(item(codigo));
        return FTela->popNotificacao;
    }

    MensagensInstaladas FMsgs;
    std::unique_ptr<TfrmSimulador> FHost;
    TfrmNotificacoes* FTela;
    // Representative 7 is the one customer 3 belongs to, so editing that customer is allowed until
    // a test changes the user.
    TUsuarioPedido FUsuario{false, 7, 0, 7, ""};
    QList<int> FPedidosEditados, FClientesEditados;
    bool FPedidoAbre = true;
    int FRecontagens = 0;
};

TEST_F(TelaNotificacoes, DaGavetaDeFiltrosParaALista) {
    abrir(&TfrmNotificacoes::AbrirDoMenu);
    // Unread failures from the oldest failure to today, the latest first.
    EXPECT_EQ(codigos(), (QList<int>{6, 4, 3, 2}));
    TFiltroNotificacoesGaveta* gaveta = FTela->filtroNotificacoes;
    // The start is the date of row 2, the oldest unread failure, and the end is today on the
    // fixture's clock.
    EXPECT_EQ(gaveta->edtDataInicial->text(), "29/12/2025");
    EXPECT_EQ(gaveta->edtDataFinal->text(), "02/01/2026");
    EXPECT_FALSE(gaveta->isVisible());

    tocar(BotaoDe(FTela, FTela->acaoFiltrar));
    EXPECT_TRUE(gaveta->isVisible());
    EXPECT_FALSE(BotaoDe(FTela, FTela->acaoFiltrar)->isVisible()) << "hidden while the drawer is open";
    Escolher(gaveta->cbSituacao, 1);
    Escolher(gaveta->cbLido, 0);
    // Typed as bare digits, without the slashes. From 01/01/2026 on, accepted rows are 8 and 1;
    // row 1 appears because the read mark is open, and row 6 of the same day is left out as a
    // failure.
    Preencher(gaveta->edtDataInicial, "01012026");
    tocar(gaveta->btPesquisar);
    EXPECT_EQ(codigos(), (QList<int>{8, 1}));
    EXPECT_FALSE(gaveta->isVisible());
    EXPECT_TRUE(BotaoDe(FTela, FTela->acaoFiltrar)->isVisible());

    tocar(BotaoDe(FTela, FTela->acaoFiltrar));
    Escolher(gaveta->cbTipo, 4);
    // An empty start lifts the lower limit. The status chosen before still holds, and the accepted
    // rows, 1 and 8, are both of type C, so another type finds nothing.
    Preencher(gaveta->edtDataInicial, "");
    tocar(gaveta->btPesquisar);
    EXPECT_EQ(codigos(), QList<int>{}) << "a type with no accepted row";
    EXPECT_TRUE(FTela->Lista->lblNenhumResultado->isVisible());

    tocar(BotaoDe(FTela, FTela->acaoFiltrar));
    tocar(gaveta->btLimpar);
    const TFiltroNotificacoes limpo = gaveta->Filtro();
    EXPECT_EQ(QList<int>({limpo.Situacao, limpo.Tipo, limpo.Lido}), QList<int>({0, 0, 0}));
    EXPECT_EQ(limpo.De, QDate(2026, 1, 2));
    EXPECT_EQ(limpo.Ate, QDate(2026, 1, 2));
    // The list was empty before clearing. A search with the cleared filter, everything dated
    // today, would have brought in rows 7 and 8.
    EXPECT_TRUE(FTela->Itens().isEmpty()) << "clearing does not search";
    EXPECT_TRUE(gaveta->isVisible());

    // Back closes the drawer first, then the screen.
    tocar(BotaoDe(FTela, FTela->acaoVoltar));
    EXPECT_FALSE(gaveta->isVisible());
    EXPECT_TRUE(FTela->isVisible());
}

TEST_F(TelaNotificacoes, PresetsDasBarras) {
    abrir(&TfrmNotificacoes::AbrirDosSucessos);
    // Row 1 is accepted too but already read, and this preset asks for unread ones.
    EXPECT_EQ(codigos(), QList<int>{8});
    EXPECT_EQ(FTela->filtroNotificacoes->cbSituacao->currentText(), "Recebidos");
    EXPECT_EQ(FTela->filtroNotificacoes->cbLido->currentText(), "Não Lidos");
    // Called while the screen is on show: the preset replaces the previous filter and searches at
    // once.
    FTela->AbrirDasFalhas();
    EXPECT_EQ(codigos(), (QList<int>{6, 4, 3, 2}));
    EXPECT_EQ(FTela->filtroNotificacoes->cbSituacao->currentText(), "Com Falha");
}

TEST_F(TelaNotificacoes, AbrirMarcaComoLidaEMostraOsBotoesDoCaso) {
    abrir(&TfrmNotificacoes::AbrirDoMenu);
    TNotificacaoItem* pedido = item(2);
    EXPECT_TRUE(pedido->lblTitulo->font().bold());
    // An unread row is bold on white; once read it is plain on light grey, as checked after the
    // pop-up opens.
    EXPECT_EQ(pedido->Fundo->Fill, QColor(0xFFFFFFFF));
    TPopDialog* pop = abrirNotificacao(2);
    ASSERT_TRUE(pop->isOpen());
    EXPECT_EQ(contar("select lido from protocolo where codigo = 2"), 1);
    EXPECT_EQ(FRecontagens, 1);
    // abrirNotificacao() searches again, which may rebuild the rows, so the item is looked up
    // anew.
    pedido = item(2);
    EXPECT_FALSE(pedido->lblTitulo->font().bold());
    EXPECT_EQ(pedido->Fundo->Fill, QColor(0xFFF8F8F8));
    EXPECT_EQ(pop->Title->text(), "Pedido 10 - Loja D'Ávila (3)");
    // The text starts with the status letter and the protocol number, here F and 802, before the
    // stored message.
    EXPECT_TRUE(FTela->lblMensagemPopup->text().startsWith("F802 - Pedido recusado pela fábrica"));
    EXPECT_EQ(pop->RectJanela->width(), 659);
    tocar(pop->ButtonCancel);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(contar("select lido from protocolo where codigo = 2"), 1) << "read even when cancelled";

    // Refused orders and customers offer Editar beside a cancel button; the other cases have a
    // lone OK. Editar is disabled when there is nothing to reopen: order 13 is in state E, unlike
    // order 10 in state A, and ready-delivery orders are not edited from here.
    const struct {
        int codigo;
        QString ok;
        bool habilitado, cancelar;
    } casos[] = {
        {2, "Editar", true, true},  // refused order still open
        {3, "Editar", false, true}, // refused order sent again since
        {4, "Editar", true, true},  // refused customer still open
        {5, "Editar", false, true}, // refused ready-delivery order
        {6, "OK", true, false},     // refused visit
        {7, "OK", true, false},     // waiting
        {8, "OK", true, false},     // accepted
    };
    for (const auto& c : casos) {
        pop = abrirNotificacao(c.codigo);
        ASSERT_TRUE(pop->isOpen()) << c.codigo;
        EXPECT_EQ(pop->ButtonOK->text(), c.ok) << c.codigo;
        EXPECT_EQ(pop->ButtonOK->isEnabled(), c.habilitado) << c.codigo;
        EXPECT_EQ(pop->ButtonCancel->isVisible(), c.cancelar) << c.codigo;
        // Cancel is used wherever it exists: a disabled Editar could not close the pop-up, and an
        // enabled one would start an edit and break the last check.
        if (c.cancelar)
            tocar(pop->ButtonCancel);
        else
            tocar(pop->ButtonOK);
        EXPECT_FALSE(pop->isOpen()) << c.codigo;
    }
    // The cases open rows 2 to 8, and row 1 was read from the start, so no unread row is left.
    EXPECT_EQ(contar("select count(*) from protocolo where lido = 0"), 0);
    EXPECT_TRUE(FPedidosEditados.isEmpty());
}

TEST_F(TelaNotificacoes, EditarReabreOPedidoOuOClienteQuandoPermitido) {
    abrir(&TfrmNotificacoes::AbrirDoMenu);
    TPopDialog* pop = abrirNotificacao(2);
    FPedidoAbre = false; // the order editing refused it (and said why)
    tocar(pop->ButtonOK);
    EXPECT_EQ(FPedidosEditados, QList<int>{10});
    // A refused edit keeps the pop-up open, so the user can try again without finding the
    // notification anew.
    EXPECT_TRUE(pop->isOpen());
    FPedidoAbre = true;
    tocar(pop->ButtonOK);
    EXPECT_FALSE(pop->isOpen());

    // Customer 3 belongs to representative 7: representative 8 is refused by name.
    FUsuario = {false, 8, 0, 8, ""};
    pop = abrirNotificacao(4);
    // Drops earlier messages, so that the text read next can only come from this tap.
    FMsgs->Pendentes.clear();
    tocar(pop->ButtonOK);
    EXPECT_EQ(
        FMsgs->UltimoTexto(),
        "Não foi possível alterar o cliente. Este cliente foi cadastrado pelo representante Representante "
        "Sete");
    EXPECT_EQ(FMsgs->Pendentes.last().Tipo, TMsgDlgType::mtWarning);
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(FClientesEditados.isEmpty());
    // The pop-up is still the same one. The user is asked for on each tap, not when it opens, so
    // the change is enough for the edit to go through.
    FUsuario = {false, 7, 0, 7, ""};
    tocar(pop->ButtonOK);
    EXPECT_EQ(FClientesEditados, QList<int>{3});
    EXPECT_FALSE(pop->isOpen());
}

TEST_F(TelaNotificacoes, AtualizarRelêAsLinhasDaPagina) {
    abrir(&TfrmNotificacoes::AbrirDoMenu);
    // Changes the table behind the screen's back: row 3 becomes accepted and read, row 6
    // disappears.
    sql("update protocolo set situacao = 'R', msg_notificacao = 'Aceito na segunda tentativa.', lido = 1 "
        "where codigo = 3; delete from protocolo where codigo = 6");
    FTela->Atualizar();
    // Row 3 no longer fits the filter of unread failures, yet it stays: a refresh rereads the rows
    // on show and does not search again.
    EXPECT_EQ(item(3)->lblMensagem->text(), "R803 - Aceito na segunda tentativa.");
    EXPECT_EQ(item(3)->Notificacao().Imagem(), "notificacao_ok");
    EXPECT_EQ(item(3)->Fundo->Fill, QColor(0xFFF8F8F8));
    EXPECT_EQ(item(6)->lblMensagem->text(), "F806 - Cliente inativo.") << "a row gone keeps its content";
}

TEST_F(TelaNotificacoes, Capturas) {
    // Adds 14 rows dated 10 to 23 December. Every third one, starting with i = 0, is refused,
    // which makes 5 refused and 9 accepted, and the read mark alternates. Each arg() replaces all
    // places of its number, so %2 fills both the key and the title.
    for (int i = 0; i < 14; ++i)
        sql(QStringLiteral(
                "insert into protocolo (tipo, data, chave, situacao, nome, lido, protocolo, "
                "titulo_notificacao, msg_notificacao) values ('P', '2025-12-%1 16:20:00', %2, '%3', "
                "'Cliente Um (11222333000181)', %4, %5, 'Pedido %2', 'Pedido %6')")
                .arg(10 + i)
                .arg(40 + i)
                .arg(i % 3 ? "R" : "F")
                .arg(i % 2)
                .arg(9100 + i)
                .arg(i % 3 ? "integrado ao sistema da fábrica."
                           : "recusado: condição de pagamento inválida."));
    abrir(&TfrmNotificacoes::AbrirDoMenu);
    // Opens the list to all 22 rows, since the menu preset would show unread failures only.
    FTela->filtroNotificacoes->setFiltro({0, 0, 0, {}, {}});
    FTela->Pesquisar();
    CapturarNosDispositivos(*FHost, QStringLiteral("notificacoes"));
    CapturarNosDispositivos(*FHost, QStringLiteral("notificacoes-filtro"), [this] { FTela->acFiltrar(); });
    // With the drawer open, going back closes just the drawer, leaving the list for the next
    // picture.
    FTela->acVoltar();
    CapturarNosDispositivos(*FHost, QStringLiteral("notificacoes-popup"), [this] {
        // The callback may find the pop-up still open, and then the row must not be tapped again.
        // Row 2 is easy to reach: with the latest first it comes eighth, ahead of the 14 added
        // rows.
        if (!FTela->popNotificacao->isOpen()) tocar(item(2));
    });
}
