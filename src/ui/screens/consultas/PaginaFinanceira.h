#pragma once

#include "TPaginaConsulta.h"

class TVXDotz;
class TVXPageGrid;
class TVXTableView;

// "Posição financeira": a customer's position at the factory (the first page of the grid) and the
// customer's receivables; the customer is chosen with the customer search, which starts the query.
class TPaginaFinanceira : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaFinanceira(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    // Opens the customer search instead of a drawer.
    void Filtrar() override;
    void Pesquisar() override;
    // Searches the position of a local customer.
    void PesquisarCliente(const QString& codigoLocal);
    void Detalhar();
    // The registration part of the last answer.
    std::function<void(const QJsonObject& cliente)> OnDetalhe;

    QWidget* layCliente;
    TVXLabel *lblNome, *lblCnpj, *lblCidade, *lblFone;
    TVXTableView* tblPosicao;
    TVXPageGrid* grdDuplicatas;
    TVXDotz* dotsDuplicatas;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void mostrarCliente();
    QString FCliente; // local code of the chosen customer
    QJsonObject FResposta;
};
