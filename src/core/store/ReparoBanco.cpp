/*
 * Checks a SQLite file and, if it is damaged, rebuilds it from the rows that can still be read.
 * `RepararBanco` drives the work: `VerificarBanco` decides whether repair is needed, `reconstruir`
 * fills a new file with the current schema and copies table by table, and then the damaged file is
 * copied aside and the new one swapped in. The source is opened read-only and stays in place until
 * the swap, so a failed rebuild leaves it as it was. Losses and counts gather in
 * `TResultadoReparo`, which `Resumo` turns into the user's message.
 */
#include "ReparoBanco.h"

#include "Database.h"
#include "DatabaseFiles.h"
#include "FalhasDoBanco.h"
#include "uVXUpdateList.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace {
// Numbers the connection names, as Qt identifies connections by name; atomic so that repairs on
// different threads do not pick the same one.
std::atomic<int> gConexoes{0};
constexpr int kMaxProblemas = 20;

// The script records of the rebuilt file are its own; SQLite's tables are SQLite's.
bool copiavel(const QString& tabela) {
    // SQLite reserves the `sqlite_` prefix and refuses to create such tables, so running their
    // stored CREATE statement would fail.
    return !tabela.startsWith(QLatin1String("sqlite_")) && tabela != QLatin1String("atualizacoes");
}

// A statement on a raw handle, finalized however it ends.
class Comando {
public:
    Comando(sqlite3* db, const QString& sql) {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &FStmt, nullptr) != SQLITE_OK) {
            // The message is copied before any further call on the handle can change it. The
            // cleanup is done here because a constructor that throws never gets its destructor
            // run; finalizing a null statement is harmless.
            const ErroSqlite erro(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
            sqlite3_finalize(FStmt);
            throw erro;
        }
    }
    ~Comando() { sqlite3_finalize(FStmt); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    sqlite3_stmt* operator*() const { return FStmt; }

private:
    sqlite3_stmt* FStmt = nullptr;
};

// Makes its own copy, since SQLite's buffer is valid only until the next step. A NULL column comes
// out as an empty string, which `reconstruir` relies on to recognise a table without a CREATE
// statement.
QString texto(sqlite3_stmt* st, int coluna) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)));
}

// Opened read-only and without the usual first read: a damaged file must still open for what it holds.
class Danificado {
public:
    explicit Danificado(const QString& arquivo) {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &FDb, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails; it carries the error
            // text and still has to be closed.
            const ErroSqlite erro(QString::fromUtf8(sqlite3_errmsg(FDb)), sqlite3_errcode(FDb));
            sqlite3_close_v2(FDb);
            throw erro;
        }
    }
    ~Danificado() { sqlite3_close_v2(FDb); }
    Danificado(const Danificado&) = delete;
    Danificado& operator=(const Danificado&) = delete;
    sqlite3* handle() const { return FDb; }

    // Name and CREATE statement of every table whose schema row can be read.
    QList<QPair<QString, QString>> tabelas() const {
        QList<QPair<QString, QString>> r;
        Comando q(FDb, QStringLiteral("select name, sql from sqlite_master where type = 'table'"));
        // Ends on an error just as on the last row, so tables listed before a damaged part of the
        // schema are still returned.
        while (sqlite3_step(*q) == SQLITE_ROW)
            r.append({texto(*q, 0), texto(*q, 1)});
        return r;
    }

private:
    sqlite3* FDb = nullptr;
};

QStringList colunas(sqlite3* db, const QString& tabela) {
    QStringList r;
    Comando q(db, QStringLiteral("select name from pragma_table_info(?1)"));
    const QByteArray nome = tabela.toUtf8();
    sqlite3_bind_text(*q, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(*q) == SQLITE_ROW)
        r.append(texto(*q, 0));
    return r;
}

// Inner quotes are doubled, as SQL requires: `a"b` becomes `"a""b"`. It works on a copy because
// `replace` changes the string in place.
QString identificador(const QString& nome) {
    return '"' + QString(nome).replace('"', QLatin1String("\"\"")) + '"';
}

