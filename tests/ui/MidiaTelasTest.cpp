// The marketing viewer and the picture export driven with real input events on the orders fixture's
// factory database with marketing material: the strip and its kinds, videos that cannot play, the setting
// that hides download and sharing, the export's questions, background run and final message; and their
// pictures in both orientations.
#include "MidiaDeTeste.h"
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "Navegador.h"
#include "host/Simulador.h"
#include "screens/gallery/uGaleria.h"
#include "screens/media/Compartilhar.h"
#include "screens/media/ExportacaoItem.h"
#include "screens/media/ReprodutorVideo.h"
#include "screens/media/VisualizacaoMidia.h"
#include "screens/media/uExportacaoImagens.h"
#include "screens/media/uMarketing.h"
#include "screens/sync/TListaPaginada.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "toolkit/Aguarde.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSlider>
#include <QTest>

// Fixture for the marketing viewer and the export screen. The sharing target and the player
// factory are set through free functions and so outlive one test; the constructor puts fakes in
// their place and the destructor takes them out again. Screens come from FNavegador, questions and
// messages are read and answered through FMsgs, and shared pictures end up in FCompartilhado.
class TelasMidia : public OrderFixture {
protected:
    TelasMidia() {
        FHost = CriarHost();
        // FCompartilhado is already built here, because default member initialisers run before the
        // constructor body. The fixture keeps its own reference so that tests can read what was
        // recorded.
        DefinirCompartilhamento(FCompartilhado);
        DefinirFabricaReprodutor([](QWidget* pai) { return std::make_unique<ReprodutorFalso>(pai); });
        // Aceita is static and one test turns it off, so it is set again for each test.
        ReprodutorFalso::Aceita = true;
        // Tests pick these rows by their position on the strip, 0 to 4: picture, video, video,
        // another kind, picture. Adding or moving a row shifts those indexes and the expected
        // lists.
        inserirMarketing(1, "I", "", "Catálogo Verão 2026", foto(QColor(0xFF2E7D32), "Verão"));
        inserirMarketing(2, "V", ".mp4", "Desfile da coleção", {});
        inserirMarketing(3, "V", ".mp4", "Treinamento de vendas", {});
        inserirMarketing(4, "X", "", "Folheto antigo", {});
        inserirMarketing(5, "I", "", "Vitrine de inverno", foto(QColor(0xFF1565C0), "Inverno", "PNG"));
        // Only row 2 gets a file, named after its code. Index 1 on the strip can therefore play,
        // while index 2 runs into the missing file.
        GravarArquivo(DataRoot::videos() + "/K47/mark2.mp4", "video");
        sql("update padronizacao set bloqueio = 'N'");
        // The bytes go into the statement as an SQL blob literal, X'...' with hex digits. There is
        // no where clause, so each row of padronizacao gets the same picture.
        sql("update padronizacao set imagem = X'" + QString::fromLatin1(foto(Qt::darkRed, "REF1").toHex()) +
            "'");
    }
    // Order matters: the background export ends first, then the shown screens go, then those
    // FNavegador made that are not on show. Marketing() and Exportacao() are asked again at that
    // point, so both must answer null for a screen that was just deleted; deleting null does
    // nothing.
    ~TelasMidia() override {
        DefinirCompartilhamento(nullptr);
        DefinirFabricaReprodutor({});
        if (FNavegador.Exportacao()) FNavegador.Exportacao()->Tarefa().waitForFinished();
        qDeleteAll(FHost->TelasExibidas());
        delete FNavegador.Marketing();
        delete FNavegador.Exportacao();
        // No event loop runs here, so objects handed to deleteLater() are freed only when their
        // DeferredDelete events are sent by hand. The null receiver means all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void inserirMarketing(int codigo, const QString& tipo, const QString& extensao, const QString& descricao,
                          const QByteArray& imagem) {
        // The parameter :i is named twice, so one bind fills both imagem and thumb. Rows without a
        // picture pass an empty array.
        SqlQuery q(FDb, "insert into marketing (codigo, tipo, extensao, descricao, imagem, thumb) "
                        "values (:c, :t, :e, :d, :i, :i)");
        q.bind("c", codigo).bind("t", tipo).bind("e", extensao).bind("d", descricao).bind("i", imagem).exec();
    }

