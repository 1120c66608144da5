#include "uMarketing.h"

#include "Compartilhar.h"
#include "IconesMidia.h"
#include "ReprodutorVideo.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "catalog/Marketing.h"
#include "store/DataRoot.h"
#include "store/uConfiguracoes.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/uMensagem.h"
#include "toolkit/uTelas.h"
#include "uExportacaoImagens.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>

TfrmMarketing* frmMarketing = nullptr;

namespace {
constexpr int kAlturaBarra = 36;
constexpr int kLadoBotao = 32;
constexpr int kToqueLongoMs = 700;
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

// A title-bar button and its action go together: a disabled action does not run.
void habilitar(TVXSpeedButton* botao, bool ativo) {
    botao->setEnabled(ativo);
    if (botao->Action()) botao->Action()->setEnabled(ativo);
}
} // namespace

namespace uMarketing {

TRefItem::TRefItem(QWidget* parent)
    : QWidget(parent)
    , Image(new TVXImage(this)) {
    resize(100, 95);
    Image->setObjectName(QStringLiteral("image"));
    Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
}

void TRefItem::resizeEvent(QResizeEvent*) {
    Image->setGeometry(rect().adjusted(6, 6, -6, -6));
}

void TRefItem::mouseReleaseEvent(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint()) && OnItemClick) OnItemClick(this);
}

} // namespace uMarketing

using uMarketing::TRefItem;

TfrmMarketing::TfrmMarketing(const QSqlDatabase& db, QString chaveConfiguracao, QWidget* parent)
    : TfrmPadrao(parent)
    , layDetalhe(new TVXHorzScrollBox(MainLayout))
    , recBorder(new RectangleWidget(MainLayout, Qt::black))
    , layVisualizacao(new QWidget(MainLayout))
    , imgDetalhe(new TVXImage(layVisualizacao))
    , lblDescricao(new TVXLabel(layVisualizacao))
    , rectMedia(new RectangleWidget(layVisualizacao, Qt::black))
    , layTrack(new QWidget(layVisualizacao))
    , btPausa(botaoIcone(layTrack, QStringLiteral("btPausa"), QStringLiteral("play")))
    , Track(new QSlider(Qt::Horizontal, layTrack))
    , btSize(botaoIcone(layTrack, QStringLiteral("btSize"), QStringLiteral("expand")))
    , TrackUpdate(new QTimer(this))
    , FDb(db)
    , FChave(std::move(chaveConfiguracao))
    , FToqueLongo(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMarketing"));
    setWindowTitle(QStringLiteral("Detalhes"));
    frmMarketing = this;
    const auto acao = [this](const QString& nome, const QString& texto, std::function<void()> fazer) {
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, std::move(fazer));
        return AdicionarBotaoMenu(a);
    };
    // The title bar fills from the right: back, download, share, from left to right.
    btCompartilharImagem = acao(QStringLiteral("acCompartilharImagem"), QStringLiteral("Compartilhar"),
                                [this] { acCompartilharImagem(); });
    btDownloadImgs =
        acao(QStringLiteral("acDownloadImgs"), QStringLiteral("Download"), [this] { acDownloadImgs(); });
    btVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { acVoltar(); });

    QPalette branco = MainLayout->palette();
    branco.setColor(QPalette::Window, Qt::white);
    MainLayout->setPalette(branco);
    MainLayout->setAutoFillBackground(true);
    layDetalhe->setObjectName(QStringLiteral("layDetalhe"));
    layDetalhe->setScrollBars(TVXScrollBox::bsHorizontal);
    layDetalhe->Radius = 0;
    recBorder->setObjectName(QStringLiteral("recBorder"));
    layVisualizacao->setObjectName(QStringLiteral("layVisualizacao"));
    imgDetalhe->setObjectName(QStringLiteral("imgDetalhe"));
    imgDetalhe->MaxZoom = 5;
    imgDetalhe->installEventFilter(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setFont(Theme::font(24));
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
    btPausa->OnMouseUp = [this](TVXSpeedButton*) { AlternarPausa(); };
    btSize->OnMouseUp = [this](TVXSpeedButton*) { AlternarTamanho(); };
    // Moving the bar by hand seeks; the timer moves it without seeking.
    connect(Track, &QSlider::sliderMoved, this, [this](int valor) {
        if (FReprodutor) FReprodutor->Buscar(valor);
    });
    TrackUpdate->setInterval(500);
    connect(TrackUpdate, &QTimer::timeout, this, [this] { AtualizarBarra(); });
    FToqueLongo->setSingleShot(true);
    FToqueLongo->setInterval(kToqueLongoMs);
    connect(FToqueLongo, &QTimer::timeout, this, [this] { ToqueLongo(); });
}

