// Showing one page of the gallery on a large catalogue (5 000 references, 50 000 variants, each with its
// picture, small and medium thumbnails; four price tables), offscreen: the variant query, decoding the
// thumbnails and the large picture, laying out and painting the screen. Also switching tabs (the strip of
// one line's 500 products rebuilt). Baseline, in the same run: the page's own query (count and page) with
// and without the indexes it relies on.
#include "catalog/ConsultasGaleria.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "screens/gallery/uGaleria.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"
#include "toolkit/Animations.h"
#include "toolkit/Theme.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// 5000 products of 10 variants make 50000 variant rows, and 5000 products in 4 tables make 20000
// price rows. The query benchmarks also use this count as the modulus when they step through the
// products.
constexpr int kReferencias = 5000;
constexpr int kVariantes = 10;
// Products are dealt out to the lines by r % kLinhas, so each line holds 5000 / 10 = 500 of them.
constexpr int kLinhas = 10;
constexpr int kTabelas = 4;
constexpr int kFotos = 24; // distinct pictures, reused: the decoding cost is the same

// The seed sets only the colour: the hue is (semente * 47) % 360, so seed 8 gives 376 % 360 = 16.
// As 47 shares no factor with 360, the kFotos seeds all get different hues.
QByteArray jpeg(int semente, QSize tamanho, int qualidade) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = QColor::fromHsv((semente * 47) % 360, 160, 200);
    p.setBrush(cor);
    p.setPen(cor.darker());
    p.drawRoundedRect(
        QRectF(tamanho.width() * 0.1, tamanho.height() * 0.3, tamanho.width() * 0.8, tamanho.height() * 0.4),
        20, 20);
    for (int i = 0; i < 12; ++i)
        p.drawLine(QPointF(tamanho.width() * (0.15 + i * 0.06), tamanho.height() * 0.35),
                   QPointF(tamanho.width() * (0.18 + i * 0.06), tamanho.height() * 0.65));
    // Painting ends here, before the image is encoded.
    p.end();
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG", qualidade);
    return dados;
}

// Runs one or more statements separated by semicolons. A failure ends the process with code 1,
// since timings over a half-filled database would mean nothing.
void exec(sqlite3* h, const QByteArray& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), erro);
        sqlite3_free(erro);
        std::exit(1);
    }
}

