#pragma once

#include "TelaDetalhe.h"

#include "orders/PedidoTipos.h"

#include <QJsonObject>

class QLabel;

// The detail of one order at the factory: its header and its items, read-only.
class TfrmConsultaPedidoDetalhes : public TTelaDetalhe {
    Q_OBJECT
public:
    explicit TfrmConsultaPedidoDetalhes(QWidget* parent = nullptr);
    // Shows the detail answer, replacing the previous order.
    void Atualizar(const QJsonObject& pedido);
    // The size-grid picture under each item row.
    QList<QLabel*> Grades() const;

protected:
    void AposDispor() override;

private:
    struct TGradeItem {
        TFichaDetalhe* Linha;
        QLabel* Figura;
        TNumeracao Numeracao;
    };
    QList<TGradeItem> FGrades;
};
