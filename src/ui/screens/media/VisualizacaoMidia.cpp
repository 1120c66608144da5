/*
 * Switches one view between a picture and a video, above a strip of thumbnails. Changes of mode,
 * caption or size end in dispor, which works out the whole layout again from the current state.
 * The player is made for the first video that needs it and then reused. While a video is up, a
 * timer copies its position to the slider, and dragging the slider seeks the other way. A failure,
 * whether on opening or later, goes through falhaVideo, which hides the video area before the
 * message.
 */
#include "VisualizacaoMidia.h"

#include "IconesMidia.h"
#include "ReprodutorVideo.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/ToqueLongo.h"

#include <QFile>
#include <QSlider>
#include <QTimer>

using midia::TRefItem;

namespace {
// A 32 px button with 2 px above and below it, as dispor places them.
constexpr int kAlturaBarra = 36;
constexpr int kLadoBotao = 32;
const QString kNovaLinha = QStringLiteral("\n\r");

// The picture of a media button; its name stays on the button for whoever checks which one it shows.
void mostrarIcone(TVXSpeedButton* botao, const QString& icone) {
    botao->setImage(IconeMidia(icone));
    botao->setProperty("icone", icone);
}

TVXSpeedButton* botaoIcone(QWidget* pai, const QString& nome, const QString& icone) {
    auto* b = new TVXSpeedButton(QString(), TVXSpeedButton::TEstilo::Texto, pai);
    b->setObjectName(nome);
    mostrarIcone(b, icone);
    return b;
}
} // namespace

TVisualizacaoMidia::TVisualizacaoMidia(QWidget* parent)
    : QWidget(parent)
    , layDetalhe(new TVXHorzScrollBox(this))
    , recBorder(new RectangleWidget(this, Qt::black))
    , layVisualizacao(new QWidget(this))
    , imgDetalhe(new TVXImage(layVisualizacao))
    , lblDescricao(new TVXLabel(layVisualizacao))
    , rectMedia(new RectangleWidget(layVisualizacao, Qt::black))
    , layTrack(new QWidget(layVisualizacao))
    , btPausa(botaoIcone(layTrack, QStringLiteral("btPausa"), QStringLiteral("play")))
    , Track(new QSlider(Qt::Horizontal, layTrack))
    , btSize(botaoIcone(layTrack, QStringLiteral("btSize"), QStringLiteral("expand")))
    , TrackUpdate(new QTimer(this)) {
    setObjectName(QStringLiteral("Midia"));
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    layDetalhe->setObjectName(QStringLiteral("layDetalhe"));
    layDetalhe->setScrollBars(TVXScrollBox::bsHorizontal);
    layDetalhe->Radius = 0;
    recBorder->setObjectName(QStringLiteral("recBorder"));
    layVisualizacao->setObjectName(QStringLiteral("layVisualizacao"));
    imgDetalhe->setObjectName(QStringLiteral("imgDetalhe"));
    imgDetalhe->MaxZoom = 5;
    new ToqueLongo(imgDetalhe, [this] {
        // Read at the moment of the tap, so the callback may be set or changed after construction.
        if (OnToqueLongo) OnToqueLongo();
    });
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setFont(Theme::font(24));
    // A press on the caption goes to the picture beneath, so a long tap works there too.
    lblDescricao->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblDescricao->setContentsMargins(8, 0, 8, 0);
    QPalette legenda = lblDescricao->palette();
    legenda.setColor(QPalette::Window, QColor(255, 255, 255, 210));
    lblDescricao->setPalette(legenda);
    lblDescricao->setAutoFillBackground(true);
    lblDescricao->hide();
    rectMedia->setObjectName(QStringLiteral("rectMedia"));
    rectMedia->hide();
    layTrack->setObjectName(QStringLiteral("layTrack"));
    // The media icons are white: the bar is dark like the video area.
    QPalette escuro = layTrack->palette();
    escuro.setColor(QPalette::Window, QColor(0xFF202020));
    layTrack->setPalette(escuro);
    layTrack->setAutoFillBackground(true);
    layTrack->hide();
    Track->setObjectName(QStringLiteral("Track"));
    btPausa->OnMouseUp = [this](TVXSpeedButton*) {
        if (OnPausa)
            OnPausa();
        else
            AlternarPausa();
    };
    btSize->OnMouseUp = [this](TVXSpeedButton*) { AlternarTamanho(); };
    // Moving the bar by hand seeks; the timer moves it without seeking.
    connect(Track, &QSlider::sliderMoved, this, [this](int valor) {
        // For a video the value is in milliseconds, because AtualizarBarra sets the slider's
        // maximum to the duration.
        if (OnBarraMovida)
            OnBarraMovida(valor);
        else if (FReprodutor)
            FReprodutor->Buscar(valor);
    });
    TrackUpdate->setInterval(500);
    connect(TrackUpdate, &QTimer::timeout, this, [this] { AtualizarBarra(); });
}

