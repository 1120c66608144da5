#pragma once

#include "LoginScreenFixture.h"
#include "screens/menu/uPrincipal.h"

#include <QSqlDatabase>

// The main menu of the first demo factory, its catalogue imported through the menu's update, and the
// taps that open the menu's groups and actions.
class MenuComCatalogo : public TelaLogin {
protected:
    using G = TfrmPrincipal::TGrupo;

    TfrmPrincipal* AbrirMenuComCatalogo();
    // Opens the group's pop-up and taps the button named.
    void Acionar(TfrmPrincipal* menu, G grupo, const QString& botao);
    bool NaFrente(const QWidget* tela) const;
    bool GaleriaNaFrente(TfrmPrincipal* menu) const;

    QSqlDatabase Fabrica;
};