    // Writes the setting before opening, so the screen finds the new value when it is shown. May
    // be called again within a test to open the viewer under another value.
    TfrmMarketing* abrirMarketing(const QString& exportar) {
        setConfiguracao("TRELVA_NOMIST", "EXPORTAR_IMAGENS_MARKETING", exportar);
        return FNavegador.AbrirMarketing(FDb, "K47");
    }
    void tocar(QWidget* w) {
        // A failed ASSERT leaves only this helper: the tap is skipped and the failure recorded,
        // but the calling test carries on.
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        Tocar(w, w->rect().center());
    }
    // Waits for the export running in the background and lets its messages reach the screen.
    void aguardarExportacao() {
        FNavegador.Exportacao()->Tarefa().waitForFinished();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TfrmSimulador> FHost;
    TNavegador FNavegador;
    MensagensInstaladas FMsgs;
    std::shared_ptr<CompartilharGravado> FCompartilhado = std::make_shared<CompartilharGravado>();
};

TEST_F(TelasMidia, FaixaNaOrdemDaTabelaComAcaoPorTipo) {
    TfrmMarketing* tela = abrirMarketing("S");
    ASSERT_EQ(tela->Midia->Itens().size(), 5);
    QList<int> x;
    for (auto* item : tela->Midia->Itens())
        x << item->x();
    // Thumbnails follow each other every 120 units, so item n starts at 120 × n and the fifth at
    // 480.
    EXPECT_EQ(x, (QList<int>{0, 120, 240, 360, 480}));
    // The first picture is shown at once, with pinch zoom.
    EXPECT_FALSE(tela->Midia->imgDetalhe->Bitmap().isNull());
    // A bitmap 0 or 1 wide counts as no picture in this test, so a loaded one must be wider than
    // 1. The row of another kind is held to the same limit below.
    EXPECT_GT(tela->Midia->imgDetalhe->Bitmap().width(), 1);
    EXPECT_TRUE(tela->Midia->imgDetalhe->CanZoom());
    // Another kind: no picture, and a tap does nothing.
    midia::TRefItem* outro = tela->Midia->Itens()[3];
    EXPECT_LE(outro->Image->Bitmap().width(), 1);
    // This copy keeps the pixels as they were before the tap, and == on QImage compares contents,
    // so even a reload of a different picture would show.
    const QImage antes = tela->Midia->imgDetalhe->Bitmap();
    tocar(outro);
    EXPECT_EQ(tela->Midia->imgDetalhe->Bitmap(), antes);
    EXPECT_TRUE(FMsgs->Pendentes.isEmpty());
}

TEST_F(TelasMidia, VideoTocaPeloReprodutorEFalhaComMensagemClara) {
    TfrmMarketing* tela = abrirMarketing("S");
    tocar(tela->Midia->Itens()[1]);
    EXPECT_TRUE(tela->Midia->rectMedia->isVisible());
    EXPECT_TRUE(tela->Midia->layTrack->isVisible());
    // The icon names what the next tap will do: pause while the video plays, play once it is
    // paused.
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "pause");
    // Sharing works on the picture shown, so it is off while a video is selected; the last lines
    // of the test see it return.
    EXPECT_FALSE(tela->btCompartilharImagem->isEnabled());
    // Refreshing the bar by a direct call spares the test from waiting. The value 2500 out of
    // 10000 puts the handle a quarter of the way along.
    tela->Midia->AtualizarBarra();
    EXPECT_EQ(tela->Midia->Track->maximum(), 10000);
    EXPECT_EQ(tela->Midia->Track->value(), 2500);
    tocar(tela->Midia->btPausa);
    EXPECT_EQ(tela->Midia->btPausa->property("icone").toString(), "play");

    // Never downloaded.
    tocar(tela->Midia->Itens()[2]);
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Arquivo de vídeo não encontrado.\n\rCaminho: " + DataRoot::videos() + "/K47/mark3.mp4");
    EXPECT_FALSE(tela->Midia->rectMedia->isVisible());
    // After a failed video the way back must stay usable, or the user would be stuck on the
    // screen.
    EXPECT_TRUE(tela->btVoltar->isEnabled());

    // No codec for it on this machine.
    ReprodutorFalso::Aceita = false;
    // With the file now in place the missing-file check passes, so the refusal that follows comes
    // from the player.
    GravarArquivo(DataRoot::videos() + "/K47/mark3.mp4", "video");
    tocar(tela->Midia->Itens()[2]);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Não foi possível reproduzir o vídeo neste aparelho.");
    EXPECT_TRUE(tela->btVoltar->isEnabled());

    // A picture again: the video area goes, sharing comes back.
    tocar(tela->Midia->Itens()[4]);
    EXPECT_FALSE(tela->Midia->rectMedia->isVisible());
    EXPECT_TRUE(tela->btCompartilharImagem->isEnabled());
}

