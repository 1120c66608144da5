/*
 * Opens, updates and closes the manager and factory databases, and answers small queries on them.
 * Opening goes through abrirAtualizado, which runs the update scripts and lets exigirScripts
 * decide whether a failure is fatal. The methods find their database by connection name, so a
 * factory method needs FBanco set and AbrirFabrica called first. Maintenance closes both
 * connections and works on the files from a background task under a connection name of its own.
 */
#include "udmGlobal.h"

#include "Configuracoes.h"
#include "DataRoot.h"
#include "Exclusoes.h"
#include "app/uFuncoes.h"
#include "net/MainThread.h"

#include <QPointer>
#include <QThread>

namespace {
const QString kArquivoGerenciador = QStringLiteral("gerenciador.db");
const QString kConexaoManutencao = QStringLiteral("manutencao");

// Table and column names never come from outside: only names the database's own schema declares pass.
void exigirColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna) {
    SqlQuery q(db, QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_table_info(m.name) c "
                                  "WHERE m.type = 'table' AND m.name = :tabela AND c.name = :coluna"));
    q.bind(QStringLiteral("tabela"), tabela).bind(QStringLiteral("coluna"), coluna).exec();
    if (!q.next())
        throw DatabaseError(
            QStringLiteral("Tabela ou coluna desconhecida: %1 %2").arg(tabela, coluna).trimmed());
}

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela) {
    SqlQuery q(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' and name = :tabela"));
    q.bind(QStringLiteral("tabela"), tabela).exec();
    return q.next();
}

// Quotes a name for use in SQL, doubling inner quotes: a"b becomes "a""b".
QString identificador(const QString& nome) {
    return '"' + QString(nome).replace('"', QLatin1String("\"\"")) + '"';
}

// The scripts run first, so VACUUM also packs what they changed. It cannot run inside a
// transaction, and the scripts' own one has ended by then.
void compactar(const QString& arquivo, bool fabrica) {
    QSqlDatabase db = AbrirBanco(kConexaoManutencao, arquivo);
    if (fabrica) AplicarAtualizacoesFabrica(db);
    ExecutarSQL(db, QStringLiteral("VACUUM;"));
}

// The names are read into a list before any factory file is opened, because compactar uses the
// same connection name.
QStringList fabricasAtivas() {
    QStringList arquivos;
    QSqlDatabase db = AbrirBanco(kConexaoManutencao, TdmGlobal::DBPath(kArquivoGerenciador));
    SqlQuery q(db, QStringLiteral("select * from fabrica where inativo = 0"));
    q.exec();
    while (q.next())
        arquivos.append(q.value(QStringLiteral("caminhobanco")).toString());
    return arquivos;
}

// The inner try keeps one factory's failure from stopping the others: if the second of three
// fails, the third is still compacted. A failure on the manager database ends the run, since the
// factory list comes from it. An empty result means success.
QString executarManutencao() {
    QStringList erros;
    try {
        compactar(TdmGlobal::DBPath(kArquivoGerenciador), false);
        for (const QString& banco : fabricasAtivas()) {
            try {
                compactar(TdmGlobal::DBPath(banco), true);
            } catch (const AppError& e) {
                erros.append(e.mensagem());
            }
        }
    } catch (const AppError& e) {
        erros.append(e.mensagem());
    } catch (...) {
        // Runs on a pool task: nothing may escape, the screen waits for the outcome.
        erros.append(QStringLiteral("Falha inesperada na manutenção dos bancos de dados."));
    }
    // Reached on success and on failure alike, and on the thread that opened the connection, as Qt
    // requires.
    FecharBanco(kConexaoManutencao);
    return erros.join('\n');
}

// Failed scripts as a failure to open `arquivo`: any of them (`todos`), or only the list as a whole (code 0:
// no transaction could run on the file).
void exigirScripts(const ResultadoAtualizacao& r, const QString& arquivo, bool todos) {
    const auto falha = todos && !r.falhas.isEmpty() ? r.falhas.constBegin() : r.falhas.constFind(0);
    if (falha == r.falhas.constEnd()) return;
    throw DatabaseError(
        QStringLiteral("Não foi possível abrir o banco de dados \"%1\": o script %2 falhou (%3).")
            .arg(arquivo)
            .arg(falha.key())
            .arg(falha.value()));
}

// Opens `arquivo` on `conexao` and brings it up to date; the connection is closed again when that fails,
// so no half-opened database stays behind.
void abrirAtualizado(const QString& conexao, const QString& arquivo,
                     const std::function<void(QSqlDatabase&)>& atualizar) {
    try {
        // The handle lives only inside the try block, so it is gone before FecharBanco runs; Qt
        // wants no live copy of a connection that is being removed.
        QSqlDatabase db = AbrirBanco(conexao, arquivo);
        atualizar(db);
    } catch (const AppError&) {
        FecharBanco(conexao);
        throw;
    }
}
} // namespace

