// The product details screen driven with real input events on the orders fixture's factory database with
// detail media: the strip in its order, marks and their pop-ups, the zoom they switch off, the 360-degree
// view under the finger and turning by itself on a timer the test ticks, videos that cannot play, sharing
// and the setting that hides it; opened from the gallery; and its pictures in both orientations.
#include "MidiaDeTeste.h"
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "Navegador.h"
#include "catalog/DetalhesProduto.h"
#include "host/Simulador.h"
#include "screens/details/Temporizador.h"
#include "screens/details/uDetalhes.h"
#include "screens/details/uInformativo.h"
#include "screens/gallery/uGaleria.h"
#include "screens/media/VisualizacaoMidia.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"

#include <QSlider>
#include <QTest>

namespace {

// The 360-degree turning, one tick when the test says so.
struct TemporizadorManual : Temporizador {
    // Starting and stopping only set a flag; no clock runs, so nothing turns between two calls of
    // Disparar.
    void Iniciar() override { FAtivo = true; }
    void Parar() override { FAtivo = false; }
    bool Ativo() const override { return FAtivo; }
    // One tick. Like a real timer it stays silent once stopped, so a tick after Parar turns
    // nothing.
    void Disparar() {
        if (FAtivo && AoDisparar) AoDisparar();
    }
    bool FAtivo = false;
};

// Each frame of the 360-degree view in a colour of its own.
QRgb corDaColuna(int coluna) {
    // 24 frames times 15 degrees fill the hue circle once: frame 1 has hue 15, frame 23 has 345
    // and frame 24 wraps to 0. A frame 25 would repeat the colour of frame 1.
    return QColor::fromHsv((coluna * 15) % 360, 200, 220).rgb();
}

// PNG keeps colours exactly, so a pixel read back from the screen can be compared with corDaColuna
// for equality.
QByteArray quadro(int coluna) {
    return foto(QColor(corDaColuna(coluna)), QString::number(coluna), "PNG", {400, 300});
}

QString hex(const QByteArray& dados) {
    return QString::fromLatin1(dados.toHex());
}

} // namespace

