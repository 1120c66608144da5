#pragma once

#include "prontaentrega/EstoquePronto.h"
#include "toolkit/TGavetaLateral.h"

#include <array>
#include <functional>

class TVXSpeedButton;
class TouchLineEdit;

// The stock filters drawer: reference, variant, brand and line, each a read-only field that opens its
// picker when tapped and a button that clears it, with "Limpar" and "Pesquisar". Each field keeps the
// text shown and, apart from it, the code chosen (the reference filter is its text).
class TFiltroProntaEntrega : public TGavetaLateral {
    Q_OBJECT
public:
    enum TCampo { Referencia, Padronizacao, Marca, Linha };

    explicit TFiltroProntaEntrega(QWidget* parent = nullptr);

    void setCampo(TCampo campo, const QString& texto, const QString& codigo);
    QString Texto(TCampo campo) const;
    QString Codigo(TCampo campo) const;
    void LimparCampo(TCampo campo);
    void Limpar();
    TFiltroEstoque Filtro() const;

    std::function<void(TCampo campo)> OnEscolher;

    std::array<TouchLineEdit*, 4> Campos;
    std::array<TVXSpeedButton*, 4> BotoesLimpar;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::array<QString, 4> FCodigos;
};
