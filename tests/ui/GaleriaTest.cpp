// The gallery screen on a small catalogue of its own, driven by taps, in both orientations.
#include "FabricaDeTeste.h"
#include "UiTestSupport.h"

#include "app/Clock.h"
#include "catalog/ConsultasGaleria.h"
#include "host/Simulador.h"
#include "orders/GravarPedido.h"
#include "orders/ItemGaleria.h"
#include "orders/OrderModule.h"
#include "orders/RestauracaoPedido.h"
#include "orders/uPedido.h"
#include "screens/gallery/GaleriaItens.h"
#include "screens/gallery/TFaixaGaleria.h"
#include "screens/gallery/uAbaGaleria.h"
#include "screens/gallery/uGaleria.h"
#include "screens/gallery/uReferenciasGrupo.h"
#include "screens/orders/MenuPreco.h"
#include "screens/orders/PrecosPrazos.h"
#include "toolkit/CheckListView.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A JPEG of a shoe-like shape in a colour, as the catalogue stores pictures.
QByteArray foto(QColor cor, const QString& texto, QSize tamanho) {
    QImage img(tamanho, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the white background has to be painted before the
    // shape.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cor);
    p.setPen(cor.darker(140));
    // The outline is given in fractions of the size, so the large picture and both thumbnails show
    // the same shape at any resolution.
    const qreal w = tamanho.width(), h = tamanho.height();
    QPainterPath sapato;
    sapato.moveTo(w * 0.12, h * 0.7);
    sapato.lineTo(w * 0.12, h * 0.3);
    sapato.quadTo(w * 0.3, h * 0.25, w * 0.4, h * 0.45);
    sapato.quadTo(w * 0.75, h * 0.5, w * 0.88, h * 0.62);
    sapato.lineTo(w * 0.88, h * 0.7);
    sapato.closeSubpath();
    p.drawPath(sapato);
    p.setPen(Qt::darkGray);
    // The text scales with the picture but stays at 8 points or more: a height of 600 gives 42,
    // 240 gives 17 and 120 gives 8.
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), std::max(8, int(h / 14))));
    p.drawText(QRectF(0, h * 0.76, w, h * 0.2), Qt::AlignCenter, texto);
    // The painter has to finish before the image is saved.
    p.end();
    QByteArray dados;
    // The buffer writes into `dados`, which is declared first and so outlives it.
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG", 85);
    return dados;
}

// One row of the test catalogue. `variantes` is how many variants are generated, and `cor` colours
// the first of them; an empty `linha` puts the product under "OUTROS".
struct Produto {
    QString ref, nome, linha;
    int variantes;
    QColor cor;
};

