/*
 * Records when each catalogue area was last updated, in the table atualizacao, and names the
 * areas. Dates are kept there as text in whatever form they were given; lerData accepts several
 * forms, and DataAtualizacao hands them back in a single one. A missing row and an unreadable date
 * look the same to callers: an invalid date or an empty text.
 */
#include "CatalogDates.h"

#include "store/Configuracoes.h"
#include "store/Database.h"

namespace {
QDateTime lerData(const QString& texto) {
    // A format must match the whole text, so they are tried in turn: "05.03.2024 14:30:00" fails
    // the first four and matches the fifth. A date without a time gives midnight.
    for (const char* formato :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
          "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd", "dd.MM.yyyy", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), QLatin1String(formato));
        if (d.isValid()) return d;
    }
    return {};
}
} // namespace

QDateTime DataUltimaAtualizacao(const QSqlDatabase& db, const QString& tabela) {
    // like ignores the case of ASCII letters in the area name.
    SqlQuery q(db, QStringLiteral("select dataatualizacao from atualizacao where tabela like :tabela"));
    q.bind(QStringLiteral("tabela"), tabela).exec();
    return q.next() ? lerData(q.value(0).toString()) : QDateTime();
}

QString DataAtualizacao(const QSqlDatabase& db, const QString& tabela) {
    const QDateTime data = DataUltimaAtualizacao(db, tabela);
    // "2024-03-05 08:07:09" comes out as "05.03.2024 08:07:09".
    return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

void GravarDataAtualizacao(const QSqlDatabase& db, const QString& tabela, const QString& data) {
    // An existing row is updated through its codigo, otherwise one is inserted. `data` is stored
    // unparsed, so a form lerData does not know will later read as no date.
    SqlQuery existe(db, QStringLiteral("select codigo from atualizacao where tabela = :tabela"));
    existe.bind(QStringLiteral("tabela"), tabela).exec();
    if (existe.next())
        SqlQuery(db, QStringLiteral("update atualizacao set dataatualizacao = :data where codigo = :codigo"))
            .bind(QStringLiteral("data"), data)
            .bind(QStringLiteral("codigo"), existe.value(0))
            .exec();
    else
        SqlQuery(db,
                 QStringLiteral("insert into atualizacao (tabela, dataatualizacao) values (:tabela, :data)"))
            .bind(QStringLiteral("tabela"), tabela)
            .bind(QStringLiteral("data"), data)
            .exec();
}

void AlterarAtualizado(const QSqlDatabase& db, bool Valor) {
    // Kept in the DATABASE group, which LimparTabela spares when it empties configuracoes.
    setConfiguracao(db, QStringLiteral("DATABASE"), QStringLiteral("ATUALIZADO"),
                    Valor ? QStringLiteral("S") : QStringLiteral("N"));
}

const QStringList& AreasCatalogo() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList areas = {QStringLiteral("cidade"),
                                      QStringLiteral("cliente"),
                                      QStringLiteral("clientesatualizar"),
                                      QStringLiteral("referencia"),
                                      QStringLiteral("referencia_bloqueado"),
                                      QStringLiteral("padronizacao_bloqueio"),
                                      QStringLiteral("referenciacaixa"),
                                      QStringLiteral("marketing"),
                                      QStringLiteral("videos"),
                                      QStringLiteral("detalhe360"),
                                      QStringLiteral("tabelapreco"),
                                      QStringLiteral("tabelaprecoatualizar"),
                                      QStringLiteral("detalhe_informacao"),
                                      QStringLiteral("padronizacao"),
                                      QStringLiteral("padronizacaodetalhe"),
                                      QStringLiteral("materiais")};
    return areas;
}

const QStringList& AreasMidia() {
    // Each of these names also appears in AreasCatalogo; a name changed in one list has to change
    // in the other.
    static const QStringList areas = {QStringLiteral("marketing"), QStringLiteral("padronizacao"),
                                      QStringLiteral("padronizacaodetalhe"), QStringLiteral("detalhe360"),
                                      QStringLiteral("videos")};
    return areas;
}
