#pragma once

#include "EnvioProntaEntregaTela.h"
#include "orders/ConclusaoPedido.h"
#include "toolkit/uPadrao.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class TFormularioPedido;
class TPedido;
class TPesquisa;
class TPopDescontoComposto;
class TVXLabel;
class TVXNumberEdit;
class TVXScrollBox;
class TVXSpeedButton;
class TouchLineEdit;
struct OrderContext;

// "Concluir": the last step of an order. Shows and edits the order's header (dates, people, type,
// discounts, freight, carrier, priority, notes) with its totals, checks it against every rule and saves
// it. The order stays the gallery's; this screen only edits it. Opened from the summary's Avancar and
// freed when it closes.
class TfrmConcluir : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmConcluir(TPedido& pedido, OrderContext& contexto, QWidget* parent = nullptr);
    ~TfrmConcluir() override;

    // Fills the screen from the order and hands it to the host.
    void Exibir();

    // After "Pedido Concluído." is acknowledged and this screen has closed: the summary closes and the
    // gallery ends the order.
    std::function<void()> AoConcluir;
    // The order or table discount was changed here: the summary's rows take the new values.
    std::function<void()> AoAlterarDescontos;
    // A ready-delivery order is sent to the factory at once instead of being saved for the queue.
    TEnviarProntaEntrega EnviarProntaEntrega;
    // The pause before the checks, processing events meanwhile; tests replace it.
    std::function<void(int milissegundos)> Pausa;
    static constexpr int PausaConclusao = 900;

    void acConcluirExecute();
    void acExibirComissaoExecute();
    void acDescontoCompostoExecute();
    void acVoltarExecute();

    // The fields, for whoever drives the screen (tests).
    TVXLabel* lblCliente;
    TouchLineEdit* edtEmissao;
    TouchLineEdit* edtPrevEntrega;
    TouchLineEdit* edtRepresentante;
    TVXSpeedButton* btnRepresentante;
    TouchLineEdit* edtPreposto;
    TVXSpeedButton* btnLimparPreposto;
    QComboBox* cbTipoPedido;
    TVXLabel* lblTabelaPreco;
    TVXLabel* lblPrazoPagamento;
    TVXNumberEdit* edtDesconto;
    TVXSpeedButton* btnDescontoComposto;
    TVXNumberEdit* edtDescontoTabela;
    TVXNumberEdit* edtComissFat;
    TVXNumberEdit* edtComissRec;
    TVXNumberEdit* edtComissFatP;
    TVXNumberEdit* edtComissRecP;
    TouchLineEdit* edtTransportadora;
    TVXSpeedButton* btnLimparTransportadora;
    TouchLineEdit* edtNFTriangular;
    TVXSpeedButton* btnLimparNFTriangular;
    QComboBox* cbPrioridade;
    QComboBox* cbTipoFrete;
    TouchLineEdit* edtNumeroCliente;
    QPlainTextEdit* memoObservacao;
    TVXLabel* lblTotais;
    QAction* acConcluir;
    QAction* acExibirComissao;
    QAction* acVoltar;
    // The row a field sits in (to see whether it is offered).
    QWidget* Linha(QWidget* campo) const { return FLinhas.value(campo); }
    TPopDescontoComposto* DescontoComposto() const;

protected:
    void AfterOrientation() override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Tapping a picker field opens its picker.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criarCampos();
    void ligarCampos();
    QWidget* linha(const QString& rotulo, QWidget* campo, const QList<QWidget*>& botoes = {});
    bool ligado(const char* parametro) const;
    void preencherListas();
    void mostrarPedido();
    void aplicarParametros();
    void mostrarComissoes();
    void mostrarTotais();
    // The typed order and table discounts, when they differ from the order's: the order, the totals
    // and the summary's rows take them.
    void aplicarDescontos();
    void escolherRepresentante();
    void escolherPreposto();
    void escolherTransportadora();
    void escolherNFTriangular();
    void abrirPesquisa(TPesquisa* pesquisa);
    void focar(TCampoConclusao campo);
    void habilitarConcluir(bool habilitado);
    void salvar();
    void enviarProntaEntrega();
    void terminar();

    TPedido& FPedido;
    OrderContext& FContexto;
    TVXSpeedButton* FBotaoConcluir;
    TVXSpeedButton* FBotaoComissao;
    TVXScrollBox* FRolagem;
    TFormularioPedido* FFormulario;
    QHash<QWidget*, QWidget*> FLinhas;
    QList<QWidget*> FComissoesRepresentante;
    QList<QWidget*> FComissoesPreposto;
    QPointer<TPopDescontoComposto> FDescontoComposto;
    QPointer<TPesquisa> FPesquisaAberta;
    bool FPreenchendo = false;
};
