// Pricing scenarios for every kind of login, from the order being built to its upload document: each
// row is built as the screens build it, saved, reopened, concluded, loaded again and written for upload,
// and every figure is checked at each step against the figures worked out by hand below.
#include "OrderFixture.h"

#include "menu/NovoPedido.h"
#include "net/TConfig.h"
#include "orders/CarregarPedido.h"
#include "orders/ConclusaoPedido.h"
#include "orders/EdicaoItem.h"
#include "orders/GravarPedido.h"
#include "orders/ItemGaleria.h"
#include "orders/ResumoPedido.h"
#include "orders/TabelasPreco.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Table 4 changes commissions, with the terms of table 1 (surcharges 0, 3 and 5 %), REF1 at 97.00 for
// every variant and 48.50 for variant 15 (limits 40 … 60), and brackets for any term: 0 % (2 / 3,
// sub-agent 1.5 / 1), 5 % (2.5 / 1.5, 1.2 / 0.8) and 10 % (2 / 1, 1 / 0.5).
const char* const kTabela = R"(
delete from tabelapreco where id = 4;
delete from tabelaprecoprods where codtabpreco = 4;
delete from tabelaprazo where tabelapreco = 4;
delete from tabelaprecodescontos where codtabelapreco = 4;
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, descontopromocional,
    alterarcomissao, diminuircomissdescprep, diminuircomissdesc, pdescdiminuircomiss, todosrepres, todosclientes,
    prontaentrega)
  values (4, 'T4', 'Tabela Faixas', 0, '2025-01-01', '2026-12-31', 0, 1, 0, 0, 0, -1, -1, 0);
insert into tabelaprecoprods (codigo, padronizacao, prodcli, pdescto, tpcomis, preco, vrdesconto, pcomis, vrcomis,
    vrabatimento, codtabpreco, referencia, precomin, precomax, desctopromocional)
  values (41, null, '', 0, 'P', 97.00, 0, 5, 0, 0, 4, 'REF1', 0, 0, 0);
insert into tabelaprecoprods (codigo, padronizacao, prodcli, pdescto, tpcomis, preco, vrdesconto, pcomis, vrcomis,
    vrabatimento, codtabpreco, referencia, precomin, precomax, desctopromocional)
  values (42, 15, 'CLI-15', 0, 'P', 48.50, 0, 6, 0, 0, 4, 'REF1', 40, 60, 0);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (41, 4, 1, 0, 0, 0, 0);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (42, 4, 2, 0, 0, 0, 3);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (43, 4, 3, 0, 0, 0, 5);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (41, 4, 0, 2, 3, 1.5, 1, 0, 0, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (42, 4, 5, 2.5, 1.5, 1.2, 0.8, 0, 0, 0);
insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, comissrecp,
    qtdemin, valormin, prazopagamento) values (43, 4, 10, 2, 1, 1, 0.5, 0, 0, 0);
insert or replace into tipopedido (codigo, descricao) values ('1', 'Venda');
)";

// One item's figures: gross, net unit (`Unitario`), promotional unit (`UnitarioDesconto`), net total and
// the total after the promotions (`TotalLiqZQK`).
struct Figuras {
    double bruto, unitario, promocional, total, liquido;
};

// What the order gets besides its two items: its term, the discounts typed in the item editor (a
// percentage on A, a net price on B), the table and order discounts, a cheaper term picked instead of
// typing a discount, and another representative it is handed to (0 = none of these).
struct Entrada {
    int prazo = 2;
    double pDescontoA = 0, liquidoB = 0;
    double descontoTabela = 0, desconto = 0;
    int outroPrazo = 0, representante = 0;
};

// The order's total, gross value, effective discount and the order discount it ends with.
struct Totais {
    double valorTotal, valorBruto, efetivo, desconto;
};

// Every order has item A (variant "002", the row for every variant, 6 units per set, 2 sets) and item B
// (variant "001", its own row, 6 units), on term 2 unless the scenario says otherwise: 3 % surcharge
// gives gross 97 / 0.97 = 100.00 and 48.50 / 0.97 = 50.00.
struct Cenario {
    const char* nome;
    const char* preparo; // SQL on table 4 before the order
    Entrada entrada;
    const char* aviso; // what picking the cheaper term tells
    Figuras a, b;
    Totais totais;
};

#define REDUCAO_20                                                                                           \
    "update tabelapreco set diminuircomissdesc = 1, diminuircomissdescprep = 1, pdescdiminuircomiss = 20 "   \
    "where id = 4"

