// The order's whole road on one device: build and price an order, save it, load it back and write its
// upload document, for 50 and 1 000 items of 20 sizes. The cost per item must not grow with the order's
// size. Baseline: the same rows written with raw sqlite3 prepared inserts in one transaction.
#include "app/Formatos.h"
#include "orders/CarregarPedido.h"
#include "orders/GravarPedido.h"
#include "orders/OrderModule.h"
#include "orders/Padronizacao.h"
#include "orders/Precos.h"
#include "store/Database.h"
#include "store/Exclusoes.h"
#include "store/uVXUpdateList.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace {

// 50 products of 20 variants are just enough for the largest order, whose 1000 items each take a
// different variant. A larger order needs a larger catalogue.
constexpr int kProdutos = 50;
constexpr int kVariantes = 20; // per product: 1 000 variants in all
constexpr int kTamanhos = 20;

// Product 7 gives REF0007. The catalogue and the orders both build their keys with this function
// and the next, so that they match.
QString referencia(int produto) {
    return QStringLiteral("REF%1").arg(produto, 4, 10, QLatin1Char('0'));
}
// Variant 5 gives "005".
QString padronizacao(int variante) {
    return QStringLiteral("%1").arg(variante, 3, 10, QLatin1Char('0'));
}

// A factory database with the full schema and a catalogue of 1 000 variants, each with 20 sizes; every
// product has a price for every variant and a few variants a price of their own.
class Banco {
public:
    // The steps depend on each other: the root points to the temporary folder before the database
    // opens, the schema exists before the rows go in, and the order module is built last, over a
    // filled catalogue.
    Banco() {
        qputenv("TRELVANOMIST_ROOT", FPasta.path().toUtf8());
        FDb = AbrirBanco(QStringLiteral("bench_orders"), FPasta.path() + QStringLiteral("/fabrica.db"));
        AplicarAtualizacoesFabrica(FDb);
        preencherCatalogo();
        FDm = std::make_unique<OrderModule>(
            OrderContext{FDb,
                         ConfiguracoesDoBanco(FDb),
                         {7, QStringLiteral("R"), 4, 3, QStringLiteral("2.0.48")},
                         nullptr});
    }
    OrderModule& dm() { return *FDm; }
    const QSqlDatabase& db() const { return FDb; }

private:
    void preencherCatalogo() {
        QStringList tamanhos;
        // Sizes "20" to "39", the same range that the reference rows give as taminicial and
        // tamfinal.
        for (int t = 0; t < kTamanhos; ++t)
            tamanhos << QString::number(20 + t);
        // Everything up to the commit at the end is written in one transaction, which spares a
        // commit per row.
        Transacao transacao(FDb);
        ExecutarSQL(
            FDb,
            QStringLiteral(
                "insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, "
                "descontopromocional, alterarcomissao, diminuircomissdesc, pdescdiminuircomiss, todosrepres, "
                "todosclientes, prontaentrega) values (1, 'T1', 'Tabela', 0, '2020-01-01', '2099-12-31', 2, "
                "1, 1, 10, -1, -1, 0)"));
        ExecutarSQL(FDb,
                    QStringLiteral("insert into prazopagamento (id, codigo, descricao, status, prazomedio) "
                                   "values (2, '2', '30/60/90', 'L', 60)"));
        // Joins table 1 to payment term 2 with the 3 % surcharge; montarPedido chooses exactly
        // this pair.
        ExecutarSQL(FDb, QStringLiteral(
                             "insert into tabelaprazo (codigo, tabelapreco, prazopagamento, percacrescimo) "
                             "values (1, 1, 2, 3)"));
        // Two discount steps: 0 with commissions 4 and 3, and 10 with 3 and 2. The 4 % order
        // discount falls between them.
        ExecutarSQL(FDb, QStringLiteral(
                             "insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, "
                             "comissrec, prazopagamento) values (1, 1, 0, 4, 3, 0), (2, 1, 10, 3, 2, 0)"));
        ExecutarSQL(FDb, QStringLiteral(
                             "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj) "
                             "values (1, 501, 'Cliente', 0, '2020-01-01', '1')"));
        SqlQuery ref(
            FDb, QStringLiteral("insert into referencia (referencia, cxcolet, taminicial, tamfinal, tamanho, "
                                "grade) values (:r, '', '20', '39', :t, '01')"));
        SqlQuery pad(FDb,
                     QStringLiteral("insert into padronizacao (codigo, ativo, descricao, produto, padroniz, "
                                    "personalizavel) values (:c, 1, :d, :r, :p, 0)"));
        SqlQuery preco(
            FDb, QStringLiteral("insert into tabelaprecoprods (codigo, padronizacao, tpcomis, preco, pcomis, "
                                "codtabpreco, referencia, desctopromocional) values (:c, :p, 'P', :v, 5, 1, "
                                ":r, 1.5)"));
        int codigoPreco = 0;
        for (int p = 1; p <= kProdutos; ++p) {
            ref.bind(QStringLiteral("r"), referencia(p)).bind(QStringLiteral("t"), tamanhos.join(' ')).exec();
            // A null variant marks the price of the whole product. It is bound anew for each
            // product because the inner loop binds variant codes to the same statement.
            preco.bind(QStringLiteral("c"), ++codigoPreco).bind(QStringLiteral("p"), QVariant());
            preco.bind(QStringLiteral("v"), 89.9 + p).bind(QStringLiteral("r"), referencia(p)).exec();
            for (int v = 1; v <= kVariantes; ++v) {
                // Variant 5 of product 3 gets code 305. The codes stay unique as long as a product
                // has fewer than 100 variants.
                const int codigo = p * 100 + v;
                pad.bind(QStringLiteral("c"), codigo)
                    .bind(QStringLiteral("d"), QStringLiteral("Cor %1").arg(v));
                pad.bind(QStringLiteral("r"), referencia(p))
                    .bind(QStringLiteral("p"), padronizacao(v))
                    .exec();
                // Variants 5, 10, 15 and 20 get their own price, ten below the product's: for
                // product 3, 82.9 against 92.9. With the product's own row that makes 5 price rows
                // per product, 250 in all.
                if (v % 5 == 0) {
                    preco.bind(QStringLiteral("c"), ++codigoPreco).bind(QStringLiteral("p"), codigo);
                    preco.bind(QStringLiteral("v"), 79.9 + p).bind(QStringLiteral("r"), referencia(p)).exec();
                }
            }
        }
        transacao.commit();
    }