// Feminino: BOTA01 (9 variants), SAND02 (1); Masculino: TEN03 (5, the best seller in the South-East);
// no line: CHIN04 (2); SEMFOTO has no picture. One price table for everyone, with the terms 1 "A vista",
// 2 "30 dias" (10 % surcharge) and 3 "Prazo errado" (a surcharge of 100 %, which the pricing refuses).
void catalogo(FabricaDeTeste& f) {
    f.Executar("insert into linha (codigo, descricao) values ('L1', 'Feminino'), ('L2', 'Masculino')");
    f.Executar("insert into marca (codigo, descricao) values ('M1', 'Passo Leve')");
    // The validity runs from 2025 to 2027, which covers the fixture's fixed date of 2 March 2026.
    f.Executar("insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, "
               "todosrepres, todosclientes, prontaentrega, alterarcomissao) "
               "values (1, 'T1', 'Tabela Geral', 0, '2025-01-01', '2027-12-31', -1, -1, 0, 0)");
    f.Executar("insert into prazopagamento (id, codigo, descricao, status, validacaoparcelas, valormin, "
               "valorminparc, qtdparcelas, descontomax, qtdemin, prazomedio) "
               "values (1, '1', 'A vista', 'L', '', 0, 0, 0, 0, 0, 0)");
    f.Executar("insert into prazopagamento (id, codigo, descricao, status, validacaoparcelas, valormin, "
               "valorminparc, qtdparcelas, descontomax, qtdemin, prazomedio) "
               "values (2, '2', '30 dias', 'L', '', 0, 0, 0, 0, 0, 30), "
               "(3, '3', 'Prazo errado', 'L', '', 0, 0, 0, 0, 0, 60)");
    // The three terms differ in their surcharge of 0, 10 and 100 %. The tests choose them by the
    // codes 1, 2 and 3.
    f.Executar(
        "insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, "
        "percacrescimo) values (1, 1, 1, 0, 0, 0, 0), (2, 1, 2, 0, 0, 0, 10), (3, 1, 3, 0, 0, 0, 100)");
    f.Executar(
        "insert into representante (codigo, nome, cnpj, comissfat, comissrec) values (7, 'Ana', '1', 4, 3)");
    f.Executar(
        "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, bloqueado, bloq) "
        "values (1, 501, 'Calçados Ipiranga', 0, '2020-01-01', '11222333000181', 0, 'N')");
    f.Executar("insert into clienteendereco (cliente, tipo, uf) values (1, '00', 'SP')");
    // This row is what fills the "MAIS VENDIDOS" tab. TEN03 therefore appears twice, there and
    // under its own line "Masculino".
    f.Executar("insert into rankingproduto (regiao, rank, produto) values (3, 1, 'TEN03')");
    const QList<Produto> produtos = {{"BOTA01", "Bota Cano Alto", "L1", 9, QColor(0x8B5A2B)},
                                     {"SAND02", "Sandália Tira", "L1", 1, QColor(0xD4A017)},
                                     {"TEN03", "Tênis Corrida", "L2", 5, QColor(0x1E90FF)},
                                     {"CHIN04", "Chinelo Praia", "", 2, QColor(0x2E8B57)},
                                     {"SEMFOTO", "Sem Foto", "L2", 1, QColor(0x999999)}};
    // Nine colours, enough for the product with most variants. The first variant takes the
    // product's own colour, so the list is used from its second entry on.
    const QList<QColor> cores = {0x8B5A2B, 0x222222, 0xB22222, 0xF5DEB3, 0x4682B4,
                                 0x6B8E23, 0x800080, 0xFF8C00, 0x708090};
    // Both counters run on across the products, so the codes stay unique: the 18 variants get 100
    // to 117 and the price rows 1 to 5.
    int codigo = 100, preco = 1;
    for (const Produto& p : produtos) {
        // `tamanho` lists eight sizes from 33 to 40 and `gradepadrao` has eight quantities to go
        // with them. The product itself is limited to 34 to 39, which is why an item's grid has
        // six sizes.
        f.Inserir(
            "referencia",
            "referencia, marca, cxcolet, linha, taminicial, tamfinal, tamanho, descricao, nome, bloqueado, "
            "emlinha, grade, gradepadrao",
            {p.ref, "M1", "12", p.linha, "34", "39", "33 34 35 36 37 38 39 40", "Couro legítimo", p.nome, 0,
             "S", "01", "0 1 2 2 1 0 0 0"});
        // All products cost 99,90, so a price that differs in a test can only come from the term.
        f.Inserir("tabelaprecoprods",
                  "codigo, codtabpreco, referencia, preco, pdescto, vrdesconto, vrabatimento",
                  {preco++, 1, p.ref, 99.9, 0, 0, 0});
        for (int i = 1; i <= p.variantes; ++i) {
            const QColor cor = i == 1 ? p.cor : cores[(i - 1) % cores.size()];
            // Pads the number to three digits, so variant 1 becomes "001"; the tests compare with
            // this form.
            const QString pad = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString descr = QStringLiteral("Cor %1").arg(i);
            // An empty QVariant is stored as NULL, so SEMFOTO has a variant but no picture of any
            // size.
            const bool comFoto = p.ref != "SEMFOTO";
            f.Inserir("padronizacao",
                      "codigo, ativo, descricao, produto, padroniz, bloqueio, imagem, thumb, thumb_med",
                      {codigo++, 1, descr, p.ref, pad, "N",
                       comFoto ? QVariant(foto(cor, p.ref + " " + pad, {800, 600})) : QVariant(),
                       comFoto ? QVariant(foto(cor, pad, {160, 120})) : QVariant(),
                       comFoto ? QVariant(foto(cor, pad, {320, 240})) : QVariant()});
        }
    }
}

// Gives each test a fresh database, a clock that moves only when told to, and a simulated device
// to show the gallery on. A test opens the screen with abrir(), acts through the tap helpers and
// compares the lists of texts that abas(), faixa() and padronizacoes() return. Time limits are
// tested by advancing `relogio`, without real waiting.
class Galeria : public ::testing::Test {
protected:
    // The catalogue is filled before the module and the screens exist, so they start on complete
    // data.
    void SetUp() override {
        catalogo(fabrica);
        // The user's code 7 is the representative inserted by catalogo(), and 4 and 3 repeat that
        // row's commissions. The module receives the clock's address, so `relogio` has to outlive
        // it.
        dm = std::make_unique<OrderModule>(OrderContext{
            fabrica.db(), ConfiguracoesDoBanco(fabrica.db()), {7, "R", 4, 3, "2.0.48"}, &relogio});
        host = CriarHost();
    }
    void TearDown() override {
        // The screen goes before the host that displays it, and both go while the module is still
        // alive. Deleting a null pointer does nothing, so a test that already removed its screen
        // passes through here unharmed.
        delete tela;
        host.reset();
    }

    // A new order with customer, table and the term without surcharge already set. Tests in order
    // mode therefore show prices from the start, while the catalogue begins without a table.
    std::unique_ptr<TPedido> pedido() {
        auto p = std::make_unique<TPedido>(*dm);
        p->Cliente.Load(1);
        p->Representante.setCodigo(7);
        p->TabelaPreco.setCodigo(1);
        p->PrazoPagamento.setCodigo(1);
        return p;
    }

