/*
 * Shows the application's screens inside a drawn device on the desktop. The window registers
 * itself as the host of the screens; those passed to Exibir become children of FArea and fill it,
 * with the most recently shown one last in FTelas and on top. Resolution and orientation changes
 * both end in aplicarDispositivo, which sizes the bezel, the area and the screens together from
 * the current profile. Keyboard changes are passed on to the listed screens.
 */
#include "Simulador.h"

#include "BancoDeDados.h"
#include "DataModules.h"

#include "store/DataRoot.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/uPadrao.h"
#include "uLoading.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>

// The device's body around the screen area: a dark rounded bezel with the camera on the short side.
class TMolduraDispositivo : public QWidget {
public:
    explicit TMolduraDispositivo(QWidget* parent)
        : QWidget(parent) {}
    // Width of the strip between the widget's edge and the screen area, in logical units.
    // Painting, layout and the real screen's profile all rely on this one value.
    static constexpr int Borda = 26;
    bool Paisagem = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 2 unit inset leaves room for the outline, whose 2 unit pen reaches 1 unit outside
        // the rectangle.
        const QRectF corpo = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(QColor(0xFF4A5056), 2));
        p.setBrush(QColor(0xFF15181B));
        p.drawRoundedRect(corpo, 34, 34);
        // Puts the camera half a border inside the body. In landscape that is x = 2 + 13 = 15, so
        // its radius of 5 covers 10 to 20 and stays clear of the screen area, which begins at 26.
        const QPointF camera = Paisagem ? QPointF(corpo.left() + Borda / 2.0, corpo.center().y())
                                        : QPointF(corpo.center().x(), corpo.top() + Borda / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF2C3238));
        p.drawEllipse(camera, 5, 5);
        p.setBrush(QColor(0xFF3D5A80));
        p.drawEllipse(camera, 2, 2);
    }
};

// Members are initialised in the order the class declares them, so FBarra and FMoldura must stay
// declared before the widgets that take them as parent.
TfrmSimulador::TfrmSimulador(bool abrirComAbertura, QWidget* parent)
    : QWidget(parent)
    , FBarra(new QWidget(this))
    , cbResolucao(new QComboBox(FBarra))
    , btnRetrato(new TVXSpeedButton(QStringLiteral("Retrato"), TVXSpeedButton::TEstilo::Plano, FBarra))
    , btnPaisagem(new TVXSpeedButton(QStringLiteral("Paisagem"), TVXSpeedButton::TEstilo::Plano, FBarra))
    , btnCapturar(
          new TVXSpeedButton(QStringLiteral("Capturar tela"), TVXSpeedButton::TEstilo::Primario, FBarra))
    , lblStatus(new QLabel(FBarra))
    , FRolagem(new QScrollArea(this))
    , FMoldura(new TMolduraDispositivo(nullptr))
    , FArea(new QWidget(FMoldura))
    , FAbrirComAbertura(abrirComAbertura) {
    setObjectName(QStringLiteral("frmSimulador"));
    setWindowTitle(QStringLiteral("Trelvanomist"));
    DefinirHospedeiro(this);

    FBarra->setAutoFillBackground(true);
    QPalette barra = FBarra->palette();
    barra.setColor(QPalette::Window, QColor(0xFF23272B));
    barra.setColor(QPalette::WindowText, QColor(0xFFE8EAED));
    FBarra->setPalette(barra);
    auto* titulo = new QLabel(QStringLiteral("Trelvanomist"), FBarra);
    titulo->setFont(Theme::font(16, true));
    // The position in the box is the index into Perfis(), so both must keep the same order. The
    // box is filled before its signal is connected, so the first entry becoming current does not
    // call setPerfil.
    for (const TPerfilDispositivo& perfil : Perfis())
        cbResolucao->addItem(perfil.Nome);
    cbResolucao->setMinimumWidth(160);
    // The database tools work on the application's data modules; a window without them (a test's) has none.
    auto* btnBancoDeDados =
        new TVXSpeedButton(QStringLiteral("Banco de dados"), TVXSpeedButton::TEstilo::Plano, FBarra);
    btnBancoDeDados->setObjectName(QStringLiteral("btnBancoDeDados"));
    // Evaluated once, here: the data modules must exist before the window is built for the button
    // to appear.
    btnBancoDeDados->setVisible(dmGlobal && dmServices);
    for (TVXSpeedButton* b : {btnRetrato, btnPaisagem, btnCapturar, btnBancoDeDados}) {
        // The font comes first because the minimum width below is taken from the size hint, which
        // depends on it.
        b->setFont(Theme::font(14));
        b->setFixedHeight(34);
        b->setMinimumWidth(b->sizeHint().width());
    }
    lblStatus->setFont(Theme::font(12));
    auto* linha = new QHBoxLayout(FBarra);
    linha->setContentsMargins(14, 8, 14, 8);
    linha->setSpacing(8);
    linha->addWidget(titulo);
    linha->addSpacing(16);
    linha->addWidget(cbResolucao);
    linha->addWidget(btnRetrato);
    linha->addWidget(btnPaisagem);
    linha->addWidget(btnCapturar);
    linha->addWidget(btnBancoDeDados);
    linha->addSpacing(8);
    linha->addWidget(lblStatus, 1);

    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setAlignment(Qt::AlignCenter);
    // The bezel was made without a parent; the scroll area takes ownership of it here.
    FRolagem->setWidget(FMoldura);
    // Palettes, not style sheets: a style sheet here would reach every screen inside the device.
    QPalette fundo = FRolagem->palette();
    fundo.setColor(QPalette::Window, QColor(0xFF2E3338));
    FRolagem->setPalette(fundo);
    FRolagem->viewport()->setPalette(fundo);
    FRolagem->viewport()->setAutoFillBackground(true);
    FMoldura->setPalette(fundo);
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(0);
    caixa->addWidget(FBarra);
    caixa->addWidget(FRolagem, 1);
    FArea->setObjectName(QStringLiteral("AreaDispositivo"));
    FArea->setAutoFillBackground(true);
    QPalette area = QApplication::palette();
    FArea->setPalette(area);

    connect(cbResolucao, &QComboBox::currentIndexChanged, this, &TfrmSimulador::setPerfil);
    connect(btnRetrato, &QAbstractButton::clicked, this, [this] { setPaisagem(false); });
    connect(btnPaisagem, &QAbstractButton::clicked, this, [this] { setPaisagem(true); });
    connect(btnCapturar, &QAbstractButton::clicked, this, [this] {
        const QString arquivo = CapturarTela();
        lblStatus->setText(arquivo.isEmpty() ? QStringLiteral("Não foi possível salvar a captura.")
                                             : QStringLiteral("Captura salva em %1").arg(arquivo));
    });
    connect(btnBancoDeDados, &QAbstractButton::clicked, this, [this] {
        // The tools window is a child of this one, so a later click finds it again instead of
        // making a second. Its list is read anew on each click.
        auto* janela = findChild<TfrmBancoDeDados*>();
        if (!janela) janela = new TfrmBancoDeDados(*dmGlobal, *dmServices, this);
        janela->Recarregar();
        janela->show();
        janela->raise();
    });
    if (QInputMethod* im = QGuiApplication::inputMethod())
        connect(im, &QInputMethod::keyboardRectangleChanged, this, &TfrmSimulador::informarTeclado);
    // Called directly because no signal has applied the initial profile, and last because the
    // window's first size depends on the finished bar.
    aplicarDispositivo();
}