const Cenario kCenarios[] = {
    {"linha genérica e da variante com acréscimo",
     "",
     {},
     "",
     {100, 100, 100, 1200, 1200},
     {50, 50, 50, 300, 300},
     {1500, 1500, 0, 0}},
    // A: 100 − 5 % = 95, less 4 % of 95 = 91.20. B: 50 − 1.00 = 49, less 4 % = 47.04.
    // 12 × 91.2 + 6 × 47.04 = 1094.40 + 282.24; (1500 − 1376.64) / 1500 = 8.224 % → 8.22.
    {"descontos do item e do pedido",
     "",
     {.pDescontoA = 5, .liquidoB = 49, .desconto = 4},
     "",
     {100, 91.2, 100, 1094.4, 1094.4},
     {50, 47.04, 50, 282.24, 282.24},
     {1376.64, 1500, 8.22, 4}},
    // Order 2 % and table 3 % compound to 2 + round(98 × 3) / 100 = 4.94 %: 95.06 and 47.53.
    {"desconto da tabela sobre o do pedido",
     "",
     {.descontoTabela = 3, .desconto = 2},
     "",
     {100, 95.06, 100, 1140.72, 1140.72},
     {50, 47.53, 50, 285.18, 285.18},
     {1425.9, 1500, 4.94, 2}},
    // Table promotion 10 %, A's product promotion 5 % and rebate 1.00 reach only the promotional price:
    // A 100 − 10 − 5 − 1 = 84, less the order's 5 % = 79.80 (× 12 = 957.60); B 50 − 5 = 45 → 42.75.
    {"cadeia de promoções",
     "update tabelapreco set descontopromocional = 10 where id = 4; "
     "update tabelaprecoprods set desctopromocional = 5, vrabatimento = 1 where codigo = 41",
     {.desconto = 5},
     "",
     {100, 95, 84, 1140, 957.6},
     {50, 47.5, 45, 285, 256.5},
     {1425, 1500, 5, 5}},
    // Term 3 (5 %): 97 / 0.95 = 102.105… → 102.11 and 48.50 / 0.95 = 51.052… → 51.05. Term 1 would give
    // 100 − 95 / 100 × 100 = 5 %, but term 3 has its own bracket of 4 % (3 / 2, 1.4 / 0.9), the maximum:
    // 102.11 − 4.0844 = 98.0256 and 51.05 − 2.042 = 49.008; 12 × and 6 × them; gross 1225.32 + 306.30;
    // 61.2648 / 1531.62 = 4 %.
    {"prazo mais barato limitado ao máximo do prazo",
     "insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, comissfatp, "
     "comissrecp, qtdemin, valormin, prazopagamento) values (44, 4, 4, 3, 2, 1.4, 0.9, 0, 0, 3)",
     {.prazo = 3, .outroPrazo = 1},
     "O desconto aplicado foi de 4,00% devido ao prazo de pagamento do pedido possuir um desconto máximo.",
     {102.11, 98.0256, 102.11, 1176.3072, 1176.3072},
     {51.05, 49.008, 51.05, 294.048, 294.048},
     {1470.3552, 1531.62, 4, 4}},
    // 6 %: 94 and 47. The smallest bracket is 0 %, so the base is that bracket's; r = 20 / 100 × 6 = 1.2.
    {"faixa de 0 % reduzida em 20 % do desconto",
     REDUCAO_20,
     {.desconto = 6},
     "",
     {100, 94, 100, 1128, 1128},
     {50, 47, 50, 282, 282},
     {1410, 1500, 6, 6}},
    // Without a 0 % bracket the base is the standard commissions, then the same reduction.
    {"comissões padrão reduzidas em 20 % do desconto",
     REDUCAO_20 "; delete from tabelaprecodescontos where codigo = 41",
     {.desconto = 6},
     "",
     {100, 94, 100, 1128, 1128},
     {50, 47, 50, 282, 282},
     {1410, 1500, 6, 6}},
    {"pedido passado a outro representante",
     "",
     {.representante = 8},
     "",
     {100, 100, 100, 1200, 1200},
     {50, 50, 50, 300, 300},
     {1500, 1500, 0, 0}},
};

// One scenario for one kind of login, with its commissions worked out by hand. Representative 7 and
// the manager's chosen representative 7 have the standard 4 / 3; sub-agent 3 works for 7, comes with
// every order it takes and has 1.8 / 1.2.
struct Linha {
    const char* tipo; // "R", "P" or "G"
    int cenario;
    double fat, rec, fatP, recP;
};