    // Profile and orientation are set before the screen is created, so it is built for the right
    // layout from the start. `tela` is simply overwritten: a test that opens a second screen must
    // delete the first one itself.
    TfrmGaleria* abrir(TTipoGaleria tipo, bool retrato = false, int perfil = 0) {
        host->setPerfil(perfil);
        host->setPaisagem(!retrato);
        tela = new TfrmGaleria(*dm);
        auto produtos =
            ListarReferenciaCliente(*dm, LerRegraAgrupamento(*dm), 1, 7, relogio.now().date(), false);
        // The catalogue gets no order from the caller. Preparar comes before Exibir, so the
        // products are in place when the screen appears.
        tela->Preparar(tipo, tipo == TTipoGaleria::tgCatalogo ? nullptr : pedido(), std::move(produtos));
        tela->Exibir();
        // Lets pending layout and paint events run, so geometry and visibility are settled before
        // the first tap.
        QCoreApplication::processEvents();
        return tela;
    }

    void tocar(QWidget* w) { Tocar(w, w->rect().center()); }

    // Ticks the row of `codigo` in an open picker and presses OK.
    void escolher(TPesquisa* pesquisa, const QString& codigo) {
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(pesquisa && pesquisa->isOpen());
        bool achou = false;
        for (int i = 0; i < pesquisa->ListItens->Count(); ++i)
            if (pesquisa->ListItens->Row(i)->Valor == codigo) {
                // A long list may have the row outside the visible part, where a tap at its centre
                // wouldn't reach it, so it is scrolled into view first.
                pesquisa->ListItens->ensureWidgetVisible(pesquisa->ListItens->Row(i));
                tocar(pesquisa->ListItens->Row(i));
                achou = true;
            }
        ASSERT_TRUE(achou) << codigo.toStdString();
        tocar(pesquisa->ButtonOK);
    }
    // Opens the price menu from its title-bar button and taps one of its entries.
    void menuDePrecos(QAction* entrada) {
        tocar(BotaoDe(tela, tela->acTabelaPreco));
        TMenuPreco* menu = tela->Precos()->Menu();
        ASSERT_TRUE(menu->isOpen());
        tocar(menu->Botao(entrada));
        // Choosing an entry must close the menu by itself, before the picker it opens is used.
        EXPECT_FALSE(menu->isOpen());
    }
    // Finds a picker by its type among the screen's children, and returns null when it hasn't been
    // created. Callers check for null before using it.
    template <class T> T* pesquisa() const { return tela->findChild<T*>(); }

    QStringList abas() const {
        QStringList r;
        for (TAbaGaleria* a : tela->Abas())
            r << a->Texto();
        return r;
    }
    QStringList faixa() const {
        QStringList r;
        for (TRefItem* i : tela->ProdutosNaFaixa())
            r << i->Info().Ref;
        return r;
    }
    // Lists only the variants on display. In portrait that is the current page;
    // TotalPadronizacoes() gives the number for the whole product.
    QStringList padronizacoes() const {
        QStringList r;
        for (TPadItem* p : tela->Padronizacoes())
            r << p->Info().Padron;
        return r;
    }
    QString cache() const { return LerCacheRestauracao(*dm); }

    void capturar(const QString& nome) {
        const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
        QDir().mkpath(pasta);
        // The resolution becomes part of the file name, so the same capture from another profile
        // or orientation doesn't overwrite this one.
        const QSize r = host->ResolucaoDispositivo();
        QCoreApplication::processEvents();
        const QString arquivo =
            QStringLiteral("%1/%2-%3x%4.png").arg(pasta, nome).arg(r.width()).arg(r.height());
        EXPECT_TRUE(host->AreaDispositivo()->grab().save(arquivo)) << arquivo.toStdString();
    }

    // The order of declaration matters, since members are destroyed in reverse: the module goes
    // before the clock and the database it uses.
    MensagensInstaladas msgs;
    FabricaDeTeste fabrica;
    ManualClock relogio{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    std::unique_ptr<OrderModule> dm;
    std::unique_ptr<TfrmSimulador> host;
    // A plain pointer released in TearDown. A test that deletes the screen earlier must set it to
    // null, or it would be deleted twice.
    TfrmGaleria* tela = nullptr;
};

} // namespace

