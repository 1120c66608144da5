// The conclusion and abandonment screens driven with real input events on the device window, against an
// order built with the orders fixture; and their pictures in both orientations.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "orders/OrderContext.h"
#include "orders/RestauracaoPedido.h"
#include "screens/orders/PopDescontoComposto.h"
#include "screens/orders/uConcluir.h"
#include "screens/orders/uDesistir.h"
#include "store/Database.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/Telas.h"
#include "toolkit/TouchLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextLayout>

namespace {

// The accented text is UTF-8 in this source, hence the fromUtf8 where it is run. The order type
// combo lists its entries by description, not by code, so an index there does not follow the
// codes: entry 2 is "Venda", whose code is 1.
const char* const kListas = R"(
insert into tipopedido (codigo, descricao) values ('1', 'Venda');
insert into tipopedido (codigo, descricao) values ('2', 'Bonificação');
insert into prioridadepedido (codigo, descricao) values ('N', 'Normal');
insert into tipovisita (codigo, descricao) values ('1', 'Sem estoque');
insert into tipovisita (codigo, descricao) values ('2', 'Preço alto');
)";

// The ASSERT needs a void function. When it fails it leaves just this helper: the tap is not sent,
// the failure is recorded and the calling test goes on. Without the check, a tap delivered to a
// hidden control would pass for something a user can do.
void TocarControle(QWidget* w) {
    ASSERT_TRUE(w->isVisible());
    Tocar(w, w->rect().center());
}

} // namespace

