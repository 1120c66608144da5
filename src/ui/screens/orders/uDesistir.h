#pragma once

#include "toolkit/uPadrao.h"

#include <functional>

class QComboBox;
class QPlainTextEdit;
class TFormularioPedido;
class TVXLabel;
class TVXSpeedButton;
class TouchLineEdit;
struct OrderContext;

// "Desistir": records why a customer did not order, as a visit of a chosen type with the reason typed.
// Opened for the order's customer (fixed) or for any customer (chosen in the customer picker).
class TfrmDesistir : public TfrmPadrao {
    Q_OBJECT
public:
    // `representante`: whom the visit is recorded for (the logged-in person, `TPessoaAtual::Codigo`).
    TfrmDesistir(OrderContext& contexto, int representante, QWidget* parent = nullptr);

    // Shows today's date, the customer (0: none yet, the picker is offered) and empty choices.
    void Exibir(int cliente);

    // After the visit is written and the screen closed: the gallery ends its order.
    std::function<void()> AoGravar;
    // The pause before writing, processing events meanwhile; tests replace it.
    std::function<void(int milissegundos)> Pausa;
    static constexpr int PausaGravacao = 800;

    void acConfirmarExecute();
    void acVoltarExecute();

    TVXLabel* lblData;
    TouchLineEdit* edtCliente;
    TVXSpeedButton* btnCliente;
    QComboBox* cbTipoVisita;
    QPlainTextEdit* memoMotivo;
    QAction* acConfirmar;
    QAction* acVoltar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void escolherCliente();
    void definirCliente(int cliente);

    OrderContext& FContexto;
    int FRepresentante;
    int FCliente = 0;
    TFormularioPedido* FFormulario;
};
