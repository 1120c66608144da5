/*
 * Turns a query template into final SQL by working on it as lines of text. Setting the template or
 * adding a criterion rebuilds the parameter list from the placeholders found; values are then set
 * by name. Preparing puts each clause keyword on a line of its own, finds or creates the WHERE
 * line, inserts the enabled criteria right below it and replaces the placeholders last. The
 * template itself is not altered by this, so it can be prepared again after criteria or values
 * change.
 */
#include "TVXSQLBuilder.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QStringList kPalavras = {QStringLiteral("WHERE"), QStringLiteral("GROUP BY"),
                               QStringLiteral("ORDER BY")};

// True when the position is outside every parenthesis of the text.
bool noNivelSuperior(const QString& texto, qsizetype posicao) {
    // Equal counts of "(" and ")" before the position mean that no parenthesis is open there, so
    // the WHERE of a subselect in parentheses is passed over.
    const QStringView antes = QStringView(texto).left(posicao);
    return antes.count(QLatin1Char('(')) == antes.count(QLatin1Char(')'));
}

// Where the keyword occurs as a whole word at the top level, in order.
QList<qsizetype> ocorrencias(const QString& texto, const QString& palavra) {
    // The blank inside "GROUP BY" becomes \s+, so the two words also match with several blanks or
    // a line break between them.
    const QRegularExpression re(
        QStringLiteral("\\b") + QString(palavra).replace(' ', QStringLiteral("\\s+")) + QStringLiteral("\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> r;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const qsizetype p = it.next().capturedStart();
        if (noNivelSuperior(texto, p)) r << p;
    }
    return r;
}

// Only blanks may stand between the position and the line break before it; the start of the text
// counts as a line start too.
bool iniciaLinha(const QString& texto, qsizetype posicao) {
    for (qsizetype i = posicao - 1; i >= 0; --i) {
        if (texto[i] == QLatin1Char('\n')) return true;
        if (!texto[i].isSpace()) return false;
    }
    return true;
}

// Each keyword starts a line of its own: a "{keyword}" marker becomes the keyword and a line break; without
// marker, a line break goes before the keyword's first top-level occurrence.
QString separarPalavras(QString texto) {
    for (const QString& palavra : kPalavras) {
        const QString marcador = QLatin1Char('{') + palavra + QLatin1Char('}');
        if (texto.contains(marcador, Qt::CaseInsensitive)) {
            texto.replace(marcador, palavra + QLatin1Char('\n'), Qt::CaseInsensitive);
            continue;
        }
        const QList<qsizetype> lista = ocorrencias(texto, palavra);
        // The check avoids adding an empty line when the keyword already leads its line.
        if (!lista.isEmpty() && !iniciaLinha(texto, lista.first()))
            texto.insert(lista.first(), QLatin1Char('\n'));
    }
    return texto;
}

int linhaDaPosicao(const QString& texto, qsizetype posicao) {
    // The number of line breaks before the position is the zero-based index of its line, provided
    // the text was joined from the same list with "\n".
    return int(QStringView(texto).left(posicao).count(QLatin1Char('\n')));
}

bool iniciaCom(const QString& linha, const QString& palavra) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    return linha.trimmed().replace(espacos, QStringLiteral(" ")).startsWith(palavra, Qt::CaseInsensitive);
}

// The line the WHERE part's conditions start on. A condition already on the WHERE line moves to the next
// line so that the criteria can go before it.
int linhaDeInsercao(QStringList& linhas) {
    const QString texto = linhas.join(QLatin1Char('\n'));
    const QList<qsizetype> wheres = ocorrencias(texto, kPalavras[0]);
    if (!wheres.isEmpty()) {
        // With several top-level WHERE clauses, as in a union, the criteria go to the last one.
        const qsizetype p = wheres.last();
        const int linha = linhaDaPosicao(texto, p);
        const qsizetype inicioLinha = texto.lastIndexOf(QLatin1Char('\n'), p - 1) + 1;
        // 5 is the length of "WHERE". For "  where x=1" the keyword starts at 2, the cut falls at
        // 7, and " x=1" moves to a line of its own.
        const qsizetype fimPalavra = p - inicioLinha + 5;
        const QString resto = linhas[linha].mid(fimPalavra);
        if (!resto.trimmed().isEmpty()) {
            linhas[linha] = linhas[linha].left(fimPalavra);
            linhas.insert(linha + 1, resto);
        }
        return linha + 1;
    }
    // Without a WHERE, the new one goes before GROUP BY, else before ORDER BY, else at the end.
    // GROUP BY is tried first because it precedes ORDER BY in a select.
    int antes = int(linhas.size());
    for (const QString& palavra : {kPalavras[1], kPalavras[2]}) {
        const QList<qsizetype> lista = ocorrencias(texto, palavra);
        if (!lista.isEmpty()) {
            antes = linhaDaPosicao(texto, lista.last());
            break;
        }
    }
    linhas.insert(antes, kPalavras[0]);
    return antes + 1;
}