// Runs the conclusion screen on the simulated device, with its messages captured in FMsgs and its
// pauses recorded in FPausas instead of waited for. A test builds an order, opens it with abrir,
// taps through concluir and then compares the screen, the order object and the rows in FDb. The
// screen writes into the caller's order, so the test must keep that object alive while it uses the
// screen.
class TelaConclusao : public OrderFixture {
protected:
    // FDb and FRelogio belong to the base class, so they already exist when FContexto is built
    // from them. The list rows go in here, before a test can open a screen that offers them in its
    // combo boxes.
    TelaConclusao()
        : FContexto{FDb, ConfiguracoesDoBanco(FDb), RepresentantePadrao(), FRelogio.get()} {
        sql(QString::fromUtf8(kListas));
        FHost = CriarHost();
    }
    // Runs while FHost, FMsgs and the base's database still exist, which the screens may need
    // while they are torn down. Dialogs are answered and the shared number pad is closed before
    // the screens are deleted, so that neither outlives the screen it was opened from.
    ~TelaConclusao() override {
        for (MessageDialog* m : MessageDialog::Abertos())
            m->Responder(TMsgDlgBtn::mbOK);
        TVXVirtualNumPad::Instancia()->ClosePopup();
        qDeleteAll(FHost->TelasExibidas());
        // No event loop runs between tests, so objects waiting on deleteLater have to be flushed
        // by hand; otherwise they would linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An order ready to conclude, except that the freight and the order type are not chosen.
    std::unique_ptr<TPedido> pedidoSemEscolhas() {
        // The grade {1, 2, 2, 1} gives 6 pairs, and the tests expect a gross total of R$ 291,00
        // for it, that is R$ 48,50 a pair. The discount figures further down all start from this
        // 291.
        auto p = novoPedido(1);
        adicionarItem(*p, QStringLiteral("001"), {1, 2, 2, 1}, 1);
        p->CalcularDesconto();
        p->CalcularQuantidade();
        // Emptied explicitly, so the refusals for freight and type appear whatever values
        // novoPedido put there.
        p->TipoFrete.clear();
        p->TipoPedido.clear();
        return p;
    }

    TfrmConcluir* abrir(TPedido& pedido) {
        auto* tela = new TfrmConcluir(pedido, FContexto);
        // Replaces the real wait, so tests run at full speed and can still check how long the
        // screen asked to pause.
        tela->Pausa = [this](int ms) { FPausas.append(ms); };
        tela->Exibir();
        // Spins the event loop briefly so the show and layout events are handled; taps are aimed
        // at widget centres, which need final geometry.
        QTest::qWait(10);
        return tela;
    }

    // Taps Concluir and returns the message it shows.
    QString concluir(TfrmConcluir* tela) {
        // Cleared first so that a message from an earlier attempt is not counted with this one:
        // callers check that Pendentes holds exactly one entry afterwards.
        FMsgs->Pendentes.clear();
        TocarControle(BotaoDe(tela, tela->acConcluir));
        return FMsgs->UltimoTexto();
    }

    MensagensInstaladas FMsgs;
    OrderContext FContexto;
    std::unique_ptr<TfrmSimulador> FHost;
    // Milliseconds of the pauses requested, in order, accumulated over the screens a test opens
    // with abrir.
    QList<int> FPausas;
};

// Walks through the refusals in the order the screen checks them, correcting one field at a time:
// each new message shows that the previous correction was accepted. The final attempt saves, and
// the callback and the closing come only after the message is answered.
TEST_F(TelaConclusao, RecusasEmOrdemComFocoNoCampoDepoisGravaOPedido) {
    auto pedido = pedidoSemEscolhas();
    // Puts a restoration copy of the order in place, so the check after saving that it is empty
    // proves that concluding removed it.
    AtualizarCacheRestauracao(*pedido);
    ASSERT_FALSE(LerCacheRestauracao(*FDm).isEmpty());
    TfrmConcluir* tela = abrir(*pedido);
    bool concluido = false;
    tela->AoConcluir = [&] { concluido = true; };
    EXPECT_EQ(tela->lblCliente->text(), "Cliente Um");
    EXPECT_EQ(tela->edtEmissao->text(), "02/01/2026");
    EXPECT_EQ(tela->lblTabelaPreco->text(), "Tabela Geral");
    EXPECT_EQ(tela->lblPrazoPagamento->text(), "A vista");
    // The label holds non-breaking spaces, replaced here so the expected text can be typed with
    // ordinary ones.
    EXPECT_EQ(tela->lblTotais->text().replace(QChar::Nbsp, ' '),
              "Referências: 1     Pares: 6     Total bruto: R$ 291,00     Descontos: R$ "
              "0,00     Total líquido: R$ 291,00");

    Preencher(tela->edtEmissao, "31/02/2026");
    EXPECT_EQ(concluir(tela), "Informe uma data de Emissão válida.");
    // The pause was asked for even though the attempt was refused, so it comes no later than the
    // date check. Exactly one entry means that one tap starts one attempt.
    EXPECT_EQ(FPausas, QList<int>{TfrmConcluir::PausaConclusao});
    EXPECT_EQ(tela->focusWidget(), tela->edtEmissao);
    EXPECT_TRUE(tela->acConcluir->isEnabled());
    // The clock stands at 02/01/2026. Thirty days later is 01/02/2026, which is accepted below, so
    // this pair of dates tests both sides of the limit.
    Preencher(tela->edtEmissao, "02/02/2026"); // today + 31
    EXPECT_EQ(concluir(tela), "A data de emissão não deve ser superior a 30 dias a partir da data atual.");
    Preencher(tela->edtEmissao, "01/02/2026");
    Preencher(tela->edtPrevEntrega, "01/01/2026");
    // The lower limit is today, not the emission date: with emission at 01/02/2026 the message
    // still names 02/01/2026, and a delivery on 10/01/2026 is accepted next.
    EXPECT_EQ(concluir(tela), "A previsão de entrega não pode ser inferior a 02/01/2026.");
    EXPECT_EQ(tela->focusWidget(), tela->edtPrevEntrega);
    Preencher(tela->edtPrevEntrega, "10/01/2026");
    EXPECT_EQ(concluir(tela), "Informe o tipo do frete.");
    EXPECT_EQ(tela->focusWidget(), tela->cbTipoFrete);
    Escolher(tela->cbTipoFrete, 2);
    EXPECT_EQ(concluir(tela), "Informe o tipo do pedido.");
    EXPECT_EQ(tela->focusWidget(), tela->cbTipoPedido);
    // Entry 2 is "Venda", and the saved row must hold its code '1'. Saving the position instead of
    // the code would store '2'.
    Escolher(tela->cbTipoPedido, 2); // by description: "Bonificação", "Venda"
    Preencher(tela->edtNumeroCliente, "OC-77");
    tela->memoObservacao->setFocus();
    QTest::keyClicks(tela->memoObservacao, "Entregar cedo");

    EXPECT_EQ(concluir(tela), "Pedido Concluído.");
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(FMsgs->Pendentes[0].Tipo, TMsgDlgType::mtInformation);
    // A single count over all the edited columns proves that they were saved in the same row. The
    // date is typed as 01/02/2026 and stored as 2026-02-01.
    EXPECT_EQ(
        contar("select count(*) from pedido where situacao = 'A' and tipofrete = '2' and tipo = '1' and "
               "numerocliente = 'OC-77' and observacoes = 'Entregar cedo' and emissao = '2026-02-01'"),
        1);
    EXPECT_EQ(contar("select count(*) from pedidoitem"), 1);
    EXPECT_TRUE(LerCacheRestauracao(*FDm).isEmpty());
    // Saving alone must not tell the caller: AoConcluir waits until the user has answered the
    // message.
    EXPECT_FALSE(concluido);

    // A QPointer turns null when its object is destroyed, so it can be tested after the screen has
    // gone, when tela itself may no longer be touched.
    const QPointer<TfrmConcluir> viva(tela);
    FMsgs->Pressionar(TMsgDlgBtn::mbOK);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(concluido);
    EXPECT_FALSE(viva);
}

// A failed save must leave no trace in the database or in the order object, and must keep the
// screen usable. The trigger is what makes the insert fail, and dropping it lets the same screen
// succeed on the second attempt.
TEST_F(TelaConclusao, FalhaAoGravarMostraOErroEMantemOPedidoNaTela) {
    auto pedido = pedidoSemEscolhas();
    // With freight and type already filled in, no field check refuses the order and the attempt
    // gets as far as the database.
    pedido->TipoFrete = QStringLiteral("1");
    pedido->TipoPedido = QStringLiteral("1");
    TfrmConcluir* tela = abrir(*pedido);
    bool concluido = false;
    tela->AoConcluir = [&] { concluido = true; };
    // The database refuses the new order row: nothing of it may stay.
    ExecutarSQL(
        FDb, "create trigger recusa before insert on pedido begin select raise(abort, 'disco cheio'); end");
    const QString mensagem = concluir(tela);
    ASSERT_EQ(FMsgs->Pendentes.size(), 1);
    EXPECT_EQ(FMsgs->Pendentes[0].Tipo, TMsgDlgType::mtError);
    EXPECT_NE(mensagem, "Pedido Concluído.");
    EXPECT_EQ(contar("select count(*) from pedido"), 0);
    // The order in memory must not keep a code for a row that does not exist; with 0 it is still a
    // new order when the user tries again.
    EXPECT_EQ(pedido->Codigo, 0);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->acConcluir->isEnabled());
    EXPECT_FALSE(concluido);
    // The user tries again and it goes through.
    sql("drop trigger recusa");
    EXPECT_EQ(concluir(tela), "Pedido Concluído.");
    EXPECT_EQ(contar("select count(*) from pedido"), 1);
}

