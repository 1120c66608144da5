/*
 * Shows the marketing items as a strip of thumbnails and the chosen one as a picture or a video,
 * with actions to share and to export. Carregar turns each database record into a strip item whose
 * callback leads to MostrarImagem or TocarVideo. A full picture is read from the database by ID
 * only when chosen, whereas a video is played from a file whose path DataRoot gives. Display and
 * playback are left to Midia, which is released when the screen closes.
 */
#include "uMarketing.h"

#include "Compartilhar.h"
#include "IconesMidia.h"
#include "Navegador.h"
#include "VisualizacaoMidia.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "catalog/Marketing.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "uExportacaoImagens.h"

#include <QCloseEvent>
#include <QKeyEvent>

using midia::TRefItem;

TfrmMarketing::TfrmMarketing(TNavegador& navegador, const QSqlDatabase& db, QString chaveConfiguracao,
                             QWidget* parent)
    : TfrmPadrao(parent)
    , Midia(new TVisualizacaoMidia(MainLayout))
    , FNavegador(navegador)
    , FDb(db)
    , FChave(std::move(chaveConfiguracao)) {
    setObjectName(QStringLiteral("frmMarketing"));
    setWindowTitle(QStringLiteral("Detalhes"));
    // The title bar fills from the right: back, download, share, from left to right.
    btCompartilharImagem = AdicionarAcao(
        QStringLiteral("acCompartilharImagem"), QStringLiteral("Compartilhar"),
        [this] { acCompartilharImagem(); }, IconeCompartilhar(Theme::accent));
    btDownloadImgs = AdicionarAcao(QStringLiteral("acDownloadImgs"), QStringLiteral("Download"),
                                   [this] { acDownloadImgs(); });
    btVoltar = AdicionarAcao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { acVoltar(); });
    Midia->OnToqueLongo = [this] { ToqueLongo(); };
}

TfrmMarketing::~TfrmMarketing() = default;

void TfrmMarketing::Exibir() {
    // One setting governs both buttons and, through the check in ToqueLongo, sharing by long tap
    // as well.
    const bool oferecer =
        SimNao(getConfiguracao(FDb, QStringLiteral("TRELVA_NOMIST"),
                               QStringLiteral("EXPORTAR_IMAGENS_MARKETING"), QStringLiteral("N")));
    btDownloadImgs->setVisible(oferecer);
    btCompartilharImagem->setVisible(oferecer);
    ExibirTela(this);
    Carregar();
    // Needed for an empty strip, where EscolherPrimeiro does nothing and the view would keep its
    // former mode.
    Midia->ModoImagem(true);
    Midia->EscolherPrimeiro();
}

void TfrmMarketing::Carregar() {
    Midia->LimparFaixa();
    // Stays empty when the query fails, so after the message the strip is simply left without
    // items.
    std::vector<TItemMarketing> itens;
    try {
        itens = ListarMarketing(FDb);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    for (const TItemMarketing& m : itens) {
        // A kind other than "I" or "V" gets a tile with neither picture nor callback, so a tap on
        // it does nothing, but it is still offered for export.
        TRefItem* item = nullptr;
        if (m.Tipo == QLatin1String("I"))
            item = Midia->AdicionarItem(QImage::fromData(m.Thumb), [this](TRefItem* i) { MostrarImagem(i); });
        else if (m.Tipo == QLatin1String("V"))
            item = Midia->AdicionarItem(IconeMidia(QStringLiteral("movie"), 96),
                                        [this](TRefItem* i) { TocarVideo(i); });
        else
            item = Midia->AdicionarItem({});
        // The callbacks read these fields from the item at tap time, so filling them after
        // AdicionarItem is early enough.
        item->Ref = m.Descricao;
        item->Extensao = m.Extensao;
        item->Tipo = m.Tipo;
        item->ID = m.Codigo;
    }
}

void TfrmMarketing::MostrarImagem(TRefItem* item) {
    HabilitarBotao(btCompartilharImagem, true);
    // If the read fails this stays null, and the view is emptied instead of keeping the previous
    // item's picture.
    QImage imagem;
    try {
        imagem = QImage::fromData(ImagemMarketing(FDb, item->ID));
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    Midia->MostrarImagem(imagem, true);
}

void TfrmMarketing::TocarVideo(TRefItem* item) {
    // The back button is off only while the file is being opened and started.
    HabilitarBotao(btVoltar, false);
    // Playing a video clears imgDetalhe, so there is no picture to share until MostrarImagem turns
    // the button on again.
    HabilitarBotao(btCompartilharImagem, false);
    Midia->TocarVideo(DataRoot::ArquivoVideo(FChave, DataRoot::OrigemVideo::Marketing,
                                             QString::number(item->ID), item->Extensao));
    HabilitarBotao(btVoltar, true);
}

void TfrmMarketing::acCompartilharImagem() {
    Compartilhamento().Imagem(Midia->imgDetalhe->Bitmap(), QStringLiteral("Marketing"));
}

void TfrmMarketing::ToqueLongo() {
    // A long tap obeys the same conditions as the button: not with the setting off, which hides
    // it, and not during a video, which disables it.
    if (!btCompartilharImagem->isHidden() && btCompartilharImagem->isEnabled()) acCompartilharImagem();
}

void TfrmMarketing::acDownloadImgs() {
    // A null picture empties the view and also pauses and hides a running video before the export
    // screen opens.
    Midia->MostrarImagem({}, false);
    Midia->MostrarLegenda({});
    QList<TItemOferecido> itens;
    for (const TRefItem* item : Midia->Itens()) {
        const QString tipo = item->Tipo == QLatin1String("I")   ? QStringLiteral("Imagem")
                             : item->Tipo == QLatin1String("V") ? QStringLiteral("Vídeo")
                                                                : QString();
        // The row reuses the picture already in the strip, which for a video is the film icon; the
        // ID as text becomes the export key.
        itens.append({item->Ref, tipo, QString::number(item->ID), item->Image->Bitmap()});
    }
    // The database goes by name because a QSqlDatabase connection may be used only in the thread
    // that created it, and the export runs in another.
    FNavegador.AbrirExportacao({FDb.databaseName(), FChave}, QStringLiteral("M"), itens);
}

// An exception while stopping the video is swallowed so that the screen still closes.
void TfrmMarketing::acVoltar() {
    try {
        Midia->PararVideo();
        Midia->EsconderVideo();
        if (QWidget* foco = focusWidget()) foco->clearFocus();
    } catch (...) {
    }
    Close(true);
}

void TfrmMarketing::closeEvent(QCloseEvent* e) {
    try {
        // Done here and not in acVoltar, which only pauses, so that other ways of closing release
        // the medium too.
        Midia->Liberar();
    } catch (...) {
    }
    TfrmPadrao::closeEvent(e);
}

void TfrmMarketing::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltar();
        // The key ends here; passing it on would let the base class act on it as well.
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

void TfrmMarketing::resizeEvent(QResizeEvent* e) {
    // The base class handles the new size before dispor asks for AreaCliente.
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmMarketing::dispor() {
    Midia->setGeometry(AreaCliente());
}