// Goes through the landscape layout from tabs to strip to variants, then ticks a variant and
// clears it again, checking the order, the cache and the cell's mark along the way.
TEST_F(Galeria, AbasFaixaEPadronizacoesNaPaisagem) {
    abrir(TTipoGaleria::tgPedido);
    // The best sellers first, then the lines by description; SEMFOTO has no picture and is left out.
    EXPECT_EQ(abas(), (QStringList{"MAIS VENDIDOS", "Feminino", "Masculino", "OUTROS"}));
    // The gallery opens on its first tab, which holds just the one ranked product.
    EXPECT_EQ(faixa(), QStringList{"TEN03"});
    tocar(tela->Abas()[1]);
    EXPECT_EQ(tela->AbaSelecionada(), 1);
    EXPECT_EQ(faixa(), (QStringList{"BOTA01", "SAND02"}));
    EXPECT_EQ(tela->lblTitulo->text(), "BOTA01 - Bota Cano Alto");
    EXPECT_EQ(tela->lblDescricao->text(), "Couro legítimo");
    // Landscape shows all nine variants together; portrait splits the same nine into pages.
    EXPECT_EQ(padronizacoes().size(), 9);
    EXPECT_EQ(tela->SelectedPad(), tela->Padronizacoes().first());
    EXPECT_EQ(tela->lblRef->text(), "Ref.: BOTA01 - Bota Cano Alto");
    EXPECT_EQ(tela->lblPad->text(), "Pad.: 001 - Cor 1");
    EXPECT_EQ(tela->lblGrade->text(), "Grade: 34 AO 39");
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 99,90");
    EXPECT_FALSE(tela->imgGrande->Bitmap().isNull());

    // The large picture's check mark puts the variant in the order and the order in the restore cache.
    tocar(tela->Padronizacoes()[2]);
    EXPECT_EQ(tela->lblPad->text(), "Pad.: 003 - Cor 3");
    ASSERT_TRUE(tela->chkGrande->isVisible());
    tocar(tela->chkGrande);
    ASSERT_EQ(tela->Pedido().ListaCompra().Count(), 1);
    // A reference into the order's list, to be read only while the item is there; it isn't used
    // after the mark is cleared.
    const TListaCompraItem& item = tela->Pedido().ListaCompra().getItem(0);
    EXPECT_EQ(item.Referencia, "BOTA01");
    EXPECT_EQ(item.Padronizacao, "003");
    // Sizes 34 to 39 make six entries, though the product's size list has eight.
    EXPECT_EQ(item.Grade.size(), 6u);
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 99.9);
    EXPECT_TRUE(cache().contains("BOTA01")) << cache().toStdString();
    // Events are processed so the cell in the grid can catch up with the mark made on the large
    // picture.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela->Padronizacoes()[2]->Check->Checked());
    capturar("galeria-marcada");

    // Clearing the mark takes it out again.
    tocar(tela->chkGrande);
    EXPECT_EQ(tela->Pedido().ListaCompra().Count(), 0);
    EXPECT_FALSE(cache().contains("BOTA01"));
    // The products of no line are under "OUTROS".
    tocar(tela->Abas()[3]);
    EXPECT_EQ(faixa(), QStringList{"CHIN04"});
}

// Checks both sides of the 300 ms pause after a drag: a tap at 299 ms is ignored and one at 300 ms
// chooses. The clock is manual, so the limit is hit exactly.
TEST_F(Galeria, ToqueLogoAposArrastarAFaixaNaoEscolhe) {
    abrir(TTipoGaleria::tgPedido);
    tela->SelecionarAba(1);
    TRefItem* sandalia = tela->ProdutosNaFaixa()[1];
    // Drags the strip 80 pixels to the left; the tap that follows falls on a card and would
    // otherwise count as a choice.
    Arrastar(tela->faixaProdutos, QPoint(200, 40), QPoint(120, 40));
    relogio.advance(299);
    tocar(sandalia);
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "BOTA01");
    relogio.advance(1);
    tocar(sandalia);
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "SAND02");
    EXPECT_EQ(padronizacoes(), QStringList{"001"});
}

// Nine variants fill three portrait pages of 4, 3 and 2. Page indexes start at 0, so the last page
// is 2.
TEST_F(Galeria, PaginasNoRetrato) {
    abrir(TTipoGaleria::tgPedido, true);
    tela->SelecionarAba(1);
    ASSERT_EQ(tela->SelectedRef()->Info().Ref, "BOTA01");
    EXPECT_EQ(tela->TotalPadronizacoes(), 9);
    EXPECT_EQ(padronizacoes(), (QStringList{"001", "002", "003", "004"}));
    EXPECT_EQ(tela->dots->Pages(), 3);
    EXPECT_FALSE(tela->btnAnterior->isEnabled());
    // In portrait one label carries the variant and the price, which landscape spreads over two
    // labels.
    EXPECT_EQ(tela->lblPad->text(), "001 - Cor 1 - Unitário: R$ 99,90");
    tocar(tela->btnProxima);
    EXPECT_EQ(padronizacoes(), (QStringList{"005", "006", "007"}));
    tocar(tela->btnProxima);
    EXPECT_EQ(padronizacoes(), (QStringList{"008", "009"}));
    EXPECT_EQ(tela->dots->PageIndex(), 2);
    EXPECT_FALSE(tela->btnProxima->isEnabled());
    // Called directly because the button is disabled on the last page; the page must stay where it
    // is.
    tela->ProximaPagina();
    EXPECT_EQ(tela->Pagina(), 2);
    tocar(tela->btnAnterior);
    EXPECT_EQ(padronizacoes(), (QStringList{"005", "006", "007"}));

    // A product with a single variant hides the grid and shows the large picture's check mark.
    tela->SelecionarProduto(1);
    EXPECT_FALSE(tela->gradePadronizacoes->isVisible());
    EXPECT_TRUE(tela->chkGrande->isVisible());
    // Swiping the picture to the left goes on to the next tab's first product.
    tela->MoverProduto(1);
    EXPECT_EQ(tela->AbaSelecionada(), 2);
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "TEN03");
    // Going back from the first product of a tab leads to the last product of the tab before it,
    // not to that tab's first.
    tela->MoverProduto(-1);
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "SAND02");
}