// Owns one prepared statement that is run once per row: bind, passo, bind again. Parameter
// positions start at 1, and the connection must stay open until the destructor has finalized the
// statement.
struct Stmt {
    Stmt(sqlite3* h, const char* sql) { sqlite3_prepare_v2(h, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so callers can pass a
    // temporary such as the result of toUtf8().
    void texto(int i, const QByteArray& t) {
        sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must stay alive
    // and unchanged while they are bound. The picture lists in gerarCatalogo meet this: they are
    // declared before the statement and so outlive it.
    void blob(int i, const QByteArray& b) {
        sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_STATIC);
    }
    void inteiro(int i, int v) { sqlite3_bind_int(s, i, v); }
    // The reset readies the statement for the next row but leaves the old values bound, so a
    // parameter that isn't bound again repeats its last value.
    void passo() {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_stmt* s = nullptr;
};

// The factory database with the full schema and the generated catalogue.
QSqlDatabase gerarCatalogo(const QString& arquivo) {
    QSqlDatabase db = AbrirBanco(QStringLiteral("galeria"), arquivo);
    // Creates the tables, so it has to come before the inserts.
    AplicarAtualizacoesFabrica(db);
    sqlite3* h = HandleSqlite(db);
    // Spares the waits for the disk. SQLite refuses to change this setting inside a transaction,
    // so it precedes the begin.
    exec(h, "PRAGMA synchronous = OFF");
    // A single transaction holds all the rows; without it every insert would commit on its own.
    exec(h, "begin");
    // Code 7 is the representative that main gives to the order module and to the product list.
    exec(h,
         "insert into representante (codigo, nome, cnpj, comissfat, comissrec) values (7, 'Rep', '1', 4, 3)");
    exec(h, "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, bloqueado, bloq) "
            "values (1, 501, 'Cliente', 0, '2020-01-01', '1', 0, 'N')");
    exec(h, "insert into clienteendereco (cliente, tipo, uf) values (1, '00', 'SP')");
    for (int l = 0; l < kLinhas; ++l)
        exec(h, QStringLiteral("insert into linha (codigo, descricao) values ('L%1', 'Linha %1')")
                    .arg(l)
                    .toUtf8());
    // The validity range has to include the date main lists the products for, 2026-01-02.
    for (int t = 1; t <= kTabelas; ++t)
        exec(h, QStringLiteral("insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, "
                               "vigenciafim, todosrepres, todosclientes, prontaentrega) values (%1, 'T%1', "
                               "'Tabela %1', 0, '2000-01-01', '2100-12-31', -1, -1, 0)")
                    .arg(t)
                    .toUtf8());
    QList<QByteArray> imagens, thumbs, medios;
    for (int i = 0; i < kFotos; ++i) {
        imagens << jpeg(i, {640, 480}, 70);
        thumbs << jpeg(i, {120, 90}, 75);
        medios << jpeg(i, {240, 180}, 75);
    }
    Stmt ref(h, "insert into referencia (referencia, marca, cxcolet, linha, taminicial, tamfinal, tamanho, "
                "descricao, nome, bloqueado, emlinha, grade) values (?, '', '12', ?, '34', '39', "
                "'33 34 35 36 37 38 39 40', 'Descrição', ?, 0, 'S', '01')");
    Stmt preco(h, "insert into tabelaprecoprods (codtabpreco, referencia, preco, pdescto, vrdesconto, "
                  "vrabatimento) values (?, ?, 99.9, 0, 0, 0)");
    Stmt pad(
        h, "insert into padronizacao (codigo, ativo, descricao, produto, padroniz, bloqueio, imagem, thumb, "
           "thumb_med) values (?, 1, ?, ?, ?, 'N', ?, ?, ?)");
    int codigo = 1;
    for (int r = 0; r < kReferencias; ++r) {
        // Zero-padded to five digits: r = 42 gives R00042. consultarPagina builds its key the same
        // way, and the two must stay in step or the queries find nothing.
        const QByteArray produto = QStringLiteral("R%1").arg(r, 5, 10, QLatin1Char('0')).toUtf8();
        ref.texto(1, produto);
        ref.texto(2, QStringLiteral("L%1").arg(r % kLinhas).toUtf8());
        ref.texto(3, "Produto " + produto);
        ref.passo();
        for (int t = 1; t <= kTabelas; ++t) {
            preco.inteiro(1, t);
            preco.texto(2, produto);
            preco.passo();
        }
        // codigo isn't restarted for each product, so it stays unique: variant v of product r gets
        // r * 10 + v, for example 423 for r = 42 and v = 3.
        for (int v = 1; v <= kVariantes; ++v, ++codigo) {
            pad.inteiro(1, codigo);
            pad.texto(2, QStringLiteral("Cor %1").arg(v).toUtf8());
            pad.texto(3, produto);
            pad.texto(4, QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')).toUtf8());
            // One index picks all three sizes, so a variant's thumbnails show the same drawing as
            // its large picture. Code 423 takes number 423 % 24 = 15.
            pad.blob(5, imagens[codigo % kFotos]);
            pad.blob(6, thumbs[codigo % kFotos]);
            pad.blob(7, medios[codigo % kFotos]);
            pad.passo();
        }
    }
    exec(h, "commit");
    // Gathers the statistics the query planner uses, which is why it runs once the rows are in.
    exec(h, "analyze");
    return db;
}

// The order of the members matters: they are destroyed from last to first, so the screen goes
// before the order module it was built on, and the temporary folder goes last.
struct Ambiente {
    QTemporaryDir pasta;
    QSqlDatabase db;
    std::unique_ptr<OrderModule> dm;
    std::unique_ptr<TfrmGaleria> tela;
    QImage tela_pintada;
};

// Built on the first call, which main makes once the QApplication exists, and destroyed after main
// has returned.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// One page shown: the product chosen, its variants queried, their thumbnails and the large picture decoded,
// the screen laid out and painted.
void mostrar(TfrmGaleria& tela, QImage& destino) {
    // Delivers the pending events first, so that work the screen has queued is done before it is
    // painted.
    QCoreApplication::processEvents();
    tela.render(&destino);
}

// Needs a strip with at least one product, because n is a modulus. Steps of 37 jump to a distant
// product each time; with 500 products all are visited before one repeats, as 37 and 500 share no
// factor.
void BM_PaginaGaleria(benchmark::State& state) {
    Ambiente& a = ambiente();
    int k = 0;
    const int n = int(a.tela->ProdutosNaFaixa().size());
    for (auto _ : state) {
        a.tela->SelecionarProduto(k);
        mostrar(*a.tela, a.tela_pintada);
        k = (k + 37) % n;
    }
    state.counters["padronizacoes"] = double(a.tela->Padronizacoes().size());
}

// The index moves before the selection, so the first round picks tab 1 when there are several, and
// consecutive rounds never pick the same one.
void BM_TrocaDeAba(benchmark::State& state) {
    Ambiente& a = ambiente();
    int aba = 0;
    for (auto _ : state) {
        aba = (aba + 1) % int(a.tela->Abas().size());
        a.tela->SelecionarAba(aba);
        mostrar(*a.tela, a.tela_pintada);
    }
    state.counters["produtos_na_aba"] = double(a.tela->ProdutosNaFaixa().size());
}

// The page's query alone: the count and the first page of four.
void consultarPagina(const QSqlDatabase& db, int r) {
    const TConsultaPadronizacoes c(db, TRegraAgrupamento::Nenhum(),
                                   QStringLiteral("R%1").arg(r, 5, 10, QLatin1Char('0')), false);
    // Pagina takes the total, so the count has to run first. DoNotOptimize keeps the compiler from
    // discarding the unused page.
    const int total = c.Contar();
    benchmark::DoNotOptimize(c.Pagina(total, 0));
}

void BM_ConsultaPagina(benchmark::State& state) {
    int r = 0;
    for (auto _ : state) {
        consultarPagina(ambiente().db, r);
        r = (r + 37) % kReferencias;
    }
}

// The text that follows "create index" for the three indexes dropped below. A name changed here
// must change in the drop statement too.
const char* const kIndices[] = {"produto ON padronizacao (produto)",
                                "prodpadroniz ON padronizacao (produto, padroniz)",
                                "REFPADRON ON tabelaprecoprods (referencia, padronizacao)"};

void BM_ConsultaPaginaSemIndices(benchmark::State& state) {
    sqlite3* h = HandleSqlite(ambiente().db);
    // Dropped outside the timed loop, with the statistics gathered again so that the planner works
    // from the new state. The database is shared with the other benchmarks.
    exec(h, "drop index produto; drop index prodpadroniz; drop index REFPADRON; analyze");
    int r = 0;
    for (auto _ : state) {
        consultarPagina(ambiente().db, r);
        r = (r + 37) % kReferencias;
    }
    // Puts the indexes back before returning. The library calls this function several times, at
    // least once per repetition, and the next drop would fail and end the process if they were
    // missing.
    for (const char* indice : kIndices)
        exec(h, QByteArray("create index ") + indice);
    exec(h, "analyze");
}

} // namespace

BENCHMARK(BM_PaginaGaleria)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_TrocaDeAba)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConsultaPagina)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConsultaPaginaSemIndices)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::install();
    Animations::setEnabled(false);
    Ambiente& a = ambiente();
    std::printf("Gerando o catálogo…\n");
    QElapsedTimer relogio;
    relogio.start();
    // The file lies in the temporary folder, which is removed together with the environment.
    a.db = gerarCatalogo(a.pasta.path() + QStringLiteral("/fabrica.db"));
    std::printf("Catálogo gerado em %.1f s\n", relogio.elapsed() / 1000.0);
    a.dm = std::make_unique<OrderModule>(OrderContext{
        a.db, ConfiguracoesDoBanco(a.db), {7, QStringLiteral("R"), 4, 3, QStringLiteral("2.0.48")}});
    relogio.restart();
    auto produtos =
        ListarReferenciaRepres(a.db, TRegraAgrupamento::Nenhum(), 7, false, true, QDate(2026, 1, 2));
    std::printf("Lista de produtos: %zu em %lld ms\n", produtos.size(), relogio.elapsed());
    a.tela = std::make_unique<TfrmGaleria>(*a.dm);
    // A tablet in portrait: pages of four variants.
    a.tela->resize(768, 1024);
    a.tela->show();
    relogio.restart();
    // The list is moved away here, so its size had to be printed earlier.
    a.tela->Preparar(TTipoGaleria::tgCatalogo, nullptr, std::move(produtos));
    std::printf("Galeria preparada em %lld ms\n", relogio.elapsed());
    // Allocated once at the screen's size, which keeps the allocation out of the timed loops.
    a.tela_pintada = QImage(a.tela->size(), QImage::Format_ARGB32_Premultiplied);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The environment is static and outlives the application object, but a widget must not, so the
    // screen is destroyed by hand here.
    a.tela.reset();
    return 0;
}