// Opens the screen three times with different settings: the fixture's own, nearly everything
// switched on, and then the sub-agent's commissions hidden as well. The settings change only
// between screens, so each new screen has to pick them up when it is opened.
TEST_F(TelaConclusao, ParametrosMostramEBloqueiamCampos) {
    auto pedido = pedidoSemEscolhas();
    TfrmConcluir* tela = abrir(*pedido);
    // isHidden reports whether the row itself was hidden, whereas isVisible would also be false
    // when some ancestor is not on show.
    EXPECT_TRUE(tela->Linha(tela->edtTransportadora)->isHidden());
    EXPECT_TRUE(tela->Linha(tela->edtNFTriangular)->isHidden());
    EXPECT_FALSE(tela->Linha(tela->edtComissFat)->isHidden());
    EXPECT_TRUE(tela->btnDescontoComposto->isHidden());
    EXPECT_TRUE(tela->btnRepresentante->isHidden());
    EXPECT_FALSE(BotaoDe(tela, tela->acExibirComissao)->isVisible());
    tela->Close(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const char* p :
         {"EXIBIR_TRANSPORTADORA", "NF_TRIANGULAR", "OCULTAR_COMISSAO_REPRES", "BLOQUEAR_OBS",
          "BLOQUEAR_DTEMISSAO", "BLOQUEAR_TIPOFRETE", "BLOQUEAR_PRIORIDADE", "BLOQUEAR_DESCONTO",
          "BLOQUEAR_DESCONTO_TAB", "CALCULAR_DESCONTO_COMPOSTO", "USAR_DTFATURAMENTO_DTENTREGA"})
        setConfiguracao("PEDVENDA", p, "S");
    setConfiguracao("PEDVENDA", "REPRESENTANTE_FEIRA", "7");
    tela = abrir(*pedido);
    EXPECT_FALSE(tela->Linha(tela->edtTransportadora)->isHidden());
    EXPECT_FALSE(tela->Linha(tela->edtNFTriangular)->isHidden());
    EXPECT_TRUE(tela->memoObservacao->isReadOnly());
    // The fields have different classes, so the list type is spelled out; the compiler could not
    // deduce a common one.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{tela->edtEmissao, tela->cbTipoFrete, tela->cbPrioridade,
                                         tela->edtDesconto, tela->edtDescontoTabela})
        EXPECT_FALSE(campo->isEnabled()) << campo->objectName().toStdString();
    EXPECT_FALSE(tela->btnDescontoComposto->isHidden());
    EXPECT_FALSE(tela->btnRepresentante->isHidden()); // the trade-fair account picks the representative
    EXPECT_FALSE(tela->btnLimparPreposto->isEnabled());
    // Every commission is hidden until ExibirComissao shows them.
    for (QWidget* campo : {tela->edtComissFat, tela->edtComissRec, tela->edtComissFatP, tela->edtComissRecP})
        EXPECT_TRUE(tela->Linha(campo)->isHidden());
    TocarControle(BotaoDe(tela, tela->acExibirComissao));
    for (QWidget* campo : {tela->edtComissFat, tela->edtComissRec, tela->edtComissFatP, tela->edtComissRecP})
        EXPECT_FALSE(tela->Linha(campo)->isHidden());
    // Hiding the sub-agent's commissions keeps them hidden when the others are shown.
    setConfiguracao("PEDVENDA", "OCULTAR_COMISSAO_PREPOSTO", "S");
    tela->Close(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A new screen is opened to pick up the setting just stored. ExibirComissao must now bring
    // back the representative's rows and leave the sub-agent's hidden.
    tela = abrir(*pedido);
    TocarControle(BotaoDe(tela, tela->acExibirComissao));
    EXPECT_FALSE(tela->Linha(tela->edtComissFat)->isHidden());
    EXPECT_TRUE(tela->Linha(tela->edtComissFatP)->isHidden());
}