TEST_F(Galeria, RemoverPadronizacaoRepetidaPergunta) {
    abrir(TTipoGaleria::tgPedido, true);
    tela->SelecionarAba(1);
    // The items go straight into the order, behind the screen's back, because a tap on a marked
    // variant would remove it instead of adding it again.
    for (int i = 0; i < 3; ++i)
        AddItemListaCompra(tela->Pedido(), "BOTA01", "002", "Cor 2", "12", "", "");
    // Turning the page and back fills the cells anew, so they show the marks of the items added
    // above. The cell is fetched only afterwards.
    tela->ProximaPagina();
    tela->PaginaAnterior();
    TPadItem* celula = tela->Padronizacoes()[1];
    ASSERT_TRUE(celula->Check->Checked());
    tocar(celula->Check);
    ASSERT_EQ(msgs->Pendentes.size(), 1);
    EXPECT_EQ(msgs->UltimoTexto(),
              "Essa padronização está adicionada 3 vezes no pedido, deseja remover todas?");
    msgs->Pressionar(TMsgDlgBtn::mbNo);
    // No keeps all three items and the mark, although the tap itself had landed on the check mark.
    EXPECT_EQ(tela->Pedido().ListaCompra().Count(), 3);
    EXPECT_TRUE(celula->Check->Checked());
    tocar(celula->Check);
    msgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(tela->Pedido().ListaCompra().Count(), 0);
    EXPECT_FALSE(celula->Check->Checked());
}

// The catalogue is the same screen without an order: no marks, no summary, no giving up, and no
// price until a table is chosen. Leaving it must not create a restore entry.
TEST_F(Galeria, CatalogoSemMarcasEComVoltar) {
    abrir(TTipoGaleria::tgCatalogo);
    EXPECT_FALSE(tela->chkGrande->isVisible());
    for (TPadItem* p : tela->Padronizacoes())
        EXPECT_FALSE(p->Check->isVisible());
    EXPECT_FALSE(tela->lblUnitario->isVisible());
    EXPECT_TRUE(tela->acVoltar->isVisible());
    EXPECT_FALSE(tela->acResumo->isVisible());
    EXPECT_FALSE(tela->acDesistir->isVisible());
    tela->Voltar();
    EXPECT_FALSE(host->TelasExibidas().contains(tela));
    EXPECT_EQ(cache(), QString());
}

TEST_F(Galeria, CapturasNasDuasResolucoes) {
    struct Caso {
        int perfil;
        bool retrato;
    };
    // Profiles 0 and 3, each in landscape and portrait, which gives four captures.
    for (const Caso& c : QList<Caso>{{0, false}, {0, true}, {3, false}, {3, true}}) {
        abrir(TTipoGaleria::tgPedido, c.retrato, c.perfil);
        tela->SelecionarAba(1);
        AddItemListaCompra(tela->Pedido(), "BOTA01", "001", "Cor 1", "12", "", "");
        // The item was added directly to the order, so the product is selected again to make the
        // screen show its mark.
        tela->SelecionarProduto(0);
        capturar(c.retrato ? "galeria-retrato" : "galeria");
        delete tela;
        // Set to null because the next round opens a new screen, and after the last round TearDown
        // deletes whatever is left here.
        tela = nullptr;
    }
}

TEST_F(Galeria, MenuDePrecosNoCatalogoMostraOPreco) {
    abrir(TTipoGaleria::tgCatalogo);
    tela->SelecionarAba(1);
    EXPECT_FALSE(tela->lblUnitario->isVisible());
    TPrecosPrazos* precos = tela->Precos();
    EXPECT_TRUE(BotaoDe(tela, tela->acTabelaPreco)->isVisible());
    // Without a table the term is refused; the table opens its terms at once.
    menuDePrecos(precos->acPrazoPagamento);
    // The term depends on the table, so this order of choosing is refused with a message and opens
    // no picker.
    EXPECT_EQ(msgs->UltimoTexto(),
              "É necessário selecionar uma tabela de preços para escolher o prazo de pagamento.");
    msgs->Pendentes.clear();
    menuDePrecos(precos->acTabela);
    escolher(pesquisa<TPesquisaTabelaPreco>(), "1");
    escolher(pesquisa<TPesquisaTabelaPrazo>(), "2");
    EXPECT_TRUE(msgs->Pendentes.isEmpty()) << msgs->UltimoTexto().toStdString();
    EXPECT_TRUE(tela->lblUnitario->isVisible());
    // The surcharge is a share of the final price: 99,90 / (1 - 0,10) = 111,00, where adding 10 %
    // would give 109,89. By the same sum a surcharge of 100 % leaves a divisor of zero.
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 111,00"); // 99,90 with the 10 % surcharge
    EXPECT_EQ(precos->acTabela->text(), "Tabela Geral");
    EXPECT_EQ(precos->acPrazoPagamento->text(), "30 dias");
    EXPECT_FALSE(precos->acParcelas->isVisible());

    // A term the pricing refuses is told and changes nothing; the price shown stays.
    menuDePrecos(precos->acPrazoPagamento);
    escolher(pesquisa<TPesquisaTabelaPrazo>(), "3");
    ASSERT_EQ(msgs->Pendentes.size(), 1);
    EXPECT_TRUE(msgs->UltimoTexto().startsWith("O acréscimo de 100,00 % do prazo de pagamento é inválido."));
    // The order still has term 2, so the refused term was not left behind half applied.
    EXPECT_EQ(tela->Pedido().PrazoPagamento.Codigo(), 2);
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 111,00");

    // Another variant and the portrait page show the price of the same table and term.
    tocar(tela->Padronizacoes()[1]);
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 111,00");
    // The device is turned while the screen is open. Table and term must survive the new layout,
    // and the label names variant 001 although 002 was tapped before the turn.
    host->setPaisagem(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->lblPad->text(), "001 - Cor 1 - Unitário: R$ 111,00");
}

