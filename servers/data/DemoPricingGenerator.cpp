/*
 * Fills a factory with five price tables, six payment terms and the rows that join the two. A
 * shared pricing step turns catalogue products into price rows by a factor per table, and the
 * tables then differ in validity, audience, flags and discount tiers. Row ids come from counters
 * that run on from table to table, so numbering does not restart. Products and clients must
 * already be in the factory, and since all draws come from one generator, reordering the tables
 * changes the generated data.
 */
#include "data/DemoPricingGenerator.h"

#include "data/DemoLookupsGenerator.h"

#include <cmath>

namespace servers {

namespace {

// Rounds to two decimals, halves away from zero: 107.892 becomes 10789.2, then 10789, then 107.89.
double centavos(double valor) {
    return std::round(valor * 100) / 100;
}

// Gives the defaults the tables start from, open to all representatives and clients; the caller
// narrows them afterwards. The code is the id padded to three digits, so id 4 gives "004".
DemoTabelaPreco cabecalho(int id, const QString& descricao) {
    DemoTabelaPreco t;
    t.id = id;
    t.codigo = QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
    t.descricao = descricao;
    t.vigenciaInicio = QDate(2025, 1, 1);
    t.vigenciaFim = QDate(2026, 12, 31);
    t.todosRepres = true;
    t.todosClientes = true;
    t.alterado = DemoDataCarga();
    return t;
}

// Appends the price rows of one table. The caller must set alterarComissao first, because the row
// discounts are derived from it; proximaLinha goes by reference so the next table continues the
// numbering.
void precificar(const DemoFactory& f, DemoRandom& random, DemoTabelaPreco& tabela, double fator,
                double fracao, int& proximaLinha) {
    for (const DemoProduto& produto : f.produtos) {
        // With a full fraction the test short-circuits and draws nothing. Without the first
        // condition each product would use up a random number and shift all data drawn later.
        if (fracao < 1 && !random.chance(fracao)) continue;
        DemoPrecoProduto linha;
        linha.codigo = proximaLinha++;
        linha.referencia = produto.referencia;
        // For a product at 100 and a factor of 0.9: price 90, floor 63, ceiling 108, commission
        // value 4.5. The bounds derive from the rounded table price, not from the catalogue price.
        linha.preco = centavos(produto.preco * fator);
        // The floor sits under the price after the row's own discounts (10 % and 10 % of the price, where
        // the table allows discounts), so the demo's orders can be concluded.
        linha.precoMin = centavos(linha.preco * 0.7);
        linha.precoMax = centavos(linha.preco * 1.2);
        linha.pcomis = 5;
        linha.vrcomis = centavos(linha.preco * 0.05);
        linha.tpcomis = QStringLiteral("P");
        // The rows carry no discount of their own: a table that does not allow discounts (the standard
        // one) would otherwise refuse every order at its conclusion.
        linha.pdescto = tabela.alterarComissao ? 10 : 0;
        linha.vrdesconto = tabela.alterarComissao ? centavos(linha.preco * 0.1) : 0;
        linha.prodcli = QString();
        tabela.produtos.append(linha);
        // A premium colour costs more than the reference's general price.
        if (random.chance(0.1)) {
            // The copy keeps the general row's floor and ceiling, and the raised price still fits
            // between them: a row at 100 has a ceiling of 120 and its premium row costs 110.
            DemoPrecoProduto premium = linha;
            premium.codigo = proximaLinha++;
            premium.padroniz = QStringLiteral("102");
            premium.preco = centavos(linha.preco * 1.1);
            premium.bloqueio = random.chance(0.2) ? QStringLiteral("S") : QStringLiteral("N");
            tabela.produtos.append(premium);
        }
    }
}

void descontosPadrao(DemoTabelaPreco& t, int& proximoDesconto) {
    t.descontos.append({proximoDesconto++, 5, 2, 2, 1, 0, 3, 24, 0});
    t.descontos.append({proximoDesconto++, 4.5, 2, 1.5, 1, 5000, 5, 0, 0});
    t.descontos.append({proximoDesconto++, 4, 1.5, 1, 0.5, 0, 7, 120, 3});
}

QList<DemoPrazoPagamento> prazos() {
    const auto prazo = [](int id, const char* codigo, const char* descricao, int parcelas, int medio,
                          double descontoMax, double valorMin) {
        DemoPrazoPagamento p;
        p.id = id;
        p.codigo = QString::fromLatin1(codigo);
        p.descricao = QString::fromUtf8(descricao);
        p.qtdParcelas = parcelas;
        p.prazoMedio = medio;
        p.descontoMax = descontoMax;
        p.valorMin = valorMin;
        // The minimum per instalment starts with the second instalment and the minimum quantity
        // with the third: 30/60 gets 300 and 0, 30/60/90 gets 300 and 24.
        p.valorMinParcela = parcelas > 1 ? 300 : 0;
        p.qtdeMin = parcelas > 2 ? 24 : 0;
        p.validacaoParcelas = parcelas > 1 ? QStringLiteral("S") : QStringLiteral("N");
        return p;
    };
    // The average term is the mean of the due days: 30/60 gives 45, and 28/56/84/112 gives 280 / 4
    // = 70.
    return {prazo(1, "AV", "À vista", 1, 0, 8, 0),
            prazo(2, "30", "30 dias", 1, 30, 5, 0),
            prazo(3, "3060", "30/60 dias", 2, 45, 4, 600),
            prazo(4, "306090", "30/60/90 dias", 3, 60, 3, 1200),
            prazo(5, "28A112", "28/56/84/112 dias", 4, 70, 2, 2000),
            prazo(6, "ANT", "Antecipado com desconto", 1, 0, 10, 0)};
}

} // namespace

void GerarPrecos(DemoFactory& f, DemoRandom& random, int representanteDemo) {
    int proximaLinha = 1, proximoDesconto = 1, proximaRegiao = 1, proximoCliente = 1, proximoRepres = 1;

    DemoTabelaPreco padrao = cabecalho(1, QStringLiteral("Tabela Padrão"));
    precificar(f, random, padrao, 1.0, 1.0, proximaLinha);
    descontosPadrao(padrao, proximoDesconto);

    DemoTabelaPreco nordeste = cabecalho(2, QStringLiteral("Tabela Norte/Nordeste"));
    precificar(f, random, nordeste, 1.08, 1.0, proximaLinha);
    nordeste.regioes = {{proximaRegiao++, QStringLiteral("NE"), QStringLiteral("R")},
                        {proximaRegiao++, QStringLiteral("N"), QStringLiteral("R")},
                        {proximaRegiao++, QStringLiteral("ES"), QStringLiteral("U")}};
    descontosPadrao(nordeste, proximoDesconto);

    DemoTabelaPreco promocao = cabecalho(3, QStringLiteral("Promoção de Verão"));
    promocao.descontoPromocional = 10;
    // Must come before precificar, which then gives the rows a 10 % discount; set afterwards, it
    // would leave them at 0.
    promocao.alterarComissao = true;
    promocao.diminuirComissDesc = true;
    promocao.pdescDiminuirComiss = 50;
    promocao.todosRepres = false;
    promocao.vigenciaInicio = QDate(2025, 10, 1);
    promocao.vigenciaFim = QDate(2026, 3, 31);
    precificar(f, random, promocao, 0.9, 0.3, proximaLinha);
    for (DemoPrecoProduto& linha : promocao.produtos)
        linha.desctoPromocional = 5;
    promocao.repres = {{proximoRepres++, representanteDemo}, {proximoRepres++, representanteDemo + 1}};

    DemoTabelaPreco prontaEntrega = cabecalho(4, QStringLiteral("Pronta Entrega"));
    prontaEntrega.prontaEntrega = true;
    precificar(f, random, prontaEntrega, 1.05, 1.0, proximaLinha);

    DemoTabelaPreco especiais = cabecalho(5, QStringLiteral("Clientes Especiais"));
    especiais.todosClientes = false;
    especiais.diminuirComissDescPrep = true;
    precificar(f, random, especiais, 0.95, 1.0, proximaLinha);
    // Takes the first ten clients of the demo representative in factory order; with fewer matches
    // the list is just shorter.
    for (const DemoCliente& cliente : f.clientes)
        if (cliente.representante == representanteDemo && especiais.clientes.size() < 10)
            especiais.clientes.append({proximoCliente++, cliente.codigo});
    descontosPadrao(especiais, proximoDesconto);

    f.tabelasPreco = {padrao, nordeste, promocao, prontaEntrega, especiais};
    f.prazos = prazos();
    // The joining rows are appended and numbered from 1, while tables and terms are assigned, so
    // tabelasPrazo must be empty on entry or ids would repeat.
    int proximaTabelaPrazo = 1;
    for (const DemoTabelaPreco& tabela : f.tabelasPreco)
        for (const DemoPrazoPagamento& prazo : f.prazos) {
            // Ready delivery drops the terms of three and four instalments, which leaves 4 x 6 + 4
            // = 28 joining rows.
            if (tabela.prontaEntrega && prazo.qtdParcelas > 2) continue;
            DemoTabelaPrazo tp;
            tp.codigo = proximaTabelaPrazo++;
            tp.tabelapreco = tabela.id;
            tp.prazopagamento = prazo.id;
            tp.descontoMax = prazo.descontoMax;
            // The limit is strict: the 60-day average carries no surcharge, so the 70-day term is
            // the one that gets 2.
            tp.percAcrescimo = prazo.prazoMedio > 60 ? 2 : 0;
            tp.qtdeMin = prazo.qtdeMin;
            tp.valorMin = prazo.valorMin;
            f.tabelasPrazo.append(tp);
        }
}

} // namespace servers