TVisualizacaoMidia::~TVisualizacaoMidia() = default;

// Creates the player on first call and returns the same one afterwards. Code that should not
// create one just to pause, seek or release it tests FReprodutor instead.
ReprodutorVideo& TVisualizacaoMidia::reprodutor() {
    if (!FReprodutor) {
        FReprodutor = CriarReprodutor(rectMedia);
        FReprodutor->Tela()->setObjectName(QStringLiteral("mediacontrol"));
        FReprodutor->AoFalhar = [this] {
            falhaVideo(QStringLiteral("Não foi possível reproduzir o vídeo neste aparelho."));
        };
        // The new view has no useful geometry until dispor fits it to rectMedia.
        dispor();
    }
    return *FReprodutor;
}

// The item belongs to the strip's content widget, and the returned pointer is good until
// LimparFaixa or Liberar.
TRefItem* TVisualizacaoMidia::AdicionarItem(const QImage& miniatura, std::function<void(TRefItem*)> aoTocar) {
    auto* item = new TRefItem(layDetalhe->Content());
    // The size is read before the append: with two items present the third goes to x = 240, and
    // the content then widens to 360.
    item->setGeometry(int(FItens.size()) * AlturaFaixa, 0, AlturaFaixa, AlturaFaixa);
    if (!miniatura.isNull()) item->Image->SetBitmap(miniatura);
    item->OnItemClick = std::move(aoTocar);
    item->show();
    FItens << item;
    layDetalhe->Content()->resize(int(FItens.size()) * AlturaFaixa, AlturaFaixa);
    return item;
}

// Deletes the items at once, so it must not be called from an item's own OnItemClick, which would
// be destroyed while still running.
void TVisualizacaoMidia::LimparFaixa() {
    qDeleteAll(FItens);
    FItens.clear();
    layDetalhe->Content()->resize(1, AlturaFaixa);
}

void TVisualizacaoMidia::EscolherPrimeiro() {
    // Only the first item is tried: an empty strip, or a first item without a callback, leaves the
    // view as it was.
    if (!FItens.isEmpty() && FItens.first()->OnItemClick) FItens.first()->OnItemClick(FItens.first());
}

// Does not touch rectMedia; TocarVideo shows it and EsconderVideo hides it.
void TVisualizacaoMidia::ModoImagem(bool imagem) {
    imgDetalhe->setVisible(imagem);
    MostrarBarra(!imagem);
    if (imagem)
        TrackUpdate->stop();
    else
        TrackUpdate->start();
}

// A null image leaves the view empty, since the previous picture is cleared and nothing replaces
// it.
void TVisualizacaoMidia::MostrarImagem(const QImage& imagem, bool zoom) {
    ModoImagem(true);
    imgDetalhe->Clear();
    imgDetalhe->ResetZoom();
    PararVideo();
    EsconderVideo();
    if (!imagem.isNull()) imgDetalhe->SetBitmap(imagem);
    imgDetalhe->SetZoom(zoom);
}

void TVisualizacaoMidia::MostrarLegenda(const QString& texto) {
    lblDescricao->setText(texto);
    lblDescricao->setVisible(!texto.isEmpty());
    // The caption's backing is as wide as its text, so new text needs a new layout.
    dispor();
}

void TVisualizacaoMidia::MostrarBarra(bool visivel) {
    layTrack->setVisible(visivel);
    dispor();
}

// Only pauses: the file stays open at its position. Before any player exists it just resets the
// button to "play".
void TVisualizacaoMidia::PararVideo() {
    if (FReprodutor && FReprodutor->Tocando()) FReprodutor->Parar();
    atualizarPausa();
}

// Does not pause the player, so PararVideo goes first where playback has to stop.
void TVisualizacaoMidia::EsconderVideo() {
    rectMedia->hide();
    MostrarBarra(false);
    TrackUpdate->stop();
}

void TVisualizacaoMidia::TocarVideo(const QString& arquivo) {
    PararVideo();
    imgDetalhe->Clear();
    lblDescricao->hide();
    ModoImagem(false);
    Track->setMinimum(0);
    Track->setValue(0);
    rectMedia->show();
    // An empty or missing path fails before any player is created. A path other than the open one
    // is opened first. The path already open is simply played, so choosing a paused video again
    // continues where it stopped, and the timer soon moves the slider from 0 to that position.
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        falhaVideo(QStringLiteral("Arquivo de vídeo não encontrado.") + kNovaLinha +
                   QStringLiteral("Caminho: ") + arquivo);
    else if (reprodutor().Arquivo() != arquivo && !reprodutor().Abrir(arquivo))
        falhaVideo(QStringLiteral("Não foi possível reproduzir o vídeo neste aparelho."));
    else
        reprodutor().Tocar();
    atualizarPausa();
}