TEST_F(Galeria, MenuDePrecosNoPedidoReprecificaERecusaSemMudarNada) {
    abrir(TTipoGaleria::tgPedido);
    tela->SelecionarAba(1);
    tocar(tela->chkGrande);
    ASSERT_EQ(tela->Pedido().ListaCompra().Count(), 1);
    // The reference stays valid through the repricing, which changes the item in place, so each
    // later check reads its current price.
    const TListaCompraItem& item = tela->Pedido().ListaCompra().getItem(0);
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 99.9);
    // A discount is set so that its reset by the new term can be seen.
    tela->Pedido().setDesconto(5);

    // A new term reprices the items, zeroes the order's discount and shows the new price at once.
    menuDePrecos(tela->Precos()->acPrazoPagamento);
    escolher(pesquisa<TPesquisaTabelaPrazo>(), "2");
    EXPECT_TRUE(msgs->Pendentes.isEmpty()) << msgs->UltimoTexto().toStdString();
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 111.0);
    EXPECT_EQ(tela->Pedido().Desconto(), 0);
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 111,00");

    // The refused term: a message, and the order keeps its term and prices.
    tela->Pedido().setDesconto(3);
    menuDePrecos(tela->Precos()->acPrazoPagamento);
    escolher(pesquisa<TPesquisaTabelaPrazo>(), "3");
    ASSERT_EQ(msgs->Pendentes.size(), 1);
    EXPECT_TRUE(msgs->UltimoTexto().startsWith("O acréscimo de 100,00 % do prazo de pagamento é inválido."));
    EXPECT_EQ(tela->Pedido().PrazoPagamento.Codigo(), 2);
    EXPECT_EQ(tela->Pedido().PrazoPagamento.Descricao, "30 dias");
    EXPECT_DOUBLE_EQ(item.UnitarioBruto(), 111.0);
    EXPECT_EQ(tela->Pedido().Desconto(), 3);
    EXPECT_EQ(tela->lblUnitario->text(), "Unitário: R$ 111,00");
}

// Finds products and variants through the pickers in both orientations, and checks that the tab,
// the strip and the page all follow the choice.
TEST_F(Galeria, PesquisaDeReferenciaEDePadronizacao) {
    abrir(TTipoGaleria::tgPedido);
    // Landscape: the magnifier offers both searches.
    tocar(BotaoDe(tela, tela->acPesquisar));
    ASSERT_TRUE(tela->MenuPesquisa()->isOpen());
    tocar(tela->MenuPesquisa()->Botao(tela->acPesquisarReferencia));
    auto* referencias = pesquisa<TPesquisaReferencia>();
    ASSERT_TRUE(referencias && referencias->isOpen());
    escolher(referencias, "CHIN04");
    // The product's tab, its place in the strip and its first variant.
    EXPECT_EQ(abas()[tela->AbaSelecionada()], "OUTROS");
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "CHIN04");
    EXPECT_EQ(tela->SelectedPad()->Info().Padron, "001");

    // Portrait: the magnifier opens the reference search at once; the variant search lands on the page
    // that holds the variant.
    host->setPaisagem(false);
    QCoreApplication::processEvents();
    tocar(BotaoDe(tela, tela->acPesquisar));
    escolher(pesquisa<TPesquisaReferencia>(), "BOTA01");
    ASSERT_EQ(tela->SelectedRef()->Info().Ref, "BOTA01");
    EXPECT_EQ(abas()[tela->AbaSelecionada()], "Feminino");
    tela->PesquisarPadronizacao();
    auto* padronizacoes = pesquisa<TPesquisaPadronizacao>();
    ASSERT_TRUE(padronizacoes && padronizacoes->isOpen());
    EXPECT_EQ(padronizacoes->ListItens->Count(), 9);
    escolher(padronizacoes, "008");
    // The first two pages hold 4 + 3 = 7 variants, so 008 is the first one on page 2.
    EXPECT_EQ(tela->Pagina(), 2);
    EXPECT_EQ(tela->SelectedPad()->Info().Padron, "008");
    EXPECT_EQ(tela->lblPad->text(), "008 - Cor 8 - Unitário: R$ 99,90");
}

