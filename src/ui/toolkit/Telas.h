#pragma once

#include <QList>
#include <QMetaObject>
#include <QSize>

class QWidget;
class TfrmPadrao;

// What the application asks of whatever presents its screens: the desktop device window, or the device's
// own window system.
class THospedeiro {
public:
    virtual ~THospedeiro() = default;
    // Shows the screen full-size in the device area and brings it to the front.
    virtual void Exibir(TfrmPadrao* tela) = 0;
    // Closes the screen and drops it from the screens shown.
    virtual void Remover(TfrmPadrao* tela) = 0;
    // The device resolution presented, in pixels.
    virtual QSize ResolucaoDispositivo() const = 0;
    // The area the screens fill.
    virtual QWidget* AreaDispositivo() const = 0;
    // The screens shown, the front one last.
    virtual QList<TfrmPadrao*> TelasExibidas() const = 0;
};

// The host in use (none until one is created).
THospedeiro* Hospedeiro();
void DefinirHospedeiro(THospedeiro* hospedeiro);

// Hands the screen to the host to show.
void ExibirTela(TfrmPadrao* tela);
// Asks the host to remove the screen.
void FecharTela(TfrmPadrao* tela);
// Frees every open screen of that class (and of its subclasses: a screen class declares Q_OBJECT), the last
// created first; errors while freeing one are ignored.
void LiberarTelas(const QMetaObject& classe);
template <class T> void LiberarTelas() {
    LiberarTelas(T::staticMetaObject);
}
// The screen-size class: the larger of the device width and height.
int Resolucao();