// The two discounts are applied one after the other, not added: 100 less 10% is 90, less 10% again
// is 81, so the order's discount is 19%. On 291,00 that leaves 291 × 0,81 = 235,71.
TEST_F(TelaConclusao, DescontoCompostoDe10E10Da19) {
    setConfiguracao("PEDVENDA", "CALCULAR_DESCONTO_COMPOSTO", "S");
    auto pedido = pedidoSemEscolhas();
    TfrmConcluir* tela = abrir(*pedido);
    TocarControle(tela->btnDescontoComposto);
    TPopDescontoComposto* dialogo = tela->DescontoComposto();
    ASSERT_TRUE(dialogo && dialogo->isOpen());
    EXPECT_EQ(dialogo->edtDesconto1->Value(), 0);
    // Each field starts at 0 and is only tapped before typing, so the expected 19 comes out only
    // if the typed 10 replaces what was there.
    for (TVXNumberEdit* campo : {dialogo->edtDesconto1, dialogo->edtDesconto2}) {
        TocarControle(campo);
        QTest::keyClicks(campo, "10");
    }
    TocarControle(dialogo->ButtonOK);
    EXPECT_FALSE(dialogo->isOpen());
    EXPECT_EQ(tela->edtDesconto->text(), "19,00");
    EXPECT_DOUBLE_EQ(pedido->Desconto(), 19);
    EXPECT_NEAR(pedido->ValorTotal, 235.71, 0.005);
    EXPECT_TRUE(tela->lblTotais->text().replace(QChar::Nbsp, ' ').endsWith("Total líquido: R$ 235,71"));
    // Cancel leaves the discount alone; the fields start at 0 again.
    TocarControle(tela->btnDescontoComposto);
    // The pointer from the first opening is reused: the screen keeps one dialog and resets its
    // fields when it is opened again.
    EXPECT_EQ(dialogo->edtDesconto1->Value(), 0);
    TocarControle(dialogo->ButtonCancel);
    EXPECT_DOUBLE_EQ(pedido->Desconto(), 19);
}

