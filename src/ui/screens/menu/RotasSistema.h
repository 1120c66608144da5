#pragma once

#include "RotaMenu.h"

#include <QPointer>

class TPopDialog;

// The menu's system roads of its own: the password change and the maintenance scripts. Logout and the
// factory switch belong to the login, which the menu asks for them.
class TRotasSistema : public TRotaMenu {
public:
    explicit TRotasSistema(TMenuCompartilhado& menu);

    void acSistemaAlterarSenha();
    void acSistemaManutencao();

    TPopDialog* PromptAlterarSenha() const;

private:
    QPointer<TPopDialog> FPopManutencao;
    QPointer<TPopDialog> popAlterarSenha;
};