TdmGlobal::TdmGlobal(QObject* parent)
    : QObject(parent) {
    // Only the manager database is opened here; a failure leaves the constructor as an exception.
    // The factory waits for AbrirFabrica.
    AbrirGerenciador();
}

TdmGlobal::~TdmGlobal() {
    FecharConexoes();
}

QSqlDatabase TdmGlobal::sqlGerenciador() const {
    // false stops Qt from reopening a closed connection on lookup: after FecharConexoes the caller
    // gets a handle that is not open.
    return QSqlDatabase::database(ConexaoGerenciador, false);
}

QSqlDatabase TdmGlobal::sqlConn() const {
    return QSqlDatabase::database(ConexaoFabrica, false);
}

void TdmGlobal::AbrirGerenciador() {
    // SQLite creates a missing file but not a missing folder, so the folder comes first.
    DataRoot::CriarPastaBanco();
    const QString arquivo = DBPath(kArquivoGerenciador);
    abrirAtualizado(ConexaoGerenciador, arquivo, [this, &arquivo](QSqlDatabase& db) {
        UltimaAtualizacaoGerenciador = AplicarAtualizacoesGerenciador(db);
        // Every screen needs the manager's tables: a script that failed leaves an unusable database.
        exigirScripts(UltimaAtualizacaoGerenciador, arquivo, true);
    });
}

void TdmGlobal::AbrirFabrica() {
    const QString arquivo = DBPath(FBanco);
    abrirAtualizado(ConexaoFabrica, arquivo, [this, &arquivo](QSqlDatabase& db) {
        UltimaAtualizacaoFabrica = AplicarAtualizacoesFabrica(db);
        // A single script may fail and be retried at the next opening; the list not running at all may not.
        exigirScripts(UltimaAtualizacaoFabrica, arquivo, false);
        // Goes through sqlConn(), which already finds the connection just opened, and runs after
        // the scripts so that it reads the updated database.
        FAgrupar = getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("AGRUPAR_PRODUTOS_MOBILE"),
                                   QStringLiteral("-1"));
    });
    // Skipped when opening throws, so listeners can count on an open factory database.
    Q_EMIT fabricaConectada();
}

void TdmGlobal::FecharConexoes() {
    FecharBanco(ConexaoFabrica);
    FecharBanco(ConexaoGerenciador);
}

QString TdmGlobal::getConfiguracao(const QString& Grupo, const QString& Parametro,
                                   const QString& Default) const {
    // The leading :: selects the free function; without it the name would resolve to this method
    // and the call would not compile.
    return ::getConfiguracao(sqlConn(), Grupo, Parametro, Default);
}

void TdmGlobal::setConfiguracao(const QString& Grupo, const QString& Parametro, const QString& Valor) {
    ::setConfiguracao(sqlConn(), Grupo, Parametro, Valor);
}

QString TdmGlobal::getCache(const QString& Chave, const QString& Default) const {
    return ::getCache(sqlConn(), Chave, Default);
}

void TdmGlobal::updateCache(const QString& Chave, const QString& Data) {
    ::updateCache(sqlConn(), Chave, Data);
}

void TdmGlobal::removeCache(const QString& Chave) {
    ::removeCache(sqlConn(), Chave);
}

QString TdmGlobal::DBPath(const QString& FileName) {
    return DataRoot::DBPath(FileName);
}

TBancoInfo TdmGlobal::getBancoInfo(const QString& Banco, TBancoInfo info) const {
    SqlQuery q(sqlGerenciador(),
               QStringLiteral("SELECT distinct codigo,webservice,webservicelocal,caminhobanco,representante,"
                              "codrepresfabrica,tipo from fabrica where caminhobanco=:banco"));
    q.bind(QStringLiteral("banco"), Banco).exec();
    // For an unknown database the caller's `info` comes back unchanged.
    if (!q.next()) return info;
    info.MV = q.value(QStringLiteral("codigo")).toInt();
    info.Webservice = q.value(QStringLiteral("webservice")).toString();
    info.WebserviceLocal = q.value(QStringLiteral("webservicelocal")).toString();
    info.Banco = q.value(QStringLiteral("caminhobanco")).toString();
    info.Repres = q.value(QStringLiteral("representante")).toInt();
    info.RepresFabrica = q.value(QStringLiteral("codrepresfabrica")).toInt();
    info.Tipo = q.value(QStringLiteral("tipo")).toString();
    // The moment of this call, not a value read from the table.
    info.Sincronia = QDateTime::currentDateTime();
    return info;
}

