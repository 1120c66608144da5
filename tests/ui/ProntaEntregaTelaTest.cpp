// A ready-delivery order from the main menu against the stand-in gateway's stock: the stock screen with
// its filters, the lots added to the order, priced in a ready-delivery table, and the order sent at once
// with the factory's three answers.
#include "MenuDemo.h"

#include "gateway/ProtocolEngine.h"
#include "host/Simulador.h"
#include "orders/uPedido.h"
#include "screens/gallery/uGaleria.h"
#include "screens/orders/OrderEntry.h"
#include "screens/orders/PopupResumoItem.h"
#include "screens/orders/ResumoCaixa.h"
#include "screens/orders/ResumoLinha.h"
#include "screens/orders/uConcluir.h"
#include "screens/orders/uResumo.h"
#include "screens/prontaentrega/FiltroProntaEntrega.h"
#include "screens/prontaentrega/ProntaEntregaItem.h"
#include "screens/prontaentrega/uProntaEntregaPedido.h"
#include "screens/sync/TListaPaginada.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "toolkit/CheckListView.h"
#include "toolkit/TGradeColuna.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QJsonArray>
#include <QTest>
#include <QThreadPool>

namespace {

const QString kOperacao = QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE");

class ProntaEntregaPeloMenu : public MenuDemo {
protected:
    // Pedidos › Pronta Entrega for the first customer the factory knows: the summary opens at once.
    // `preparar` changes the catalogue first.
    TfrmResumo* IniciarPedido(const std::function<void()>& preparar = {}) {
        Menu = AbrirMenuComCatalogo();
        if (preparar) preparar();
        setConfiguracao(Fabrica, "TRELVA_NOMIST", "PRONTA_ENTREGA_CADASTRO_ONLINE", "S");
        Acionar(Menu, G::Pedidos, "btnPedidoProntaEntrega");
        EXPECT_TRUE((*Msgs)->UltimoTexto().startsWith("O pedido para Pronta Entrega será confirmado"));
        (*Msgs)->Pressionar(TMsgDlgBtn::mbOK);
        EscolherPrimeiroCliente(Menu);
        if (HasFatalFailure() || !Menu->EntradaPedido()) return nullptr;
        Menu->EntradaPedido()->Pausa = [](int) {};
        return Menu->EntradaPedido()->Resumo();
    }

    TfrmProntaEntregaPedido* AbrirEstoque(TfrmResumo* resumo) {
        Tocar(resumo->BotaoAdicionarEstoque());
        TfrmProntaEntregaPedido* estoque = Menu->EntradaPedido()->Estoque();
        EXPECT_TRUE(NaFrente(estoque));
        Aguardar(estoque);
        return estoque;
    }
    void Aguardar(TfrmProntaEntregaPedido* estoque) {
        EXPECT_TRUE(Esperar([&] { return !estoque->Consultando(); }));
    }
    // "Pesquisar" in the drawer, opened first when it is closed.
    void Pesquisar(TfrmProntaEntregaPedido* estoque) {
        if (!estoque->Filtro->Aberta()) Tocar(BotaoDe(estoque, estoque->acFiltrar));
        Tocar(estoque->Filtro->btPesquisar);
        Aguardar(estoque);
    }
    TPedido& Pedido() { return Menu->Galeria()->Pedido(); }

    TfrmPrincipal* Menu = nullptr;
};

} // namespace