// Escape acts as the back command. Leaving this way destroys the screen and must write no order.
TEST_F(TelaConclusao, VoltarFechaSemGravar) {
    auto pedido = pedidoSemEscolhas();
    TfrmConcluir* tela = abrir(*pedido);
    const QPointer<TfrmConcluir> viva(tela);
    QTest::keyClick(tela, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viva);
    EXPECT_EQ(contar("select count(*) from pedido"), 0);
}

// A discount reprices every item and the summary's rows: typing takes it only when the field is left (or
// its pad closes), and Concluir takes a value still being typed.
TEST_F(TelaConclusao, DescontoTomadoAoDeixarOCampoNaoACadaTecla) {
    auto pedido = pedidoSemEscolhas();
    TfrmConcluir* tela = abrir(*pedido);
    // Counts the notifications that a discount was taken, which is how the test tells typing from
    // taking.
    int resumos = 0;
    tela->AoAlterarDescontos = [&] { ++resumos; };
    const QString totaisAntes = tela->lblTotais->text();

    tela->edtDesconto->setFocus();
    tela->edtDesconto->selectAll();
    QTest::keyClicks(tela->edtDesconto, "10");
    EXPECT_EQ(resumos, 0);
    EXPECT_EQ(pedido->Desconto(), 0);
    EXPECT_EQ(tela->lblTotais->text(), totaisAntes) << "the figures are the order's until the value is taken";
    QTest::keyClick(tela->edtDesconto, Qt::Key_Return);
    EXPECT_EQ(resumos, 1);
    EXPECT_EQ(pedido->Desconto(), 10);
    // 291,00 less 10% is 261,90. Here the expected text gets the non-breaking spaces, so the check
    // also proves that the figure cannot be split across lines.
    EXPECT_TRUE(
        tela->lblTotais->text().endsWith(QString("Total líquido: R$ 261,90").replace(' ', QChar::Nbsp)))
        << tela->lblTotais->text().toStdString();

    Teclar(tela->edtDescontoTabela, "5");
    EXPECT_EQ(resumos, 2);
    EXPECT_EQ(pedido->DescontoTabela(), 5);
    tela->edtDesconto->setFocus(); // leaving a field with the value the order has changes nothing
    tela->edtDescontoTabela->setFocus();
    EXPECT_EQ(resumos, 2);

    tela->edtDesconto->setFocus();
    tela->edtDesconto->selectAll();
    QTest::keyClicks(tela->edtDesconto, "0");
    // The 0 is still being typed when Concluir is tapped. The order has no freight type, so the
    // attempt is refused, yet the discount must have been taken by then.
    concluir(tela);
    EXPECT_EQ(pedido->Desconto(), 0) << "Concluir checks what is typed";
    EXPECT_EQ(resumos, 3);
}

