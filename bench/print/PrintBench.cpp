// The printed order of 200 items with pictures. The writer comparison gives both writers the same laid-out
// document: ours serialises it, Qt's QPdfWriter paints the same texts, lines and pictures (fonts, sizes and
// positions as laid out) into its own PDF. Both write to memory. A third figure is the whole print road of
// the application: load the order, lay it out (pictures decoded and stored as JPEG) and write the file.
#include "app/Formatos.h"
#include "orders/CarregarPedido.h"
#include "orders/GravarPedido.h"
#include "orders/OrderModule.h"
#include "orders/Padronizacao.h"
#include "orders/Precos.h"
#include "printing/OrderDocument.h"
#include "printing/TPDFParser.h"
#include "printing/uDMImpressao.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// Times two PDF writers on one laid-out order, then the whole path from database to file. main
// builds a Banco, which fills a temporary database and saves the order, and publishes it through
// gBanco before the benchmarks start. The two writer benchmarks share the document that
// documento() lays out on first use; the third starts from the database in each iteration. Resumo
// collects the times as runs are reported, and main turns them into the final ratio.
constexpr int kItens = 200;
// Sizes 33 to 44: the catalogue lists 33 + t for t from 0 to 11, so this count must agree with the
// '33' and '44' in the referencia row.
constexpr int kTamanhos = 12;

// Pads to three digits, so 7 becomes 007. Catalogue rows and order items both take their code from
// here, which makes them match.
QString padronizacao(int variante) {
    return QStringLiteral("%1").arg(variante, 3, 10, QLatin1Char('0'));
}

QByteArray jpeg(const QImage& imagem) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG", 85);
    return dados;
}

