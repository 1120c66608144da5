#pragma once

#include "TPaginaConsulta.h"

class QComboBox;
class TCampoEscolha;
class TGrafico;
class TVXDotz;
class TVXPageGrid;
class TouchLineEdit;

// "Pedidos": the factory's orders found by the filters, with the chart of their situations on the first
// page, the detail of one order and its printed document from the factory.
class TPaginaPedidos : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaPedidos(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void AoEntrar() override;
    void Pesquisar() override;
    void Detalhar();
    void Imprimir();
    // The detail answer of the chosen order.
    std::function<void(const QJsonObject& detalhe)> OnDetalhe;

    TouchLineEdit *edtNumero, *edtNumeroCliente;
    QComboBox *cbSituacao, *cbTipoPedido;
    TouchLineEdit *edtEmissaoInicio, *edtEmissaoFim, *edtFaturamentoInicio, *edtFaturamentoFim,
        *edtEntregaInicio, *edtEntregaFim;
    TCampoEscolha *edtCliente, *edtPreposto, *edtGrupo, *edtReferencia, *edtRepresentante;
    TVXPageGrid* grdPedidos;
    TVXDotz* dotsPedidos;
    TGrafico* Grafico;
    TVXLabel *lblTotalPedidos, *lblTotalPares, *lblEntrega;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void criarFiltros();
    void preencherListas();
    TFiltroPedidos filtro() const;
};
