#pragma once

#include "uPesquisa.h"

// The price tables an order may use for its customer, or, without a customer, the catalogue's tables.
class TPesquisaTabelaPreco : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaTabelaPreco(QWidget* AOwner, const QString& Conexao, int Repres = 0,
                                  const QString& Selecionado = QString());
    int Repres;
    // The customer's local code; 0: none.
    int Cliente = 0;
    bool ProntaEntrega = false;
    void ReiniciarArgumentos() override;

protected:
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;
};

// The released payment terms of a price table (every released term when the table has none).
class TPesquisaTabelaPrazo : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaTabelaPrazo(QWidget* AOwner, const QString& Conexao, int TabPreco = 0,
                                  const QString& Selecionado = QString());
    int TabPreco;
    void ReiniciarArgumentos() override;

protected:
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;
};

// Payment terms cheaper than the order's current one, each with the discount it gives. With none, the
// dialog closes at once with a message.
class TPesquisaOutroPrazo : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaOutroPrazo(QWidget* AOwner, const QString& Conexao, double Acresc = 0, int TabPreco = 0,
                                 const QString& Selecionado = QString());
    double Acresc;
    int TabPreco;
    // Receives the term, its discount and its description.
    std::function<void(const QString& Prazo, double Desconto, const QString& Descricao)> onOKPrazo;
    void ReiniciarArgumentos() override;

    static inline const QString SemPrazos =
        QStringLiteral("Não foram encontrados outros prazos disponíveis.");

protected:
    void PreencherLista() override;
    void Confirmar() override;
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;

private:
    QHash<QString, QPair<double, QString>> FPrazos;
};
