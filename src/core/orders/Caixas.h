#pragma once

#include "PedidoTipos.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

// Pre-packed boxes and the collective-box rule of an item's size grid.

// One line of a box's option table: the header holds the item's size labels, each assortment the
// quantity under each label as text (empty where the assortment has no such size).
struct TGradeItem {
    int ID = 0;
    QStringList FNumeros;
};

// The options of one box for one item.
struct TGrade {
    TGradeItem Cabecalho;
    std::vector<TGradeItem> Sortimentos;
};

struct TCaixa {
    int Codigo = 0;
    QString Descricao;
    TGrade Opcoes;
};

// The boxes that fit a product (its own, those of its group with type "G" and of its line with type
// "L"), each with its assortments laid on the item's size labels. Boxes without any assortment are left
// out.
std::vector<TCaixa> CaixasDoProduto(const QSqlDatabase& db, const QString& produto,
                                    const QStringList& numeros);

// Empties the grid and puts the assortment's quantities in, size by size; gives the new units per set.
int AplicarSortimento(TNumeracao& grade, const TGradeItem& sortimento);

// The grid code of a grid: the code of its first size.
QString CodigoGrade(const TNumeracao& grade);
// Copies the quantities of `origem` into `destino` by equal size label (sizes without a match become 0);
// gives the new units per set.
int CopiarGrade(const TNumeracao& origem, TNumeracao& destino);
// Units per set: the sum of every size's quantity.
int SomarPares(const TNumeracao& grade);

// The collective-box rule. An empty text, or one without any positive whole number, sets no rule.
// With an obligatory multiplier the units per set must equal one of the values; otherwise the ordered
// units (units per set × multiplier) must be a multiple of one of them. Other tokens are ignored.
bool ValidarCxColet(const QString& cxColet, int pares, int mult, bool multiplicadorObrigatorio);