// Variant "001" (15) of REF1: a picture with two marks (202), a plain picture (204), a video (201), a medium
// of another kind (205) and a 360-degree view of 24 frames (200); variant "002" has a picture of its own.
class TelaDetalhes : public OrderFixture {
protected:
    // The members are initialized before this body runs, so FCompartilhado already exists when it
    // is installed for sharing. The sharing hook, the player factory and Aceita live outside the
    // fixture, so they are set anew for each test.
    TelaDetalhes() {
        FHost = CriarHost();
        DefinirCompartilhamento(FCompartilhado);
        DefinirFabricaReprodutor([](QWidget* pai) { return std::make_unique<ReprodutorFalso>(pai); });
        ReprodutorFalso::Aceita = true;
        // There is no where clause, so variant 002 gets the same picture and thumb as 001.
        sql("update padronizacao set bloqueio = 'N', imagem = X'" + hex(foto(Qt::darkRed, "REF1")) +
            "', thumb = X'" + hex(foto(Qt::darkRed, "REF1", "JPG", {160, 120})) + "'");
        // The marks test divides this width of 1200 by the drawn width to get its zoom, so the two
        // must change together.
        const QString sola = hex(foto(QColor(0xFF6D4C41), "Sola", "PNG", {1200, 900}));
        // The rows go in by code, 200 first, while the strip is expected in another order; 203
        // belongs to variant 16 and must not appear with 15.
        sql("insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, "
            "imagem, thumb) values "
            "(200, 15, 'REF1', '3', '', 'Giro', null, null), "
            "(201, 15, 'REF1', 'V', '.mp4', 'Passarela', null, null), "
            "(202, 15, 'REF1', 'I', '', 'Sola', X'" +
            sola + "', X'" + sola +
            "'), "
            "(203, 16, 'REF1', 'I', '', 'Outra cor', null, null), "
            "(204, 15, 'REF1', 'I', '', 'Lateral', X'" +
            hex(foto(Qt::darkGreen, "Lateral")) + "', X'" +
            hex(foto(Qt::darkGreen, "Lateral", "JPG", {160, 120})) +
            "'), "
            "(205, 15, 'REF1', 'X', '', 'Desconhecido', null, null)");
        sql("insert into padronizacaodetalheinfo (codigo, detalhe, posx, posy, tamanho, caixa_largura, "
            "caixa_altura, alinhamento, texto, cor, cor_caixa, cor_font, font_size) values "
            "(1, 202, 300, 450, 42, 400, 80, 1, 'Solado de borracha antiderrapante', 4294945280, 4281545523, "
            "4294967295, 24), "
            "(2, 202, 900, 200, 42, 360, 60, 2, 'Costura dupla', 4294945280, 4281545523, 4294967295, 24)");
        // Each %1 takes the frame number, for the id and the column, and %2 takes its picture.
        // Frames count from 1, unlike the slider, which counts from 0.
        for (int coluna = 1; coluna <= 24; ++coluna)
            sql(QStringLiteral(
                    "insert into detalhe360 (id, detalhe, linha, coluna, imagem) values (%1, 200, '1', "
                    "'%1', X'%2')")
                    .arg(coluna)
                    .arg(hex(quadro(coluna))));
    }
    // Runs while FHost and the other members still exist. The hooks are cleared first, then the
    // displayed screens go. If FDetalhes was among them its QPointer is null by now, so the delete
    // that follows only acts on a screen that was closed.
    ~TelaDetalhes() override {
        DefinirCompartilhamento(nullptr);
        DefinirFabricaReprodutor({});
        qDeleteAll(FHost->TelasExibidas());
        delete FDetalhes;
        // Widgets released with deleteLater are destroyed here, while the host is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds the screen the first time and reuses it afterwards. The setting is written before the
    // screen loads and shows, so a second call can open it with another value.
    TfrmDetalhes* abrir(const QString& compartilhar = "S") {
        setConfiguracao("TRELVA_NOMIST", "EXPORTAR_IMAGENS_CATALOGO", compartilhar);
        if (!FDetalhes) {
            auto timer = std::make_unique<TemporizadorManual>();
            // FTimer is only borrowed: the screen owns the timer after the move, so the pointer is
            // taken first and holds only as long as the screen lives.
            FTimer = timer.get();
            FDetalhes = new TfrmDetalhes(FDb, "K47", std::move(timer));
        }
        FDetalhes->PadSelected = {"REF1", "Sapato Um", "001", "Preto"};
        FDetalhes->CarregarRef("REF1", "001");
        FDetalhes->Exibir();
        return FDetalhes;
    }
    // A hidden widget fails the test, since no finger could reach it. The assertion only leaves
    // this helper; the test itself goes on.
    void tocar(QWidget* w) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        Tocar(w, w->rect().center());
    }
    midia::TRefItem* item(TfrmDetalhes* tela, int id) {
        for (midia::TRefItem* i : tela->Midia->Itens())
            if (i->ID == id) return i;
        ADD_FAILURE() << "no item " << id;
        return nullptr;
    }
    QRgb corExibida(TfrmDetalhes* tela) { return tela->Midia->imgDetalhe->Bitmap().pixel(5, 5); }
    // A finger moved in one go, as a fast pan reports it.
    static void arrastarDeUmaVez(QWidget* w, int dx) {
        const QPoint de = w->rect().center();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, de);
        QTest::mouseMove(w, de + QPoint(dx, 0));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, de + QPoint(dx, 0));
    }
    // The bar moved by hand to a frame.
    static void moverBarra(TfrmDetalhes* tela, int coluna) {
        QSlider* barra = tela->Midia->Track;
        // Qt emits sliderMoved only while the slider is held down, so setting the value alone
        // would not look like a hand on the bar.
        barra->setSliderDown(true);
        barra->setSliderPosition(coluna - 1);
        barra->setSliderDown(false);
    }

    // Declared before the navigator and the recorders, so it is destroyed after them.
    std::unique_ptr<TfrmSimulador> FHost;
    TNavegador FNavegador;
    // The screen opened by abrir(), with its hand-driven 360-degree timer.
    QPointer<TfrmDetalhes> FDetalhes;
    MensagensInstaladas FMsgs;
    std::shared_ptr<CompartilharGravado> FCompartilhado = std::make_shared<CompartilharGravado>();
    TemporizadorManual* FTimer = nullptr;
};

