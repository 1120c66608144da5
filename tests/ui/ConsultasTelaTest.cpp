// The query screen against the stand-in gateway, driven as a person does: each page's search with its
// answer and its failure, the detail screens, the printed order, the cached answers and an answer that
// arrives after the screen closed. Every page and both detail screens are photographed on both devices.
#include "LoginScreenFixture.h"
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "AmbienteServidores.h"
#include "WorldStore.h"
#include "consultas/ConsultaRespostas.h"
#include "consultas/ConsultaSituacoes.h"
#include "host/Simulador.h"
#include "http/FaultInjector.h"
#include "http/RequestLog.h"
#include "media/PictureFactory.h"
#include "screens/consultas/CampoEscolha.h"
#include "screens/consultas/FichaDetalhe.h"
#include "screens/consultas/Grafico.h"
#include "screens/consultas/PaginaContaCorrente.h"
#include "screens/consultas/PaginaFinanceira.h"
#include "screens/consultas/PaginaPedidos.h"
#include "screens/consultas/PaginaPendencias.h"
#include "screens/consultas/PaginaProntaEntrega.h"
#include "screens/consultas/PaginaRanking.h"
#include "screens/consultas/ResumoConsulta.h"
#include "screens/consultas/TGavetaConsulta.h"
#include "screens/consultas/uConsultaClienteDetalhe.h"
#include "screens/consultas/uConsultaPedidos.h"
#include "screens/consultas/uConsultaPedidosDetalhe.h"
#include "screens/prontaentrega/ProntaEntregaItem.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXTableView.h"
#include "toolkit/TouchLineEdit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QThreadPool>

using servers::FaultKind;

namespace {

// The customer of the factory's first order that has receivables, and that order.
struct Alvo {
    // Both are copies, so they stay valid after the world's read has returned and after the
    // servers are reset.
    servers::DemoCliente cliente;
    servers::DemoPedidoHistorico pedido;
};

// A stock lot of the stand-in factory, with its variant's description and picture.
struct LoteDemo {
    // The strings identify the lot as the factory does, so the same values can be put in the
    // device's catalogue and compared with the cards.
    QString produto, padroniz, descricao;
    QByteArray foto;
};

// Builds the list inside the read callback and returns it by value, so no pointer into the world
// leaves the callback. Each stock entry must have its product and variant in the same factory,
// because both are dereferenced. The picture is fitted into 160 by 160 before it is encoded.
QList<LoteDemo> lotesDaFabrica(int fabrica) {
    return ServidoresDeTeste().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoFactory& f = *w.fabrica(fabrica);
        QList<LoteDemo> lotes;
        for (const servers::DemoEstoque& e : f.estoque) {
            const servers::DemoPadronizacao* p = f.padronizacao(e.produto, e.padroniz);
            lotes.append({e.produto, e.padroniz, p->descricao,
                          servers::PictureFactory::jpeg(servers::PictureFactory::fitted(
                              servers::PictureFactory::variante(*f.produto(e.produto), *p), 160, 160))});
        }
        return lotes;
    });
}

// A picture of one colour, as the catalogue stores them.
QByteArray jpeg(const QColor& cor) {
    // The image writer opens the buffer itself, and the buffer writes straight into dados, which
    // therefore holds the finished JPEG on return.
    QImage foto(60, 60, QImage::Format_RGB32);
    foto.fill(cor);
    QByteArray dados;
    QBuffer buffer(&dados);
    foto.save(&buffer, "JPG");
    return dados;
}

// Takes the first order whose customer has at least one receivable and is also in the factory's
// customer list. One customer can then serve the order, the account and the financial tests. If
// none qualifies the result is empty, which the first test detects by the blank order number.
Alvo alvo(int fabrica) {
    return ServidoresDeTeste().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoFactory& f = *w.fabrica(fabrica);
        for (const servers::DemoPedidoHistorico& p : f.pedidos)
            for (const servers::DemoDuplicata& d : f.duplicatas)
                if (d.cliente == p.cliente && f.cliente(p.cliente)) return Alvo{*f.cliente(p.cliente), p};
        return Alvo{};
    });
}

} // namespace