// The second tap on a tab opens its list of products only if it comes within 400 ms of the
// previous tap. The limit itself still counts: 400 opens, 401 doesn't.
TEST_F(Galeria, SegundoToqueNaAbaAbreAsReferencias) {
    abrir(TTipoGaleria::tgPedido);
    TAbaGaleria* feminino = tela->Abas()[1];
    tocar(feminino);
    ASSERT_EQ(tela->AbaSelecionada(), 1);
    // A second press after 400 ms is an ordinary press on the selected tab.
    relogio.advance(401);
    tocar(feminino);
    // The picker may not exist before its first use, so the pointer is tested before isOpen().
    EXPECT_FALSE(tela->ReferenciasGrupo() && tela->ReferenciasGrupo()->isOpen());
    // The late tap counts as the first of a new pair, so the 400 ms run from it.
    relogio.advance(400);
    tocar(feminino);
    TReferenciasGrupo* picker = tela->ReferenciasGrupo();
    ASSERT_TRUE(picker && picker->isOpen());
    ASSERT_EQ(picker->Itens().size(), 2);
    EXPECT_EQ(picker->Itens()[1]->Referencia(), "SAND02");
    EXPECT_EQ(picker->Selecionado(), 0); // the product shown is preselected
    // 8 tiles to a row in landscape, three quarters as high as wide.
    const QRect tile = picker->Itens()[0]->geometry();
    // Compared with integer division, as the tile's height is a whole number of pixels.
    EXPECT_EQ(tile.height(), tile.width() * 3 / 4);
    EXPECT_EQ(picker->Itens()[1]->x(), tile.x() + tile.width());

    // Index -1 removes the preselection, the only way here to reach OK with nothing chosen.
    picker->Selecionar(-1);
    tocar(picker->ButtonOK);
    EXPECT_EQ(msgs->UltimoTexto(), "Selecione uma referência.");
    msgs->Pendentes.clear();
    tocar(picker->Itens()[1]);
    EXPECT_EQ(picker->Selecionado(), 1);
    tocar(picker->ButtonOK);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "SAND02");

    // A double tap on a tile chooses it at once.
    relogio.advance(1000);
    tocar(feminino);
    relogio.advance(100);
    tocar(feminino);
    ASSERT_TRUE(picker->isOpen());
    QTest::mouseDClick(picker->Itens()[0], Qt::LeftButton, {}, picker->Itens()[0]->rect().center());
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "BOTA01");
}

// Opens the grouping menu twice: cancelling keeps the tabs by line, and choosing the brand
// rebuilds them.
TEST_F(Galeria, MenuDeAgrupamento) {
    abrir(TTipoGaleria::tgPedido);
    tocar(tela->btnAgrupar);
    TMenuPreco* menu = tela->MenuAgrupamento();
    ASSERT_TRUE(menu->isOpen());
    EXPECT_TRUE(tela->acAgruparLinha->isChecked());
    tocar(menu->Botao(tela->acAgruparCancelar));
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(abas(), (QStringList{"MAIS VENDIDOS", "Feminino", "Masculino", "OUTROS"}));
    tocar(tela->btnAgrupar);
    tocar(menu->Botao(tela->acAgruparMarca));
    // All products share one brand, so they fit under a single tab and "OUTROS" disappears, even
    // though CHIN04 has no line. The best sellers stay in front whatever the grouping.
    EXPECT_EQ(abas(), (QStringList{"MAIS VENDIDOS", "Passo Leve"}));
    EXPECT_EQ(tela->TipoAbas(), TTipoAbas::taMarca);
    EXPECT_EQ(tela->SelectedRef()->Info().Ref, "TEN03");
}

TEST_F(Galeria, CopiarItensDeOutroPedido) {
    // A saved order of the customer with two items on the 30-day term.
    {
        // The older order lives only in this block, so the gallery can reach it through the saved
        // rows alone.
        auto antigo = pedido();
        antigo->PrazoPagamento.setCodigo(2);
        AddItemListaCompra(*antigo, "TEN03", "002", "Cor 2", "12", "", "");
        AddItemListaCompra(*antigo, "CHIN04", "001", "Cor 1", "12", "", "");
        GravarPedido(*antigo);
    }
    abrir(TTipoGaleria::tgPedido);
    // An item of the current order that the copy must throw away; the count of 2 below shows that
    // it is gone.
    AddItemListaCompra(tela->Pedido(), "BOTA01", "001", "Cor 1", "12", "", "");
    tocar(BotaoDe(tela, tela->acCopiarPedido));
    EXPECT_EQ(msgs->UltimoTexto(), "Esta operação irá copiar todas as informações do pedido que selecionar. "
                                   "Os dados atuais do pedido serão perdidos. Deseja continuar?");
    msgs->Pressionar(TMsgDlgBtn::mbYes);
    TPesquisaPedido* pedidos = tela->PesquisaPedido();
    ASSERT_TRUE(pedidos && pedidos->isOpen());
    EXPECT_EQ(pedidos->Title->text(), "Pedido a ser copiado");
    ASSERT_EQ(pedidos->ListItens->Count(), 1);
    tocar(pedidos->ListItens->Row(0));
    tocar(pedidos->ButtonOK);
    EXPECT_TRUE(msgs->Pendentes.isEmpty()) << msgs->UltimoTexto().toStdString();

    // The other order's items and term, repriced, in the order being entered (still new, same customer).
    const TPedido& p = tela->Pedido();
    // Only the contents are copied. With code 0 for the order and its items, the copy doesn't take
    // over the identity of the saved one.
    EXPECT_EQ(p.Codigo, 0);
    EXPECT_EQ(p.Cliente.Codigo, 1);
    EXPECT_EQ(p.PrazoPagamento.Codigo(), 2);
    ASSERT_EQ(p.ListaCompra().Count(), 2);
    EXPECT_EQ(p.ListaCompra().getItem(0).Referencia, "TEN03");
    EXPECT_EQ(p.ListaCompra().getItem(0).Codigo, 0);
    EXPECT_DOUBLE_EQ(p.ListaCompra().getItem(0).UnitarioBruto(), 111.0);
    EXPECT_TRUE(cache().contains("CHIN04"));
    // The marks follow the copied items.
    tela->SelecionarAba(0);
    // The second variant of TEN03 is "002", the one in the copied order, so its mark has to be on.
    tocar(tela->Padronizacoes()[1]);
    EXPECT_TRUE(tela->chkGrande->Checked());
}

