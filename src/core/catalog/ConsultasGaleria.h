#pragma once

#include "AbasGaleria.h"
#include "AgrupamentoProdutos.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

class OrderModule;

// The grouping rule of the factory's settings ("PEDVENDA"/"AGRUPAR_PRODUTOS_MOBILE").
TRegraAgrupamento LerRegraAgrupamento(const OrderModule& dm);

// The products the representative may show (catalogue browsing): price tables valid on the date, of the
// person or of every representative, not blocked. `somenteEmLinha` lists only products in line ("S"),
// otherwise also those in line "A".
std::vector<TRefInfo> ListarReferenciaRepres(const QSqlDatabase& db, const TRegraAgrupamento& agrupar,
                                             int RepLogado, bool RemoverAgrupamento, bool somenteEmLinha,
                                             const QDate& Data);
// The products of an order for a customer: the price tables the customer may use on the date; a
// ready-delivery order may also use the tables reserved for ready delivery (a customer may have no other).
std::vector<TRefInfo> ListarReferenciaCliente(const OrderModule& dm, const TRegraAgrupamento& agrupar,
                                              int Cliente, int RepLogado, const QDate& Data,
                                              bool ProntaEntrega);

// Ranking region of a customer by the state of its main address: 0 North … 4 South, 5 the whole country
// (any other state, no customer, or a region without ranking rows).
int RegiaoCliente(const QSqlDatabase& db, int cliente);
// Sets every product's `Rank` and `Regiao` from the ranking of the customer's region.
void AplicarRanking(const QSqlDatabase& db, std::vector<TRefInfo>& produtos, int cliente);

// One variant of the selected product.
struct TPadInfo {
    int Codigo = 0;
    QString Prod;
    QString Padron;
    QString Descr;
    bool Personalizavel = false;
    QByteArray Thumb;
};

// The variants of one product (or product group) that can be ordered: active, with a picture, not
// blocked, in a price table that does not block them.
class TConsultaPadronizacoes {
public:
    TConsultaPadronizacoes(const QSqlDatabase& db, const TRegraAgrupamento& agrupar, const QString& produto,
                           bool apenasPersonalizaveis);
    int Contar() const;
    // Every variant with its small picture (the landscape column).
    std::vector<TPadInfo> Todas() const;
    // One portrait page of `total` variants, with the medium pictures.
    std::vector<TPadInfo> Pagina(int total, int pagina) const;

private:
    QString condicoes() const;
    std::vector<TPadInfo> ler(const QString& thumb, const QString& limite) const;

    QSqlDatabase FDb;
    TRegraAgrupamento FAgrupar;
    QString FProduto;
    bool FApenasPersonalizaveis;
};

// The large picture and texts of a selected variant, with its own product's name and description.
struct TPadronizacaoSelecionada {
    QByteArray Imagem;
    QString Descricao;
    QString Nome;
    QString DescricaoProduto;
};
TPadronizacaoSelecionada CarregarPadronizacao(const QSqlDatabase& db, const QString& produto,
                                              const QString& padroniz);
