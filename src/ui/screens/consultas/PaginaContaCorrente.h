/*
 * Joins two period fields, a balance summary and a grid into one query page, where searching and
 * resetting are public and showing the answer and laying it out are left to protected overrides.
 */
#pragma once

#include "TPaginaConsulta.h"

class TResumoConsulta;
class TVXDotz;
class TVXPageGrid;
class TouchLineEdit;

// "Conta corrente": the representative's current account over a period, with its balances.
class TPaginaContaCorrente : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaContaCorrente(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void Pesquisar() override;

    TouchLineEdit *edtPeriodoInicio, *edtPeriodoFim;
    TResumoConsulta* Resumo;
    TVXPageGrid* grdContaCorrente;
    TVXDotz* dotsContaCorrente;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;
};