TfrmSimulador::~TfrmSimulador() {
    // Clears the registration only while it is still this window's, so a host registered later is
    // kept.
    if (Hospedeiro() == this) DefinirHospedeiro(nullptr);
}

// Built anew on each call, so the last entry follows the present primary screen. The sizes are in
// pixels: 2048 x 1536 at scale 2 gives a logical 1024 x 768.
QList<TPerfilDispositivo> TfrmSimulador::Perfis() {
    QList<TPerfilDispositivo> perfis = {
        {QStringLiteral("2048 x 1536"), QSize(2048, 1536), 2},
        {QStringLiteral("1920 x 1080"), QSize(1920, 1080), 2},
        {QStringLiteral("1281 x 721"), QSize(1281, 721), 1},
        {QStringLiteral("922 x 539"), QSize(922, 539), 1},
    };
    // The real screen: what the desktop offers below the window's bar and around the bezel.
    const QScreen* tela = QGuiApplication::primaryScreen();
    // Takes off 2 * 26 + 40 = 92 in width and 2 * 26 + 120 = 172 in height: an available 1920 x
    // 1040 leaves 1828 x 868.
    const QSize livre = tela ? tela->availableSize() - QSize(2 * TMolduraDispositivo::Borda + 40,
                                                             2 * TMolduraDispositivo::Borda + 120)
                             : QSize(1024, 768);
    const qreal escala = tela ? tela->devicePixelRatio() : 1;
    // Profiles are stored in landscape, so the longer side becomes the width. Multiplying by the
    // scale turns logical units into pixels, and TamanhoLogico divides by it again.
    const QSize paisagem(qMax(livre.width(), livre.height()), qMin(livre.width(), livre.height()));
    perfis.append({QStringLiteral("Tela real"), (QSizeF(paisagem) * escala).toSize(), escala});
    return perfis;
}

void TfrmSimulador::setPerfil(int indice) {
    // Also covers the -1 a combo box reports when nothing is selected.
    if (indice < 0 || indice >= Perfis().size()) return;
    FPerfil = indice;
    // Changing the box calls this method again through its signal. FPerfil is already set and the
    // index then matches, so the nested call applies the device and goes no deeper.
    if (cbResolucao->currentIndex() != indice) cbResolucao->setCurrentIndex(indice);
    aplicarDispositivo();
}