    // Members are destroyed from last to first, so the order module goes before the database
    // object and the folder holding the file goes last.
    QTemporaryDir FPasta;
    QSqlDatabase FDb;
    std::unique_ptr<OrderModule> FDm;
};

// Made by main, which keeps the Qt application alive around it.
Banco* gBanco = nullptr;
// Valid only between the assignment in main and the end of main.
Banco& banco() {
    return *gBanco;
}

// An order of n items, each a different variant with every size ordered, priced under the 3 % surcharge
// with a 4 % order discount.
std::unique_ptr<TPedido> montarPedido(OrderModule& dm, int n) {
    auto pedido = std::make_unique<TPedido>(dm);
    // The client, table and payment term are set before the loop because AtualizarPrecos prices
    // each item from the order it is given.
    pedido->Cliente.Load(1);
    pedido->Representante.setCodigo(7);
    pedido->TipoPedido = QStringLiteral("1");
    pedido->TabelaPreco.setCodigo(1);
    pedido->PrazoPagamento.setCodigo(2);
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<TListaCompraItem>(dm);
        // Integer division picks the product and the remainder the variant, so 20 items in a row
        // share a product. Item 45 becomes product 45 / 20 + 1 = 3 and variant 45 % 20 + 1 = 6.
        // Beyond 1000 items the product would not exist in the catalogue.
        item->Referencia = referencia(i / kVariantes + 1);
        item->Padronizacao = padronizacao(i % kVariantes + 1);
        // Looks the sizes up by the two keys just set, so it can't move above them.
        item->Grade = GradePadronizacao(dm, item->Referencia, item->Padronizacao, false, false);
        for (TNumero& numero : item->Grade)
            numero.Quantidade = 1 + i % 3;
        AtualizarPrecos(*pedido, *item);
        item->Mult = 2;
        // Has to agree with the quantities put in the sizes: item 4 orders 1 + 4 % 3 = 2 of each,
        // and 20 sizes of 2 make 40.
        item->setPares(kTamanhos * (1 + i % 3));
        // The order takes ownership; item is empty afterwards.
        pedido->AdicionarItem(std::move(item));
    }
    pedido->setDesconto(4);
    // Runs once all the items are in, so that it covers the complete order.
    pedido->CalcularQuantidade();
    // The same days as the term's description, 30/60/90, whose average is the 60 stored with it.
    for (int dias : {30, 60, 90})
        pedido->Parcelas().Add({0, dias});
    return pedido;
}

