#pragma once

#include <QString>

// How the gallery groups product codes ("AGRUPAR_PRODUTOS_MOBILE"): not at all ("-1"), by dropping the
// last N characters of the code (a whole number N of at least 1), or by the part of the code before the
// first occurrence of a separator text. Any other number (0, negative, fractional) or an empty text leaves
// the products ungrouped.
class TRegraAgrupamento {
public:
    enum class TTipo { Nenhum, Sufixo, Separador };

    static TRegraAgrupamento Ler(const QString& valor);
    static TRegraAgrupamento Nenhum() { return {}; }

    TTipo Tipo() const { return FTipo; }
    bool Agrupa() const { return FTipo != TTipo::Nenhum; }
    int Tamanho() const { return FTamanho; }
    QString Separador() const { return FSeparador; }

    // The SQL expression of the group code of a product code column. The separator is written as a
    // single-quoted literal, so no text from the server can change the statement.
    QString Expressao(const QString& coluna) const;
    // A condition that the column's product belongs to the group bound as `parametro` (with its ":"): a
    // prefix range the column's index can serve, then the exact group test.
    QString Condicao(const QString& coluna, const QString& parametro) const;
    // The group code of one product code, as the SQL expression computes it.
    QString Grupo(const QString& produto) const;

private:
    TTipo FTipo = TTipo::Nenhum;
    int FTamanho = 0;
    QString FSeparador;
};

// A text as a SQL string literal: single quotes, every quote inside doubled.
QString LiteralSql(const QString& texto);
