#pragma once

#include <QString>
#include <vector>

// Value records shared by the order, its pricing and its persistence.

// One size of an item's grid and the units of that size in one set.
struct TNumero {
    QString Numero;
    int Quantidade = 0;
    QString Grade;
    bool Bloqueado = false;
};
using TNumeracao = std::vector<TNumero>;

struct TCor {
    QString Codigo;
    QString Descricao;
};

struct TMaterial {
    int Codigo = 0;
    QString Descricao;
    std::vector<TCor> Cores;
};

// One personalisation slot of a variant with the material and colour chosen for it.
struct TPersonalizacao {
    QString Tipo;
    QString Identif;
    QString Identif_Desc;
    int Material = 0;
    QString Cor;
    std::vector<TMaterial> Materiais;
};

// One discount bracket of a price table.
struct TTabelaPrecoDescto {
    double Desconto = 0;
    double ComissFat = 0;
    double ComissRec = 0;
    double ComisFatP = 0;
    double ComisRecP = 0;
    int QtdeMin = 0;
    double ValorMin = 0;
};

// The price components of one product variant in the current price table and payment term.
struct TPrecoItem {
    QString TpComis;
    QString ProdCli;
    double pComis = 0;
    double VrComis = 0;
    double VrAbatimento = 0;
    double VrDesconto = 0;
    double pDesconto = 0;
    double DescontoPromocional = 0;
    double DesctoPromocionalProd = 0;
    double UnitarioBruto = 0;
    double PrecoMin = 0;
    double PrecoMax = 0;
};

// One product row of the current price table; `Padronizacao` empty = every variant of the product.
struct TTabelaPrecoProd {
    int Codigo = 0;
    QString Referencia;
    QString Padronizacao;
    QString ProdCli;
    double PDescto = 0;
    QString TpComis;
    double Preco = 0;
    double VrDesconto = 0;
    double PComis = 0;
    double VrComis = 0;
    double VrAbatimento = 0;
    double DesctoPromo = 0;
    double DesctoPromoProd = 0;
    double PrecoMin = 0;
    double PrecoMax = 0;
};
