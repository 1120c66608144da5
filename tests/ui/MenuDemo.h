#pragma once

#include "LoginScreenFixture.h"
#include "screens/menu/uPrincipal.h"

#include <QSqlDatabase>

// The main menu of the first demo factory with the representative in its database, optionally with its
// catalogue imported through the menu's update, and the taps that open the menu's groups and actions.
class MenuDemo : public TelaLogin {
protected:
    using G = TfrmPrincipal::TGrupo;

    TfrmPrincipal* EntrarNoMenu();
    TfrmPrincipal* AbrirMenuComCatalogo();
    // Opens the group's pop-up and taps the button named.
    void Acionar(TfrmPrincipal* menu, G grupo, const QString& botao);
    // Ticks the first customer of the open customer picker and confirms; the notices about the customer
    // are dismissed.
    void EscolherPrimeiroCliente(TfrmPrincipal* menu);
    bool NaFrente(const QWidget* tela) const;
    bool GaleriaNaFrente(TfrmPrincipal* menu) const;

    QSqlDatabase Fabrica;
};
