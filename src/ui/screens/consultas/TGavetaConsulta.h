#pragma once

#include "toolkit/TGavetaLateral.h"

class TFormularioPedido;
class TVXScrollBox;

// The filters drawer of a query page: a form of filters that scrolls above "Limpar" and "Pesquisar".
class TGavetaConsulta : public TGavetaLateral {
    Q_OBJECT
public:
    explicit TGavetaConsulta(QWidget* parent);
    TFormularioPedido* Formulario() const { return FFormulario; }

protected:
    void AoDispor() override;

private:
    TVXScrollBox* FRolagem;
    TFormularioPedido* FFormulario;
};
