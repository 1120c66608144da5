#pragma once

#include "customers/VisitMap.h"
#include "customers/VisitQueries.h"
#include "orders/OrderContext.h"
#include "toolkit/uPadrao.h"

#include <QPointer>
#include <functional>

class PosicaoDispositivo;
class QComboBox;
class QSlider;
class QStackedWidget;
class TFormularioPedido;
class TVXLabel;
class TVXMapa;
class TVXNumberEdit;
class TVXScrollBox;
class TVXTableView;
class TfrmDesistir;
class TouchLineEdit;

// "Visitas": the customers near the device or the customers' recent visits, both computed by the gateway,
// on the map or as a report, with the legend of their purchase or visit recency; "Novo" records a visit.
class TfrmVisitas2 : public TfrmPadrao {
    Q_OBJECT
public:
    // The gateway query, run on a worker thread (a copy of the running configuration inside).
    using TConsultar = std::function<TRespostaMapa(const QString& caminho, const ParamList& form)>;

    // `pessoa`: the user's type, representative and sub-agent codes for the queries; `representanteVisita`:
    // whom a new visit is recorded for. `posicao` may be null (no position at all).
    TfrmVisitas2(OrderContext contexto, TConsultaProximos pessoa, int representanteVisita,
                 PosicaoDispositivo* posicao, TConsultar consultar, QWidget* parent = nullptr);
    ~TfrmVisitas2() override;

    void Exibir();

    // Map tiles (optional) for the map.
    void setTiles(const QString& modelo, const QString& pasta);

    void acPesquisarExecute();
    void acNovoExecute();
    void acVoltarExecute();
    void MudarMapa(int indice);

    // After a query's answer was shown (or refused); tests wait on it.
    std::function<void()> AoResponder;

    QComboBox *cbFiltroMapa, *cbTipoVisita;
    QSlider* tbProximidade;
    TVXLabel* lblProximidade;
    TVXNumberEdit *edtAtivoClientes, *edtInativoClientes, *edtAtivoVisitas, *edtInativoVisitas;
    TouchLineEdit *edtVisitasInicio, *edtVisitasFim, *edtGrupoVisitas, *edtRegiaoVisitas;
    TVXMapa* Mapa;
    TVXTableView* grdRelatorio;
    TVXLabel* lblNenhumResultado;
    QAction *acPesquisar, *acNovo, *acVoltar;
    QStringList Legenda() const { return FLegenda; }
    TfrmDesistir* Desistencia() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criarFiltros();
    TVXNumberEdit* meses(const char* nome, int valor);
    TouchLineEdit* escolha(const char* nome);
    void escolher(QWidget* campo);
    TMapaVisitas mapaEscolhido() const;
    double raioKm() const;
    void pesquisarProximos();
    void pesquisarVisitas();
    void consultar(const QString& caminho, const ParamList& form, const QString& aguarde,
                   std::function<void(const QJsonArray&)> mostrar);
    void mostrarProximos(const QJsonArray& linhas);
    void mostrarVisitas(const QJsonArray& linhas);
    void marcarClientes(const QJsonArray& linhas, const QString& campoData);
    void mostrarRelatorio(const QJsonArray& linhas, const QString& semLinhas);
    void colunasProximos();
    void colunasVisitas();
    void mostrarPosicao();
    void mostrarLegenda(int ativo, int inativo);
    void dispor();

    OrderContext FContexto;
    TConsultaProximos FPessoa;
    int FRepresentanteVisita;
    PosicaoDispositivo* FPosicao;
    TConsultar FConsultar;
    QStringList FLegenda;
    int FAtivo = 6, FInativo = 12; // the months of the last query, for the markers
    bool FConsultando = false;
    TVXScrollBox* FPainel; // the filters and the legend, scrolled when the screen is short
    QWidget* FFiltros;
    TFormularioPedido* FFormulario;
    QList<QWidget*> FLinhasProximos, FLinhasVisitas;
    QWidget* FLegendaVisual;
    QStackedWidget* FConteudo;
    QPointer<TfrmDesistir> FDesistencia;
};
