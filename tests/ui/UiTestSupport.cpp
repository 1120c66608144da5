/*
 * Gives the UI tests a common environment, a host window, simulated input and picture capture.
 * Registration at program start installs the theme and turns animations off before the first test.
 * Input helpers send real mouse and key events through QTest, so the controls react through their
 * usual handlers. The capture helpers go through two device sizes in both orientations, let events
 * settle and save a PNG whose name carries the device resolution.
 */
#include "UiTestSupport.h"

#include "host/Simulador.h"
#include "toolkit/Animations.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/Theme.h"
#include "toolkit/uPadrao.h"

#include <QComboBox>
#include <QLineEdit>

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Every UI test runs with the bundled font and without animations.
class AmbienteUi : public ::testing::Environment {
public:
    void SetUp() override {
        Theme::install();
        Animations::setEnabled(false);
    }
};
// Runs during static initialisation, ahead of main. GoogleTest takes ownership of the environment,
// so it must not be deleted here.
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteUi);
} // namespace

// Answers the first message in the queue while UltimoTexto reads the last, so with two waiting
// they refer to different messages. The assertion leaves this function only; the calling test goes
// on.
void MensagensDeTeste::Pressionar(TMsgDlgBtn botao) {
    ASSERT_FALSE(Pendentes.isEmpty()) << "no message is waiting";
    // Taken out before the callback runs, so a callback that shows another message adds it to a
    // queue already free of this one.
    TPedidoMensagem pedido = Pendentes.takeFirst();
    if (pedido.AoFechar) pedido.AoFechar(botao);
}

MensagensInstaladas::MensagensInstaladas()
    : msgs(std::make_shared<MensagensDeTeste>()) {
    DefinirApresentadorMensagens(msgs);
}

MensagensInstaladas::~MensagensInstaladas() {
    DefinirApresentadorMensagens(nullptr);
}

namespace {
QWidget* alvoEm(QWidget* w, QPoint ponto) {
    QWidget* filho = w->childAt(ponto);
    return filho ? filho : w;
}
} // namespace

void Tocar(QWidget* w, QPoint ponto) {
    QWidget* alvo = alvoEm(w, ponto);
    // The click needs coordinates of the target: for a child placed at (100, 50), the point (110,
    // 60) of w becomes (10, 10).
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(w, ponto));
}

// The target is chosen once, at the press, and keeps the later events even when the pointer leaves
// it. A drag from x 0 to x 80 moves through 10, 20 and so on up to 80.
void Arrastar(QWidget* w, QPoint de, QPoint ate) {
    QWidget* alvo = alvoEm(w, de);
    QTest::mousePress(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(w, de));
    const int passos = 8;
    for (int i = 1; i <= passos; ++i)
        QTest::mouseMove(alvo, alvo->mapFrom(w, de + (ate - de) * i / passos));
    QTest::mouseRelease(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(w, ate));
}

std::unique_ptr<TfrmSimulador> CriarHost() {
    auto host = std::make_unique<TfrmSimulador>(false);
    host->setPerfil(0);
    host->setPaisagem(true);
    host->show();
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns the host.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    return host;
}

void Preencher(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->selectAll();
    // Deletes the selected text, or does nothing when the field is empty.
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// The loops stop only on reaching indice, so it must be a row the arrow keys can select.
void Escolher(QComboBox* lista, int indice) {
    lista->setFocus();
    while (lista->currentIndex() < indice)
        QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() > indice)
        QTest::keyClick(lista, Qt::Key_Up);
}

void Teclar(TVXNumberEdit* campo, const QString& digitos) {
    campo->ShowKeyboard();
    // The pad is a shared instance, so ShowKeyboard has to come first to open it for this field.
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    for (QChar d : digitos)
        QTest::mouseClick(pad->Tecla(d.unicode()), Qt::LeftButton);
    pad->ClosePopup();
}

// Searches nested children too and returns null when no button carries the action.
TVXSpeedButton* BotaoDe(TfrmPadrao* tela, QAction* acao) {
    for (TVXSpeedButton* b : tela->findChildren<TVXSpeedButton*>())
        if (b->Action() == acao) return b;
    return nullptr;
}

void FotografarNosDispositivos(QWidget* janela, const QString& nome, const std::function<void()>& preparar) {
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    struct Dispositivo {
        QSize resolucao;
        int escala;
    };
    for (const Dispositivo& d : {Dispositivo{{2048, 1536}, 2}, Dispositivo{{922, 539}, 1}})
        for (const bool paisagem : {true, false}) {
            const QSize r = paisagem ? d.resolucao : d.resolucao.transposed();
            // The window takes units while the file name keeps device pixels: 2048 x 1536 at scale
            // 2 resizes it to 1024 x 768.
            janela->resize(r / d.escala);
            QCoreApplication::processEvents();
            if (preparar) preparar();
            // Second pass, so that changes made by preparar are handled before the picture is
            // taken.
            QCoreApplication::processEvents();
            const QString arquivo =
                QStringLiteral("%1/%2-%3x%4.png").arg(pasta, nome).arg(r.width()).arg(r.height());
            EXPECT_TRUE(janela->grab().save(arquivo)) << arquivo.toStdString();
        }
}

// Pictures the host as it stands; profile and orientation must be set beforehand.
void CapturarDispositivo(TfrmSimulador& host, const QString& nome) {
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    const QSize r = host.ResolucaoDispositivo();
    QCoreApplication::processEvents();
    const QString arquivo = QStringLiteral("%1/%2-%3x%4.png").arg(pasta, nome).arg(r.width()).arg(r.height());
    EXPECT_TRUE(host.AreaDispositivo()->grab().save(arquivo)) << arquivo.toStdString();
}

void CapturarNosDispositivos(TfrmSimulador& host, const QString& nome,
                             const std::function<void()>& preparar) {
    for (const int perfil : {0, 3})
        for (const bool paisagem : {true, false}) {
            host.setPerfil(perfil);
            host.setPaisagem(paisagem);
            QCoreApplication::processEvents();
            if (preparar) preparar();
            // Runs the event loop for 20 ms, giving short timers started by preparar time to fire.
            QTest::qWait(20);
            CapturarDispositivo(host, nome);
        }
    // Leaves the host in the state CriarHost gives it, whatever it was before the call.
    host.setPerfil(0);
    host.setPaisagem(true);
}