TEST_F(TelasMidia, ConfiguracaoEscondeDownloadECompartilhamento) {
    TfrmMarketing* tela = abrirMarketing("N");
    EXPECT_FALSE(tela->btDownloadImgs->isVisible());
    EXPECT_FALSE(tela->btCompartilharImagem->isVisible());
    // Hiding the buttons is not enough: a long press shares too and must obey the same setting. It
    // is called directly, with no button to tap.
    tela->ToqueLongo();
    EXPECT_TRUE(FCompartilhado->Compartilhados.isEmpty());

    tela->acVoltar();
    // The result is dropped on purpose of the check that follows: tela must still be the screen in
    // use, now with its buttons back.
    abrirMarketing("S");
    EXPECT_TRUE(tela->btDownloadImgs->isVisible());
    tela->ToqueLongo();
    tocar(tela->btCompartilharImagem);
    // Entry 0 comes from the long press and entry 1 from the button. ASSERT stops the test here if
    // one is missing, since the next lines index the list.
    ASSERT_EQ(FCompartilhado->Compartilhados.size(), 2);
    EXPECT_EQ(FCompartilhado->Compartilhados[1].second, "Marketing");
    EXPECT_EQ(FCompartilhado->Compartilhados[1].first, tela->Midia->imgDetalhe->Bitmap());
}

TEST_F(TelasMidia, TelaCheiaEscondeAFaixa) {
    TfrmMarketing* tela = abrirMarketing("S");
    tocar(tela->Midia->Itens()[1]);
    tocar(tela->Midia->btSize);
    EXPECT_FALSE(tela->Midia->layDetalhe->isVisible());
    EXPECT_EQ(tela->Midia->btSize->property("icone").toString(), "collapse");
    tocar(tela->Midia->btSize);
    EXPECT_TRUE(tela->Midia->layDetalhe->isVisible());
    // QRect::bottom() is the last row inside the rectangle. With the strip at y = 500 the frame
    // ends on row 497, leaving rows 498 and 499 free between them.
    EXPECT_EQ(tela->Midia->recBorder->geometry().bottom(), tela->Midia->layDetalhe->y() - 3);
}

TEST_F(TelasMidia, ExportacaoDoMarketingComPerguntaEMensagemFinal) {
    TfrmMarketing* tela = abrirMarketing("S");
    tocar(tela->btDownloadImgs);
    ASSERT_TRUE(FNavegador.Exportacao());
    TfrmExportacaoImagens* exp = FNavegador.Exportacao();
    ASSERT_EQ(exp->Itens().size(), 5);
    EXPECT_EQ(exp->TipoExportacao, "M");
    QStringList mensagens;
    for (auto* item : exp->Itens())
        mensagens << item->Mensagem();
    // The row of unknown kind is listed as well, with an empty message in place of a kind.
    EXPECT_EQ(mensagens, (QStringList{"Imagem", "Vídeo", "Vídeo", "", "Imagem"}));
    EXPECT_EQ(exp->Itens()[0]->Titulo(), "Catálogo Verão 2026");

    // A tap anywhere on a row ticks it; all and none set every row.
    tocar(BotaoDe(exp, exp->acaoTodos));
    // All and then none leaves every row unticked, a known start for the two taps below.
    tocar(BotaoDe(exp, exp->acaoNenhum));
    tocar(exp->Itens()[0]->lblTitulo);
    // Rows 0 and 2 are a picture and the video without a file, so one export shows both a written
    // file and a failure.
    tocar(exp->Itens()[2]);
    EXPECT_TRUE(exp->Itens()[0]->Exportar());
    EXPECT_FALSE(exp->Itens()[1]->Exportar());

    tocar(BotaoDe(exp, exp->acaoExportar));
    EXPECT_EQ(FMsgs->UltimoTexto(), "Deseja exportar as imagens dos itens selecionados?");
    FMsgs->Pressionar(TMsgDlgBtn::mbNo);
    // Answering no must leave the disk alone: not even the pictures folder is made.
    EXPECT_FALSE(QDir(DataRoot::imgs()).exists());

    // The ticks survive the refused question, so the same two rows are exported now.
    tocar(BotaoDe(exp, exp->acaoExportar));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    aguardarExportacao();
    const QString pasta = DataRoot::imgs() + "/K47/Marketing";
    // Files are named by code and description. The missing video leaves no file behind and does
    // not stop the picture from being written.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"1-Catálogo Verão 2026.jpg"});
    QStringList textos;
    // Questions already answered are no longer pending, so only the messages of the run remain:
    // the failure of the video first, the closing one last.
    for (const auto& m : FMsgs->Pendentes)
        textos << m.Texto;
    EXPECT_EQ(textos, (QStringList{"Arquivo de vídeo não encontrado.\n\rCaminho: " + DataRoot::videos() +
                                       "/K47/mark3.mp4",
                                   "Registros selecionados exportados.\n\rCaminho: " + pasta}));
    // The wait dialog may not exist at all, so it is tested for null before its visibility.
    EXPECT_FALSE(DialogoAguarde() && DialogoAguarde()->isVisible());
}