TEST_F(ProntaEntregaPeloMenu, ClienteSoComTabelasDeProntaEntregaFazOPedido) {
    // Every table of the factory is reserved for ready delivery: the customer has no other.
    TfrmResumo* resumo =
        IniciarPedido([&] { ExecutarSQL(Fabrica, "update tabelapreco set prontaentrega = 1"); });
    ASSERT_TRUE(resumo && NaFrente(resumo)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_FALSE(Menu->Galeria()->Produtos().empty());
    resumo->acTabela->trigger();
    auto* tabelas = resumo->findChild<TPesquisaTabelaPreco*>();
    ASSERT_TRUE(tabelas && tabelas->isOpen());
    EXPECT_GT(tabelas->ListItens->Count(), 0);
}

TEST_F(ProntaEntregaPeloMenu, EstoqueFiltrosEItensDoPedido) {
    TfrmResumo* resumo = IniciarPedido();
    ASSERT_TRUE(NaFrente(resumo)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(Menu->Galeria()->Tipo(), TTipoGaleria::tgProntaEntrega);
    EXPECT_EQ(Pedido().ProntaEntrega, 1);
    EXPECT_FALSE(BotaoDe(resumo, resumo->acCopiarGrade)->isVisible());

    // The whole stock at once: the demo lots pass every check; only the cards of the page hold pictures.
    // Every lot holds 3.9 boxes, which the cards read as 3.
    Servidores().world().write([](servers::DemoWorld& w) {
        for (servers::DemoFactory& f : w.fabricas)
            for (servers::DemoEstoque& lote : f.estoque)
                lote.caixas = 3.9;
    });
    TfrmProntaEntregaPedido* estoque = AbrirEstoque(resumo);
    ASSERT_TRUE(estoque);
    EXPECT_EQ(Pedidos("prontaentrega/consultar"), 1);
    const QList<TProntaEntregaItem*> cartoes = estoque->Cartoes();
    ASSERT_GT(cartoes.size(), 2);
    EXPECT_FALSE(estoque->Lista->lblNenhumResultado->isVisible());
    const QList<QWidget*> naTela = estoque->Lista->Paginas->CardsShown();
    ASSERT_FALSE(naTela.isEmpty());
    EXPECT_FALSE(static_cast<TProntaEntregaItem*>(naTela.first())->Miniatura().isNull());
    if (cartoes.size() > naTela.size()) {
        EXPECT_TRUE(cartoes.last()->Miniatura().isNull()) << "a card of another page holds no picture";
    }

    // Ticking two lots; a ticked card turns light steel blue.
    ASSERT_GE(naTela.size(), 2);
    auto* escolhido = static_cast<TProntaEntregaItem*>(naTela[0]);
    auto* outro = static_cast<TProntaEntregaItem*>(naTela[1]);
    EXPECT_EQ(escolhido->Lote().Caixas, 3);
    Tocar(escolhido);
    Tocar(outro);
    EXPECT_TRUE(escolhido->Selected() && outro->Selected());
    EXPECT_EQ(QColor(escolhido->grab().toImage().pixel(escolhido->width() - 4, 3)),
              TProntaEntregaItem::CorSelecionado);
    const TLoteEstoque lote = escolhido->Lote();
    CapturarNosDispositivos(*Host, "pronta-entrega-estoque");

    // The drawer: Voltar closes only the drawer; a variant needs a reference first.
    Tocar(BotaoDe(estoque, estoque->acFiltrar));
    ASSERT_TRUE(estoque->Filtro->Aberta());
    EXPECT_FALSE(BotaoDe(estoque, estoque->acFiltrar)->isVisible());
    Capturar("pronta-entrega-filtro");
    Tocar(estoque->Filtro->Campos[TFiltroProntaEntrega::Padronizacao]);
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "É necessário informa uma referência antes de escolher a padronização.");
    (*Msgs)->Pendentes.clear();
    Tocar(BotaoDe(estoque, estoque->acVoltar));
    EXPECT_FALSE(estoque->Filtro->Aberta());
    EXPECT_TRUE(NaFrente(estoque));
    EXPECT_TRUE(BotaoDe(estoque, estoque->acFiltrar)->isVisible());

    // Confirmar adds the two lots as items from stock.
    Tocar(BotaoDe(estoque, estoque->acConfirmar));
    ASSERT_TRUE(NaFrente(resumo));
    ASSERT_EQ(Pedido().ListaCompra().Count(), 2);
    EXPECT_EQ(resumo->Linhas().size(), 2);
    const int indice = Pedido().ListaCompra().getItem(0).CodEstoque == lote.CodEstoque ? 0 : 1;
    const TListaCompraItem& item = Pedido().ListaCompra().getItem(indice);
    EXPECT_EQ(item.CodEstoque, lote.CodEstoque);
    EXPECT_EQ(item.Referencia + "/" + item.Padronizacao, lote.Referencia + "/" + lote.CodPad);
    EXPECT_EQ(item.Situacao, "R");
    EXPECT_EQ(item.MultMax, lote.Caixas);
    EXPECT_EQ(item.Pares(), lote.Pares());
    CapturarNosDispositivos(*Host, "pronta-entrega-resumo");

    // Shown again, the screen starts over; the same lot is not added twice.
    estoque = AbrirEstoque(resumo);
    EXPECT_EQ(Pedidos("prontaentrega/consultar"), 2);
    for (TProntaEntregaItem* c : estoque->Cartoes())
        if (c->Lote().CodEstoque == lote.CodEstoque) c->setSelected(true);
    Tocar(BotaoDe(estoque, estoque->acConfirmar));
    ASSERT_TRUE(NaFrente(resumo));
    EXPECT_EQ(Pedido().ListaCompra().Count(), 2);
    estoque = AbrirEstoque(resumo);

    // The reference picker fills the reference and empties the variant; the search keeps to it.
    Tocar(BotaoDe(estoque, estoque->acFiltrar));
    estoque->Filtro->setCampo(TFiltroProntaEntrega::Padronizacao, "Qualquer", "999");
    Tocar(estoque->Filtro->Campos[TFiltroProntaEntrega::Referencia]);
    auto* referencias = estoque->findChild<TPesquisaReferencia*>();
    ASSERT_TRUE(referencias && referencias->isOpen());
    for (int i = 0; i < referencias->ListItens->Count(); ++i)
        if (referencias->ListItens->Row(i)->Valor == lote.Referencia)
            referencias->ListItens->setChecked(i, true);
    Tocar(referencias->ButtonOK);
    EXPECT_EQ(estoque->Filtro->Texto(TFiltroProntaEntrega::Referencia), lote.Referencia);
    EXPECT_EQ(estoque->Filtro->Codigo(TFiltroProntaEntrega::Padronizacao), "");
    Pesquisar(estoque);
    EXPECT_FALSE(estoque->Filtro->Aberta());
    ASSERT_FALSE(estoque->Cartoes().isEmpty());
    for (TProntaEntregaItem* c : estoque->Cartoes())
        EXPECT_TRUE(c->Lote().Referencia.contains(lote.Referencia));

    // A reference without stock: the empty-state text. Lots that all fail the checks: an empty list.
    estoque->Filtro->setCampo(TFiltroProntaEntrega::Referencia, "SEM-ESTOQUE", "SEM-ESTOQUE");
    Pesquisar(estoque);
    EXPECT_TRUE(estoque->Cartoes().isEmpty());
    EXPECT_TRUE(estoque->Lista->lblNenhumResultado->isVisible());
    EXPECT_FALSE(estoque->Lista->Paginas->isVisible());
    estoque->Filtro->LimparCampo(TFiltroProntaEntrega::Referencia);
    SqlQuery(Fabrica, "update padronizacao set thumb = null where produto = :p")
        .bind("p", lote.Referencia)
        .exec();
    Tocar(BotaoDe(estoque, estoque->acFiltrar));
    estoque->Filtro->setCampo(TFiltroProntaEntrega::Referencia, lote.Referencia, lote.Referencia);
    Pesquisar(estoque);
    EXPECT_TRUE(estoque->Cartoes().isEmpty());
    EXPECT_FALSE(estoque->Lista->lblNenhumResultado->isVisible());
    EXPECT_TRUE(estoque->Lista->Paginas->isVisible());

    // Confirmar with nothing ticked leaves the order as it was.
    Tocar(BotaoDe(estoque, estoque->acConfirmar));
    ASSERT_TRUE(NaFrente(resumo));
    EXPECT_EQ(Pedido().ListaCompra().Count(), 2);

    // The box limit in the item editor.
    QTest::mouseClick(resumo->Linhas()[indice], Qt::LeftButton, {}, QPoint(40, 40));
    TPopupResumoItem* editor = resumo->Editor();
    ASSERT_TRUE(editor && editor->isOpen());
    EXPECT_TRUE(editor->Colunas().first()->ReadOnly());
    EXPECT_FALSE(editor->Caixas()->isVisible());
    TGradeColuna* mult = editor->ColunaMult();
    QTest::mouseClick(mult, Qt::LeftButton, {}, mult->RetanguloCelula(lote.Caixas + 1).center());
    editor->Confirmar();
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              QStringLiteral("Este produto possui apenas %1 caixa(s) no estoque.").arg(lote.Caixas));
    (*Msgs)->Pendentes.clear();
    editor->setIsOpen(false);

    // A price table reserved for ready-delivery orders prices the lots.
    resumo->acTabela->trigger();
    auto* tabelas = resumo->findChild<TPesquisaTabelaPreco*>();
    ASSERT_TRUE(tabelas && tabelas->isOpen());
    bool achou = false;
    for (int i = 0; i < tabelas->ListItens->Count(); ++i)
        if (tabelas->ListItens->Row(i)->Titulo == "Pronta Entrega") {
            tabelas->ListItens->setChecked(i, true);
            achou = true;
        }
    ASSERT_TRUE(achou);
    Tocar(tabelas->ButtonOK);
    auto* prazos = resumo->findChild<TPesquisaTabelaPrazo*>();
    ASSERT_TRUE(prazos && prazos->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    prazos->ListItens->setChecked(0, true);
    Tocar(prazos->ButtonOK);
    (*Msgs)->Pendentes.clear();
    EXPECT_EQ(Pedido().TabelaPreco.Descricao, "Pronta Entrega");
    EXPECT_GT(item.UnitarioBruto(), 0);
    EXPECT_DOUBLE_EQ(item.Total, item.Unitario * item.Pares());

    // The conclusion, in both orientations, then the send: accepted at once.
    Tocar(BotaoDe(resumo, resumo->acAvancar));
    TfrmConcluir* conclusao = Menu->EntradaPedido()->Conclusao();
    ASSERT_TRUE(NaFrente(conclusao)) << (*Msgs)->UltimoTexto().toStdString();
    CapturarNosDispositivos(*Host, "pronta-entrega-conclusao");
    Tocar(BotaoDe(conclusao, conclusao->acConcluir));
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); })) << (*Msgs)->UltimoTexto().toStdString();
    const QString numero = Um(Fabrica, "select numero from pedido where prontaentrega = 1");
    EXPECT_FALSE(numero.isEmpty());
    EXPECT_EQ((*Msgs)->UltimoTexto(),
              "Pedido de Pronta Entrega processado com sucesso.\n\rNúmero: " + numero);
    EXPECT_EQ(Um(Fabrica, "select p.situacao || r.situacao || r.tipo from pedido p inner join protocolo r "
                          "on r.chave = p.codigo where p.prontaentrega = 1"),
              "RRE");

    // The document the factory received: the order from stock, each item with its lot.
    const QList<servers::Protocolo> recebidos = Servidores().protocols().protocolos();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].operacao, kOperacao);
    EXPECT_EQ(recebidos[0].documento.value("PRONTAENTREGA").toInt(), 1);
    const QJsonArray itens = recebidos[0].documento.value("ITENS").toArray();
    ASSERT_EQ(itens.size(), 2);
    const QJsonObject primeiro = itens[0].toObject();
    EXPECT_EQ(primeiro.value("CODESTOQUE_IT").toInt(), lote.CodEstoque);
    EXPECT_EQ(primeiro.value("AVULSO").toString(), lote.EstoqueAvulso);
    EXPECT_TRUE(primeiro.contains("DTRESERVADO_IT"));
    EXPECT_EQ(primeiro.value("SIT_IT").toString(), "R");
    EXPECT_EQ(primeiro.value("GRADE_IT").toArray().size(), int(lote.Numeracao.size()));
}