// A catalogue thumbnail: 240 x 180, a shape in a colour of its own over a soft gradient.
QByteArray miniatura(int variante) {
    QImage imagem(240, 180, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient fundo(0, 0, 0, 180);
    fundo.setColorAt(0, Qt::white);
    fundo.setColorAt(1, QColor(225, 225, 230));
    p.fillRect(imagem.rect(), fundo);
    p.setRenderHint(QPainter::Antialiasing);
    // 37 shares no factor with 360, so hues repeat only after 360 variants and all 200 differ;
    // variant 10 gives 370 % 360 = 10.
    p.setBrush(QColor::fromHsv((variante * 37) % 360, 170, 200));
    p.setPen(QPen(Qt::black, 2));
    p.drawRoundedRect(QRectF(24, 76, 192, 60), 28, 28);
    p.drawRoundedRect(QRectF(24, 40, 80, 80), 20, 20);
    p.end();
    return jpeg(imagem);
}

// A factory database with one product of 200 variants, each with its own picture, and a saved order of
// 200 items (one per variant, every size ordered).
class Banco {
public:
    // The steps depend on each other: the schema must exist before the catalogue rows go in and
    // the settings are read, and gravarPedido needs the module in FDm.
    Banco() {
        qputenv("TRELVANOMIST_ROOT", FPasta.path().toUtf8());
        FDb = AbrirBanco(QStringLiteral("bench_print"), FPasta.path() + QStringLiteral("/fabrica.db"));
        AplicarAtualizacoesFabrica(FDb);
        preencherCatalogo();
        FDm = std::make_unique<OrderModule>(
            OrderContext{FDb,
                         ConfiguracoesDoBanco(FDb),
                         {7, QStringLiteral("R"), 4, 3, QStringLiteral("2.0.48")},
                         nullptr});
        FPedido = gravarPedido();
    }
    OrderModule& dm() { return *FDm; }
    int pedido() const { return FPedido; }

private:
    void preencherCatalogo() {
        QStringList tamanhos;
        for (int t = 0; t < kTamanhos; ++t)
            tamanhos << QString::number(33 + t);
        Transacao transacao(FDb);
        for (const char* sql :
             {"insert into filial (id, nome, endereco, numero, bairro, cep, cidade, uf, cnpj, inscricao, "
              "fone) "
              "values (1, 'Calçados Exemplo Ltda', 'Av. das Indústrias', '1500', 'Distrito Sul', "
              "'93300-000', "
              "'Novo Hamburgo', 'RS', '12.345.678/0001-90', '1234567890', '(51) 3500-0000')",
              "insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, "
              "descontopromocional, alterarcomissao, diminuircomissdesc, pdescdiminuircomiss, todosrepres, "
              "todosclientes, prontaentrega) values (1, 'T1', 'Tabela', 0, '2020-01-01', '2099-12-31', 0, 0, "
              "0, "
              "0, -1, -1, 0)",
              "insert into prazopagamento (id, codigo, descricao, status, prazomedio, validacaoparcelas) "
              "values (2, '2', '30/60/90', 'L', 60, 'M')",
              "insert into tabelaprazo (codigo, tabelapreco, prazopagamento, percacrescimo) values (1, 1, 2, "
              "0)",
              "insert into representante (codigo, nome, cnpj) values (7, 'Representante Sete', '1')",
              "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, email) "
              "values (1, 501, 'Cliente Exemplo', 0, '2020-01-01', '11222333000181', 'compras@exemplo.com')",
              "insert into clienteendereco (codigo, cliente, tipo, rua, numero, bairro, cep, cidade, uf) "
              "values (1, 1, '00', 'Rua São João', '120', 'Centro', '01010-000', 'São Paulo', 'SP')"})
            ExecutarSQL(FDb, QString::fromUtf8(sql));
        SqlQuery ref(
            FDb, QStringLiteral("insert into referencia (referencia, nome, cxcolet, taminicial, tamfinal, "
                                "tamanho, grade) values ('REF1', 'Sapato Conforto', '', '33', '44', :t, "
                                "'01')"));
        ref.bind(QStringLiteral("t"), tamanhos.join(' ')).exec();
        ExecutarSQL(
            FDb, QStringLiteral("insert into tabelaprecoprods (codigo, tpcomis, preco, pcomis, codtabpreco, "
                                "referencia) values (1, 'P', 129.9, 5, 1, 'REF1')"));
        SqlQuery pad(FDb,
                     QStringLiteral("insert into padronizacao (codigo, ativo, descricao, produto, padroniz, "
                                    "personalizavel, thumb) values (:c, 1, :d, 'REF1', :p, 0, :t)"));
        for (int v = 1; v <= kItens; ++v)
            pad.bind(QStringLiteral("c"), v)
                .bind(QStringLiteral("d"), QStringLiteral("Cor %1").arg(v))
                .bind(QStringLiteral("p"), padronizacao(v))
                .bind(QStringLiteral("t"), miniatura(v))
                .exec();
        transacao.commit();
    }

    // Uses the keys preencherCatalogo inserted: client 1, representative 7, price table 1 and
    // payment term 2. The header is filled before the items because AtualizarPrecos takes the
    // order together with the item.
    int gravarPedido() {
        TPedido pedido(*FDm);
        pedido.Cliente.Load(1);
        pedido.Representante.setCodigo(7);
        pedido.TipoPedido = QStringLiteral("1");
        pedido.TipoFrete = QStringLiteral("1");
        pedido.Emissao = QDate(2026, 1, 2);
        pedido.TabelaPreco.setCodigo(1);
        pedido.PrazoPagamento.setCodigo(2);
        for (int i = 1; i <= kItens; ++i) {
            auto item = std::make_unique<TListaCompraItem>(*FDm);
            item->Referencia = QStringLiteral("REF1");
            item->Padronizacao = padronizacao(i);
            item->Grade = GradePadronizacao(*FDm, item->Referencia, item->Padronizacao, false, false);
            // The quantity per size cycles 2, 3, 1 with i, and setPares gets the matching total
            // for 12 sizes: 24, 36, 12. Over 200 items that is 12 * 401 = 4812 pairs.
            for (TNumero& numero : item->Grade)
                numero.Quantidade = 1 + i % 3;
            AtualizarPrecos(pedido, *item);
            item->Mult = 1;
            item->setPares(kTamanhos * (1 + i % 3));
            pedido.AdicionarItem(std::move(item));
        }
        pedido.setDesconto(4);
        pedido.CalcularQuantidade();
        for (int dias : {30, 60, 90})
            pedido.Parcelas().Add({0, dias});
        GravarPedido(pedido);
        return pedido.Codigo;
    }

    // Members are destroyed in reverse order, so keeping the folder first means it is removed
    // after the module and the database handle are gone.
    QTemporaryDir FPasta;
    QSqlDatabase FDb;
    std::unique_ptr<OrderModule> FDm;
    int FPedido = 0;
};

Banco* gBanco = nullptr;

// The laid-out document both writers get, with its pictures decoded once for Qt.
struct Documento {
    std::unique_ptr<OrderDocument> layout;
    // Borrowed from layout, which has to stay alive as long as this is used.
    TPDF* pdf = nullptr;
    std::vector<QImage> imagens;
};

Documento montarDocumento() {
    Documento d;
    d.layout = std::make_unique<OrderDocument>(gBanco->dm(), QByteArray());
    d.layout->Adicionar(*CarregarPedido(gBanco->dm(), gBanco->pedido(), true));
    d.pdf = &d.layout->Concluir();
    // Keeps the order of pdf->Images, because comQPdfWriter uses an image's Resource as the index
    // into imagens.
    for (const TPDFImageResource& r : d.pdf->Images)
        d.imagens.push_back(QImage::fromData(r.Data, "JPG"));
    return d;
}

// The static is built on the first call and reused afterwards, so whichever writer benchmark runs
// first pays for the layout, before its timed loop.
Documento& documento() {
    static Documento d = montarDocumento();
    return d;
}

// The laid-out objects painted with QPainter on a QPdfWriter at 72 dpi, so one unit is one point.
QByteArray comQPdfWriter(const Documento& d) {
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The layout measures y from the bottom of the page and QPainter from the top, so each y is
    // subtracted from the height: with h = 842, y = 800 becomes 42.
    const double h = d.pdf->PageSize.cy;
    QPainter p(&writer);
    p.setPen(QPen(Qt::black, 0.5));
    std::map<std::pair<int, bool>, QFont> fontes;
    for (size_t i = 0; i < d.pdf->Pages.size(); ++i) {
        // QPdfWriter starts with its first page ready, so pages are added only from the second one
        // on.
        if (i > 0) writer.newPage();
        for (const auto& objeto : d.pdf->Pages[i]->Childs) {
            if (const auto* t = dynamic_cast<const TPDFText*>(objeto.get())) {
                const bool negrito = t->Style.testFlag(fsBold);
                // operator[] inserts a default font on first use of a size and weight; the family
                // test then sets it up as Courier, and later texts reuse it.
                QFont& f = fontes[{t->FontSize, negrito}];
                if (f.family() != QLatin1String("Courier")) {
                    f = QFont(QStringLiteral("Courier"));
                    // At 72 dpi one pixel is one point, so the layout's font size can be passed as
                    // pixels.
                    f.setPixelSize(t->FontSize);
                    f.setBold(negrito);
                }
                p.setFont(f);
                p.drawText(QPointF(t->Position.x(), h - t->Position.y()), t->Text);
            } else if (const auto* g = dynamic_cast<const TPDFGraphic*>(objeto.get())) {
                // For a line, Size holds the end point and not an extent, so it is flipped like
                // Position.
                p.drawLine(QPointF(g->Position.x(), h - g->Position.y()),
                           QPointF(g->Size.cx, h - g->Size.cy));
            } else if (const auto* im = dynamic_cast<const TPDFImage*>(objeto.get())) {
                // Top is the lower edge measured from the page bottom, so the height is subtracted
                // too to get the upper edge QRectF wants: h = 842, Top = 700, Height = 90 gives
                // 52.
                p.drawImage(QRectF(im->Left, h - im->Top - im->Height, im->Width, im->Height),
                            d.imagens[size_t(im->Resource)]);
            }
        }
    }
    // Ending the painter completes the PDF in the buffer; before this, saida would lack its
    // closing part.
    p.end();
    return saida;
}

void BM_EscritorProprio(benchmark::State& state) {
    Documento& d = documento();
    qsizetype tamanho = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tamanho = TPDFParser(*d.pdf).Data().size());
    state.counters["paginas"] = double(d.pdf->Pages.size());
    state.counters["KiB"] = double(tamanho) / 1024;
}