// The composite discount's title shows whole, and the totals break between figures on every device.
TEST_F(TelaConclusao, TituloETotaisCabemEmCadaDispositivo) {
    setConfiguracao("PEDVENDA", "CALCULAR_DESCONTO_COMPOSTO", "S");
    auto pedido = pedidoCompleto();
    for (int perfil : {0, 3})
        for (bool paisagem : {true, false}) {
            SCOPED_TRACE(QStringLiteral("perfil %1 %2")
                             .arg(perfil)
                             .arg(paisagem ? "paisagem" : "retrato")
                             .toStdString());
            // Profile and orientation are set before the screen is opened, so each round lays out
            // a new screen for that device.
            FHost->setPerfil(perfil);
            FHost->setPaisagem(paisagem);
            TfrmConcluir* tela = abrir(*pedido);
            tela->acDescontoCompostoExecute();
            QTest::qWait(20);
            TVXLabel* titulo = tela->DescontoComposto()->Title;
            EXPECT_EQ(titulo->text(), "Desconto composto");
            // The text's full advance must fit in the label's width, otherwise the title would be
            // cut.
            EXPECT_GE(titulo->width(), titulo->fontMetrics().horizontalAdvance(titulo->text()));
            tela->DescontoComposto()->setIsOpen(false);

            // The lines the label breaks its text into each begin with a figure's name.
            TVXLabel* totais = tela->lblTotais;
            // Repeats the label's line breaking with the same text, font, width and word wrap,
            // because the label does not tell where its lines begin.
            QTextLayout layout(totais->text(), totais->font());
            QTextOption opcao;
            opcao.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(opcao);
            layout.beginLayout();
            // createLine returns an invalid line once the text is used up, which ends the loop. A
            // line's start and length mean something only after its width has been set.
            for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
                linha.setLineWidth(totais->contentsRect().width());
                const QString texto = totais->text().mid(linha.textStart(), linha.textLength()).trimmed();
                // "Total" covers both the gross and the net total. A line starting with a number
                // or "R$" would mean that a figure was split.
                EXPECT_TRUE(texto.startsWith("Referências") || texto.startsWith("Pares") ||
                            texto.startsWith("Total") || texto.startsWith("Descontos"))
                    << texto.toStdString();
            }
            layout.endLayout();
            tela->Close(false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// Reuses the conclusion fixture's context, message capture, pauses and teardown for the
// abandonment screen. Its abrir(int) hides the base's abrir for orders, so tests of this class
// open only abandonment screens by that name.
class TelaDesistencia : public TelaConclusao {
protected:
    // The 7 is the representative that the saved visit must carry. A cliente of 0 opens the screen
    // with no customer chosen.
    TfrmDesistir* abrir(int cliente) {
        auto* tela = new TfrmDesistir(FContexto, 7);
        tela->Pausa = [this](int ms) { FPausas.append(ms); };
        tela->Exibir(cliente);
        QTest::qWait(10);
        return tela;
    }
    // Returns the text only when exactly one message was shown and otherwise the number of
    // messages, so a silent success reads "(0 mensagens)" and cannot be mistaken for a refusal.
    QString confirmar(TfrmDesistir* tela) {
        FMsgs->Pendentes.clear();
        TocarControle(BotaoDe(tela, tela->acConfirmar));
        return FMsgs->Pendentes.size() == 1 ? FMsgs->UltimoTexto()
                                            : QStringLiteral("(%1 mensagens)").arg(FMsgs->Pendentes.size());
    }
};

TEST_F(TelaDesistencia, MotivoETipoAntesDeGravarAVisita) {
    TfrmDesistir* tela = abrir(1);
    bool gravou = false;
    tela->AoGravar = [&] { gravou = true; };
    EXPECT_EQ(tela->lblData->text(), "02/01/2026");
    EXPECT_EQ(tela->edtCliente->text(), "Cliente Um");
    EXPECT_TRUE(tela->btnCliente->isHidden());
    EXPECT_EQ(confirmar(tela), "Informe o motivo da desistência.");
    tela->memoMotivo->setFocus();
    QTest::keyClicks(tela->memoMotivo, "Estoque cheio");
    EXPECT_EQ(confirmar(tela), "É necessário selecionar um tipo de visita para continuar.");
    Escolher(tela->cbTipoVisita, 1); // "Preço alto"
    // The two refusals asked for no pause: unlike the conclusion screen, this one pauses only when
    // it goes on to save.
    EXPECT_TRUE(FPausas.isEmpty());
    EXPECT_EQ(confirmar(tela), "(0 mensagens)");
    EXPECT_EQ(FPausas, QList<int>{TfrmDesistir::PausaGravacao});
    EXPECT_EQ(contar("select count(*) from visita where cliente = 1 and tipo = 2 and representante = 7 and "
                     "motivo = 'Estoque cheio' and data = '2026-01-02' and situacao = 'A'"),
              1);
    EXPECT_TRUE(gravou);
}

// The reason and the visit type are empty too, so getting the customer's message shows that the
// customer is checked first.
TEST_F(TelaDesistencia, SemClienteNaoGrava) {
    TfrmDesistir* tela = abrir(0);
    EXPECT_FALSE(tela->btnCliente->isHidden());
    EXPECT_EQ(confirmar(tela), "É necessário selecionar um cliente.");
    EXPECT_EQ(contar("select count(*) from visita"), 0);
}

namespace {} // namespace

TEST_F(TelaConclusao, Capturas) {
    DefinirApresentadorMensagens(nullptr); // the real message dialog is pictured
    for (const char* p : {"EXIBIR_TRANSPORTADORA", "NF_TRIANGULAR", "CALCULAR_DESCONTO_COMPOSTO"})
        setConfiguracao("PEDVENDA", p, "S");
    auto pedido = pedidoCompleto();
    pedido->Observacoes = QStringLiteral("Entregar à tarde, portão lateral.");
    for (int perfil : {0, 3}) {
        for (bool paisagem : {true, false}) {
            FHost->setPerfil(perfil);
            FHost->setPaisagem(paisagem);
            const QString sufixo = paisagem ? QStringLiteral("-paisagem") : QStringLiteral("-retrato");
            TfrmConcluir* tela = abrir(*pedido);
            QTest::qWait(20);
            CapturarDispositivo(*FHost, QStringLiteral("conclusao") + sufixo);
            tela->acDescontoCompostoExecute();
            QTest::qWait(20);
            CapturarDispositivo(*FHost, QStringLiteral("conclusao-desconto-composto") + sufixo);
            tela->DescontoComposto()->setIsOpen(false);
            // Clears the freight choice so that Concluir is refused and the message can be
            // photographed. The order's own freight type is set again below, for the next round.
            tela->cbTipoFrete->setCurrentIndex(0);
            tela->acConcluirExecute();
            QTest::qWait(20);
            CapturarDispositivo(*FHost, QStringLiteral("conclusao-recusa") + sufixo);
            pedido->TipoFrete = QStringLiteral("1");
            // With the capture removed these are real dialogs, so they have to be answered before
            // the screen under them is closed.
            for (MessageDialog* m : MessageDialog::Abertos())
                m->Responder(TMsgDlgBtn::mbOK);
            tela->Close(false);
            // Built directly, because this fixture's abrir takes an order. Pausa is left alone
            // since nothing is saved here.
            auto* desistir = new TfrmDesistir(FContexto, 7);
            desistir->Exibir(1);
            desistir->cbTipoVisita->setCurrentIndex(1);
            desistir->memoMotivo->setPlainText(
                QStringLiteral("O cliente já comprou a coleção de outro fornecedor."));
            QTest::qWait(20);
            CapturarDispositivo(*FHost, QStringLiteral("desistencia") + sufixo);
            desistir->Close(false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