TEST_F(TelaDetalhes, FaixaNaOrdemPrincipalImagensVideosOutrosGiros) {
    TfrmDetalhes* tela = abrir();
    QList<int> ids, x;
    for (midia::TRefItem* i : tela->Midia->Itens()) {
        ids << i->ID;
        x << i->x();
    }
    EXPECT_EQ(ids, (QList<int>{15, 202, 204, 201, 205, 200}));
    // The items stand side by side in steps of 120: the sixth begins at 5 * 120 = 600.
    EXPECT_EQ(x, (QList<int>{0, 120, 240, 360, 480, 600}));
    // The variant's own picture first, with pinch zoom and its caption.
    EXPECT_EQ(tela->Midia->lblDescricao->text(), "Detalhe: REF1 - Preto");
    EXPECT_TRUE(tela->Midia->lblDescricao->isVisible());
    EXPECT_TRUE(tela->Midia->imgDetalhe->CanZoom());
    EXPECT_EQ(tela->Midia->imgDetalhe->Bitmap().size(), QSize(800, 600));
    // A picture with marks carries their sign in its thumbnail's top-right corner; one without does not.
    const QImage marcada = item(tela, 202)->Image->Bitmap();
    EXPECT_EQ(marcada.pixel(marcada.width() - 83, 53), 0xFF1E88E5);
    const QImage simples = item(tela, 204)->Image->Bitmap();
    EXPECT_NE(simples.pixel(simples.width() - 45, 30), 0xFF1E88E5);

    // A medium of another kind does nothing.
    const QImage antes = tela->Midia->imgDetalhe->Bitmap();
    tocar(item(tela, 205));
    EXPECT_EQ(tela->Midia->imgDetalhe->Bitmap(), antes);
    EXPECT_TRUE(FMsgs->Pendentes.isEmpty());

    // Another variant replaces the strip.
    tela->CarregarRef("REF1", "002");
    ids.clear();
    for (midia::TRefItem* i : tela->Midia->Itens())
        ids << i->ID;
    EXPECT_EQ(ids, (QList<int>{16, 203}));
}

TEST_F(TelaDetalhes, MarcasNaImagemAbremSeuPopupESemZoom) {
    TfrmDetalhes* tela = abrir();
    tocar(item(tela, 202));
    EXPECT_EQ(tela->Midia->lblDescricao->text(), "Detalhe: Sola");
    EXPECT_FALSE(tela->Midia->imgDetalhe->CanZoom());
    ASSERT_EQ(tela->Informativos().size(), 2);
    const QRectF area = tela->Midia->imgDetalhe->DrawRect();
    // Picture pixels per screen point: drawn 600 wide, the 1200 pixels of Sola would give 2.
    const double zoom = 1200.0 / area.width();
    for (TVXInformativo* marca : tela->Informativos()) {
        const TInformacaoDetalhe& info = marca->Info();
        SCOPED_TRACE(info.Codigo);
        EXPECT_DOUBLE_EQ(marca->ZoomFactor(), zoom);
        // Kept unrounded, because the pop-up is worked out from it; both are rounded only when
        // compared with a widget's geometry.
        const QRectF esperada = RetanguloMarca(area.topLeft(), info.PosX, info.PosY, info.Tamanho, zoom);
        EXPECT_EQ(marca->geometry(), esperada.toRect());
        EXPECT_FALSE(marca->Popup()->isVisible());
        tocar(marca);
        ASSERT_TRUE(marca->Popup()->isVisible());
        EXPECT_EQ(
            marca->Popup()->geometry(),
            RetanguloPopup(esperada, info.CaixaLargura, info.CaixaAltura, info.Alinhamento, zoom).toRect());
        // Tapping the mark again keeps it open; a tap on the pop-up closes it.
        tocar(marca);
        EXPECT_TRUE(marca->Popup()->isVisible());
        tocar(marca->Popup());
        EXPECT_FALSE(marca->Popup()->isVisible());
    }
    // The marks follow the picture when the screen turns.
    FHost->setPaisagem(false);
    // Lets pending layout events run; without this, DrawRect might still be the landscape one.
    QCoreApplication::processEvents();
    const QRectF retrato = tela->Midia->imgDetalhe->DrawRect();
    const TInformacaoDetalhe& primeira = tela->Informativos()[0]->Info();
    EXPECT_EQ(tela->Informativos()[0]->geometry(),
              RetanguloMarca(retrato.topLeft(), primeira.PosX, primeira.PosY, primeira.Tamanho,
                             1200.0 / retrato.width())
                  .toRect());

    // A picture without marks: the marks go and pinch zoom is back.
    tocar(item(tela, 204));
    EXPECT_TRUE(tela->Informativos().isEmpty());
    EXPECT_TRUE(tela->Midia->imgDetalhe->CanZoom());
}