void BM_QPdfWriter(benchmark::State& state) {
    const Documento& d = documento();
    qsizetype tamanho = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tamanho = comQPdfWriter(d).size());
    state.counters["paginas"] = double(d.pdf->Pages.size());
    state.counters["KiB"] = double(tamanho) / 1024;
}

// The application's whole road: load the order, lay it out, write the file.
void BM_ImpressaoCompleta(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Pedido.pdf"));
    for (auto _ : state)
        GravarPedidosImpressos(gBanco->dm(), QByteArray(), {gBanco->pedido()}, arquivo);
}

// main looks the results up by these function names. An option that extends the reported name,
// such as Arg(8) adding /8, would make that lookup miss.
BENCHMARK(BM_EscritorProprio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpressaoCompleta)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU and wall time for the ratio.
class Resumo : public benchmark::ConsoleReporter {
public:
    struct Tempos {
        double cpu = 0;
        double real = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as mean or median and failed runs are passed over, and a later run with
        // the same name replaces the earlier one. The adjusted times are per iteration in the
        // benchmark's own unit, here milliseconds.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                FTempos[r.benchmark_name()] = {r.GetAdjustedCPUTime(), r.GetAdjustedRealTime()};
    }
    // Returns zeros for a name that was not run, for instance when a filter left it out; main
    // relies on that to skip the summary.
    Tempos tempos(const std::string& nome) const {
        const auto i = FTempos.find(nome);
        return i == FTempos.end() ? Tempos{} : i->second;
    }

private:
    std::map<std::string, Tempos> FTempos;
};

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is constructed, which picks the platform plugin then; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ConfigurarFormatos();
    benchmark::Initialize(&argc, argv);
    Banco dados;
    gBanco = &dados;
    Resumo resumo;
    benchmark::RunSpecifiedBenchmarks(&resumo);
    const auto nosso = resumo.tempos("BM_EscritorProprio"), qt = resumo.tempos("BM_QPdfWriter");
    // Both times must be above zero, which also keeps the CPU ratio defined: 5 ms against 10 ms
    // prints 0.500.
    if (nosso.cpu > 0 && qt.cpu > 0)
        std::printf("\n%d items, %zu pages. Our writer %.2f ms CPU (%.2f ms wall); QPdfWriter %.2f ms CPU "
                    "(%.2f ms wall); ours / Qt = %.3f CPU, %.3f wall (target: at most 1)\n",
                    kItens, documento().pdf->Pages.size(), nosso.cpu, nosso.real, qt.cpu, qt.real,
                    nosso.cpu / qt.cpu, nosso.real / qt.real);
    benchmark::Shutdown();
    return 0;
}
