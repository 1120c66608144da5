/*
 * Shows the media of a product detail: pictures, pictures with marks, videos and 360 views that
 * turn. CarregarRef fills a strip of thumbnails, and an item's handler shows its kind of media.
 * The handlers share one image area, so they first end a running turn with sair360 and delete the
 * old marks with limparMarcas. In a 360 view the timer, the bar and dragging all set FColuna and
 * then redraw through mostrarQuadro.
 */
#include "uDetalhes.h"

#include "Temporizador.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "catalog/Giro360.h"
#include "screens/media/Compartilhar.h"
#include "screens/media/IconesMidia.h"
#include "screens/media/VisualizacaoMidia.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "uInformativo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

using midia::TRefItem;

namespace {
// Milliseconds between frames while turning, 12.5 frames a second.
constexpr int kIntervaloGiro = 80;
constexpr int kCantoMarcas = 106;

// A detail picture's thumbnail with the marks sign in its top-right corner.
QImage miniaturaComMarcas(const QByteArray& thumb) {
    QImage imagem = QImage::fromData(thumb).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Bytes that are no readable picture still give the item an image: the sign alone.
    if (imagem.isNull()) return IconeMidia(QStringLiteral("marcas"), kCantoMarcas);
    // The sign covers at most half of the shorter side: 75 px on a 200 x 150 thumbnail, and 106 px
    // from 212 px up.
    const int lado = qMin(kCantoMarcas, qMin(imagem.width(), imagem.height()) / 2);
    QPainter p(&imagem);
    p.drawImage(QRect(imagem.width() - lado, 0, lado, lado),
                IconeMidia(QStringLiteral("marcas"), kCantoMarcas));
    return imagem;
}
} // namespace

// A timer passed in is used as it is; with null the screen makes its own.
TfrmDetalhes::TfrmDetalhes(const QSqlDatabase& db, QString chaveConfiguracao,
                           std::unique_ptr<Temporizador> timer360, QWidget* parent)
    : TfrmPadrao(parent)
    , FDb(db)
    , FChave(std::move(chaveConfiguracao))
    , FTimer360(timer360 ? std::move(timer360) : CriarTemporizador(kIntervaloGiro)) {
    setObjectName(QStringLiteral("frmDetalhes"));
    setWindowTitle(QStringLiteral("Detalhes"));
    // Built here, not among the members: the frame's filter sees its arrival and reads `Midia` then.
    Midia = new TVisualizacaoMidia(MainLayout);
    // The title bar fills from the right: back, then share.
    btCompartilharImagem = AdicionarAcao(
        QStringLiteral("acCompartilharImagem"), QStringLiteral("Compartilhar"),
        [this] { acCompartilharImagem(); }, IconeCompartilhar(Theme::accent));
    btVoltar = AdicionarAcao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), [this] { acVoltar(); });
    Midia->OnToqueLongo = [this] { ToqueLongo(); };
    // Lets eventFilter see the image's resizes, which move the marks, and the mouse events that
    // turn a 360 view.
    Midia->imgDetalhe->installEventFilter(this);
    FTimer360->AoDisparar = [this] { Girar(); };
}

TfrmDetalhes::~TfrmDetalhes() = default;