void TfrmSimulador::setPaisagem(bool paisagem) {
    if (paisagem == FPaisagem) return;
    FPaisagem = paisagem;
    // The new geometry is set first, so the screens already have their new size when they are told
    // of the turn.
    aplicarDispositivo();
    for (TfrmPadrao* tela : TelasExibidas())
        tela->OrientacaoAlterada();
}

// In pixels, unlike the area's geometry: the first profile gives 2048 x 1536 in landscape and 1536
// x 2048 in portrait.
QSize TfrmSimulador::ResolucaoDispositivo() const {
    const QSize r = Perfis().value(FPerfil).Resolucao;
    return FPaisagem ? r : r.transposed();
}

// For the first profile in portrait, the logical 1024 x 768 becomes 768 x 1024, the bezel 820 x
// 1076, and the area starts at (26, 26).
void TfrmSimulador::aplicarDispositivo() {
    QSize logico = Perfis().value(FPerfil).TamanhoLogico();
    if (!FPaisagem) logico.transpose();
    const int borda = TMolduraDispositivo::Borda;
    FMoldura->Paisagem = FPaisagem;
    // A fixed size makes the scroll area show scroll bars when the window is smaller than the
    // device, rather than squeeze it.
    FMoldura->setFixedSize(logico + QSize(2 * borda, 2 * borda));
    FArea->setGeometry(QRect(QPoint(borda, borda), logico));
    // No layout manages the screens inside the area, so they have to be resized by hand.
    for (TfrmPadrao* tela : TelasExibidas())
        tela->setGeometry(FArea->rect());
    btnRetrato->setEstilo(FPaisagem ? TVXSpeedButton::TEstilo::Plano : TVXSpeedButton::TEstilo::Primario);
    btnPaisagem->setEstilo(FPaisagem ? TVXSpeedButton::TEstilo::Primario : TVXSpeedButton::TEstilo::Plano);
    // Paisagem is a plain field; setting it does not repaint the camera in its new place.
    FMoldura->update();
    // The window opens around the device when the desktop has the room.
    if (!isVisible()) resize(FMoldura->size() + QSize(40, FBarra->sizeHint().height() + 40));
}

QList<TfrmPadrao*> TfrmSimulador::TelasExibidas() const {
    QList<TfrmPadrao*> telas;
    // A QPointer is null once its screen has been destroyed; such entries are skipped, so callers
    // get no null pointers.
    for (const QPointer<TfrmPadrao>& t : FTelas)
        if (t) telas.append(t);
    return telas;
}

void TfrmSimulador::Exibir(TfrmPadrao* tela) {
    // Removing before appending moves a screen that is already listed to the end, without a
    // duplicate.
    FTelas.removeAll(tela);
    FTelas.append(tela);
    // Changing the parent hides a widget, so show() has to come after it.
    if (tela->parentWidget() != FArea) tela->setParent(FArea);
    tela->setGeometry(FArea->rect());
    tela->show();
    tela->raise();
}

void TfrmSimulador::Remover(TfrmPadrao* tela) {
    // Taken off the list before closing, so code that runs during close() no longer finds it among
    // the shown screens.
    FTelas.removeAll(tela);
    tela->close();
}

// Grabs the area alone, without bezel or toolbar. An empty result means the folder could not be
// made or the image not saved. The milliseconds in the name keep captures from the same second
// apart.
QString TfrmSimulador::CapturarTela() {
    const QString pasta = DataRoot::caminho() + QStringLiteral("/capturas");
    if (!QDir().mkpath(pasta)) return QString();
    const QString arquivo =
        pasta + QStringLiteral("/tela-%1.png")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    return FArea->grab().save(arquivo, "PNG") ? arquivo : QString();
}

void TfrmSimulador::informarTeclado() {
    const QInputMethod* im = QGuiApplication::inputMethod();
    // A hidden keyboard and one without height both count as 0 and are reported as hidden. `im` is
    // not tested because this slot is connected only when an input method exists.
    const qreal altura = im->isVisible() ? im->keyboardRectangle().height() : 0;
    for (TfrmPadrao* tela : TelasExibidas()) {
        if (altura > 0)
            tela->TecladoExibido(altura);
        else
            tela->TecladoEscondido();
    }
}

void TfrmSimulador::showEvent(QShowEvent*) {
    // Show events can come more than once, so the flag limits the splash to the first. It is set
    // before the splash is made, so a nested show event cannot make another.
    if (FJaExibido || !FAbrirComAbertura) return;
    FJaExibido = true;
    ExibirTela(new TfrmLoading);
}

void TfrmSimulador::closeEvent(QCloseEvent*) {
    // The event stays accepted, as Qt delivers it, so the window closes after the signal.
    Q_EMIT janelaFechada();
}