int TdmGlobal::ProximoCodigo(const QString& Tabela, const QString& Coluna) const {
    // Names cannot be bound as parameters, so they are checked before being placed in the SQL
    // text.
    exigirColuna(sqlConn(), Tabela, Coluna);
    SqlQuery q(
        sqlConn(),
        QStringLiteral("select max(%1) as codigo from %2").arg(identificador(Coluna), identificador(Tabela)));
    q.exec();
    // max over an empty table still returns one row, holding NULL, so the first code is 1. Codes
    // 1, 2 and 5 give 6: gaps are not refilled. Nothing is reserved; until a row is inserted, the
    // next call returns the same number.
    if (!q.next() || q.value(0).isNull()) return 1;
    return q.value(0).toInt() + 1;
}

bool TdmGlobal::TabelaExiste(const QString& Tabela) const {
    return tabelaExiste(sqlConn(), Tabela);
}

bool TdmGlobal::TabelaExisteGerenciador(const QString& Tabela) const {
    return tabelaExiste(sqlGerenciador(), Tabela);
}

void TdmGlobal::ExcluirCliente(int Cliente) {
    ::ExcluirCliente(sqlConn(), Cliente);
}

void TdmGlobal::ExcluirPedido(int Pedido) {
    ::ExcluirPedido(sqlConn(), Pedido);
}

void TdmGlobal::LimparTabela(const QString& Nome) {
    ::LimparTabela(sqlConn(), Nome);
}

void LimparTabela(const QSqlDatabase& db, const QString& Nome) {
    // The name goes into the statement as text, so it must first match an existing table.
    if (!tabelaExiste(db, Nome)) throw DatabaseError(QStringLiteral("Tabela desconhecida: %1").arg(Nome));
    QString sql = QStringLiteral("delete from ") + identificador(Nome);
    // The application's own groups survive a reload of the server's configuration.
    if (Nome.compare(QLatin1String("configuracoes"), Qt::CaseInsensitive) == 0)
        sql += QStringLiteral(" where grupo <> 'DATABASE' and grupo <> 'PROXY' ");
    ExecutarSQL(db, sql);
}

int TdmGlobal::ClienteFabrica(int Codigo) const {
    SqlQuery q(sqlConn(), QStringLiteral("select codigofabrica from cliente where codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), Codigo).exec();
    // -1 means no such customer; a customer whose codigofabrica is NULL gives 0.
    return q.next() ? q.value(0).toInt() : -1;
}

std::unique_ptr<SqlQuery> TdmGlobal::buscaClienteCNPJ(const QString& CNPJ) const {
    // The caller owns the executed query and calls next() to reach the first row. It reads through
    // the factory connection, so it must be released before that is closed. With like, % and _ in
    // the argument act as wildcards.
    auto q =
        std::make_unique<SqlQuery>(sqlConn(), QStringLiteral("select * from cliente where cnpj like :cnpj"));
    q->bind(QStringLiteral("cnpj"), CNPJ).exec();
    return q;
}

void TdmGlobal::Manutencao(std::function<void(const QString& erro)> aoTerminar) {
    // Qt connections belong to their thread: close ours, let the task open its own.
    FecharConexoes();
    // Becomes null if this object is destroyed while the task runs. It is tested on the main
    // thread, just before the callback.
    QPointer<TdmGlobal> self(this);
    // PausarSincronia() is called here, before the task starts, and the lambda holds the handle,
    // so the pause covers both the wait and the compaction. getSincronizando is copied so that the
    // task need not touch this object.
    RunInBackground([self, aoTerminar, pausa = PausarSincronia(), sincronizando = getSincronizando] {
        // The sender ends the row it is on before the files are compacted under it.
        while (sincronizando && sincronizando())
            QThread::msleep(100);
        const QString erro = executarManutencao();
        RunOnMainThread([self, aoTerminar, erro] {
            if (self && aoTerminar) aoTerminar(erro);
        });
    });
}
