/*
 * Turns the grouping setting into a rule and applies it to product codes, either in SQL text or
 * directly in memory. Ler chooses the rule, Expressao and Grupo compute the same group code in the
 * two worlds, and Condicao builds on Expressao to select a group's products. A change to how one
 * of them cuts a code must be made in the other too.
 */
#include "AgrupamentoProdutos.h"

#include <algorithm>

TRegraAgrupamento TRegraAgrupamento::Ler(const QString& valor) {
    TRegraAgrupamento r;
    const QString texto = valor.trimmed();
    if (texto.isEmpty() || texto == QLatin1String("-1")) return r;
    bool inteiro = false;
    const int n = texto.toInt(&inteiro);
    bool numero = false;
    texto.toDouble(&numero);
    // "2" drops two characters and "-" is a separator, while "0" or "1.5" is a number that fits
    // neither case and leaves the rule at Nenhum.
    if (inteiro && n >= 1) {
        r.FTipo = TTipo::Sufixo;
        r.FTamanho = n;
    } else if (!numero) {
        r.FTipo = TTipo::Separador;
        // The untrimmed value is kept, so spaces around a separator count as part of it.
        r.FSeparador = valor;
    }
    return r;
}

QString LiteralSql(const QString& texto) {
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString TRegraAgrupamento::Expressao(const QString& coluna) const {
    switch (FTipo) {
    case TTipo::Nenhum:
        return coluna;
    case TTipo::Sufixo:
        return QStringLiteral("substr(%1, 1, length(%1) - %2)").arg(coluna).arg(FTamanho);
    case TTipo::Separador: {
        const QString posicao = QStringLiteral("instr(%1, %2)").arg(coluna, LiteralSql(FSeparador));
        // The two-argument arg() fills both places in one pass, so a "%1" inside the separator is
        // not taken for a placeholder. A code without the separator is its own group.
        return QStringLiteral("(case %2 when 0 then %1 else substr(%1, 1, %2 - 1) end)").arg(coluna, posicao);
    }
    }
    return coluna;
}

QString TRegraAgrupamento::Condicao(const QString& coluna, const QString& parametro) const {
    if (!Agrupa()) return QStringLiteral("%1 = %2").arg(coluna, parametro);
    // Every code of the group starts with the group code: char(1114111) sorts after any character.
    return QStringLiteral("(%1 >= %2 and %1 < %2 || char(1114111) and %3 = %2)")
        .arg(coluna, parametro, Expressao(coluna));
}

QString TRegraAgrupamento::Grupo(const QString& produto) const {
    switch (FTipo) {
    case TTipo::Nenhum:
        return produto;
    case TTipo::Sufixo:
        // A code no longer than the suffix gives an empty group.
        return produto.left(std::max<qsizetype>(produto.size() - FTamanho, 0));
    case TTipo::Separador: {
        const qsizetype p = produto.indexOf(FSeparador);
        return p < 0 ? produto : produto.left(p);
    }
    }
    return produto;
}
