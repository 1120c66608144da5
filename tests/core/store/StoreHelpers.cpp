/*
 * Builds the database states that store tests start from and turns query results into values they
 * can compare; errors are left to the statement wrappers.
 */
#include "StoreHelpers.h"

#include "store/Database.h"
#include "store/uVXUpdateList.h"

void ExecutarScriptsAte(const QSqlDatabase& db, int ultimo) {
    const TVXUpdateCollection& scripts = ListaAtualizacoes().List;
    // Script 1 runs outside the loop because it is not recorded; the records begin at 2.
    ExecutarSQL(db, scripts.Items(0).texto());
    for (int i = 1; i < ultimo; ++i) {
        const TVXUpdateItem& item = scripts.Items(i);
        ExecutarSQL(db, item.texto());
        SqlQuery(db, QStringLiteral(
                         "insert into atualizacoes (codigo, data, versao) values (:c, CURRENT_DATE, :v)"))
            .bind(QStringLiteral("c"), item.ID)
            .bind(QStringLiteral("v"), item.Versao)
            .exec();
    }
}

std::string CodigosRegistrados(const QSqlDatabase& db) {
    SqlQuery q(db, QStringLiteral("SELECT codigo FROM atualizacoes ORDER BY codigo"));
    q.exec();
    QStringList faixas;
    // This starts as an empty range, so the first fecharFaixa adds nothing. Codes 2, 3, 7 close
    // "2-3" on reaching 7 and give "2-3,7"; no rows give an empty string.
    int inicio = 0, fim = -1;
    const auto fecharFaixa = [&] {
        if (fim >= inicio)
            faixas.append(inicio == fim ? QString::number(inicio)
                                        : QStringLiteral("%1-%2").arg(inicio).arg(fim));
    };
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        if (codigo != fim + 1) {
            fecharFaixa();
            inicio = codigo;
        }
        fim = codigo;
    }
    fecharFaixa();
    return faixas.join(',').toStdString();
}

int Contar(const QSqlDatabase& db, const QString& sql) {
    SqlQuery q(db, sql);
    q.exec();
    // -1 means no row came back, which a count of 0 does not.
    return q.next() ? q.value(0).toInt() : -1;
}
