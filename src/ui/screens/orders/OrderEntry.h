#pragma once

#include "EnvioProntaEntregaTela.h"
#include "orders/OrderContext.h"
#include "screens/prontaentrega/uProntaEntregaPedido.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TPedido;
class TfrmConcluir;
class TfrmDesistir;
class TfrmGaleria;
class TfrmResumo;

// The road of the order a gallery owns: the gallery hands over to the summary, the summary to the
// conclusion, and giving up leads to the abandonment screen. Lives as long as its gallery; the summary
// goes with it, since it works on the gallery's order.
class OrderEntry : public QObject {
    Q_OBJECT
public:
    // `representanteVisita` is who an abandonment visit is recorded for.
    OrderEntry(TfrmGaleria& galeria, OrderContext contexto, int representanteVisita);
    ~OrderEntry() override;

    // The pause the conclusion and abandonment screens take before saving; tests replace it.
    std::function<void(int milissegundos)> Pausa;
    // A ready-delivery order's stock query and its sending, both run on a worker thread.
    TfrmProntaEntregaPedido::TConsultar ConsultarEstoque;
    TEnviarProntaEntrega EnviarProntaEntrega;

    TfrmResumo* Resumo() const;
    TfrmConcluir* Conclusao() const;
    TfrmDesistir* Desistencia() const;
    TfrmProntaEntregaPedido* Estoque() const;

private:
    void abrirResumo();
    void abrirConclusao(TPedido& pedido);
    void abrirDesistencia();
    void abrirEstoque();
    void encerrarPedido();

    TfrmGaleria& FGaleria;
    OrderContext FContexto;
    int FRepresentanteVisita;
    QPointer<TfrmResumo> FResumo;
    QPointer<TfrmConcluir> FConclusao;
    QPointer<TfrmDesistir> FDesistencia;
    QPointer<TfrmProntaEntregaPedido> FEstoque;
};
