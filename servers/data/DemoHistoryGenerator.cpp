/*
 * Fills a factory with stock, past orders, receivables, visits and current-account entries. It
 * works on a factory that already has its catalogue, customers, representatives and lookup tables,
 * and appends to its lists. Receivables are derived from the invoiced orders, so orders must come
 * first. All steps share one random stream, so an extra draw in one step changes the data of the
 * steps after it.
 */
#include "data/DemoHistoryGenerator.h"

#include <cmath>

namespace servers {

namespace {

// Upper limit for the whole factory, not per customer; once it is reached, the remaining customers
// get no orders.
constexpr int MaximoPedidos = 20000;

bool temFoto(const DemoPadronizacao& p) {
    return (p.bloqueio == QLatin1String("N") || p.bloqueio == QLatin1String("E")) &&
           p.apenasInfo == QLatin1String("0");
}

void gerarEstoque(DemoFactory& f, DemoRandom& random) {
    int codigo = 1;
    for (const DemoPadronizacao& p : f.padronizacoes) {
        const DemoProduto* produto = f.produto(p.produto);
        // The order of the tests matters: the 30% draw happens only for a variant that passes the
        // others, so changing which variants qualify also shifts every later random value.
        if (!produto || !temFoto(p) || produto->bloqueado != QLatin1String("0") || !random.chance(0.3))
            continue;
        DemoEstoque lote;
        // Counted only for lots that are created, so the codes run from 1 without gaps.
        lote.codigo = codigo++;
        lote.produto = p.produto;
        lote.padroniz = p.codigo;
        lote.avulso = random.chance(0.2) ? QStringLiteral("S") : QStringLiteral("N");
        lote.numeracao = produto->tamanhos;
        // Quantities match the sizes in numeracao by position: "1 2 2 1" gives four entries for
        // four sizes. A piece that is not a number becomes 0.
        for (const QString& quantidade : produto->gradepadrao.split(' '))
            lote.grade.append(quantidade.toInt());
        lote.caixas = random.between(1, 25);
        f.estoque.append(std::move(lote));
    }
}

QString situacaoAleatoria(DemoRandom& random) {
    // Repeating a letter raises its odds: "f" has 3 of the 15 entries, or 20%, and "p" has 2. Only
    // "f" orders lead to receivables, so its share also sets how many of those exist.
    static const QList<QString> situacoes = {QStringLiteral("f"), QStringLiteral("f"), QStringLiteral("f"),
                                             QStringLiteral("p"), QStringLiteral("p"), QStringLiteral("i"),
                                             QStringLiteral("n"), QStringLiteral("m"), QStringLiteral("b"),
                                             QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("e"),
                                             QStringLiteral("s"), QStringLiteral("r"), QStringLiteral("j")};
    return random.pick(situacoes);
}

DemoPedidoHistorico novoPedido(const DemoFactory& f, DemoRandom& random, const DemoCliente& cliente,
                               int numero) {
    DemoPedidoHistorico p;
    p.numero = QString::number(numero);
    p.numeroCliente = random.chance(0.4) ? QStringLiteral("OC-%1").arg(random.digits(5)) : QString();
    p.cliente = cliente.codigo;
    p.representante = cliente.representante;
    p.preposto = cliente.preposto;
    p.situacao = situacaoAleatoria(random);
    p.tipo = QStringLiteral("1");
    // Issue dates run from 1 June 2024 to 23 November 2025, 540 days later.
    p.emissao = QDate(2024, 6, 1).addDays(random.between(0, 540));
    p.digitacao = p.emissao;
    p.entrega = p.emissao.addDays(30);
    // Other orders keep an unset invoice date. gerarDuplicatas counts its due dates from this
    // field and so reads only orders in situation "f".
    if (p.situacao == QLatin1String("f")) p.faturamento = p.entrega.addDays(random.between(-5, 5));
    p.tabelaPreco = 1;
    // Draws a position from 1 to the number of prazos rather than reading a code from the table,
    // so the list must not be empty and its codes should count up from 1.
    p.prazo = random.between(1, int(f.prazos.size()));
    p.transportadora = f.transportadoras.isEmpty() ? 0 : random.pick(f.transportadoras).codigo;
    p.desconto = random.chance(0.3) ? random.between(2, 8) : 0;
    const int itens = random.between(1, 4);
    for (int i = 0; i < itens; ++i) {
        // Needs at least one variant in the catalogue. Items are drawn independently, so an order
        // can hold the same variant twice.
        const DemoPadronizacao& variante =
            f.padronizacoes.at(random.between(0, int(f.padronizacoes.size()) - 1));
        const DemoProduto* produto = f.produto(variante.produto);
        DemoItemHistorico item;
        item.produto = variante.produto;
        item.padroniz = variante.codigo;
        // A variant whose product cannot be found still gives an item, with this fallback price
        // and an empty grade.
        item.preco = produto ? produto->preco : 99.9;
        item.situacao = p.situacao.toUpper();
        const QStringList quantidades = produto ? produto->gradepadrao.split(' ') : QStringList();
        // Each size takes its standard quantity times 1 or 2, drawn per size. value(t) yields an
        // empty string past the end, so sizes without a standard quantity get 0.
        for (int t = 0; produto && t < produto->tamanhos.size(); ++t)
            item.grade.append({produto->tamanhos.at(t), quantidades.value(t).toInt() * random.between(1, 2)});
        p.itens.append(std::move(item));
    }
    return p;
}

void gerarPedidos(DemoFactory& f, DemoRandom& random) {
    int numero = 80001;
    for (const DemoCliente& cliente : f.clientes) {
        const int pedidos = random.between(0, 3);
        // The number advances only when an order is added, so order numbers stay consecutive from
        // 80001.
        for (int i = 0; i < pedidos && f.pedidos.size() < MaximoPedidos; ++i)
            f.pedidos.append(novoPedido(f, random, cliente, numero++));
    }
}

void gerarDuplicatas(DemoFactory& f, DemoRandom& random) {
    for (const DemoPedidoHistorico& pedido : f.pedidos) {
        if (pedido.situacao != QLatin1String("f")) continue;
        const int parcelas = random.between(1, 3);
        // Rounded to cents, and every instalment gets the same value: 100.00 in three gives 33.33
        // each.
        const double valor = std::round(pedido.total() / parcelas * 100) / 100;
        // Instalments fall due 30, 60 and 90 days after invoicing, and about one in ten is marked
        // as protested.
        for (int i = 1; i <= parcelas; ++i)
            f.duplicatas.append({pedido.numero, QString::number(i), pedido.cliente, pedido.representante,
                                 pedido.faturamento.addDays(30 * i), valor,
                                 random.chance(0.1) ? QStringLiteral("Protestado") : QString()});
    }
}

void gerarVisitas(DemoFactory& f, DemoRandom& random) {
    int id = 1;
    for (const DemoCliente& cliente : f.clientes) {
        if (!random.chance(0.5)) continue;
        // The visit type is a number from 1 to the table size, which matches the codes "1" to "5"
        // set by GerarCadastrosBasicos; a gap in those codes would produce visits of an unknown
        // type.
        f.visitas.append({id++, cliente.codigo, cliente.representante,
                          QDate(2025, 1, 6).addDays(random.between(0, 330)),
                          random.between(1, int(f.tiposVisita.size()))});
    }
}

void gerarContaCorrente(DemoFactory& f, DemoRandom& random) {
    for (const DemoRepresentante& r : f.representantes) {
        for (int mes = 0; mes < 12; ++mes) {
            // Months are added to the fixed January date, giving the 10th of each month of 2025
            // and references from "CM202501" to "CM202512".
            const QDate data = QDate(2025, 1, 10).addMonths(mes);
            f.lancamentos.append(
                {r.codigo, data, QStringLiteral("CM%1").arg(data.toString(QStringLiteral("yyyyMM"))),
                 QStringLiteral("Comissão sobre faturamento"), double(random.between(1500, 9000)), 0});
            // About three months in ten also get an advance five days later. Its amount goes in
            // the last field, where the commission has 0, so the two kinds of entry stay in
            // opposite columns.
            if (random.chance(0.3))
                f.lancamentos.append({r.codigo, data.addDays(5), QStringLiteral("AD%1").arg(mes + 1),
                                      QStringLiteral("Adiantamento de comissão"), 0,
                                      double(random.between(300, 1200))});
        }
    }
}

} // namespace

void GerarHistorico(DemoFactory& f, DemoRandom& random) {
    f.indexar(); // the stock and orders look products up
    gerarEstoque(f, random);
    gerarPedidos(f, random);
    gerarDuplicatas(f, random);
    gerarVisitas(f, random);
    gerarContaCorrente(f, random);
}

} // namespace servers