TfrmMarketing::~TfrmMarketing() {
    if (frmMarketing == this) frmMarketing = nullptr;
}

ReprodutorVideo& TfrmMarketing::reprodutor() {
    if (!FReprodutor) {
        FReprodutor = CriarReprodutor(rectMedia);
        FReprodutor->Tela()->setObjectName(QStringLiteral("mediacontrol"));
        FReprodutor->AoFalhar = [this] {
            mostrarFalhaVideo(QStringLiteral("Não foi possível reproduzir o vídeo neste aparelho."));
        };
        dispor();
    }
    return *FReprodutor;
}

void TfrmMarketing::Exibir() {
    const bool oferecer =
        SimNao(getConfiguracao(FDb, QStringLiteral("TRELVA_NOMIST"),
                               QStringLiteral("EXPORTAR_IMAGENS_MARKETING"), QStringLiteral("N")));
    btDownloadImgs->setVisible(oferecer);
    btCompartilharImagem->setVisible(oferecer);
    ExibirTela(this);
    Carregar();
    modoImagem(true);
    if (!FListaRef.isEmpty() && FListaRef.first()->OnItemClick)
        FListaRef.first()->OnItemClick(FListaRef.first());
}

void TfrmMarketing::limparFaixa() {
    qDeleteAll(FListaRef);
    FListaRef.clear();
}

