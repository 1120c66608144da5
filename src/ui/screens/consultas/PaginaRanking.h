#pragma once

#include "TPaginaConsulta.h"
#include "consultas/ConsultaRanking.h"

class QCheckBox;
class QComboBox;
class TCampoEscolha;
class TGrafico;
class TVXDotz;
class TVXImage;
class TVXPageGrid;
class TVXPopup;
class TouchLineEdit;

// "Ranking de vendas": the ranking of customers, products, product colours, products in a region or
// representatives, with its bar chart on the first page. The last answer is kept in the cache and shown
// at once the first time the page is opened.
class TPaginaRanking : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaRanking(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void AoEntrar() override;
    void Pesquisar() override;
    // The kind of the ranking shown.
    int TipoRanking() const { return FTipo; }
    // A tap on bar `rotulo` at `ponto` of the chart: the product's picture for the product rankings.
    void MostrarFoto(const QString& rotulo, QPointF ponto);

    QComboBox *cbTipoRelatorio, *cbRegiao, *cbPeriodo, *cbTipoPedido;
    TCampoEscolha *edtGrupo, *edtLinha, *edtPreposto;
    QList<QCheckBox*> ckSituacoes;
    TouchLineEdit *edtEmissaoInicio, *edtEmissaoFim, *edtDigitacaoInicio, *edtDigitacaoFim,
        *edtFaturamentoInicio, *edtFaturamentoFim, *edtEntregaInicio, *edtEntregaFim;
    TVXLabel* lblTitulo;
    TVXPageGrid* grdRanking;
    TVXDotz* dotsRanking;
    TGrafico* Grafico;
    TVXPopup* popImagem;
    TVXImage* imgProduto;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void criarFiltros();
    void preencherListas();
    void mudarRelatorio();
    TFiltroRanking filtro() const;
    void aoReceber(const QByteArray& texto);
    int FTipo = 0;
    bool FCacheCarregado = false;
    QList<QWidget*> FLinhasRegiao;
    QList<QWidget*> FLinhasGerais;
};