// Runs the query screen against the test servers, with the local customer 1 tied to a real
// customer of the factory. A test opens a page with abrir, opens its drawer with acFiltrar, fills
// in the filters and calls pesquisar, which waits for FRespostas to count an answer or a failure.
// Messages end up in FMsgs, opened documents in FAbertos, and faults added by falhar make a
// service fail. Closing this screen only hides it, so the same object can be opened again.
class TelaConsultas : public OrderFixture {
protected:
    // FFabrica is declared before FAlvo and so is initialised first, which matters because alvo
    // needs it.
    TelaConsultas()
        : FFabrica(ServidoresDeTeste().fabricas().first())
        , FAlvo(alvo(FFabrica)) {
        // The servers are shared by the tests, so they are reset before this test's screen can
        // send anything.
        ServidoresDeTeste().reset();
        FHost = CriarHost();
        TContextoConsulta contexto;
        contexto.Db = FDb;
        contexto.Config.FabricaGateway = ServidoresDeTeste().gatewayUrl(FFabrica);
        contexto.Config.TipoRepres = QStringLiteral("R");
        // The device signs in as the representative of the chosen customer, so the queries are
        // made for someone who has that customer and its orders.
        contexto.Config.Representante.Codigo = FAlvo.cliente.representante;
        contexto.ArquivoRelatorio = FRaiz.path() + QStringLiteral("/Reports/Pedido.pdf");
        // Instead of opening a viewer, records the path, so a test can read the document and count
        // how many were opened.
        contexto.Visualizar = [this](const QString& arquivo) { FAbertos.append(arquivo); };
        // The screen takes its date from this clock, which lets a test move past the end of the
        // price table.
        contexto.Relogio = FRelogio.get();
        // The local customer 1 is the factory's customer.
        sql(QStringLiteral("update cliente set codigofabrica = %1 where codigo = 1")
                .arg(FAlvo.cliente.codigo));
        FTela = new TfrmConsulta(contexto);
    }
    // Faults go first, so that none lasts into the next test. FTela is deleted by hand because a
    // test may end with the screen hidden; being a QPointer, it is null if the screen has already
    // gone, and deleting null does nothing.
    ~TelaConsultas() override {
        ServidoresDeTeste().faults().clear();
        for (MessageDialog* m : MessageDialog::Abertos())
            m->Responder(TMsgDlgBtn::mbOK);
        delete FTela;
        qDeleteAll(FHost->TelasExibidas());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hooks the answer counter to all six pages, not just the one opened, so pesquisar also works
    // after a change of tab. The hooks are set after Exibir, and a screen built anew has to come
    // through here again to get them.
    void abrir(TTipoPaginaConsulta pagina) {
        FTela->Exibir(pagina, true, true);
        for (TTipoPaginaConsulta p : {TTipoPaginaConsulta::Pedidos, TTipoPaginaConsulta::Financeira,
                                      TTipoPaginaConsulta::ContaCorrente, TTipoPaginaConsulta::Pendencias,
                                      TTipoPaginaConsulta::Ranking, TTipoPaginaConsulta::ProntaEntrega})
            FTela->Pagina(p)->AoResponder = FRespostas.Contar();
    }
    void tocar(QAction* acao) { Tocar(BotaoDe(FTela, acao), {10, 10}); }
    // Taps Pesquisar in the open drawer and waits for the answer or the failure.
    void pesquisar(TPaginaConsulta* pagina) {
        // The caller must have opened the drawer with acFiltrar. Use this only when a request will
        // be sent: a search refused by its filters gives no answer to wait for, so those tests tap
        // btPesquisar directly.
        ASSERT_TRUE(pagina->Gaveta->Aberta());
        ASSERT_TRUE(FRespostas.AposResposta([&] { Tocar(pagina->Gaveta->btPesquisar, {10, 10}); }));
    }
    // The orders page searched for the situation of the target's order.
    TPaginaPedidos* pesquisarPedidosDoAlvo() {
        // This function returns a value, so it cannot hold ASSERTs of its own. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop when a step inside it fails.
        abrir(TTipoPaginaConsulta::Pedidos);
        TPaginaPedidos* pedidos = FTela->Pedidos();
        tocar(FTela->acFiltrar);
        Escolher(pedidos->cbSituacao, situacaoDoAlvo());
        pesquisar(pedidos);
        return pedidos;
    }
    // Adds a rule and leaves earlier ones in force, so several services can fail at once. A test
    // that needs the service back must call faults().clear().
    void falhar(const QString& caminho, FaultKind tipo = FaultKind::Status, int delayMs = 0) {
        servers::FaultRule regra;
        regra.listener = servers::Listener::Gateway;
        // The path is escaped and anchored at its end, so it matches literally and the address
        // before it does not matter.
        regra.pathPattern = QRegularExpression::escape(caminho) + '$';
        regra.kind = tipo;
        regra.times = -1;
        // A delay of 0 leaves the rule's own default in place instead of overwriting it.
        if (delayMs) regra.delayMs = delayMs;
        ServidoresDeTeste().faults().add(regra);
    }
    // Selects the first row of a grid's first data page with a tap.
    void selecionarPrimeira(TVXPageGrid* grade) {
        // Fixed pages come first in the page index, so their count is the index of the first data
        // page: with one fixed page, that is index 1.
        grade->setPageIndex(grade->FixedPages().size());
        // A tap during the slide would land on a page still moving.
        ASSERT_TRUE(Esperar([&] { return !grade->Moving(); }));
        // Half a row's height down is the middle of the first row, whatever row size the device
        // uses.
        Tocar(grade->Renderer(), {120, grade->Config().RowSize() / 2});
        ASSERT_TRUE(grade->GetSelectedItem().has_value());
    }
    QString ultima() const { return FMsgs->UltimoTexto(); }
    // The device's catalogue sells `lotes`: their products, their variants with a picture, all in the price
    // table every representative has.
    void venderLotes(const QList<LoteDemo>& lotes) {
        // Each lot gets its own code from 1001 up, used both for its variant and for its price
        // row, which is what ties the two together.
        int codigo = 1000;
        for (const LoteDemo& l : lotes) {
            ++codigo;
            // Several lots can share a product, so the reference is inserted once and ignored on
            // repeats.
            SqlQuery(
                FDb,
                "insert or ignore into referencia (referencia, bloqueado, emlinha, taminicial, tamfinal, "
                "tamanho, descricao, nome) values (:ref, 0, 'S', '34', '39', '34 35 36 37 38 39', :ref, "
                ":ref)")
                .bind("ref", l.produto)
                .exec();
            // The same picture serves as full image and as thumbnail; the cards' miniatures are
            // checked against null later.
            SqlQuery(
                FDb,
                "insert into padronizacao (codigo, ativo, descricao, produto, padroniz, bloqueio, imagem, "
                "thumb) values (:codigo, 1, :descricao, :ref, :pad, 'N', :foto, :foto)")
                .bind("codigo", codigo)
                .bind("descricao", l.descricao)
                .bind("ref", l.produto)
                .bind("pad", l.padroniz)
                .bind("foto", l.foto)
                .exec();
            SqlQuery(FDb, "insert into tabelaprecoprods (codigo, referencia, codtabpreco, tpcomis, preco) "
                          "values (:codigo, :ref, 1, 'P', 100)")
                .bind("codigo", codigo)
                .bind("ref", l.produto)
                .exec();
        }
    }
    // The situation filter's entry of the target order ("Todos" comes first).
    int situacaoDoAlvo() const {
        for (int i = 0; i < SituacoesPedido().size(); ++i)
            if (SituacoesPedido().at(i).Letra == FAlvo.pedido.situacao) return i + 1;
        return 0;
    }

    int FFabrica;
    Alvo FAlvo;
    MensagensInstaladas FMsgs;
    std::unique_ptr<TfrmSimulador> FHost;
    // Tracks the current screen; one test deletes it and builds another in its place.
    QPointer<TfrmConsulta> FTela;
    QStringList FAbertos;
    ContadorRespostas FRespostas;
};

// Takes the orders page through a refused search, one order found by number, all orders since
// 2000, the detail screen and the printed document. Later steps rely on the rows left by the
// earlier ones.
TEST_F(TelaConsultas, PedidosComGraficoDetalheEImpressao) {
    ASSERT_FALSE(FAlvo.pedido.numero.isEmpty());
    abrir(TTipoPaginaConsulta::Pedidos);
    TPaginaPedidos* pagina = FTela->Pedidos();
    EXPECT_TRUE(pagina->lblSemResultado->isVisible());
    EXPECT_FALSE(BotaoDe(FTela, FTela->acImprimir)->isHidden());

    // Every filter empty: refused before any request.
    tocar(FTela->acFiltrar);
    ASSERT_TRUE(pagina->Gaveta->Aberta());
    EXPECT_TRUE(BotaoDe(FTela, FTela->acFiltrar)->isHidden());
    // Tapped directly, because a refused search sends nothing and pesquisar would wait in vain.
    Tocar(pagina->Gaveta->btPesquisar, {10, 10});
    EXPECT_EQ(ultima(), "Informe no mínimo uma opção de filtro para realizar a pesquisa.");
    FMsgs->Pendentes.clear();

    // Typed in lower case on purpose: the request must carry the number in upper case.
    Preencher(pagina->edtNumero, FAlvo.pedido.numero.toLower());
    pesquisar(pagina);
    EXPECT_TRUE(FMsgs->Pendentes.isEmpty()) << ultima().toStdString();
    EXPECT_FALSE(pagina->Gaveta->Aberta());
    const auto enviado = ServidoresDeTeste().requestLog().matching(QStringLiteral("consultarmobile"));
    ASSERT_FALSE(enviado.isEmpty());
    EXPECT_TRUE(enviado.last().form.contains({QStringLiteral("numero"), FAlvo.pedido.numero.toUpper()}));
    ASSERT_EQ(pagina->grdPedidos->Data().size(), 1);
    EXPECT_FALSE(pagina->lblSemResultado->isVisible());
    // One order has one situation, so the chart has a single slice.
    EXPECT_EQ(pagina->Grafico->Pontos().size(), 1);
    EXPECT_EQ(pagina->lblTotalPares->text(),
              QStringLiteral("Total de Pares: %1 pares").arg(FAlvo.pedido.pares()));

    // Every order emitted since 2000: one slice per situation found.
    tocar(FTela->acFiltrar);
    // The filters keep their values between searches, so the number has to be emptied or it would
    // still narrow the result to one order.
    Preencher(pagina->edtNumero, QString());
    Preencher(pagina->edtEmissaoInicio, "01/01/2000");
    pesquisar(pagina);
    EXPECT_GT(pagina->grdPedidos->Data().size(), 1);
    EXPECT_GT(pagina->Grafico->Pontos().size(), 1);
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-pedidos"));

    // Detail of a chosen order.
    Tocar(BotaoDe(FTela, FTela->acDetalhar), {10, 10});
    EXPECT_EQ(ultima(), "É necessário selecionar um pedido para detalhar.");
    selecionarPrimeira(pagina->grdPedidos);
    // Kept to compare with the document request further down, which must name this same order.
    const QString numero = pagina->grdPedidos->GetSelectedItem()->value("NUM_PV").toString();
    ASSERT_TRUE(FRespostas.AposResposta([&] { tocar(FTela->acDetalhar); }));
    TfrmConsultaPedidoDetalhes* detalhe = FTela->DetalhePedido();
    ASSERT_TRUE(detalhe && detalhe->isVisible());
    auto* cabecalho = qobject_cast<TFichaDetalhe*>(detalhe->Blocos().first());
    EXPECT_EQ(cabecalho->Valor("Total").left(3), "R$ ");
    EXPECT_GT(detalhe->Blocos().size(), 2) << "the items follow the header";
    ASSERT_FALSE(detalhe->Grades().isEmpty());
    // A drawn grid is wider than one pixel, so this tells a real drawing from an empty
    // placeholder.
    EXPECT_GT(detalhe->Grades().first()->pixmap().width(), 1) << "each item shows its size grid";
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-pedido-detalhe"));
    Tocar(BotaoDe(detalhe, detalhe->acVoltar), {10, 10});
    EXPECT_FALSE(detalhe->isVisible());

    // The factory's document of the order, opened in the viewer (the photographs' device changes re-laid
    // the grid, so the order is chosen again).
    selecionarPrimeira(pagina->grdPedidos);
    ASSERT_TRUE(FRespostas.AposResposta([&] { tocar(FTela->acImprimir); }));
    ASSERT_EQ(FAbertos.size(), 1) << ultima().toStdString();
    QFile pdf(FAbertos.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF begins with these five characters, which proves that the file holds the document
    // itself and not an error page saved under its name.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(ServidoresDeTeste()
                    .requestLog()
                    .matching("gerarpdfpedido")
                    .last()
                    .query.contains({"pedido", numero}));

    // A report service that answers something else than a PDF: told, nothing opened.
    falhar(QStringLiteral("reportpedido/imprimir"), FaultKind::Html);
    ASSERT_TRUE(FRespostas.AposResposta([&] { tocar(FTela->acImprimir); }));
    EXPECT_TRUE(ultima().startsWith("Falha ao gerar o pedido. Erro ao conectar com o servidor."))
        << ultima().toStdString();
    // Still the one document from the successful print, so the failed one opened nothing.
    EXPECT_EQ(FAbertos.size(), 1);
}

// Sets two kinds of failure side by side. A refused request empties the page and shows its "no
// result" text, while an answer that cannot be read leaves the earlier rows in place. Another page
// failing shows its own text and totals.
TEST_F(TelaConsultas, CadaPaginaMostraSuaPropriaFalha) {
    TPaginaPedidos* pedidos = nullptr;
    // Starts from a page with rows; on an empty one, the check that a failure clears them would
    // prove nothing.
    ASSERT_NO_FATAL_FAILURE(pedidos = pesquisarPedidosDoAlvo());
    ASSERT_FALSE(pedidos->grdPedidos->Data().isEmpty());

    falhar(QStringLiteral("pedidos/consultarmobile"));
    tocar(FTela->acFiltrar);
    pesquisar(pedidos);
    EXPECT_EQ(ultima(), MensagemFalhaConsulta);
    EXPECT_TRUE(pedidos->grdPedidos->Data().isEmpty()) << "the earlier answer is not shown as this one's";
    EXPECT_TRUE(pedidos->lblSemResultado->isVisible());
    EXPECT_EQ(pedidos->lblSemResultado->text(), MensagemSemResultado);

    // The other pages: their own "no result" text, the same message, the other pages untouched.
    falhar(QStringLiteral("representante/contacorrente"));
    // The fault on the orders query is still in force; this page fails by its own rule.
    FTela->MudarPagina(TTipoPaginaConsulta::ContaCorrente);
    auto* conta = static_cast<TPaginaContaCorrente*>(FTela->PaginaAtual());
    FMsgs->Pendentes.clear();
    tocar(FTela->acFiltrar);
    pesquisar(conta);
    EXPECT_EQ(ultima(), MensagemFalhaConsulta);
    EXPECT_TRUE(conta->lblSemResultado->isVisible());
    // With no answer the summary shows zero rather than staying blank.
    EXPECT_EQ(conta->Resumo->Valor(0), "0,00");

    // A malformed answer: told, the page keeps what it showed.
    ServidoresDeTeste().faults().clear();
    // The orders page kept its situation filter while another tab was shown, so the search can be
    // repeated without choosing it again.
    FTela->MudarPagina(TTipoPaginaConsulta::Pedidos);
    tocar(FTela->acFiltrar);
    pesquisar(pedidos);
    // Remembered to show that the malformed answer below changes nothing in the grid.
    const int linhas = int(pedidos->grdPedidos->Data().size());
    ASSERT_GT(linhas, 0);
    falhar(QStringLiteral("pedidos/consultarmobile"), FaultKind::Malformed);
    FMsgs->Pendentes.clear();
    tocar(FTela->acFiltrar);
    pesquisar(pedidos);
    EXPECT_TRUE(ultima().startsWith("Falha ao realizar a consulta.")) << ultima().toStdString();
    EXPECT_EQ(pedidos->grdPedidos->Data().size(), linhas);
}

// Closes the screen while its query is under way, then lets the query finish. The order of the
// waits matters: request seen, screen closed, worker done, posted events delivered.
TEST_F(TelaConsultas, RespostaDepoisDeFecharEhDescartada) {
    abrir(TTipoPaginaConsulta::Pedidos);
    TPaginaPedidos* pedidos = FTela->Pedidos();
    // The 600 ms give the test time to close the screen before the answer arrives.
    falhar(QStringLiteral("pedidos/consultarmobile"), FaultKind::Delay, 600);
    tocar(FTela->acFiltrar);
    Escolher(pedidos->cbSituacao, situacaoDoAlvo());
    Tocar(pedidos->Gaveta->btPesquisar, {10, 10});
    // Waits until the server has logged the request. Closing earlier could leave nothing in
    // flight, and the test would pass without testing anything.
    ASSERT_TRUE(
        Esperar([&] { return !ServidoresDeTeste().requestLog().matching("consultarmobile").isEmpty(); }));
    tocar(FTela->acVoltar);
    EXPECT_FALSE(FTela->isVisible());
    // The query's task ends after the server's delay and what it posted is delivered: nothing reaches the
    // closed screen.
    ASSERT_TRUE(Esperar([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    // The worker has ended, but what it posted to this thread may still be queued. Only after
    // delivering it do the checks below mean that the result was discarded.
    QCoreApplication::processEvents();
    EXPECT_EQ(FRespostas.Total(), 0);
    EXPECT_TRUE(FMsgs->Pendentes.isEmpty()) << ultima().toStdString();
    EXPECT_TRUE(pedidos->grdPedidos->Data().isEmpty());
}

// Searches by the local code and checks that the request carries the factory's, then opens the
// customer's detail and ends with a failure that must clear the customer shown.
TEST_F(TelaConsultas, PosicaoFinanceiraEDetalheDoCliente) {
    abrir(TTipoPaginaConsulta::Pedidos);
    Tocar(FTela->Aba(TTipoPaginaConsulta::Financeira), {10, 10});
    TPaginaFinanceira* pagina = FTela->Financeira();
    ASSERT_EQ(FTela->PaginaAtual(), pagina);
    // Printing belongs to orders, so the button goes away on this tab.
    EXPECT_TRUE(BotaoDe(FTela, FTela->acImprimir)->isHidden());
    tocar(FTela->acDetalhar);
    EXPECT_EQ(ultima(), "É necessário selecionar um cliente para detalhar.");

    // The "1" is the device's code for the customer. The fixture linked it to the factory's code,
    // and that is the one expected in the request below.
    ASSERT_TRUE(FRespostas.AposResposta([&] { pagina->PesquisarCliente(QStringLiteral("1")); }));
    EXPECT_EQ(pagina->tblPosicao->RowCount(), 21);
    EXPECT_EQ(pagina->tblPosicao->CellValue(0, 0), "Número de compras");
    EXPECT_TRUE(pagina->layCliente->isVisible());
    EXPECT_EQ(pagina->lblNome->text(), "Cliente Um");
    EXPECT_FALSE(pagina->lblSemResultado->isVisible());
    EXPECT_FALSE(pagina->grdDuplicatas->Data().isEmpty());
    const auto enviado = ServidoresDeTeste().requestLog().matching("situacao_completa").last().form;
    EXPECT_TRUE(enviado.contains({"cliente", QString::number(FAlvo.cliente.codigo)}));
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-financeira"));

    tocar(FTela->acDetalhar);
    TfrmConsultaClienteDetalhes* detalhe = FTela->DetalheCliente();
    ASSERT_TRUE(detalhe && detalhe->isVisible());
    EXPECT_EQ(qobject_cast<TFichaDetalhe*>(detalhe->Blocos().first())->Valor("CNPJ"), FAlvo.cliente.cnpj);
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-cliente-detalhe"));
    Tocar(BotaoDe(detalhe, detalhe->acVoltar), {10, 10});

    falhar(QStringLiteral("clientes/situacao_completa"));
    ASSERT_TRUE(FRespostas.AposResposta([&] { pagina->PesquisarCliente(QStringLiteral("1")); }));
    EXPECT_EQ(ultima(), MensagemFalhaConsulta);
    // A failure must not leave the earlier customer's name and figures on show, where they could
    // be taken for the new answer.
    EXPECT_TRUE(pagina->lblSemResultado->isVisible());
    EXPECT_FALSE(pagina->layCliente->isVisible());
    EXPECT_EQ(pagina->tblPosicao->RowCount(), 0);
}

// Checks the account's period filter and then the life of the cached pending items: written by a
// good answer, kept through a failure, shown once by a new screen and not again.
TEST_F(TelaConsultas, ContaCorrenteEPendenciasGuardadas) {
    abrir(TTipoPaginaConsulta::Pedidos);
    FTela->MudarPagina(TTipoPaginaConsulta::ContaCorrente);
    auto* conta = static_cast<TPaginaContaCorrente*>(FTela->PaginaAtual());
    tocar(FTela->acFiltrar);
    // This date does not exist, and the message must quote both the field and the text typed.
    Preencher(conta->edtPeriodoInicio, "31/02/2025");
    Tocar(conta->Gaveta->btPesquisar, {10, 10});
    EXPECT_EQ(ultima(), "Data inválida em \"Período inicial\": \"31/02/2025\". Use o formato dd/mm/aaaa.");
    Preencher(conta->edtPeriodoInicio, "01/01/2020");
    pesquisar(conta);
    // The date typed with slashes goes to the gateway with dots, as 01.01.2020.
    EXPECT_TRUE(ServidoresDeTeste()
                    .requestLog()
                    .matching("contacorrente")
                    .last()
                    .form.contains({"periodoInicio", "01.01.2020"}));
    EXPECT_FALSE(conta->Resumo->Valor(3).isEmpty());
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-conta-corrente"));

    FTela->MudarPagina(TTipoPaginaConsulta::Pendencias);
    auto* pendencias = static_cast<TPaginaPendencias*>(FTela->PaginaAtual());
    EXPECT_TRUE(pendencias->lblSemResultado->isVisible()) << "nothing cached yet";
    tocar(FTela->acFiltrar);
    Escolher(pendencias->cbOrdem, 1);
    pesquisar(pendencias);
    ASSERT_FALSE(pendencias->grdPendencias->Data().isEmpty());
    // Kept whole, so the later comparison would notice any change to the stored answer.
    const QString guardado = getCache(FDb, CachePendencias, QString());
    EXPECT_TRUE(guardado.contains("resultados"));
    // The first figure of the summary is the number of rows in the grid.
    EXPECT_EQ(pendencias->Resumo->Valor(0), QString::number(pendencias->grdPendencias->Data().size()));
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-pendencias"));

    // A failure leaves the cache as it was; the next opening of the screen shows the cached answer once.
    falhar(QStringLiteral("representante/pendencias"));
    tocar(FTela->acFiltrar);
    pesquisar(pendencias);
    EXPECT_EQ(getCache(FDb, CachePendencias, QString()), guardado);
    tocar(FTela->acVoltar);
    // Copied by value before the delete, since the context belongs to the screen about to go.
    const TContextoConsulta contexto = FTela->Contexto();
    delete FTela;
    // A new screen object stands for the next start of the program: what it shows can come only
    // from the database, not from an earlier page's memory.
    FTela = new TfrmConsulta(contexto);
    abrir(TTipoPaginaConsulta::Pedidos);
    FTela->MudarPagina(TTipoPaginaConsulta::Pendencias);
    pendencias = static_cast<TPaginaPendencias*>(FTela->PaginaAtual());
    // The pending items service is still failing, so these rows can only be the cached ones.
    EXPECT_FALSE(pendencias->grdPendencias->Data().isEmpty());
    FTela->MudarPagina(TTipoPaginaConsulta::Pedidos);
    tocar(FTela->acVoltar);
    // The same screen is hidden and shown again, not rebuilt, so the pendencias pointer is still
    // valid.
    abrir(TTipoPaginaConsulta::Pendencias);
    EXPECT_TRUE(pendencias->grdPendencias->Data().isEmpty()) << "the cached answer shows only the first time";
}

// Covers the filters that depend on the report type, how the chosen situations are sent, and the
// picture shown for a bar of the chart.
TEST_F(TelaConsultas, RankingComGraficoEFotoDoProduto) {
    abrir(TTipoPaginaConsulta::Ranking);
    TPaginaRanking* pagina = FTela->Ranking();
    EXPECT_EQ(pagina->cbTipoRelatorio->count(), 4) << "no fair representative configured";
    tocar(FTela->acFiltrar);
    // This report type is by region: it shows the region field, hides the group and refuses to
    // search until a region is chosen.
    Escolher(pagina->cbTipoRelatorio, 3);
    EXPECT_TRUE(pagina->cbRegiao->isVisible());
    EXPECT_FALSE(pagina->edtGrupo->isVisible());
    Tocar(pagina->Gaveta->btPesquisar, {10, 10});
    EXPECT_EQ(ultima(), "Informe a região da pesquisa.");

    Escolher(pagina->cbTipoRelatorio, 1);
    // Boxes 0 and 5 must reach the gateway as the quoted letters 'B','P', in box order.
    pagina->ckSituacoes.at(0)->setChecked(true);
    pagina->ckSituacoes.at(5)->setChecked(true);
    pesquisar(pagina);
    const auto form = ServidoresDeTeste().requestLog().matching("rankingvendas/rankproduto").last().form;
    EXPECT_TRUE(form.contains({"situacao", "'B','P'"}));
    // An empty filter is sent as the word null rather than left out of the form.
    EXPECT_TRUE(form.contains({"grupo", "null"}));
    // Unticked again because the following checks need rows, and the two situations could narrow
    // the ranking to nothing.
    tocar(FTela->acFiltrar);
    pagina->ckSituacoes.at(0)->setChecked(false);
    pagina->ckSituacoes.at(5)->setChecked(false);
    pesquisar(pagina);
    ASSERT_FALSE(pagina->grdRanking->Data().isEmpty());
    EXPECT_EQ(pagina->lblTitulo->text(), "Produto");
    EXPECT_EQ(pagina->grdRanking->Columns().Items(1).Name, "CÓDIGO");
    // The chart is limited to MaxRec points plus one, however long the ranking is.
    EXPECT_LE(pagina->Grafico->Pontos().size(), TGrafico::MaxRec + 1);
    EXPECT_EQ(getCache(FDb, CacheRankingTipo, QString()), "1");
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-ranking"));

    // A product with a picture on the device: tapping its bar shows it.
    const QString produto = pagina->Grafico->Pontos().first().Rotulo;
    SqlQuery(FDb, "insert into padronizacao (codigo, ativo, descricao, produto, imagem) "
                  "values (900, 1, 'Foto', :produto, :imagem)")
        .bind("produto", produto)
        .bind("imagem", jpeg(Qt::red))
        .exec();
    // Called directly with the position of the top of the first bar, which is where a tap on that
    // bar would place the picture.
    pagina->MostrarFoto(produto, pagina->Grafico->TopoDaBarra(0));
    EXPECT_TRUE(pagina->popImagem->isOpen());
}

// Back acts on the innermost thing open: the first Escape closes the drawer and gives the filter
// button back, and only the second leaves the screen.
TEST_F(TelaConsultas, VoltarFechaAGavetaAntesDaTela) {
    abrir(TTipoPaginaConsulta::Ranking);
    tocar(FTela->acFiltrar);
    ASSERT_TRUE(FTela->Ranking()->Gaveta->Aberta());
    QTest::keyClick(FTela, Qt::Key_Escape);
    EXPECT_FALSE(FTela->Ranking()->Gaveta->Aberta());
    EXPECT_FALSE(BotaoDe(FTela, FTela->acFiltrar)->isHidden());
    EXPECT_TRUE(FTela->isVisible());
    QTest::keyClick(FTela, Qt::Key_Escape);
    EXPECT_FALSE(FTela->isVisible());
}

TEST_F(TelaConsultas, ProntaEntregaEmPaginasSoComOsLotesQueORepresentanteVende) {
    // The device sells every lot of the factory's stock but those of one product.
    const QList<LoteDemo> lotes = lotesDaFabrica(FFabrica);
    // Enough lots are needed for something to remain once one product is left out.
    ASSERT_GT(lotes.size(), 3);
    const QString naoVendido = lotes.first().produto;
    QList<LoteDemo> vendidos;
    for (const LoteDemo& l : lotes)
        if (l.produto != naoVendido) vendidos.append(l);
    // The catalogue must be filled before searching, since the cards shown depend on what the
    // device sells and not just on the server's stock.
    venderLotes(vendidos);

    abrir(TTipoPaginaConsulta::ProntaEntrega);
    auto* pagina = static_cast<TPaginaProntaEntrega*>(FTela->PaginaAtual());
    ASSERT_EQ(pagina->Tipo(), TTipoPaginaConsulta::ProntaEntrega);
    tocar(FTela->acFiltrar);
    Tocar(pagina->edtPadronizacao, {10, 10});
    EXPECT_EQ(ultima(), "É necessário informa uma referência antes de escolher a padronização.");
    FMsgs->Pendentes.clear();

    // A product the representative does not sell gives no card.
    Preencher(pagina->edtReferencia, naoVendido);
    pesquisar(pagina);
    auto form = ServidoresDeTeste().requestLog().matching("prontaentrega/consultar").last().form;
    EXPECT_TRUE(form.contains({"ref", naoVendido}));
    EXPECT_TRUE(form.contains({"padroniz", "null"}));
    // Stock that the representative does not sell is an ordinary empty result, so no message is
    // expected.
    EXPECT_TRUE(FMsgs->Pendentes.isEmpty()) << ultima().toStdString();
    for (const TProntaEntregaItem* c : pagina->Cartoes())
        EXPECT_NE(c->Lote().Referencia, naoVendido);

    // The whole stock: a card per lot sold, a page of them at a time with its dots; only the cards of the
    // page shown hold their pictures.
    tocar(FTela->acFiltrar);
    Preencher(pagina->edtReferencia, QString());
    pesquisar(pagina);
    ASSERT_EQ(pagina->Cartoes().size(), vendidos.size());
    EXPECT_FALSE(pagina->lblSemResultado->isVisible());
    TVXPageItems* paginas = pagina->pgCartoes;
    ASSERT_GT(paginas->PageCount(), 1);
    EXPECT_TRUE(pagina->dotsCartoes->isVisible());
    EXPECT_EQ(pagina->dotsCartoes->Pages(), paginas->PageCount());
    // Holds on to the first page's cards, so they can be checked again after the page has turned.
    const QList<QWidget*> primeira = paginas->CardsShown();
    ASSERT_EQ(primeira.size(), paginas->ItemsPerPage());
    EXPECT_FALSE(static_cast<TProntaEntregaItem*>(primeira.first())->Miniatura().isNull());
    // There is more than one page, so the last card is not on the first one and must not hold its
    // picture yet.
    EXPECT_TRUE(pagina->Cartoes().last()->Miniatura().isNull());
    CapturarNosDispositivos(*FHost, QStringLiteral("consulta-pronta-entrega"));
    paginas->setPageIndex(1);
    // Wait for the slide to end before checking which cards hold their pictures.
    ASSERT_TRUE(Esperar([&] { return !paginas->Moving(); }));
    EXPECT_EQ(pagina->dotsCartoes->PageIndex(), 1);
    EXPECT_FALSE(static_cast<TProntaEntregaItem*>(paginas->CardsShown().first())->Miniatura().isNull());
    EXPECT_TRUE(static_cast<TProntaEntregaItem*>(primeira.first())->Miniatura().isNull());

    // "Today" is the clock's: once the price table has ended, nothing is sold any more.
    FRelogio->advance(qint64(366) * 24 * 3600 * 1000);
    // The clock has moved 366 days, or 31,622,400,000 ms, which does not fit in a 32-bit int;
    // hence the qint64 in the product. The filters are unchanged, so the cards vanish because of
    // the device's date alone.
    tocar(FTela->acFiltrar);
    pesquisar(pagina);
    EXPECT_TRUE(pagina->Cartoes().isEmpty());
    EXPECT_FALSE(pagina->dotsCartoes->isVisible());
    EXPECT_TRUE(pagina->lblSemResultado->isVisible());

    falhar(QStringLiteral("prontaentrega/consultar"));
    tocar(FTela->acFiltrar);
    pesquisar(pagina);
    EXPECT_EQ(ultima(), MensagemFalhaConsulta);
}

// Compares the wide layout with the phone held upright, then goes back. The column count taken
// first is the measure for both changes.
TEST_F(TelaConsultas, TelefoneEmPeRolaAsAbasEEstreitaAsGrades) {
    TPaginaPedidos* pedidos = nullptr;
    ASSERT_NO_FATAL_FAILURE(pedidos = pesquisarPedidosDoAlvo());
    TVXPageGrid* grade = pedidos->grdPedidos;
    const int colunas = grade->Columns().Count();
    FHost->setPerfil(3);
    FHost->setPaisagem(false);
    // Delivers the resize and layout events, without which the widths below would still be the old
    // device's.
    QCoreApplication::processEvents();

    // Every tab's name whole, in a strip that scrolls sideways and brings the tab chosen into view.
    auto* faixa = FTela->findChild<TVXScrollBox*>(QStringLiteral("layAbas"));
    ASSERT_TRUE(faixa);
    for (TTipoPaginaConsulta tipo : {TTipoPaginaConsulta::Pedidos, TTipoPaginaConsulta::Financeira,
                                     TTipoPaginaConsulta::ContaCorrente, TTipoPaginaConsulta::Pendencias,
                                     TTipoPaginaConsulta::Ranking, TTipoPaginaConsulta::ProntaEntrega}) {
        const TVXSpeedButton* aba = FTela->Aba(tipo);
        // The name must fit with 16 pixels to spare for the button's margins, so no tab is
        // shortened to make the strip fit.
        EXPECT_LE(QFontMetrics(aba->font()).horizontalAdvance(aba->text()), aba->width() - 16)
            << aba->text().toStdString();
    }
    EXPECT_GT(faixa->Content()->width(), faixa->viewport()->width());
    FTela->MudarPagina(TTipoPaginaConsulta::ProntaEntrega);
    const TVXSpeedButton* ultimaAba = FTela->Aba(TTipoPaginaConsulta::ProntaEntrega);
    // The tab's rectangle is translated into the viewport's coordinates, so containing it whole
    // means that the strip scrolled to the tab.
    EXPECT_TRUE(faixa->viewport()->rect().contains(
        QRect(ultimaAba->mapTo(faixa->viewport(), QPoint()), ultimaAba->size())));

    // The grid takes its narrow form: fewer columns, and room left for the customer's name.
    FTela->MudarPagina(TTipoPaginaConsulta::Pedidos);
    EXPECT_LT(grade->Columns().Count(), colunas);
    int fixas = 0;
    // Adds up the widths of all columns but the expanding one; what is left of the grid's width is
    // the room for the customer's name.
    for (int i = 0; i < grade->Columns().Count(); ++i)
        if (i != grade->Config().ExpandCol) fixas += grade->Columns().Items(i).Width;
    EXPECT_GE(grade->width() - fixas, LarguraMinimaExpandida);
    EXPECT_EQ(grade->Columns().Items(grade->Config().ExpandCol).FieldName, "CLIENTE_PV");

    FHost->setPerfil(0);
    FHost->setPaisagem(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->Columns().Count(), colunas);
}

// A page that is not shown gives up the drawing of its grid and makes it again when it is next
// painted, so the pages do not all hold one at once.
TEST_F(TelaConsultas, SoAPaginaVisivelGuardaODesenhoDaSuaGrade) {
    TPaginaPedidos* pedidos = nullptr;
    ASSERT_NO_FATAL_FAILURE(pedidos = pesquisarPedidosDoAlvo());
    TVXPageGrid* grade = pedidos->grdPedidos;
    grade->setPageIndex(int(grade->FixedPages().size()));
    ASSERT_TRUE(Esperar([&] { return !grade->Moving(); }));
    // The picture itself is not used: grab forces a paint at once, and painting is what fills the
    // renderer's buffer.
    grade->grab();
    EXPECT_GT(grade->Renderer()->BufferSize().width(), 1);

    FTela->MudarPagina(TTipoPaginaConsulta::Ranking);
    // A buffer of 1 by 1 is the released state, the reason why the other checks ask for a width
    // above 1.
    EXPECT_EQ(grade->Renderer()->BufferSize(), QSize(1, 1));

    FTela->MudarPagina(TTipoPaginaConsulta::Pedidos);
    grade->grab();
    EXPECT_GT(grade->Renderer()->BufferSize().width(), 1);
}
