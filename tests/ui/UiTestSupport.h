#pragma once

#include "toolkit/Mensagem.h"

#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class TfrmPadrao;
class TfrmSimulador;
class TVXNumberEdit;
class TVXSpeedButton;

// Records the messages shown instead of drawing them; a test reads the text and presses a button.
class MensagensDeTeste : public MessagePresenter {
public:
    void Apresentar(TPedidoMensagem pedido) override { Pendentes.append(std::move(pedido)); }
    QString UltimoTexto() const { return Pendentes.isEmpty() ? QString() : Pendentes.last().Texto; }
    // Answers the oldest message waiting.
    void Pressionar(TMsgDlgBtn botao);
    QList<TPedidoMensagem> Pendentes;
};

// Installs a recording presenter for the life of a test and restores the application's one afterwards.
struct MensagensInstaladas {
    MensagensInstaladas();
    ~MensagensInstaladas();
    std::shared_ptr<MensagensDeTeste> msgs;
    MensagensDeTeste* operator->() const { return msgs.get(); }
};

// Mouse events go to the deepest control under the point, as the window system delivers them (the control
// pressed keeps the moves and the release).
// A tap: press and release at `ponto` of `w`.
void Tocar(QWidget* w, QPoint ponto);
// A pan: press, moves in steps, release.
void Arrastar(QWidget* w, QPoint de, QPoint ate);
// A device window shown offscreen at 2048 x 1536 landscape (1024 x 768 units), without the splash.
std::unique_ptr<TfrmSimulador> CriarHost();

// Form filling as a person does it: focus, clear, type; a list moved with the arrow keys.
void Preencher(QLineEdit* campo, const QString& texto);
void Escolher(QComboBox* lista, int indice);
// Digits typed on the on-screen number pad of a number field.
void Teclar(TVXNumberEdit* campo, const QString& digitos);
// The title-bar button of a screen's action.
TVXSpeedButton* BotaoDe(TfrmPadrao* tela, QAction* acao);
// Pictures `janela` into <build>/capturas as "<nome>-<device resolution>.png" at the size of each device
// (2048 x 1536 at scale 2 and 922 x 539, both orientations); `preparar` runs after each resize.
void FotografarNosDispositivos(QWidget* janela, const QString& nome,
                               const std::function<void()>& preparar = {});
// The device area of the host saved as <build>/capturas/<nome>-<device resolution>.png.
void CapturarDispositivo(TfrmSimulador& host, const QString& nome);
// The same on each device the screens are checked on (2048 x 1536 and 922 x 539), in both orientations;
// `preparar` runs after each change of device.
void CapturarNosDispositivos(TfrmSimulador& host, const QString& nome,
                             const std::function<void()>& preparar = {});
