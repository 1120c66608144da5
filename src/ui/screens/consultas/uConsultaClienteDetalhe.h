#pragma once

#include "TelaDetalhe.h"

#include <QJsonObject>

// A customer's registration at the factory, with its addresses and contacts, read-only.
class TfrmConsultaClienteDetalhes : public TTelaDetalhe {
    Q_OBJECT
public:
    explicit TfrmConsultaClienteDetalhes(QWidget* parent = nullptr);
    // Shows the registration part of a financial-position answer.
    void Atualizar(const QJsonObject& cliente);
};