// What was read of one table.
struct Leitura {
    qint64 linhas = 0;
    qint64 recusadas = 0;      // read, but refused by the current schema
    int trechosPerdidos = 0;   // damaged stretches skipped
    bool interrompida = false; // nothing after a damaged stretch could be reached
    // `interrompida` needs no test here, because it is set only along with at least one lost
    // stretch.
    bool perdeu() const { return recusadas > 0 || trechosPerdidos > 0; }
};

// Where to go on after a damaged stretch that follows rowid `depois`: the rowid just before the first one
// that can still be reached, looking further and further ahead (the row after `depois` is given up, so the
// copy always moves on); nothing when none can be reached.
std::optional<qint64> proximoLegivel(sqlite3* db, const QString& tabela, qint64 depois) {
    Comando q(db, QStringLiteral("select rowid from %1 where rowid > ?1 order by rowid limit 1")
                      .arg(identificador(tabela)));
    // The jump doubles at each failure. If 100 was the last row read and 101 to 110 are
    // unreadable, the tries start after 101, 102, 104, 108 and 116; the last finds row 117 and
    // returns 116, so copying resumes at 117. Rows 111 to 116 are given up with the stretch. The
    // bound keeps `depois + salto` within 64 bits.
    for (qint64 salto = 1; salto > 0 && depois <= std::numeric_limits<qint64>::max() - salto; salto *= 2) {
        sqlite3_reset(*q);
        sqlite3_bind_int64(*q, 1, depois + salto);
        const int rc = sqlite3_step(*q);
        if (rc == SQLITE_ROW) return sqlite3_column_int64(*q, 0) - 1;
        // No rows lie beyond this point, so a longer jump could not find one either.
        if (rc == SQLITE_DONE) return std::nullopt;
    }
    return std::nullopt;
}

// Copies the rows of `tabela` that can be read, in rowid order, into the same columns of the new file.
Leitura copiarTabela(sqlite3* origem, sqlite3* destino, const QString& tabela) {
    Leitura leitura;
    QStringList comuns;
    const QStringList novas = colunas(destino, tabela);
    // Only columns present on both sides are copied. A column dropped from the current schema is
    // left behind, and a new one takes its default.
    for (const QString& c : colunas(origem, tabela))
        if (novas.contains(c, Qt::CaseInsensitive)) comuns.append(identificador(c));
    if (comuns.isEmpty()) return leitura;
    Comando ler(origem, QStringLiteral("select rowid, %1 from %2 where rowid > ?1 order by rowid")
                            .arg(comuns.join(','), identificador(tabela)));
    Comando gravar(destino, QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(identificador(tabela), comuns.join(','),
                                     QStringList(comuns.size(), QStringLiteral("?")).join(',')));
    // The lowest possible value, so that the first pass starts before the table's first ordinary
    // rowid.
    qint64 ultimo = std::numeric_limits<qint64>::min();
    for (;;) {
        // A statement has to be reset before it can be bound again, both after an error and
        // between rounds. Each round restarts the select just after `ultimo`.
        sqlite3_reset(*ler);
        sqlite3_bind_int64(*ler, 1, ultimo);
        int rc;
        // Column 0 is the rowid, so the copied columns start at 1, which is also where SQLite's
        // parameter numbers start. `sqlite3_bind_value` keeps each value's type, including NULL
        // and blobs.
        while ((rc = sqlite3_step(*ler)) == SQLITE_ROW) {
            for (int i = 0; i < int(comuns.size()); ++i)
                sqlite3_bind_value(*gravar, i + 1, sqlite3_column_value(*ler, i + 1));
            ++(sqlite3_step(*gravar) == SQLITE_DONE ? leitura.linhas : leitura.recusadas);
            sqlite3_reset(*gravar);
            // Moves on for refused rows too, so a row the new schema rejects is counted once and
            // not read again after a skip.
            ultimo = sqlite3_column_int64(*ler, 0);
        }
        // SQLITE_DONE is the only regular end; any other code here means the read hit a damaged
        // stretch.
        if (rc == SQLITE_DONE) return leitura;
        ++leitura.trechosPerdidos;
        const std::optional<qint64> seguinte = proximoLegivel(origem, tabela, ultimo);
        if (!seguinte) {
            leitura.interrompida = true;
            return leitura;
        }
        ultimo = *seguinte;
    }
}

