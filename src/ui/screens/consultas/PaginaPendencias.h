#pragma once

#include "TPaginaConsulta.h"

class QComboBox;
class TResumoConsulta;
class TVXDotz;
class TVXPageGrid;
class TouchLineEdit;

// "Pendências": the receivables still open for the representative. The last answer is kept in the cache
// and shown at once the first time the page is opened.
class TPaginaPendencias : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaPendencias(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void AoEntrar() override;
    void Pesquisar() override;

    TouchLineEdit *edtVencimentoInicio, *edtVencimentoFim;
    QComboBox* cbOrdem;
    TResumoConsulta* Resumo;
    TVXPageGrid* grdPendencias;
    TVXDotz* dotsPendencias;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void aoReceber(const QByteArray& texto);
    bool FCacheCarregado = false;
};