const Linha kLinhas[] = {
    {"R", 0, 2, 3, 0, 0},
    {"P", 0, 2, 3, 1.5, 1},
    {"G", 0, 2, 3, 0, 0},
    // 8.22 % falls in the 10 % bracket.
    {"R", 1, 2, 1, 0, 0},
    {"P", 1, 2, 1, 1, 0.5},
    {"G", 1, 2, 1, 0, 0},
    // 4.94 % and 5 % fall in the 5 % bracket.
    {"R", 2, 2.5, 1.5, 0, 0},
    {"P", 2, 2.5, 1.5, 1.2, 0.8},
    {"G", 2, 2.5, 1.5, 0, 0},
    {"R", 3, 2.5, 1.5, 0, 0},
    {"P", 3, 2.5, 1.5, 1.2, 0.8},
    {"G", 3, 2.5, 1.5, 0, 0},
    {"R", 4, 3, 2, 0, 0},
    {"P", 4, 3, 2, 1.4, 0.9},
    {"G", 4, 3, 2, 0, 0},
    // 2 / 3 less 0.6 each; the sub-agent's 1.5 / 1 less 0.6 each.
    {"R", 5, 1.4, 2.4, 0, 0},
    {"P", 5, 1.4, 2.4, 0.9, 0.4},
    {"G", 5, 1.4, 2.4, 0, 0},
    // 4 / 3 less 0.6 each; the sub-agent's own 1.8 / 1.2 less 0.6 each.
    {"R", 6, 3.4, 2.4, 0, 0},
    {"P", 6, 3.4, 2.4, 1.2, 0.6},
    {"G", 6, 3.4, 2.4, 0, 0},
    {"R", 7, 0, 0, 0, 0},
    {"P", 7, 0, 0, 0, 0},
    {"G", 7, 0, 0, 0, 0},
};

// The running configuration as the login leaves it for each kind (the manager 90 chose representative 7).
TConfig Configuracao(const QString& tipo) {
    TConfig config;
    config.TipoRepres = tipo;
    config.VersaoApp = QStringLiteral("2.0.48");
    config.Representante = {7, QStringLiteral("Representante Sete"), QStringLiteral("1"), 4, 3, 0, "R"};
    if (tipo == "P") config.Preposto = {3, QStringLiteral("Preposto Tres"), QString(), 1.8, 1.2, 7, "P"};
    if (tipo == "G") config.Gerente = 90;
    return config;
}

} // namespace

class CenariosPreco : public OrderFixture {
protected:
    CenariosPreco() { setConfiguracao("PEDVENDA", "VALIDAR_APENAS_DESCTO_PV", "N"); }

    // Through the gallery and the item editor: the first sizes of the grid, the sets and the discount.
    static void incluir(TPedido& pedido, const QString& padronizacao, const QList<int>& quantidades, int mult,
                        double pDesconto, double liquido) {
        TListaCompraItem& item = AddItemListaCompra(pedido, "REF1", padronizacao, "", "12 24", "", "");
        TEdicaoItem edicao(item);
        for (int i = 0; i < quantidades.size(); ++i)
            edicao.AlterarQuantidade(i, quantidades[i]);
        edicao.Mult = mult;
        if (pDesconto > 0) edicao.setPDesconto(pDesconto);
        if (liquido > 0) edicao.setUnitarioLiquido(liquido);
        edicao.Gravar(item);
    }

    // A new order for customer 1 as the menu, the gallery and the summary build it.
    std::unique_ptr<TPedido> montar(OrderModule& dm, const TConfig& config, const Cenario& c) {
        const Entrada& e = c.entrada;
        TNovoPedido novo = NovoPedido(dm, config.PessoaAtual(), "1", TTipoGaleria::tgPedido);
        EXPECT_TRUE(novo.Pedido) << novo.Recusa.toStdString();
        TPedido& p = *novo.Pedido;
        p.TipoPedido = "1";
        p.TipoFrete = "1";
        EscolherTabelaPreco(p, 4);
        EscolherPrazoPagamento(p, e.prazo);
        incluir(p, "002", {1, 2, 2, 1}, 2, e.pDescontoA, 0);
        incluir(p, "001", {1, 1, 1, 1, 2}, 1, 0, e.liquidoB);
        if (e.representante > 0) p.Representante.setCodigo(e.representante);
        p.setDescontoTabela(e.descontoTabela);
        QString aviso;
        if (e.outroPrazo > 0) {
            for (const TOutroPrazo& outro : OutrosPrazos(p))
                if (outro.Prazo == e.outroPrazo) aviso = AplicarOutroPrazo(p, outro.Desconto);
        } else {
            p.setDesconto(e.desconto);
        }
        EXPECT_EQ(aviso, c.aviso);
        RecalcularResumo(p);
        EXPECT_DOUBLE_EQ(p.ValorBruto, c.totais.valorBruto);
        EXPECT_DOUBLE_EQ(p.DescontoAvaliado(), c.totais.efetivo);
        return std::move(novo.Pedido);
    }

