#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A value put in place of every "[" Name "]" of the template and of the criteria.
struct TStringParam {
    QString Name;
    QString Value;
};

// A condition added to the template's WHERE part while it is enabled.
struct TCriterionItem {
    QString Name;
    bool Enabled = true;
    QString Criterion;
    // A nameless criterion is shown by its position.
    QString DisplayName(int indice) const;
};

// A query template: lines of SQL with "[name]" placeholders and optional conditions. prepareSQL joins the
// enabled conditions to the WHERE part (creating it when missing) and fills in the placeholders.
class TVXSQLBuilder {
public:
    QStringList SQL() const { return FSQL; }
    // Rebuilds the string parameters, every value empty.
    void setSQL(const QStringList& linhas);

    std::vector<TCriterionItem> Criteria;
    // Adds a criterion and rebuilds the string parameters, keeping the values already set.
    void AddCriterion(const QString& nome, const QString& criterio, bool ativo = true);

    const std::vector<TStringParam>& StringParams() const { return FStringParams; }
    // Sets the value of a parameter of the template; an unknown name changes nothing and returns false.
    bool setParam(const QString& nome, const QString& valor);

    void prepareSQL();
    QStringList PreparedSQL() const { return FPreparedSQL; }
    QString PreparedText() const { return FPreparedSQL.join(QLatin1Char('\n')); }

private:
    void rebuildParams();

    QStringList FSQL;
    QStringList FPreparedSQL;
    std::vector<TStringParam> FStringParams;
};