// A NULL `situacao` is treated as 'A' and so counted. The figures serve the report only, so a
// table that cannot be queried gives 0 and does not undo a finished rebuild. `tabela` is pasted
// into the SQL and must be a fixed name.
int naoAceitos(const QSqlDatabase& db, const char* tabela) {
    try {
        SqlQuery q(db, QStringLiteral("select count(*) from %1 where coalesce(situacao, 'A') <> 'R'")
                           .arg(QLatin1String(tabela)));
        q.exec();
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const AppError&) {
        return 0;
    }
}

// Builds `novo` from what `arquivo` still holds; fills the losses and counts of `r`.
void reconstruir(const QString& arquivo, const QString& novo, TResultadoReparo& r) {
    // Removes what an interrupted earlier attempt may have left, so the build starts from an empty
    // file.
    QFile::remove(novo);
    const QString conexao = QStringLiteral("reparo_%1").arg(gConexoes++);
    try {
        QSqlDatabase db = AbrirBanco(conexao, novo);
        // The current schema comes before any row, so that `copiarTabela` can match old columns
        // against today's tables.
        AplicarAtualizacoesFabrica(db);
        sqlite3* destino = HandleSqlite(db);
        const Danificado origem(arquivo);
        const QList<QPair<QString, QString>> tabelas = origem.tabelas();
        // With no readable table the result would be an empty database; throwing keeps it from
        // replacing the damaged file.
        if (tabelas.isEmpty())
            throw AppError(QStringLiteral("nenhuma tabela pôde ser lida do arquivo danificado"));
        ExecutarSQL(db, QStringLiteral("begin"));
        bool perdeuAlgo = false;
        for (const auto& [tabela, criacao] : tabelas) {
            if (!copiavel(tabela)) continue;
            // A table the current schema does not know is recreated from its own statement, so its
            // rows are kept as well.
            if (colunas(destino, tabela).isEmpty() && !criacao.isEmpty()) ExecutarSQL(db, criacao);
            Leitura l;
            try {
                // Failures are caught per table, so one that cannot be read at all does not cost
                // the others. `l` is then still at its initial zeros and gets marked as one lost
                // stretch.
                l = copiarTabela(origem.handle(), destino, tabela);
            } catch (const DatabaseError&) {
                // Not even its first row could be asked for.
                l.trechosPerdidos = 1;
                l.interrompida = true;
            }
            if (!l.perdeu()) continue;
            perdeuAlgo = true;
            QStringList perdido;
            if (l.trechosPerdidos > 0)
                perdido.append(
                    l.interrompida
                        ? QStringLiteral("o restante da tabela não pôde ser lido")
                        : QStringLiteral("%1 trecho(s) ilegível(is) perdido(s)").arg(l.trechosPerdidos));
            if (l.recusadas > 0)
                perdido.append(QStringLiteral("%1 linha(s) inválida(s) descartada(s)").arg(l.recusadas));
            r.perdas.append(QStringLiteral("%1: %2 linha(s) recuperada(s); %3")
                                .arg(tabela)
                                .arg(l.linhas)
                                .arg(perdido.join(QStringLiteral("; "))));
        }
        // The catalogue comes back whole with the next update: its dates go, so it is asked for in full.
        if (perdeuAlgo) ExecutarSQL(db, QStringLiteral("delete from atualizacao"));
        // The counts that follow read the committed rows.
        ExecutarSQL(db, QStringLiteral("commit"));
        r.pedidos = naoAceitos(db, "pedido");
        r.clientes = naoAceitos(db, "cliente");
        r.visitas = naoAceitos(db, "visita");
        ConferirBanco(db);
    } catch (...) {
        // Closes the connection before deleting its file. `db` and `origem` belong to the try
        // block and are already gone here, as Qt wants no live copies when a connection is
        // removed. The error goes on to `RepararBanco`.
        FecharBanco(conexao);
        QFile::remove(novo);
        throw;
    }
    FecharBanco(conexao);
}

} // namespace

