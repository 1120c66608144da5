#pragma once

#include "OrderContext.h"
#include "PedidoTipos.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlRecord>
#include <optional>
#include <vector>

// The current price table row (`sqlTabelaPreco`). A table that was opened without a row reads as
// open with every flag false; a closed table stops the commission calculation.
struct TTabelaPrecoAtual {
    bool Aberta = false;
    int Id = 0;
    QString Descricao;
    bool AlterarComissao = false;
    bool DiminuirComissDesc = false;
    bool DiminuirComissDescPrep = false;
    double PDescDiminuirComiss = 0;
    double DescontoPromocional = 0;
    bool ProntaEntrega = false;
};

// The payment term of the current price table with the term's own limits (`sqlTabelaPrazo`).
struct TTabelaPrazoAtual {
    bool Existe = false;
    double PercAcrescimo = 0;
    double DescontoMax = 0;
    double DesctoMaxPrazo = 0;
    double ValorMinPrazo = 0;
    int QtdeMinPrazo = 0;
    double ValorMinParcPrazo = 0;
    int QtdParcelasPrazo = 0;
};

// The current payment term (`sqlPrazoPagamento`).
struct TPrazoPagamentoAtual {
    bool Existe = false;
    QString Descricao;
    double DescontoMax = 0;
    double ValorMin = 0;
    int QtdeMin = 0;
    double ValorMinParc = 0;
    int QtdParcelas = 0;
    int PrazoMedio = 0;
    QString ValidacaoParcelas;
    QString Status;
};

// The current sub-agent (`sqlPreposto`) with the standard commissions.
struct TPrepostoAtual {
    bool Existe = false;
    QString Nome;
    double ComissFat = 0;
    double ComissRec = 0;
};

// The order data module of one connection: its identity, the current choices of the order being
// handled (price table with its product prices, payment term, sub-agent, customer) and the settings.
// The application has one for the screens; the synchronisation thread makes its own.
class OrderModule {
public:
    explicit OrderModule(OrderContext contexto);

    const QSqlDatabase& db() const { return FContexto.db; }
    const LoggedInPerson& usuario() const { return FContexto.usuario; }
    // Code of the logged-in representative, the owner test of the commissions.
    int RepresLogado() const { return FContexto.usuario.CodigoRepresentante(); }
    QString getConfiguracao(const QString& grupo, const QString& parametro, const QString& padrao) const;
    QDateTime agora() const;
    QDate hoje() const { return agora().date(); }

    // Opening a price table also loads its product prices.
    void AbrirTabelaPreco(int tabela);
    void FecharTabelaPreco();
    const TTabelaPrecoAtual& TabelaPreco() const { return FTabelaPreco; }
    const std::vector<TTabelaPrecoProd>& ProdsTabPreco() const { return FProdsTabPreco; }
    // The product row that prices a variant: a variant-specific row wins; among rows for every variant
    // the last one does. Null when the product is not in the table.
    const TTabelaPrecoProd* PrecoProduto(const QString& referencia, const QString& codigoVariante) const;

    void AbrirTabelaPrazo(int tabela, int prazo);
    const TTabelaPrazoAtual& TabelaPrazo() const { return FTabelaPrazo; }
    void AbrirPrazoPagamento(int prazo);
    const TPrazoPagamentoAtual& PrazoPagamento() const { return FPrazoPagamento; }
    void AbrirPreposto(int preposto);
    const TPrepostoAtual& Preposto() const { return FPreposto; }
    // The customer row with its brand (`sqlCliente`); an empty record when there is none.
    const QSqlRecord& AbrirCliente(int cliente);
    const QSqlRecord& Cliente() const { return FCliente; }

    // Decimals of product prices from the price mask "ITENSPV"/"MASCARA_PRECO_PROD".
    int CasasDecimaisPreco() const;

private:
    void carregarProdsTabPreco(int tabela);

    OrderContext FContexto;
    TTabelaPrecoAtual FTabelaPreco;
    std::vector<TTabelaPrecoProd> FProdsTabPreco;
    QHash<QString, std::vector<int>> FProdsPorReferencia;
    TTabelaPrazoAtual FTabelaPrazo;
    TPrazoPagamentoAtual FPrazoPagamento;
    TPrepostoAtual FPreposto;
    QSqlRecord FCliente;
    mutable std::optional<int> FCasasDecimaisPreco;
};

// Price decimals of a mask: 2 when empty, else the characters after the first "." (the whole length
// when there is none).
int CasasDecimaisMascara(const QString& mascara);
