// The catalogue import of a large update document into an empty factory database, against the baseline of
// inserting the same rows from memory with raw prepared statements in one transaction.
//
// Each side runs in a child process of its own: the heaps start equal, and the import's peak resident memory
// (document included) is not hidden by memory the generator freed.
#include "CatalogGenerator.h"

#include "app/Formatos.h"
#include "store/Database.h"
#include "store/FalhasDoBanco.h"
#include "store/uVXUpdateList.h"
#include "sync/CatalogImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

struct Medida {
    double segundos = 0;
    double cpu = 0;
    long long linhas = 0;
    qint64 picoBytes = 0;   // peak resident memory of the import, document included
    double verificacao = 0; // the quick_check that ends a catalogue run, on the imported database
};
Medida gImportacao, gBaseline;

const GeneratedCatalog& catalogo() {
    static const GeneratedCatalog c = GerarCatalogo({});
    return c;
}

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

double segundosCpu() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Resident memory from /proc: "VmRSS" now, "VmHWM" the peak.
qint64 memoria(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// An empty factory database with the full schema.
QSqlDatabase fabricaVazia(const QString& conexao, const QString& arquivo) {
    QFile::remove(arquivo);
    QSqlDatabase db = AbrirBanco(conexao, arquivo);
    AplicarAtualizacoesFabrica(db);
    return db;
}

long long contarLinhas(const QSqlDatabase& db, const QStringList& tabelas) {
    long long n = 0;
    for (const QString& t : tabelas) {
        SqlQuery q(db, QStringLiteral("select count(*) from ") + t);
        q.exec();
        n += q.next() ? q.value(0).toLongLong() : 0;
    }
    return n;
}

QStringList nomesTabelas() {
    QStringList nomes;
    for (const BaselineTable& t : catalogo().tabelas)
        nomes.append(t.nome);
    return nomes;
}

// The child: reads the document from `arquivo`, imports it into a new database `banco`, runs the check that
// ends every catalogue run, and prints "segundos cpu pico linhas verificacao" on stdout. The count leaves out
// the DATABASE rows the import adds to configuracoes, which the baseline does not write.
int importarNoFilho(const QString& arquivo, const QString& banco, const QStringList& tabelas) {
    QSqlDatabase db = fabricaVazia(QStringLiteral("importacao"), banco);
    const qint64 antes = memoria("VmRSS:");
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    QByteArray texto = f.readAll();
    // Both sides start from memory already in use: the baseline's rows were written by the generator, the
    // document's pages are read once here (a first touch costs this virtual machine about 1 ms per MB).
    volatile char soma = 0;
    for (qsizetype i = 0; i < texto.size(); i += 4096)
        soma = char(soma + texto.at(i));
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = segundosCpu();
    const UpdateDocument doc(std::move(texto));
    const QList<FalhaPasso> falhas = ImportarDocumento(db, doc, 10);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double cpuUsada = segundosCpu() - cpu;
    const qint64 pico = memoria("VmHWM:") - antes;
    for (const FalhaPasso& falha : falhas)
        std::fprintf(stderr, "%s: %s\n", qPrintable(falha.Metodo), qPrintable(falha.Mensagem));
    relogio.restart();
    ConferirBanco(db);
    const double verificacao = relogio.nsecsElapsed() / 1e9;
    const long long linhas = contarLinhas(db, tabelas) -
                             contarLinhas(db, {QStringLiteral("configuracoes where grupo = 'DATABASE'")});
    std::printf("%.6f %.6f %lld %lld %.6f\n", segundos, cpuUsada, pico, linhas, verificacao);
    return falhas.isEmpty() ? 0 : 1;
}

// Runs this program again with `argumentos` and reads the "segundos cpu pico linhas verificacao" it prints.
// Each iteration is one run; `medida` keeps the fastest, the figure least disturbed by the other users of a
// shared machine.
void medirNoFilho(benchmark::State& state, const QStringList& argumentos, Medida& medida) {
    medida = {};
    for (auto _ : state) {
        QProcess filho;
        filho.start(QCoreApplication::applicationFilePath(), argumentos);
        filho.waitForFinished(-1);
        const QList<QByteArray> campos = filho.readAllStandardOutput().trimmed().split(' ');
        if (filho.exitCode() != 0 || campos.size() != 5) {
            state.SkipWithError(filho.readAllStandardError().constData());
            return;
        }
        const Medida esta{campos[0].toDouble(), campos[1].toDouble(), campos[3].toLongLong(),
                          campos[2].toLongLong(), campos[4].toDouble()};
        const double verificacao =
            medida.verificacao == 0 ? esta.verificacao : std::min(medida.verificacao, esta.verificacao);
        if (medida.segundos == 0 || esta.segundos < medida.segundos)
            medida = {esta.segundos, medida.cpu == 0 ? esta.cpu : std::min(medida.cpu, esta.cpu), esta.linhas,
                      std::max(medida.picoBytes, esta.picoBytes), verificacao};
        else
            medida = {medida.segundos, std::min(medida.cpu, esta.cpu), medida.linhas,
                      std::max(medida.picoBytes, esta.picoBytes), verificacao};
        state.SetIterationTime(esta.segundos);
    }
    state.counters["linhas_por_s"] = benchmark::Counter(double(medida.linhas) / medida.segundos);
}

void BM_ImportacaoCatalogo(benchmark::State& state) {
    const QString arquivo = pasta().path() + QStringLiteral("/documento.json");
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(catalogo().documento);
    }
    medirNoFilho(state,
                 {QStringLiteral("--importar"), arquivo, pasta().path() + QStringLiteral("/importacao.db"),
                  nomesTabelas().join(',')},
                 gImportacao);
}