TVerificacaoBanco VerificarBanco(const QString& arquivo) {
    TVerificacaoBanco v;
    if (!QFile::exists(arquivo)) {
        v.problemas.append(QStringLiteral("o arquivo não existe"));
        return v;
    }
    try {
        const Danificado banco(arquivo);
        Comando q(banco.handle(), QStringLiteral("PRAGMA integrity_check(%1)").arg(kMaxProblemas));
        int rc;
        while ((rc = sqlite3_step(*q)) == SQLITE_ROW)
            v.problemas.append(texto(*q, 0));
        if (rc != SQLITE_DONE) v.problemas.append(QString::fromUtf8(sqlite3_errmsg(banco.handle())));
    } catch (const AppError& e) {
        v.problemas.append(e.mensagem());
    }
    // A sound file answers with the single row "ok". Anything else, including "ok" followed by a
    // read error, counts as damaged. The "ok" is then cleared so that `problemas` lists only real
    // problems.
    v.integro = v.problemas == QStringList{QStringLiteral("ok")};
    if (v.integro) v.problemas.clear();
    return v;
}

// `necessario`, `falha` and `reparado` tell the outcomes apart: a sound file returns early and
// unchanged, a failure fills `falha`, and `reparado` is set only after the swap. `telas` is merely
// passed on to `TrocarBanco`.
TResultadoReparo RepararBanco(const QString& arquivo, TdmGlobal* telas) {
    TResultadoReparo r;
    if (!QFile::exists(arquivo)) {
        r.falha = QStringLiteral("o arquivo %1 não existe").arg(arquivo);
        return r;
    }
    r.necessario = !VerificarBanco(arquivo).integro;
    if (!r.necessario) return r;
    const QString novo = arquivo + QStringLiteral(".reparo");
    try {
        reconstruir(arquivo, novo, r);
    } catch (const AppError& e) {
        r.falha = e.mensagem();
        return r;
    }
    r.copiaDanificada = arquivo + QStringLiteral(".danificado");
    // QFile::copy refuses to overwrite, so the copy kept from an earlier repair has to go first.
    QFile::remove(r.copiaDanificada);
    // The order matters: `||` stops at a failed copy, so the original is not replaced unless its
    // damaged state has been saved.
    if (!QFile::copy(arquivo, r.copiaDanificada) || !TrocarBanco(arquivo, novo, telas)) {
        QFile::remove(novo);
        r.falha = QStringLiteral("não foi possível substituir o arquivo %1").arg(arquivo);
        r.copiaDanificada.clear();
        return r;
    }
    r.reparado = true;
    return r;
}

QString TResultadoReparo::Resumo() const {
    // Tested before `necessario`, because a missing file fails before that field is worked out.
    if (!falha.isEmpty()) return QStringLiteral("O banco de dados não foi reparado: %1.").arg(falha);
    if (!necessario) return QStringLiteral("O banco de dados está íntegro; nada foi alterado.");
    QStringList linhas{
        QStringLiteral("O banco de dados foi reparado. O arquivo danificado foi guardado em %1.")
            .arg(copiaDanificada)};
    linhas.append(QStringLiteral("Mantidos, ainda não aceitos pela fábrica: %1 pedido(s), %2 cliente(s), "
                                 "%3 visita(s).")
                      .arg(pedidos)
                      .arg(clientes)
                      .arg(visitas));
    if (perdas.isEmpty())
        linhas.append(QStringLiteral("Nenhum registro foi perdido."));
    else {
        // Losses are recorded exactly when `reconstruir` clears the update dates, so the catalogue
        // line belongs to this branch.
        linhas.append(QStringLiteral("Partes ilegíveis perdidas:"));
        linhas += perdas;
        linhas.append(QStringLiteral("O catálogo será carregado inteiro na próxima atualização."));
    }
    return linhas.join('\n');
}