TEST_F(TelaDetalhes, GiroArrastadoMudaDeQuadroEDaAVoltaNosDoisSentidos) {
    TfrmDetalhes* tela = abrir();
    tocar(item(tela, 200));
    ASSERT_TRUE(tela->Modo360());
    EXPECT_EQ(tela->Colunas(), 24);
    EXPECT_EQ(tela->Coluna(), 14);
    EXPECT_EQ(corExibida(tela), corDaColuna(14));
    EXPECT_FALSE(tela->Midia->imgDetalhe->CanZoom());
    EXPECT_TRUE(tela->Midia->layTrack->isVisible());
    EXPECT_EQ(tela->Midia->Track->maximum(), 23);
    EXPECT_EQ(tela->Midia->Track->value(), 13);

    // One drag: the frame it starts from, its distance in points and the frame expected. With 10
    // points to a frame, 35 give three and 25 give two, so 3 becomes 6 and 10 becomes 8. Passing
    // an end lands on the frame at the other end instead of counting on: 23 plus 3 gives 1, not 2,
    // and 2 minus 3 gives 24, not 23.
    struct Caso {
        int inicio;
        int dx;
        int esperado;
    };
    // Left turns to higher frames, right to lower ones; 10 points or less moves nothing.
    const Caso casos[] = {{3, -35, 6}, {23, -35, 1}, {2, 35, 24}, {10, 25, 8}, {10, 10, 10}, {10, -9, 10}};
    QWidget* imagem = tela->Midia->imgDetalhe;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicio << " " << c.dx);
        moverBarra(tela, c.inicio);
        ASSERT_EQ(tela->Coluna(), c.inicio);
        arrastarDeUmaVez(imagem, c.dx);
        EXPECT_EQ(tela->Coluna(), c.esperado);
        EXPECT_EQ(corExibida(tela), corDaColuna(c.esperado));
        EXPECT_EQ(tela->Midia->Track->value(), c.esperado - 1);
    }
    // A slow pan counts from where the last step was taken: 35 points in eight steps turn two frames.
    moverBarra(tela, 14);
    // The steps are about 4.4 points: the third, at about 13, passes 10 and turns a frame, the
    // sixth, at about 26, turns the second, and the 9 left over turn none. In one move the same
    // distance turns three.
    Arrastar(imagem, imagem->rect().center(), imagem->rect().center() - QPoint(35, 0));
    EXPECT_EQ(tela->Coluna(), 16);
}