void TVisualizacaoMidia::falhaVideo(const QString& texto) {
    EsconderVideo();
    Mensagem(texto, TMsgDlgType::mtInformation);
}

void TVisualizacaoMidia::AtualizarBarra() {
    // With no open medium the slider and the button are left alone, so another driver's values are
    // not overwritten.
    if (!FReprodutor || FReprodutor->Arquivo().isEmpty()) return;
    // An update that arrives while the handle is held down could otherwise emit sliderMoved and be
    // taken for a seek.
    const QSignalBlocker semBusca(Track);
    // The maximum goes first because the slider clamps its value: position 90000 under a leftover
    // maximum of 60000 would stick at 60000.
    Track->setMaximum(int(FReprodutor->Duracao()));
    Track->setValue(int(FReprodutor->Posicao()));
    atualizarPausa();
}

void TVisualizacaoMidia::atualizarPausa() {
    MostrarPausa(FReprodutor && FReprodutor->Tocando());
}

void TVisualizacaoMidia::MostrarPausa(bool emAndamento) {
    // The icon names what a tap will do, not the current state.
    mostrarIcone(btPausa, emAndamento ? QStringLiteral("pause") : QStringLiteral("play"));
}

void TVisualizacaoMidia::AlternarPausa() {
    if (!FReprodutor) return;
    if (FReprodutor->Tocando()) {
        FReprodutor->Parar();
    } else {
        // A video played to its end has the slider at the maximum and starts over. The test for a
        // maximum above 0 leaves out an unknown duration, where 0 >= 0 would also pass.
        if (Track->maximum() > 0 && Track->value() >= Track->maximum()) FReprodutor->Buscar(0);
        FReprodutor->Tocar();
    }
    atualizarPausa();
}

void TVisualizacaoMidia::AlternarTamanho() {
    FFullScreen = !FFullScreen;
    mostrarIcone(btSize, FFullScreen ? QStringLiteral("collapse") : QStringLiteral("expand"));
    dispor();
}

void TVisualizacaoMidia::Liberar() {
    LimparFaixa();
    TrackUpdate->stop();
    // The player object itself is kept; only its medium is closed.
    if (FReprodutor) FReprodutor->Liberar();
    imgDetalhe->Clear();
}

void TVisualizacaoMidia::resizeEvent(QResizeEvent*) {
    dispor();
}

void TVisualizacaoMidia::dispor() {
    const QRect area = rect();
    layDetalhe->setVisible(!FFullScreen);
    recBorder->setVisible(!FFullScreen);
    // A strip height of 0 in full screen hands its room to the view.
    const int faixa = FFullScreen ? 0 : AlturaFaixa;
    layDetalhe->setGeometry(0, area.height() - faixa, area.width(), faixa);
    // For an area 600 high the strip starts at 480 and the line covers 475 to 477, leaving 2 px
    // between them; the view gets the 475 above.
    recBorder->setGeometry(0, layDetalhe->y() - 2 - 3, area.width(), 3);
    const int alturaVista = FFullScreen ? area.height() : recBorder->y();
    layVisualizacao->setGeometry(0, 0, area.width(), qMax(0, alturaVista));
    // The picture's height below depends on isHidden, which reads the bar's own flag; isVisible
    // would also be false while a parent is not on screen yet.
    const QRect vista = layVisualizacao->rect();
    // The bar takes the bottom of the view; the picture stays above it.
    imgDetalhe->setGeometry(vista.adjusted(0, 0, 0, layTrack->isHidden() ? 0 : -kAlturaBarra));
    // The caption only as wide as its text, on a light backing that keeps it readable over the picture.
    const int larguraLegenda = qMin(lblDescricao->sizeHint().width(), vista.width() - 20);
    // In a view narrower than 20 px the width limit turns negative, hence the floor of 0.
    lblDescricao->setGeometry(10, 10, qMax(0, larguraLegenda), 40);
    rectMedia->setGeometry(vista.adjusted(0, 0, 0, -kAlturaBarra));
    if (FReprodutor) FReprodutor->Tela()->setGeometry(rectMedia->rect());
    layTrack->setGeometry(0, vista.height() - kAlturaBarra, vista.width(), kAlturaBarra);
    btPausa->setGeometry(2, 2, kLadoBotao, kLadoBotao);
    btSize->setGeometry(vista.width() - kLadoBotao - 2, 2, kLadoBotao, kLadoBotao);
    // In a view 400 wide the pause button ends at 34, the slider runs from 42 to 358 and the size
    // button starts at 366, so both gaps are 8 px.
    Track->setGeometry(kLadoBotao + 10, 2, vista.width() - 2 * kLadoBotao - 20, kLadoBotao);
}

void HabilitarBotao(TVXSpeedButton* botao, bool ativo) {
    botao->setEnabled(ativo);
    // A button may have no action, and then only the button changes.
    if (botao->Action()) botao->Action()->setEnabled(ativo);
}