void TfrmMarketing::Carregar() {
    limparFaixa();
    std::vector<TItemMarketing> itens;
    try {
        itens = ListarMarketing(FDb);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    int x = 0;
    for (const TItemMarketing& m : itens) {
        auto* item = new TRefItem(layDetalhe->Content());
        item->setGeometry(x, 0, AlturaFaixa, AlturaFaixa);
        x += AlturaFaixa;
        item->Ref = m.Descricao;
        item->Extensao = m.Extensao;
        item->Tipo = m.Tipo;
        item->ID = m.Codigo;
        if (m.Tipo == QLatin1String("I")) {
            item->Image->SetBitmap(QImage::fromData(m.Thumb));
            item->OnItemClick = [this](TRefItem* i) { MostrarImagem(i); };
        } else if (m.Tipo == QLatin1String("V")) {
            item->Image->SetBitmap(IconeMidia(QStringLiteral("movie"), 96));
            item->OnItemClick = [this](TRefItem* i) { TocarVideo(i); };
        }
        item->show();
        FListaRef << item;
    }
    layDetalhe->Content()->resize(qMax(x, 1), AlturaFaixa);
}

void TfrmMarketing::modoImagem(bool imagem) {
    imgDetalhe->setVisible(imagem);
    layTrack->setVisible(!imagem);
    if (imagem)
        TrackUpdate->stop();
    else
        TrackUpdate->start();
}

void TfrmMarketing::pararVideo() {
    if (FReprodutor && FReprodutor->Tocando()) FReprodutor->Parar();
    atualizarPausa();
}

void TfrmMarketing::esconderVideo() {
    rectMedia->hide();
    layTrack->hide();
    TrackUpdate->stop();
}

void TfrmMarketing::MostrarImagem(TRefItem* item) {
    modoImagem(true);
    habilitar(btCompartilharImagem, true);
    imgDetalhe->Clear();
    imgDetalhe->ResetZoom();
    pararVideo();
    esconderVideo();
    try {
        imgDetalhe->SetBitmap(QImage::fromData(ImagemMarketing(FDb, item->ID)));
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    imgDetalhe->SetZoom(true);
}

void TfrmMarketing::TocarVideo(TRefItem* item) {
    pararVideo();
    habilitar(btVoltar, false);
    habilitar(btCompartilharImagem, false);
    imgDetalhe->Clear();
    modoImagem(false);
    Track->setMinimum(0);
    Track->setValue(0);
    rectMedia->show();
    const QString arquivo = DataRoot::ArquivoVideo(FChave, DataRoot::OrigemVideo::Marketing,
                                                   QString::number(item->ID), item->Extensao);
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        mostrarFalhaVideo(QStringLiteral("Arquivo de vídeo não encontrado.") + kNovaLinha +
                          QStringLiteral("Caminho: ") + arquivo);
    else if (reprodutor().Arquivo() != arquivo && !reprodutor().Abrir(arquivo))
        mostrarFalhaVideo(QStringLiteral("Não foi possível reproduzir o vídeo neste aparelho."));
    else
        reprodutor().Tocar();
    habilitar(btVoltar, true);
    atualizarPausa();
}

void TfrmMarketing::mostrarFalhaVideo(const QString& texto) {
    esconderVideo();
    habilitar(btVoltar, true);
    Mensagem(texto, TMsgDlgType::mtInformation);
}

void TfrmMarketing::AtualizarBarra() {
    if (!FReprodutor || FReprodutor->Arquivo().isEmpty()) return;
    const QSignalBlocker semBusca(Track);
    Track->setMaximum(int(FReprodutor->Duracao()));
    Track->setValue(int(FReprodutor->Posicao()));
    atualizarPausa();
}

void TfrmMarketing::atualizarPausa() {
    const bool tocando = FReprodutor && FReprodutor->Tocando();
    mostrarIcone(btPausa, tocando ? QStringLiteral("pause") : QStringLiteral("play"));
}

void TfrmMarketing::AlternarPausa() {
    if (!FReprodutor) return;
    if (FReprodutor->Tocando()) {
        FReprodutor->Parar();
    } else {
        if (Track->maximum() > 0 && Track->value() >= Track->maximum()) FReprodutor->Buscar(0);
        FReprodutor->Tocar();
    }
    atualizarPausa();
}

void TfrmMarketing::AlternarTamanho() {
    FFullScreen = !FFullScreen;
    mostrarIcone(btSize, FFullScreen ? QStringLiteral("collapse") : QStringLiteral("expand"));
    dispor();
}

void TfrmMarketing::acCompartilharImagem() {
    Compartilhamento().Imagem(imgDetalhe->Bitmap(), QStringLiteral("Marketing"));
}

void TfrmMarketing::ToqueLongo() {
    if (!btCompartilharImagem->isHidden() && btCompartilharImagem->isEnabled()) acCompartilharImagem();
}

void TfrmMarketing::acDownloadImgs() {
    modoImagem(true);
    imgDetalhe->Clear();
    imgDetalhe->ResetZoom();
    lblDescricao->hide();
    pararVideo();
    rectMedia->hide();
    QList<TItemOferecido> itens;
    for (const TRefItem* item : FListaRef) {
        const QString tipo = item->Tipo == QLatin1String("I")   ? QStringLiteral("Imagem")
                             : item->Tipo == QLatin1String("V") ? QStringLiteral("Vídeo")
                                                                : QString();
        itens.append({item->Ref, tipo, QString::number(item->ID), item->Image->Bitmap()});
    }
    AbrirExportacao({FDb.databaseName(), FChave}, QStringLiteral("M"), itens);
}

void TfrmMarketing::acVoltar() {
    try {
        pararVideo();
        esconderVideo();
        if (QWidget* foco = focusWidget()) foco->clearFocus();
    } catch (...) {
    }
    Close(true);
}

void TfrmMarketing::closeEvent(QCloseEvent* e) {
    try {
        limparFaixa();
        TrackUpdate->stop();
        if (FReprodutor) FReprodutor->Liberar();
        imgDetalhe->Clear();
    } catch (...) {
    }
    TfrmPadrao::closeEvent(e);
}

void TfrmMarketing::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltar();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

bool TfrmMarketing::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == imgDetalhe) {
        if (evento->type() == QEvent::MouseButtonPress)
            FToqueLongo->start();
        else if (evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::MouseMove)
            FToqueLongo->stop();
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmMarketing::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmMarketing::dispor() {
    const QRect area = AreaCliente();
    layDetalhe->setVisible(!FFullScreen);
    recBorder->setVisible(!FFullScreen);
    const int faixa = FFullScreen ? 0 : AlturaFaixa;
    layDetalhe->setGeometry(area.x(), area.bottom() + 1 - faixa, area.width(), faixa);
    recBorder->setGeometry(area.x(), layDetalhe->y() - 2 - 3, area.width(), 3);
    const int alturaVista = (FFullScreen ? area.height() : recBorder->y() - area.y());
    layVisualizacao->setGeometry(area.x(), area.y(), area.width(), qMax(0, alturaVista));
    const QRect vista = layVisualizacao->rect();
    imgDetalhe->setGeometry(vista);
    lblDescricao->setGeometry(vista.adjusted(10, 10, -10, -vista.height() + 50));
    rectMedia->setGeometry(vista.adjusted(0, 0, 0, -kAlturaBarra));
    if (FReprodutor) FReprodutor->Tela()->setGeometry(rectMedia->rect());
    layTrack->setGeometry(0, vista.height() - kAlturaBarra, vista.width(), kAlturaBarra);
    btPausa->setGeometry(2, 2, kLadoBotao, kLadoBotao);
    btSize->setGeometry(vista.width() - kLadoBotao - 2, 2, kLadoBotao, kLadoBotao);
    Track->setGeometry(kLadoBotao + 10, 2, vista.width() - 2 * kLadoBotao - 20, kLadoBotao);
}
