#include "SchemaDescription.h"

#include "store/Database.h"

#include <QFile>
#include <QTextStream>
#include <sqlite3.h>
#include <vector>

namespace {

bool autoincremento(const QSqlDatabase& db, const QString& tabela, const QString& coluna) {
    int autoinc = 0;
    sqlite3_table_column_metadata(HandleSqlite(db), "main", tabela.toUtf8().constData(),
                                  coluna.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr, &autoinc);
    return autoinc != 0;
}

// Optional facts are appended in a fixed order, because lines are compared as whole strings. A key
// column `chave` of table `cache` declared VARCHAR(50) gives "cache: chave varchar(50) pk=1".
QStringList colunas(const QSqlDatabase& db, const QString& tabela) {
    QStringList linhas;
    SqlQuery q(db,
               QStringLiteral(
                   "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t) ORDER BY cid"));
    q.bind(QStringLiteral("t"), tabela).exec();
    while (q.next()) {
        const QString nome = q.value(0).toString();
        QString linha = QStringLiteral("%1: %2 %3").arg(tabela, nome, q.value(1).toString().toLower());
        if (q.value(2).toInt()) linha += QStringLiteral(" notnull");
        if (!q.value(3).isNull()) linha += QStringLiteral(" default=") + q.value(3).toString();
        // pk is the column's 1-based place in the primary key and 0 outside it, so a composite key
        // also shows its order.
        if (q.value(4).toInt()) linha += QStringLiteral(" pk=") + q.value(4).toString();
        if (autoincremento(db, tabela, nome)) linha += QStringLiteral(" autoincrement");
        linhas.append(linha);
    }
    return linhas;
}

QStringList chavesEstrangeiras(const QSqlDatabase& db, const QString& tabela) {
    QStringList linhas;
    SqlQuery q(
        db, QStringLiteral(
                "SELECT \"from\", \"table\", \"to\", on_delete, on_update FROM pragma_foreign_key_list(:t)"));
    q.bind(QStringLiteral("t"), tabela).exec();
    while (q.next())
        linhas.append(QStringLiteral("%1: fk %2 -> %3(%4) on delete %5 on update %6")
                          .arg(tabela, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString().toLower(), q.value(4).toString().toLower()));
    // Sorted by text so the result does not depend on the order in which SQLite lists the keys.
    linhas.sort();
    return linhas;
}

QStringList indices(const QSqlDatabase& db, const QString& tabela) {
    QStringList linhas;
    // Origin 'c' keeps indexes made by CREATE INDEX and drops those SQLite builds for UNIQUE and
    // PRIMARY KEY constraints.
    SqlQuery q(db, QStringLiteral("SELECT name FROM pragma_index_list(:t) WHERE origin = 'c' ORDER BY name"));
    q.bind(QStringLiteral("t"), tabela).exec();
    while (q.next()) {
        const QString nome = q.value(0).toString();
        // seqno keeps the key order, so an index on (a, b) differs from one on (b, a).
        SqlQuery cols(db, QStringLiteral("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"));
        cols.bind(QStringLiteral("i"), nome).exec();
        QStringList nomes;
        while (cols.next())
            nomes.append(cols.value(0).toString());
        linhas.append(
            QStringLiteral("%1: index %2 (%3)").arg(tabela, nome, nomes.join(QStringLiteral(", "))));
    }
    return linhas;
}

} // namespace

QStringList DescreverEsquema(const QSqlDatabase& db) {
    QStringList tabelas;
    SqlQuery q(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name"));
    q.exec();
    while (q.next())
        tabelas.append(q.value(0).toString());
    QStringList linhas;
    for (const QString& tabela : tabelas)
        linhas << colunas(db, tabela) << chavesEstrangeiras(db, tabela) << indices(db, tabela);
    return linhas;
}

QStringList LerDescricao(const QString& arquivo) {
    QFile f(arquivo);
    // An unreadable file yields one message line, which then shows up in the diff with the path
    // instead of passing for an empty schema.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("<não foi possível ler %1>").arg(arquivo)};
    QStringList linhas;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (!linha.isEmpty() && !linha.startsWith('#')) linhas.append(linha);
    }
    return linhas;
}

QString DiferencaLinhas(const QStringList& esperado, const QStringList& obtido) {
    // Longest common subsequence, then a walk that prints only what differs.
    const qsizetype n = esperado.size(), m = obtido.size();
    // lcs[i][j] is the common length of the tails starting at i and j. The extra row and column of
    // zeros stand for empty tails, and filling from the end means each cell's neighbours are
    // ready.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] =
                esperado[i] == obtido[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QString diff;
    qsizetype i = 0, j = 0;
    // Expected {a, b} against obtained {b, c}: a differs from b and lcs[1][0] = 1 beats lcs[0][1]
    // = 0, so "- a" is printed; b matches silently; "+ c" is left over. On a tie the expected line
    // goes first. Testing j == m before reading lcs[i][j + 1] keeps the index inside the table,
    // and the last branch is reached only while j < m.
    while (i < n || j < m) {
        if (i < n && j < m && esperado[i] == obtido[j]) {
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            diff += QStringLiteral("- ") + esperado[i++] + '\n';
        } else {
            diff += QStringLiteral("+ ") + obtido[j++] + '\n';
        }
    }
    return diff;
}
