#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>
#include <vector>

// One product of the gallery's strip, as the product list gives it.
struct TRefInfo {
    QString Ref;
    QString Nome;
    QString Descricao;
    int Padronizacoes = 0;
    QString Linha, LinhaDescricao;
    QString Grupo, GrupoDescricao;
    QString Colecao, ColecaoDescricao;
    QString MarcaCodigo, Marca;
    QString CXColet;
    QString TamInicial, TamFinal;
    bool TravarGrade = false;
    bool BuscarGrPadrao = false;
    int Rank = -1; // -1: not ranked
    int Regiao = 5;
    QByteArray Thumb;
};

// Which field the tabs group the products on ("ABA_PADRAO": "G", "C", "M", anything else line).
enum class TTipoAbas { taLinha, taColecao, taGrupo, taMarca };
TTipoAbas TipoAbasPadrao(const QString& valor);

// One tab.
struct TAgrupamento {
    QString Codigo;
    QString Descricao;
};

inline const QString CodigoMaisVendidos = QStringLiteral("@MV");
inline const QString TextoMaisVendidos = QStringLiteral("MAIS VENDIDOS");
inline const QString TextoOutros = QStringLiteral("OUTROS");

// The code and description a product is grouped under for a tab kind.
TAgrupamento AgrupamentoDoProduto(const TRefInfo& produto, TTipoAbas tipo);
// The tabs of the products: each group code once ("OUTROS" for an empty one), sorted by description;
// "MAIS VENDIDOS" first when any product is ranked.
QList<TAgrupamento> MontarAbas(const std::vector<TRefInfo>& produtos, TTipoAbas tipo);
// Indices of the products a tab shows, in strip order: the group's products in load order, or for
// "MAIS VENDIDOS" the ranked ones by rank.
QList<int> ProdutosDaAba(const std::vector<TRefInfo>& produtos, TTipoAbas tipo, const QString& codigo);

// A tab's gradient and border by its position (from 1); positions above 5 repeat 1 to 5.
struct TCoresAba {
    QRgb Inicio;
    QRgb Fim;
    QRgb Borda;
};
TCoresAba CoresAba(int posicao);