TEST_F(ProntaEntregaPeloMenu, RecusadoFicaAbertoESemRespostaFicaComASincronia) {
    TfrmResumo* resumo = IniciarPedido();
    ASSERT_TRUE(NaFrente(resumo)) << (*Msgs)->UltimoTexto().toStdString();

    // Left before the stock arrives: the answer is dropped and the screen stays empty.
    resumo->acAddProntaEntrega->trigger();
    TfrmProntaEntregaPedido* estoque = Menu->EntradaPedido()->Estoque();
    ASSERT_TRUE(estoque && estoque->Consultando());
    estoque->acVoltarExecute();
    ASSERT_TRUE(NaFrente(resumo));
    // The query's task has handed its answer over once the pool is idle.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pedidos("prontaentrega/consultar"), 1);
    EXPECT_TRUE(estoque->Cartoes().isEmpty());
    EXPECT_TRUE(estoque->Lista->lblNenhumResultado->isVisibleTo(estoque));

    estoque = AbrirEstoque(resumo);
    ASSERT_FALSE(estoque->Cartoes().isEmpty());
    Tocar(estoque->Lista->Paginas->CardsShown().first());
    Tocar(BotaoDe(estoque, estoque->acConfirmar));
    ASSERT_EQ(Pedido().ListaCompra().Count(), 1);
    resumo->acTabela->trigger();
    auto* tabelas = resumo->findChild<TPesquisaTabelaPreco*>();
    ASSERT_TRUE(tabelas && tabelas->isOpen());
    tabelas->ListItens->setChecked(0, true);
    Tocar(tabelas->ButtonOK);
    auto* prazos = resumo->findChild<TPesquisaTabelaPrazo*>();
    ASSERT_TRUE(prazos && prazos->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    prazos->ListItens->setChecked(0, true);
    Tocar(prazos->ButtonOK);
    (*Msgs)->Pendentes.clear();
    Tocar(BotaoDe(resumo, resumo->acAvancar));
    TfrmConcluir* conclusao = Menu->EntradaPedido()->Conclusao();
    ASSERT_TRUE(NaFrente(conclusao)) << (*Msgs)->UltimoTexto().toStdString();
    const auto enviar = [&] {
        (*Msgs)->Pendentes.clear();
        // Concluir stays disabled until the send has ended: a second tap right after sends nothing.
        conclusao->acConcluirExecute();
        EXPECT_FALSE(conclusao->acConcluir->isEnabled());
        conclusao->acConcluirExecute();
        return Esperar([&] { return !(*Msgs)->Pendentes.isEmpty(); });
    };

    // Refused: the message, the order and its row marked refused, everything still open.
    servers::DesfechoForcado recusa;
    recusa.operacao = kOperacao;
    recusa.codErro = 5;
    recusa.erro = QStringLiteral("Estoque insuficiente");
    Servidores().protocols().forcar(recusa);
    ASSERT_TRUE(enviar());
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Falha ao gravar o pedido de Pronta entrega.\n\rEstoque insuficiente");
    ASSERT_TRUE(Esperar([&] { return conclusao->acConcluir->isEnabled(); }));
    EXPECT_TRUE(NaFrente(conclusao));
    EXPECT_EQ(Servidores().protocols().protocolos().size(), 1);
    EXPECT_EQ(Um(Fabrica, "select p.situacao || r.situacao || r.lido from pedido p inner join protocolo r "
                          "on r.chave = p.codigo"),
              "FF1");

    // No answer in time: the order is taken, its row left for the background sender, the entry over.
    servers::DesfechoForcado pendente;
    pendente.operacao = kOperacao;
    pendente.codErro = -1;
    pendente.vezes = 13;
    Servidores().protocols().forcar(pendente);
    ASSERT_TRUE(enviar());
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Pronta entrega em fila de validação na empresa.\n\rVerifique as "
                                      "Notificações para acompanhar a confirmação.");
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    EXPECT_EQ(Servidores().protocols().protocolos().size(), 2);
    EXPECT_EQ(Um(Fabrica, "select count(*) from pedido where prontaentrega = 1"), "2");
    EXPECT_EQ(Um(Fabrica,
                 "select r.situacao || r.titulo_notificacao from protocolo r order by codigo desc limit 1"),
              "EPronta Entrega " + Um(Fabrica, "select max(codigo) from pedido"));
}