TEST_F(TelasMidia, ExportacaoDosProdutosPerguntaPelosDetalhes) {
    sql("insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, "
        "imagem) "
        "values (101, 15, 'REF1', 'I', '', 'Sola', X'" +
        QString::fromLatin1(foto(Qt::gray, "Sola", "PNG").toHex()) + "')");
    TRefInfo ref;
    ref.Ref = "REF1";
    ref.Nome = "Sapato Um";
    TfrmExportacaoImagens* exp = FNavegador.AbrirExportacao({FArquivo, "K47"}, "R", ItensDosProdutos({ref}));
    tocar(exp->Itens()[0]);
    tocar(BotaoDe(exp, exp->acaoExportar));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    // The first yes starts nothing yet: products bring a second question about their details,
    // which the marketing export does not ask.
    EXPECT_EQ(FMsgs->UltimoTexto(), "Deseja exportar também os detalhes dos itens selecionados?");
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    // 19 is the length of "Exportando imagens.", so text after it is ignored. The check comes
    // before waiting for the run, while the dialog is still up.
    EXPECT_EQ(DialogoAguarde()->Text->text().left(19), "Exportando imagens.");
    aguardarExportacao();
    // QDir sorts by name, and '-' comes before '.', which puts the detail first. Its extensao
    // column is empty, yet it is written as .png, so the extension follows the picture data.
    EXPECT_EQ(QDir(DataRoot::imgs() + "/K47/Produtos").entryList(QDir::Files),
              (QStringList{"REF1-001-Detalhe001.png", "REF1-001.jpg", "REF1-002.jpg"}));

    // Closing the screen while an export runs frees nothing the export uses.
    FMsgs->Pendentes.clear();
    tocar(BotaoDe(exp, exp->acaoExportar));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    FMsgs->Pressionar(TMsgDlgBtn::mbNo);
    // The future is taken before closing, because the screen that hands it out is gone two lines
    // later.
    const QFuture<void> tarefa = exp->Tarefa();
    exp->Close(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FNavegador.Exportacao(), nullptr);
    // waitForFinished() is not const and tarefa is, so it is called on a copy; copies of a QFuture
    // refer to the same run.
    QFuture<void>(tarefa).waitForFinished();
    QCoreApplication::processEvents();
    EXPECT_TRUE(FMsgs->UltimoTexto().startsWith("Registros selecionados exportados."));
}

TEST_F(TelasMidia, DownloadDaGaleriaSegueAConfiguracaoEOfereceOsProdutos) {
    for (const char* valor : {"N", "S"}) {
        setConfiguracao("TRELVA_NOMIST", "EXPORTAR_IMAGENS_CATALOGO", valor);
        // A new gallery is built on each turn, after the setting has been written, so no state of
        // the "N" turn reaches the "S" turn.
        auto galeria = std::make_unique<TfrmGaleria>(*FDm);
        galeria->OnDownload = [this](TfrmGaleria& g) {
            FNavegador.AbrirExportacao({FArquivo, "K47"}, "R", ItensDosProdutos(g.Produtos()));
        };
        TRefInfo ref;
        ref.Ref = "REF1";
        ref.Nome = "Sapato Um";
        galeria->Preparar(TTipoGaleria::tgCatalogo, nullptr, {ref});
        galeria->Exibir();
        TVXSpeedButton* download = BotaoDe(galeria.get(), galeria->acDownloadImgs);
        // The button must exist under both values; the setting only changes whether it is visible.
        ASSERT_TRUE(download);
        EXPECT_EQ(download->isVisible(), QString(valor) == "S");
        if (!download->isVisible()) continue;
        tocar(download);
        ASSERT_TRUE(FNavegador.Exportacao());
        ASSERT_EQ(FNavegador.Exportacao()->Itens().size(), 1);
        EXPECT_EQ(FNavegador.Exportacao()->TipoExportacao, "R");
        // For products the title is the reference and the message the name, whereas marketing rows
        // show their description and kind.
        EXPECT_EQ(FNavegador.Exportacao()->Itens()[0]->Titulo(), "REF1");
        EXPECT_EQ(FNavegador.Exportacao()->Itens()[0]->Chave, "REF1");
        EXPECT_EQ(FNavegador.Exportacao()->Itens()[0]->Mensagem(), "Sapato Um");
        EXPECT_FALSE(FNavegador.Exportacao()->Itens()[0]->Exportar());
    }
}

TEST_F(TelasMidia, Capturas) {
    TfrmMarketing* tela = abrirMarketing("S");
    CapturarNosDispositivos(*FHost, "marketing");
    CapturarNosDispositivos(*FHost, "marketing-video", [tela] { tela->TocarVideo(tela->Midia->Itens()[1]); });
    tela->acDownloadImgs();
    // One ticked row among five puts both states of the tick into the picture.
    FNavegador.Exportacao()->Itens()[0]->setExportar(true);
    CapturarNosDispositivos(*FHost, "exportacao");
}
