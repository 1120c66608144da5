#pragma once

#include "TelaDetalhe.h"

#include <QJsonObject>

// The detail of one order at the factory: its header and its items, read-only.
class TfrmConsultaPedidoDetalhes : public TTelaDetalhe {
    Q_OBJECT
public:
    explicit TfrmConsultaPedidoDetalhes(QWidget* parent = nullptr);
    // Shows the detail answer, replacing the previous order.
    void Atualizar(const QJsonObject& pedido);
};
