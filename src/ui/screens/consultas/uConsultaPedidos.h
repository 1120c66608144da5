#pragma once

#include "TPaginaConsulta.h"
#include "toolkit/uPadrao.h"

#include <QPointer>

class QStackedWidget;
class TPaginaFinanceira;
class TPaginaPedidos;
class TPaginaRanking;
class TVXScrollBox;
class TVXSpeedButton;
class TfrmConsultaClienteDetalhes;
class TfrmConsultaPedidoDetalhes;

// The online queries: orders, a customer's financial position, the current account, the receivables still
// open and the sales ranking, each a page with its filters, asked of the factory's gateway. Created once
// and kept; each showing starts every page afresh.
class TfrmConsulta : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmConsulta(const TContextoConsulta& contexto, QWidget* parent = nullptr);
    ~TfrmConsulta() override;

    // Shows the screen with `pagina` active; `contaCorrente` and `prontaEntrega` offer those pages.
    void Exibir(TTipoPaginaConsulta pagina, bool contaCorrente, bool prontaEntrega);
    void MudarPagina(TTipoPaginaConsulta pagina);
    TPaginaConsulta* Pagina(TTipoPaginaConsulta pagina) const;
    TPaginaConsulta* PaginaAtual() const;
    TPaginaPedidos* Pedidos() const { return FPedidos; }
    TPaginaFinanceira* Financeira() const { return FFinanceira; }
    TPaginaRanking* Ranking() const { return FRanking; }
    TVXSpeedButton* Aba(TTipoPaginaConsulta pagina) const;
    TfrmConsultaPedidoDetalhes* DetalhePedido() const;
    TfrmConsultaClienteDetalhes* DetalheCliente() const;
    const TContextoConsulta& Contexto() const { return FContexto; }

    void acFiltrarExecute();
    void acDetalharExecute();
    void acImprimirExecute();
    void acVoltarExecute();
    QAction *acFiltrar, *acDetalhar, *acImprimir, *acVoltar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void AfterOrientation() override { dispor(); }

private:
    void criarAbas();
    void atualizarAcoes();
    void dispor();
    void disporAbas(const QRect& faixa);
    void fechar();
    void mostrarPedido(const QJsonObject& detalhe);
    void mostrarCliente(const QJsonObject& cliente);

    TContextoConsulta FContexto;
    TVXScrollBox* FAbas;
    QStackedWidget* FPaginas;
    TPaginaPedidos* FPedidos;
    TPaginaFinanceira* FFinanceira;
    TPaginaRanking* FRanking;
    QList<TPaginaConsulta*> FTodas;
    QList<TVXSpeedButton*> FBotoesAbas;
    QPointer<TfrmConsultaPedidoDetalhes> FDetalhePedido;
    QPointer<TfrmConsultaClienteDetalhes> FDetalheCliente;
};