void executar(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void inserir(sqlite3* h, const BaselineTable& t) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = t.sql.toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    for (const std::vector<BaselineValue>& linha : t.rows) {
        for (int i = 0; i < int(linha.size()); ++i) {
            const BaselineValue& v = linha[i];
            switch (v.kind) {
            case BaselineValue::Text:
                sqlite3_bind_text(st, i + 1, v.text.data(), int(v.text.size()), SQLITE_STATIC);
                break;
            case BaselineValue::Integer:
                sqlite3_bind_int64(st, i + 1, v.integer);
                break;
            case BaselineValue::Real:
                sqlite3_bind_double(st, i + 1, v.real);
                break;
            case BaselineValue::Null:
                sqlite3_bind_null(st, i + 1);
                break;
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral(" em ") + t.nome);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The child of the baseline: generates the rows, then inserts them into a new database `banco`.
int baselineNoFilho(const QString& banco) {
    const GeneratedCatalog& dados = catalogo();
    QSqlDatabase db = fabricaVazia(QStringLiteral("baseline"), banco);
    sqlite3* h = HandleSqlite(db);
    const qint64 antes = memoria("VmRSS:");
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = segundosCpu();
    executar(h, "begin");
    for (const BaselineTable& t : dados.tabelas)
        inserir(h, t);
    executar(h, "commit");
    std::printf("%.6f %.6f %lld %lld 0\n", relogio.nsecsElapsed() / 1e9, segundosCpu() - cpu,
                memoria("VmHWM:") - antes, contarLinhas(db, nomesTabelas()));
    return 0;
}

void BM_BaselineSqlite(benchmark::State& state) {
    medirNoFilho(state, {QStringLiteral("--baseline"), pasta().path() + QStringLiteral("/baseline.db")},
                 gBaseline);
}

constexpr int kExecucoes = 3;
BENCHMARK(BM_ImportacaoCatalogo)->Iterations(kExecucoes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSqlite)->Iterations(kExecucoes)->UseManualTime()->Unit(benchmark::kMillisecond);

void resumo() {
    const double mb = 1024.0 * 1024.0;
    const qint64 documento = catalogo().documento.size();
    const auto porSegundo = [](const Medida& m, double s) { return s > 0 ? m.linhas / s : 0.0; };
    std::printf("\nDocumento: %.1f MB, %lld linhas (gravadas: importação %lld, baseline %lld)\n",
                documento / mb, catalogo().linhas(), gImportacao.linhas, gBaseline.linhas);
    std::printf("Melhor de %d execuções de cada lado, cada uma num processo novo.\n", kExecucoes);
    std::printf("                              relógio                 CPU\n");
    std::printf("Importação (JSON incluído):   %6.2f s %9.0f linhas/s   %6.2f s %9.0f linhas/s\n",
                gImportacao.segundos, porSegundo(gImportacao, gImportacao.segundos), gImportacao.cpu,
                porSegundo(gImportacao, gImportacao.cpu));
    std::printf("Baseline sqlite3:             %6.2f s %9.0f linhas/s   %6.2f s %9.0f linhas/s\n",
                gBaseline.segundos, porSegundo(gBaseline, gBaseline.segundos), gBaseline.cpu,
                porSegundo(gBaseline, gBaseline.cpu));
    std::printf("Razão importação/baseline:    %6.2f                    %6.2f   (meta >= 0,50)\n",
                porSegundo(gImportacao, gImportacao.segundos) / porSegundo(gBaseline, gBaseline.segundos),
                porSegundo(gImportacao, gImportacao.cpu) / porSegundo(gBaseline, gBaseline.cpu));
    std::printf(
        "Pico de memória da importação, documento incluído: %.1f MB = %.2fx o documento (meta < 3x)\n",
        gImportacao.picoBytes / mb, double(gImportacao.picoBytes) / double(documento));
    std::printf("Verificação ao fim da execução (quick_check): %.3f s = %.1f%% da importação (meta < 10%%)\n",
                gImportacao.verificacao, 100.0 * gImportacao.verificacao / gImportacao.segundos);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ConfigurarFormatos();
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--importar"))
        return importarNoFilho(args[2], args[3], args[4].split(','));
    if (args.size() == 3 && args[1] == QLatin1String("--baseline")) return baselineNoFilho(args[2]);
    std::printf("Gerando o documento…\n");
    catalogo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resumo();
    return 0;
}