TEST_F(Galeria, ProdutoSemFotoNemGradeEMarcaSobreAFoto) {
    // SAND02's pictures cannot be read and it has no sizes.
    fabrica.Executar("update padronizacao set thumb = x'00', imagem = x'00' where produto = 'SAND02'");
    // With neither a first nor a last size there is no range to show, so the grid label is hidden
    // for this product.
    fabrica.Executar("update referencia set taminicial = '', tamfinal = '' where referencia = 'SAND02'");
    abrir(TTipoGaleria::tgPedido);
    tela->SelecionarAba(1);
    // Landscape: the check mark sits on the picture, not at the far edge of the wide picture area.
    QCoreApplication::processEvents();
    // DrawRect is the part of the control the picture covers. In the wide landscape area it is
    // smaller than the control, so a mark placed by the control's edge would fall outside it.
    EXPECT_TRUE(tela->imgGrande->DrawRect().toRect().contains(tela->chkGrande->geometry()))
        << tela->chkGrande->geometry().x() << " " << tela->imgGrande->DrawRect().right();
    EXPECT_TRUE(tela->lblGrade->isVisible());

    tela->SelecionarProduto(1);
    EXPECT_FALSE(tela->lblGrade->isVisible());
    // The large picture and the strip's card show the placeholder instead of a blank.
    const QImage grande = tela->imgGrande->Bitmap();
    // A width above 1 rules out an empty image or a single-pixel one standing in for the picture.
    EXPECT_GT(grande.width(), 1);
    const QImage cartao = tela->ProdutosNaFaixa()[1]->grab().toImage();
    // Takes one pixel ten rows above the middle of the card as a sample. The scan then looks along
    // the same row, over the middle half of the width, for a pixel of another colour: a blank card
    // would have none.
    const QRgb centro = cartao.pixel(cartao.width() / 2, cartao.height() / 2 - 10);
    bool desenhado = false;
    for (int x = cartao.width() / 4; x < cartao.width() * 3 / 4 && !desenhado; ++x)
        desenhado = cartao.pixel(x, cartao.height() / 2 - 10) != centro;
    EXPECT_TRUE(desenhado);
}

// Opens each menu and picker of the gallery in turn and saves its picture. Each is closed before
// the next one opens, so no capture shows two of them.
TEST_F(Galeria, CapturasDosMenusEDialogos) {
    struct Caso {
        int perfil;
        bool retrato;
    };
    // One single byte is no readable picture, so the first capture of each round shows the
    // placeholder.
    fabrica.Executar("update padronizacao set thumb = x'00', imagem = x'00' where produto = 'SAND02'");
    for (const Caso& c : QList<Caso>{{0, false}, {0, true}, {3, false}, {3, true}}) {
        abrir(TTipoGaleria::tgPedido, c.retrato, c.perfil);
        const QString sufixo = c.retrato ? "-retrato" : "";
        tela->SelecionarAba(1);
        tela->SelecionarProduto(1);
        capturar("galeria-sem-foto" + sufixo);
        tela->SelecionarProduto(0);
        tela->AbrirMenuPreco();
        capturar("galeria-menu-precos" + sufixo);
        tela->Precos()->Menu()->ClosePopup();
        tela->Precos()->acTabela->trigger();
        capturar("galeria-tabelas" + sufixo);
        pesquisa<TPesquisaTabelaPreco>()->setIsOpen(false);
        // Only landscape has this menu; in portrait the magnifier goes straight to the reference
        // search.
        if (!c.retrato) {
            tela->Pesquisar();
            capturar("galeria-menu-pesquisa");
            tela->MenuPesquisa()->ClosePopup();
        }
        tela->PesquisarReferencia();
        capturar("galeria-pesquisa-referencia" + sufixo);
        pesquisa<TPesquisaReferencia>()->setIsOpen(false);
        tela->AbrirMenuAgrupamento();
        capturar("galeria-menu-agrupamento" + sufixo);
        tela->MenuAgrupamento()->ClosePopup();
        tela->AbrirReferenciasGrupo();
        capturar("galeria-referencias" + sufixo);
        tela->ReferenciasGrupo()->setIsOpen(false);
        tela->CopiarPedido();
        // The picker of orders appears only after the warning about losing the current data is
        // answered with Yes.
        msgs->Pressionar(TMsgDlgBtn::mbYes);
        capturar("galeria-copiar-pedido" + sufixo);
        tela->PesquisaPedido()->setIsOpen(false);
        delete tela;
        tela = nullptr;
    }
}
