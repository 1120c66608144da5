#include "uVXUpdateList.h"

#include "Database.h"

QString TVXUpdateItem::tituloExibido() const {
    return Titulo.isEmpty() ? QStringLiteral("Nova Atualização") : Titulo;
}

TVXUpdateItem& TVXUpdateCollection::Add(const QString& versao, const QString& titulo,
                                        const QStringList& sql) {
    int maior = 0;
    for (const TVXUpdateItem& item : FItems)
        maior = std::max(maior, item.ID);
    TVXUpdateItem item;
    item.Versao = versao;
    item.Titulo = titulo;
    item.SQL = sql;
    item.ID = maior + 1;
    FItems.append(item);
    return FItems.last();
}

const TVXUpdateItem* TVXUpdateCollection::PorID(int id) const {
    for (const TVXUpdateItem& item : FItems)
        if (item.ID == id) return &item;
    return nullptr;
}

namespace {

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela) {
    SqlQuery q(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' and name = :tabela"));
    q.bind(QStringLiteral("tabela"), tabela).exec();
    return q.next();
}

bool registrado(const QSqlDatabase& db, int codigo) {
    SqlQuery q(db, QStringLiteral("SELECT codigo FROM atualizacoes WHERE codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    return q.next();
}

// The script and its record stand or fall together, so a kill between the two can never run a script twice.
void executarERegistrar(QSqlDatabase& db, const TVXUpdateItem& item) {
    Savepoint s(db, QStringLiteral("script"));
    ExecutarSQL(db, item.texto());
    SqlQuery(db, QStringLiteral(
                     "insert into atualizacoes (codigo,'data',versao) values (:codigo,CURRENT_DATE,:versao)"))
        .bind(QStringLiteral("codigo"), item.ID)
        .bind(QStringLiteral("versao"), item.Versao)
        .exec();
    s.release();
}

// The bookkeeping table is the factory list's own script 1; the manager database borrows it, so there it
// is neither counted as one of the list's scripts nor reported under the list's code 1.
void garantirTabelaAtualizacoes(QSqlDatabase& db, bool scriptDaLista, ResultadoAtualizacao& r) {
    const TVXUpdateItem& criacao = ListaAtualizacoes().List.Items(0);
    try {
        if (tabelaExiste(db, QStringLiteral("atualizacoes"))) return;
        ExecutarSQL(db, criacao.texto());
        if (scriptDaLista) ++r.executados;
    } catch (const DatabaseError& e) {
        r.falhas.insert(scriptDaLista ? criacao.ID : 0, e.mensagem());
    }
}

ResultadoAtualizacao aplicarScripts(QSqlDatabase& db, const TVXUpdateList& lista, int primeiraPosicao) {
    ResultadoAtualizacao r;
    garantirTabelaAtualizacoes(db, &lista == &ListaAtualizacoes(), r);
    for (int i = primeiraPosicao - 1; i < lista.List.Count(); ++i) {
        const TVXUpdateItem& item = lista.List.Items(i);
        try {
            if (!item.Enabled || registrado(db, item.ID)) continue;
            executarERegistrar(db, item);
            ++r.executados;
        } catch (const DatabaseError& e) {
            r.falhas.insert(item.ID, e.mensagem());
        }
    }
    return r;
}

// One transaction around the whole list (one disk sync instead of one per script); each script has its
// own savepoint, so a failing script is undone alone and the others still commit.
ResultadoAtualizacao aplicar(QSqlDatabase& db, const TVXUpdateList& lista, int primeiraPosicao) {
    ResultadoAtualizacao r;
    try {
        Transacao t(db);
        r = aplicarScripts(db, lista, primeiraPosicao);
        t.commit();
    } catch (const DatabaseError& e) {
        r.executados = 0;
        r.falhas.insert(0, e.mensagem());
    }
    return r;
}

} // namespace

ResultadoAtualizacao AplicarAtualizacoesFabrica(QSqlDatabase& db) {
    return aplicar(db, ListaAtualizacoes(), 2);
}

ResultadoAtualizacao AplicarAtualizacoesGerenciador(QSqlDatabase& db) {
    return aplicar(db, ListaGerenciador(), 1);
}