TEST_F(TelaDetalhes, GiroAutomaticoPeloTemporizador) {
    TfrmDetalhes* tela = abrir();
    tocar(item(tela, 200));
    // Automatic turning goes down, so starting at 2 makes the second tick cross from frame 1 to
    // 24.
    moverBarra(tela, 2);
    tocar(tela->Midia->btPausa);
    EXPECT_TRUE(FTimer->Ativo());
    // The icon tells what the next tap does: pause while turning, play while still.
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "pause");
    const int esperados[] = {1, 24, 23};
    for (const int coluna : esperados) {
        FTimer->Disparar();
        EXPECT_EQ(tela->Coluna(), coluna);
        EXPECT_EQ(corExibida(tela), corDaColuna(coluna));
    }
    tocar(tela->Midia->btPausa);
    EXPECT_FALSE(FTimer->Ativo());
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "play");

    // A finger on the picture stops the turning.
    tocar(tela->Midia->btPausa);
    // Press and release without a move, so the touch alone has to stop the timer.
    QTest::mousePress(tela->Midia->imgDetalhe, Qt::LeftButton);
    QTest::mouseRelease(tela->Midia->imgDetalhe, Qt::LeftButton);
    EXPECT_FALSE(FTimer->Ativo());
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "play");

    // Another medium leaves the 360-degree view; its bar button plays videos again.
    tocar(tela->Midia->btPausa);
    // The view is left while it turns, so the change of medium itself must stop the timer.
    tocar(item(tela, 204));
    EXPECT_FALSE(tela->Modo360());
    EXPECT_FALSE(FTimer->Ativo());
    EXPECT_FALSE(tela->Midia->layTrack->isVisible());
}

TEST_F(TelaDetalhes, VideoSemArquivoAvisaEATelaContinuaUtil) {
    TfrmDetalhes* tela = abrir();
    tocar(item(tela, 201));
    // The path is made of the K47 given to the screen, the detail's code and its stored extension.
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Arquivo de vídeo não encontrado.\n\rCaminho: " + DataRoot::videos() + "/K47/det201.mp4");
    EXPECT_FALSE(tela->Midia->rectMedia->isVisible());
    EXPECT_TRUE(tela->btVoltar->isEnabled());
    EXPECT_FALSE(tela->Midia->lblDescricao->isVisible());

    // The content is no real video: the player is the ReprodutorFalso installed by the fixture, so
    // here the file only has to exist.
    GravarArquivo(DataRoot::videos() + "/K47/det201.mp4", "video");
    tocar(item(tela, 201));
    EXPECT_TRUE(tela->Midia->rectMedia->isVisible());
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "pause");
    EXPECT_FALSE(tela->btCompartilharImagem->isEnabled());
    EXPECT_TRUE(tela->btVoltar->isEnabled());

    // Still usable: a picture shows and sharing comes back.
    tocar(item(tela, 202));
    EXPECT_FALSE(tela->Midia->rectMedia->isVisible());
    EXPECT_TRUE(tela->Midia->imgDetalhe->isVisible());
    EXPECT_TRUE(tela->btCompartilharImagem->isEnabled());
}

TEST_F(TelaDetalhes, CompartilhaImagemComProdutoPadronizacaoELegenda) {
    TfrmDetalhes* tela = abrir("N");
    EXPECT_FALSE(tela->btCompartilharImagem->isVisible());
    // Called directly, since the long press is a second way to share and must obey the setting
    // even with the button hidden.
    tela->ToqueLongo();
    EXPECT_TRUE(FCompartilhado->Compartilhados.isEmpty());

    tela->acVoltar();
    // Reuses the same screen, so tela stays valid and the new setting has to be taken up on
    // reopening.
    abrir("S");
    tocar(item(tela, 204));
    tocar(tela->btCompartilharImagem);
    tela->ToqueLongo();
    ASSERT_EQ(FCompartilhado->Compartilhados.size(), 2);
    for (const auto& [imagem, texto] : FCompartilhado->Compartilhados) {
        EXPECT_EQ(texto, "Produto: REF1 - Sapato Um\n\rPadronização: 001 - Preto\n\rDetalhe: Lateral");
        EXPECT_EQ(imagem, tela->Midia->imgDetalhe->Bitmap());
    }
}

TEST_F(TelaDetalhes, VoltarDevolveAFaixaEParaOGiro) {
    TfrmDetalhes* tela = abrir();
    tocar(item(tela, 200));
    tocar(tela->Midia->btPausa);
    // Leaves the strip hidden while the view is turning, two states that closing and reopening
    // must undo.
    tocar(tela->Midia->btSize);
    EXPECT_FALSE(tela->Midia->layDetalhe->isVisible());
    tocar(tela->btVoltar);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(FTimer->Ativo());
    EXPECT_FALSE(tela->Modo360());
    abrir();
    EXPECT_TRUE(tela->Midia->layDetalhe->isVisible());
    EXPECT_EQ(tela->Midia->btSize->property("icone").toString(), "expand");
}