// "item": CPU time per item (the machine is shared: wall time also counts other people's work).
void contarPorItem(benchmark::State& state, int n) {
    // The rate flag gives items times iterations per second of CPU time, and kInvert turns that
    // into seconds per item: 50 items over 10 iterations in 1 s are 500 per second, so 0.002 s
    // each.
    state.counters["item"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    // Resumo reads this back to divide the wall time by the number of items.
    state.counters["n"] = n;
}

void BM_Pedido(benchmark::State& state) {
    const int n = int(state.range(0));
    OrderModule& dm = banco().dm();
    for (auto _ : state) {
        auto pedido = montarPedido(dm, n);
        // The save comes before any use of Codigo, by which the order is then loaded and deleted.
        GravarPedido(*pedido);
        const QString documento = CarregarPedido(dm, pedido->Codigo, true)->toJSON(false);
        benchmark::DoNotOptimize(documento.size());
        // The deletion isn't timed, but it is needed: without it each iteration would work on a
        // larger database than the one before.
        state.PauseTiming();
        ExcluirPedido(dm.db(), pedido->Codigo);
        state.ResumeTiming();
    }
    contarPorItem(state, n);
}

// The floor of a save: the same rows (order, items, sizes, installments) with raw prepared inserts.
void BM_InsercaoBruta(benchmark::State& state) {
    const int n = int(state.range(0));
    sqlite3* h = HandleSqlite(banco().db());
    // The statements are prepared once, ahead of the loop, so the timed part is just binding,
    // stepping and the transaction.
    auto preparar = [h](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* pedido =
        preparar("insert into pedido (tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                 "valortotal, desconto, emissao) values ('1', 1, 2, 1, ?, ?, 4, '2026-01-02')");
    sqlite3_stmt* item =
        preparar("insert into pedidoitem (referencia, padronizacao, mult, pares, total, pedido, "
                 "unitario, unitariobruto, unitariodesconto) values (?, ?, 2, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* grade =
        preparar("insert into pedidoitemgrade (pedidoitem, numero, quantidade) values (?, ?, ?)");
    sqlite3_stmt* parcela = preparar("insert into pedidoparcelas (pedido, dias) values (?, ?)");
    for (auto _ : state) {
        // One transaction per order. For 50 items it holds 1 + 50 + 50 * 20 + 3 = 1054 rows, for
        // 1000 items 21004.
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_bind_int(pedido, 1, n * 40);
        sqlite3_bind_double(pedido, 2, 12345.67);
        sqlite3_step(pedido);
        sqlite3_reset(pedido);
        // Read before the items go in, because each later insert on this connection replaces the
        // last row id.
        const sqlite3_int64 codigo = sqlite3_last_insert_rowid(h);
        for (int i = 0; i < n; ++i) {
            const QByteArray ref = referencia(i / kVariantes + 1).toUtf8();
            sqlite3_bind_text(item, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(item, 2, 100 + i);
            sqlite3_bind_int(item, 3, kTamanhos);
            // Positions 4, 6, 7 and 8 are the total and the three unit prices. Position 5 is the
            // order's key, an integer bound separately.
            for (int c : {4, 6, 7, 8})
                sqlite3_bind_double(item, c, 95.5);
            sqlite3_bind_int64(item, 5, codigo);
            sqlite3_step(item);
            sqlite3_reset(item);
            // Taken before the sizes are inserted, for the same reason as the order's id.
            const sqlite3_int64 codigoItem = sqlite3_last_insert_rowid(h);
            for (int t = 0; t < kTamanhos; ++t) {
                const QByteArray numero = QByteArray::number(20 + t);
                sqlite3_bind_int64(grade, 1, codigoItem);
                sqlite3_bind_text(grade, 2, numero.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(grade, 3, 1);
                sqlite3_step(grade);
                sqlite3_reset(grade);
            }
        }
        for (int dias : {30, 60, 90}) {
            sqlite3_bind_int64(parcela, 1, codigo);
            sqlite3_bind_int(parcela, 2, dias);
            sqlite3_step(parcela);
            sqlite3_reset(parcela);
        }
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        ExcluirPedido(banco().db(), int(codigo));
        state.ResumeTiming();
    }
    // SQLite can't fully close a connection while it still has prepared statements, so they are
    // released before the database goes.
    for (sqlite3_stmt* s : {pedido, item, grade, parcela})
        sqlite3_finalize(s);
    contarPorItem(state, n);
}

// The arguments become part of the run names, such as BM_Pedido/50. main looks the results up by
// those names, so changing a size here means changing it there too.
BENCHMARK(BM_Pedido)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsercaoBruta)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

// Keeps the cost per item (CPU and wall time, in microseconds) of every run for the summary.
class Resumo : public benchmark::ConsoleReporter {
public:
    Resumo()
        : ConsoleReporter(OO_Tabular) {}
    struct PorItem {
        double cpu = 0;
        double real = 0;
    };
    // The base class still prints the usual table; this override just records two figures per run
    // alongside it.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Aggregates such as a mean and failed runs are left out, since they don't stand for
            // one measured run.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const double n = r.counters.at("n").value;
            const double realMs = r.GetAdjustedRealTime(); // in the benchmark's unit, milliseconds
            // The item counter arrives in seconds, hence the factor 1e6. The wall time is in
            // milliseconds for the whole order: 100 ms for 1000 items is 100 * 1e3 / 1000 = 100 us
            // each. Another benchmark unit would break this conversion.
            FPorItem[r.benchmark_name()] = {r.counters.at("item").value * 1e6, realMs * 1e3 / n};
        }
    }
    // An unknown name gives zeros, which main takes as "not run".
    PorItem porItem(const std::string& nome) const {
        const auto i = FPorItem.find(nome);
        return i == FPorItem.end() ? PorItem{} : i->second;
    }

private:
    std::map<std::string, PorItem> FPorItem;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ConfigurarFormatos();
    benchmark::Initialize(&argc, argv);
    // Declared after the application object, so it is destroyed before it.
    Banco dados;
    gBanco = &dados;
    Resumo resumo;
    benchmark::RunSpecifiedBenchmarks(&resumo);
    const auto p50 = resumo.porItem("BM_Pedido/50"), p1000 = resumo.porItem("BM_Pedido/1000");
    const auto b50 = resumo.porItem("BM_InsercaoBruta/50"), b1000 = resumo.porItem("BM_InsercaoBruta/1000");
    // A filter on the command line can leave some of the four runs out; the comparison is then
    // skipped, which also avoids dividing by zero.
    if (p50.cpu > 0 && p1000.cpu > 0 && b50.cpu > 0 && b1000.cpu > 0) {
        std::printf(
            "\nPer item (build, price, save, load, document), CPU: 50 items %.0f us, 1000 items %.0f us, "
            "1000/50 = %.2f (limit 1.50); wall: %.0f us and %.0f us\n",
            p50.cpu, p1000.cpu, p1000.cpu / p50.cpu, p50.real, p1000.real);
        std::printf("Raw sqlite3 inserts of the same rows per item, CPU: %.0f us and %.0f us; "
                    "order road / raw inserts = %.1f and %.1f\n",
                    b50.cpu, b1000.cpu, p50.cpu / b50.cpu, p1000.cpu / b1000.cpu);
    }
    benchmark::Shutdown();
    return 0;
}