// On a database error the message is shown and the list stays empty, so the strip is left without
// items.
void TfrmDetalhes::CarregarRef(const QString& ref, const QString& pad) {
    sair360();
    limparMarcas();
    Midia->LimparFaixa();
    std::vector<TMidiaDetalhe> midias;
    try {
        midias = MidiasDoDetalhe(FDb, ref, pad);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    using TTipo = TMidiaDetalhe::TTipo;
    for (const TMidiaDetalhe& m : midias) {
        TRefItem* item = nullptr;
        // `item` is used right after the switch, so a new TTipo value needs a case of its own that
        // sets it.
        switch (m.Tipo) {
        case TTipo::Principal:
            item =
                Midia->AdicionarItem(QImage::fromData(m.Thumb), [this](TRefItem* i) { MostrarPrincipal(i); });
            break;
        case TTipo::Imagem:
            item =
                Midia->AdicionarItem(m.Marcas > 0 ? miniaturaComMarcas(m.Thumb) : QImage::fromData(m.Thumb),
                                     [this](TRefItem* i) { MostrarDetalhe(i); });
            break;
        case TTipo::Video:
            item = Midia->AdicionarItem(IconeMidia(QStringLiteral("movie"), 96),
                                        [this](TRefItem* i) { TocarVideo(i); });
            break;
        case TTipo::Giro:
            item = Midia->AdicionarItem(IconeMidia(QStringLiteral("rotate"), 96),
                                        [this](TRefItem* i) { Mostrar360(i); });
            break;
        case TTipo::Outro:
            // Added without a handler of this class: it shows its thumbnail and no more.
            item = Midia->AdicionarItem(QImage::fromData(m.Thumb));
            break;
        }
        item->ID = m.Codigo;
        item->Ref = m.Descricao;
        item->Extensao = m.Extensao;
    }
}

// The share button depends on a setting that defaults to N. The first item is chosen only after
// the screen is shown.
void TfrmDetalhes::Exibir() {
    btCompartilharImagem->setVisible(
        SimNao(getConfiguracao(FDb, QStringLiteral("TRELVA_NOMIST"),
                               QStringLiteral("EXPORTAR_IMAGENS_CATALOGO"), QStringLiteral("N"))));
    ExibirTela(this);
    Midia->EscolherPrimeiro();
}

// The common path for pictures and 360 views. It resets the turn and the marks, so callers set up
// their own only after it returns.
void TfrmDetalhes::mostrarImagem(const QByteArray& imagem, bool zoom, const QString& legenda) {
    sair360();
    limparMarcas();
    // TocarVideo switches sharing off; the next picture switches it on again.
    HabilitarBotao(btCompartilharImagem, true);
    Midia->MostrarImagem(QImage::fromData(imagem), zoom);
    Midia->MostrarLegenda(legenda);
}

void TfrmDetalhes::MostrarPrincipal(TRefItem* item) {
    TImagemPadronizacao pad;
    try {
        pad = ImagemPadronizacao(FDb, item->ID);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    mostrarImagem(pad.Imagem, true,
                  QStringLiteral("Detalhe: ") + pad.Produto + QStringLiteral(" - ") + pad.Descricao);
}

// If loading fails after the message, whatever was read so far is shown: a picture whose marks
// could not be read appears without them and can be zoomed.
void TfrmDetalhes::MostrarDetalhe(TRefItem* item) {
    QByteArray imagem;
    std::vector<TInformacaoDetalhe> marcas;
    try {
        imagem = ImagemDetalhe(FDb, item->ID);
        marcas = InformacoesDoDetalhe(FDb, item->ID);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // Marked pictures keep their size, so that the marks stay on the spots they point at.
    mostrarImagem(imagem, marcas.empty(), QStringLiteral("Detalhe: ") + item->Ref);
    // Only after mostrarImagem, which deletes the marks in FInformativos. The new ones are
    // children of the image and are listed so that limparMarcas can remove them.
    for (TInformacaoDetalhe& m : marcas) {
        auto* marca = new TVXInformativo(std::move(m), Midia->imgDetalhe);
        marca->show();
        FInformativos << marca;
    }
    posicionarMarcas();
}

void TfrmDetalhes::limparMarcas() {
    qDeleteAll(FInformativos);
    FInformativos.clear();
}

// Marks are placed relative to the rectangle the picture is drawn in, not to the whole widget, so
// this runs again after each resize of the image.
void TfrmDetalhes::posicionarMarcas() {
    const QRectF area = Midia->imgDetalhe->DrawRect();
    for (TVXInformativo* marca : FInformativos)
        marca->Posicionar(area);
}

void TfrmDetalhes::TocarVideo(TRefItem* item) {
    sair360();
    limparMarcas();
    // Back is locked until the TocarVideo call below returns. Sharing stays off afterwards, until
    // a picture is shown.
    HabilitarBotao(btVoltar, false);
    HabilitarBotao(btCompartilharImagem, false);
    Midia->TocarVideo(DataRoot::ArquivoVideo(FChave, DataRoot::OrigemVideo::Detalhe,
                                             QString::number(item->ID), item->Extensao));
    HabilitarBotao(btVoltar, true);
}

void TfrmDetalhes::Mostrar360(TRefItem* item) {
    TDimensoes360 dimensoes;
    try {
        dimensoes = Dimensoes360(FDb, item->ID);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // This call clears F360 and the bar's callbacks, so the state of the turn has to be set after
    // it. The empty picture is replaced by the first frame in mostrarQuadro.
    mostrarImagem({}, false, QStringLiteral("Detalhe: ") + item->Ref);
    F360 = true;
    FDetalhe360 = item->ID;
    FColunas = dimensoes.Colunas;
    FColuna = Giro360::ColunaInicial(FColunas);
    // The bar runs over the frames and its button turns the view.
    Midia->OnPausa = [this] { AlternarGiro(); };
    Midia->OnBarraMovida = [this](int valor) {
        // Columns count from 1 and the bar from 0.
        FColuna = valor + 1;
        mostrarQuadro();
    };
    // 36 columns give a bar from 0 to 35; with no columns the range stays at 0 to 0.
    Midia->Track->setRange(0, qMax(0, FColunas - 1));
    Midia->MostrarPausa(false);
    Midia->MostrarBarra(true);
    mostrarQuadro();
}

void TfrmDetalhes::mostrarQuadro() {
    try {
        Midia->imgDetalhe->SetBitmap(QImage::fromData(Quadro360(FDb, FDetalhe360, FColuna, 1)));
    } catch (const AppError& e) {
        // Stops the turn, or the next tick could bring the same message again 80 ms later.
        Timer360().Parar();
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // Without the blocker, setting the bar would report a move and draw the frame again through
    // OnBarraMovida.
    const QSignalBlocker semMover(Midia->Track);
    Midia->Track->setValue(FColuna - 1);
}

void TfrmDetalhes::AlternarGiro() {
    if (Timer360().Ativo())
        Timer360().Parar();
    else
        Timer360().Iniciar();
    // Reads the timer after the change, so the button shows the new state.
    Midia->MostrarPausa(Timer360().Ativo());
}

void TfrmDetalhes::Girar() {
    if (!F360 || FColunas <= 0) return;
    FColuna = Giro360::Anterior(FColuna, FColunas);
    mostrarQuadro();
}

// FUltimoX moves on only when AposArrasto yields a column. Until then the distance is measured
// from the same point, so small movements add up instead of being lost.
void TfrmDetalhes::arrastar360(QEvent* evento) {
    auto* mouse = static_cast<QMouseEvent*>(evento);
    if (evento->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // A pan stops the turning.
        Timer360().Parar();
        Midia->MostrarPausa(false);
        FUltimoX = mouse->position().x();
    } else if (evento->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        if (const std::optional<int> coluna =
                Giro360::AposArrasto(FColuna, FColunas, mouse->position().x() - FUltimoX)) {
            FColuna = *coluna;
            FUltimoX = mouse->position().x();
            mostrarQuadro();
        }
    }
}

// Safe to repeat: it stops the timer and drops the callbacks whether or not a view was turning.
void TfrmDetalhes::sair360() {
    Timer360().Parar();
    F360 = false;
    Midia->OnPausa = nullptr;
    Midia->OnBarraMovida = nullptr;
}

void TfrmDetalhes::acCompartilharImagem() {
    Compartilhamento().Imagem(Midia->imgDetalhe->Bitmap(), TextoCompartilhamento(PadSelected) +
                                                               QStringLiteral("\n\r") +
                                                               Midia->lblDescricao->text());
}

void TfrmDetalhes::ToqueLongo() {
    // isHidden looks at the button's own flag, not at its parents, so a long press can share even
    // while the bar that holds the button is hidden.
    if (!btCompartilharImagem->isHidden() && btCompartilharImagem->isEnabled()) acCompartilharImagem();
}

// Leaves full screen, video and turn before closing. An exception on the way is swallowed so that
// Close is still reached.
void TfrmDetalhes::acVoltar() {
    try {
        if (Midia->TelaCheia()) Midia->AlternarTamanho();
        Midia->PararVideo();
        sair360();
        Midia->EsconderVideo();
        if (QWidget* foco = focusWidget()) foco->clearFocus();
    } catch (...) {
    }
    Close(true);
}

// Repeats the clean-up for closes that do not come through acVoltar, and passes the event on even
// if part of it throws.
void TfrmDetalhes::closeEvent(QCloseEvent* e) {
    try {
        sair360();
        limparMarcas();
        Midia->Liberar();
    } catch (...) {
    }
    TfrmPadrao::closeEvent(e);
}

void TfrmDetalhes::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltar();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

// Nothing is consumed here: the image still gets the events after the marks or the turn have
// reacted to them.
bool TfrmDetalhes::eventFilter(QObject* alvo, QEvent* evento) {
    if (Midia && alvo == Midia->imgDetalhe) {
        if (evento->type() == QEvent::Resize) posicionarMarcas();
        if (F360 && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseMove))
            arrastar360(evento);
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmDetalhes::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmDetalhes::dispor() {
    Midia->setGeometry(AreaCliente());
}