TEST_F(TelaDetalhes, GaleriaAbreDetalhesECompartilhaPelaConfiguracao) {
    for (const char* valor : {"N", "S"}) {
        SCOPED_TRACE(valor);
        FCompartilhado->Compartilhados.clear();
        setConfiguracao("TRELVA_NOMIST", "EXPORTAR_IMAGENS_CATALOGO", valor);
        auto galeria = std::make_unique<TfrmGaleria>(*FDm);
        // The gallery calls this handler to open the details, and the handler passes the selected
        // variant to the navigator. The details screen used below is therefore the navigator's,
        // not FDetalhes.
        galeria->OnDetalhes = [this](TfrmGaleria& g) {
            FNavegador.AbrirDetalhes(FDb, "K47", g.PadSelected());
        };
        galeria->OnDownload = [](TfrmGaleria&) {};
        TRefInfo ref;
        ref.Ref = "REF1";
        ref.Nome = "Sapato Um";
        galeria->Preparar(TTipoGaleria::tgCatalogo, nullptr, {ref});
        galeria->Exibir();
        ASSERT_TRUE(galeria->SelectedPad());
        const TPadDetalhe pad = galeria->PadSelected();
        EXPECT_EQ(QStringList({pad.Ref, pad.RefDesc, pad.Pad, pad.PadDesc}),
                  QStringList({"REF1", "Sapato Um", "001", "Preto"}));

        TVXSpeedButton* compartilhar = BotaoDe(galeria.get(), galeria->acCompartilhar);
        ASSERT_TRUE(compartilhar);
        EXPECT_EQ(compartilhar->isVisible(), QString(valor) == "S");
        if (compartilhar->isVisible()) {
            tocar(compartilhar);
            ASSERT_EQ(FCompartilhado->Compartilhados.size(), 1);
            EXPECT_EQ(FCompartilhado->Compartilhados[0].second,
                      "Produto: REF1 - Sapato Um\n\rPadronização: 001 - Preto");
            EXPECT_EQ(FCompartilhado->Compartilhados[0].first, galeria->imgGrande->Bitmap());
        }

        // Captured only in the round with sharing on, so the pictures include the share button.
        if (compartilhar->isVisible()) CapturarNosDispositivos(*FHost, "galeria-detalhes");

        // The details button, and a double tap on the large picture, open the details of that variant.
        tocar(BotaoDe(galeria.get(), galeria->acDetalhes));
        ASSERT_TRUE(FNavegador.Detalhes());
        EXPECT_TRUE(FNavegador.Detalhes()->isVisible());
        EXPECT_EQ(FNavegador.Detalhes()->PadSelected.Pad, "001");
        ASSERT_FALSE(FNavegador.Detalhes()->Midia->Itens().isEmpty());
        EXPECT_EQ(FNavegador.Detalhes()->Midia->Itens()[0]->ID, 15);
        EXPECT_EQ(FNavegador.Detalhes()->btCompartilharImagem->isVisible(), QString(valor) == "S");
        // Closed first, so that the double tap has to show it again.
        FNavegador.Detalhes()->acVoltar();
        QTest::mouseDClick(galeria->imgGrande, Qt::LeftButton);
        EXPECT_TRUE(FNavegador.Detalhes()->isVisible());
        FNavegador.Detalhes()->acVoltar();
    }
}

TEST_F(TelaDetalhes, Capturas) {
    TfrmDetalhes* tela = abrir();
    CapturarNosDispositivos(*FHost, "detalhes");
    CapturarNosDispositivos(*FHost, "detalhes-marcas", [this, tela] {
        tocar(item(tela, 202));
        for (TVXInformativo* marca : tela->Informativos())
            marca->AbrirPopup();
    });
    // The view opens on frame 14; the bar takes it to frame 5 for these captures.
    CapturarNosDispositivos(*FHost, "detalhes-360", [this, tela] {
        tocar(item(tela, 200));
        moverBarra(tela, 5);
    });
}