    static void conferir(const char* etapa, const TPedido& p, const Cenario& c, const Linha& l) {
        SCOPED_TRACE(etapa);
        EXPECT_DOUBLE_EQ(p.Desconto(), c.totais.desconto);
        EXPECT_DOUBLE_EQ(p.DescontoTabela(), c.entrada.descontoTabela);
        EXPECT_DOUBLE_EQ(p.ValorTotal, c.totais.valorTotal);
        EXPECT_EQ(p.QuantidadeTotal, 18);
        EXPECT_DOUBLE_EQ(p.ComissFat(), l.fat);
        EXPECT_DOUBLE_EQ(p.ComissRec(), l.rec);
        EXPECT_DOUBLE_EQ(p.ComisFatP(), l.fatP);
        EXPECT_DOUBLE_EQ(p.ComisRecP(), l.recP);
        ASSERT_EQ(p.ListaCompra().Count(), 2);
        const Figuras* esperadas[] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            const TListaCompraItem& item = p.ListaCompra().getItem(i);
            const Figuras& f = *esperadas[i];
            SCOPED_TRACE(item.Padronizacao.toStdString());
            EXPECT_DOUBLE_EQ(item.UnitarioBruto(), f.bruto);
            EXPECT_DOUBLE_EQ(item.Unitario, f.unitario);
            EXPECT_DOUBLE_EQ(item.UnitarioDesconto, f.promocional);
            EXPECT_DOUBLE_EQ(item.Total, f.total);
            EXPECT_DOUBLE_EQ(item.TotalLiqZQK, f.liquido);
        }
    }

    static void conferirDocumento(const QString& texto, const Cenario& c, const Linha& l) {
        SCOPED_TRACE("documento de envio");
        const QJsonObject d = QJsonDocument::fromJson(texto.toUtf8()).object();
        auto numero = [&](const char* chave) { return d.value(QLatin1String(chave)).toDouble(); };
        EXPECT_DOUBLE_EQ(numero("TOTAL"), c.totais.valorTotal);
        EXPECT_DOUBLE_EQ(numero("DESCTO_PV"), c.totais.desconto);
        EXPECT_DOUBLE_EQ(numero("PDESCTO_TAB_PV"), c.entrada.descontoTabela);
        EXPECT_EQ(d.value("REPRES_PV").toInt(), c.entrada.representante > 0 ? c.entrada.representante : 7);
        EXPECT_EQ(d.contains("PREPOSTO_PV"), QString(l.tipo) == "P");
        EXPECT_DOUBLE_EQ(numero("COMISSFAT_PV"), l.fat);
        EXPECT_DOUBLE_EQ(numero("COMISSREC_PV"), l.rec);
        EXPECT_DOUBLE_EQ(numero("COMISFATP_PV"), l.fatP);
        EXPECT_DOUBLE_EQ(numero("COMISRECP_PV"), l.recP);
        EXPECT_EQ(d.value("TIPOLOGIN").toString(), l.tipo);
        EXPECT_EQ(d.value("GERENTE").toBool(), QString(l.tipo) == "G");
        const QJsonArray itens = d.value("ITENS").toArray();
        ASSERT_EQ(itens.size(), 2);
        const Figuras* esperadas[] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject item = itens.at(i).toObject();
            EXPECT_DOUBLE_EQ(item.value("PRECO_BRUTO_IT").toDouble(), esperadas[i]->bruto);
            EXPECT_DOUBLE_EQ(item.value("PRECO_IT").toDouble(), esperadas[i]->promocional);
            EXPECT_DOUBLE_EQ(item.value("PRLIQ_IT").toDouble(), esperadas[i]->liquido);
        }
    }
};

TEST_F(CenariosPreco, CadaLoginDaMontagemAoDocumentoDeEnvio) {
    for (const Linha& l : kLinhas) {
        const Cenario& c = kCenarios[l.cenario];
        SCOPED_TRACE(std::string(l.tipo) + " / " + c.nome);
        sql(QString::fromUtf8(kTabela));
        if (*c.preparo) sql(QString::fromUtf8(c.preparo));
        const TConfig config = Configuracao(l.tipo);
        const auto dm = ModuloPara(FDb, FRelogio.get(), config.UsuarioPedidos());

        const auto montado = montar(*dm, config, c);
        conferir("montado", *montado, c, l);
        GravarPedido(*montado);

        const auto reaberto = CarregarPedido(*dm, montado->Codigo, true);
        RecalcularResumo(*reaberto);
        conferir("reaberto", *reaberto, c, l);

        const TRecusaConclusao recusa = VerificarConclusao(*reaberto);
        EXPECT_FALSE(recusa.Recusado()) << recusa.Mensagem.toStdString();
        GravarPedido(*reaberto);
        conferir("concluído", *reaberto, c, l);

        const auto recarregado = CarregarPedido(*dm, montado->Codigo, true);
        conferir("recarregado", *recarregado, c, l);
        conferirDocumento(recarregado->toJSON(false), c, l);
    }
}