// The WHERE part already holds a condition after the insertion line (up to GROUP BY, ORDER BY or the end).
bool temCondicao(const QStringList& linhas, int inicio) {
    for (int i = inicio; i < linhas.size(); ++i) {
        if (iniciaCom(linhas[i], kPalavras[1]) || iniciaCom(linhas[i], kPalavras[2])) return false;
        if (!linhas[i].trimmed().isEmpty()) return true;
    }
    return false;
}

QStringList placeholders(const QString& texto) {
    // Brackets cannot occur inside a name, so "[]" is ignored. Repeated names are returned as
    // often as they occur; rebuildParams drops the duplicates.
    static const QRegularExpression re(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QStringList nomes;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        nomes << it.next().captured(1);
    return nomes;
}

} // namespace

QString TCriterionItem::DisplayName(int indice) const {
    return Name.isEmpty() ? QStringLiteral("Item %1").arg(indice) : Name;
}

void TVXSQLBuilder::setSQL(const QStringList& linhas) {
    FSQL = linhas;
    // Cleared first because rebuildParams carries over the value of each name it finds in the old
    // list.
    FStringParams.clear();
    rebuildParams();
}

void TVXSQLBuilder::AddCriterion(const QString& nome, const QString& criterio, bool ativo) {
    // Criteria can also be changed directly, but the parameter list follows only when
    // rebuildParams runs.
    Criteria.push_back({nome.trimmed(), ativo, criterio});
    rebuildParams();
}

bool TVXSQLBuilder::setParam(const QString& nome, const QString& valor) {
    for (TStringParam& p : FStringParams)
        if (p.Name == nome) {
            p.Value = valor;
            return true;
        }
    return false;
}

// Collects the names in order of first appearance, template first and then the criteria. Disabled
// criteria count as well, so their parameters can be set before they are enabled.
void TVXSQLBuilder::rebuildParams() {
    QString texto = FSQL.join(QLatin1Char('\n'));
    for (const TCriterionItem& c : Criteria)
        texto += QLatin1Char('\n') + c.Criterion;
    std::vector<TStringParam> novos;
    for (const QString& nome : placeholders(texto)) {
        if (std::any_of(novos.begin(), novos.end(), [&](const TStringParam& p) { return p.Name == nome; }))
            continue;
        QString valor;
        // Values are looked up in the old list, which must therefore stay untouched until the new
        // one is complete.
        for (const TStringParam& p : FStringParams)
            if (p.Name == nome) valor = p.Value;
        novos.push_back({nome, valor});
    }
    FStringParams = std::move(novos);
}

void TVXSQLBuilder::prepareSQL() {
    QStringList ativos;
    for (const TCriterionItem& c : Criteria)
        if (c.Enabled) ativos << c.Criterion;
    FPreparedSQL = FSQL;
    if (!ativos.isEmpty()) {
        // Split again after the keywords are separated, because the steps below address the text
        // by line index.
        FPreparedSQL = separarPalavras(FSQL.join(QLatin1Char('\n'))).split(QLatin1Char('\n'));
        const int linha = linhaDeInsercao(FPreparedSQL);
        // Has to be asked before the criteria are inserted, or they would be taken for the
        // template's own condition.
        const bool juntar = temCondicao(FPreparedSQL, linha);
        for (qsizetype i = 0; i < ativos.size(); ++i) {
            const bool ultimo = i == ativos.size() - 1;
            // Criteria A and B above an existing "x=1" give "A AND", "B AND", "x=1"; with no
            // condition below, B ends without AND.
            FPreparedSQL.insert(linha + int(i),
                                QStringLiteral("       ") + ativos[i] +
                                    (ultimo && !juntar ? QString() : QStringLiteral(" AND ")));
        }
    }
    // Done last so that placeholders inside the inserted criteria are filled too; a parameter
    // without a value becomes empty text.
    for (QString& l : FPreparedSQL)
        for (const TStringParam& p : FStringParams)
            l.replace(QLatin1Char('[') + p.Name + QLatin1Char(']'), p.Value);
}
