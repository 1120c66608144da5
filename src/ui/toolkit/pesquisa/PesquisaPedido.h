#pragma once

#include "uPesquisa.h"

#include <QLineEdit>

// The order search: customer, code, number, customer's order number and issue period, searched together
// by "Pesquisar"; one order, or several with FMultSelect.
class TPesquisaPedido : public TPesquisa {
    Q_OBJECT
public:
    explicit TPesquisaPedido(QWidget* AOwner, const QString& Conexao, const QString& Situacao = QString(),
                             int Preposto = 0, int Repres = 0);

    QString Situacao;
    int Preposto;
    int Repres;
    bool ExibirProntaEntrega = false;
    // A customer code: only orders whose price table this customer may use (copying an order).
    int ClienteCopiar = 0;
    bool FMultSelect = false;
    // The representative logged in (the trade-fair account sees every representative's orders).
    int RepresLogado = 0;

    // Receives the code and the title; several: the codes each in single quotes joined by ", ", and the
    // titles joined by ", ".
    std::function<void(const QString& Codigos, const QString& Titulos)> onOKClick;

    void ReiniciarArgumentos() override;
    void Pesquisar();

    QLineEdit* edtCliente;
    QLineEdit* edtCodigo;
    QLineEdit* edtNumero;
    QLineEdit* edtNumeroCliente;
    QLineEdit* edtDataDe;
    QLineEdit* edtDataAte;

    static QString TituloDoPedido(const QString& cliente, const QString& numero, const QString& numeroCliente,
                                  const QString& codigo);

protected:
    void PreencherLista() override;
    void Confirmar() override;
    QWidget* CampoInicial() const override { return edtCliente; }
};
