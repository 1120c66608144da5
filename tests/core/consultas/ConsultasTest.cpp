// The online queries without the network: what each search sends, what refuses it, how answers are read,
// charted and cached, and where the factory's report service lives.
#include "consultas/ConsultaColunas.h"
#include "consultas/ConsultaFormularios.h"
#include "consultas/ConsultaPosicao.h"
#include "consultas/ConsultaRanking.h"
#include "consultas/ConsultaRespostas.h"
#include "consultas/ConsultaSituacoes.h"
#include "consultas/GraficoPontos.h"
#include "consultas/RelatorioPedido.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The form as "name=value" in order, to compare whole forms at once.
QStringList campos(const ParamList& form) {
    QStringList lista;
    // The order of pares() is kept, so a comparison against a plain list also fails when a field
    // moves, not just when its value changes.
    for (const auto& [nome, valor] : form.pares())
        lista << nome + '=' + valor;
    return lista;
}

// These two logins share representative 12 and differ in the preposto. With the first, the
// financial forms send repres=12. With the second they send repres=77, and 77 also fills the
// preposto field of the order and ranking forms.
const TPessoaConsulta kRepresentante{12, 0, 12};
const TPessoaConsulta kPreposto{12, 77, 77};

} // namespace

// Fields left blank are absent from the order form, except situation and order type, which fall
// back to T. A typed situation goes out in upper case, so "p" becomes situacao=P.
TEST(ConsultaPedidos, CamposVaziosFicamForaEPrepostoLogadoPrevalece) {
    TFiltroPedidos f;
    f.Situacao = QStringLiteral("p");
    EXPECT_EQ(ValidarPedidos(f), QString()) << "a situation alone is a filter";
    EXPECT_EQ(campos(FormularioPedidos(f, kRepresentante)),
              QStringList({"representante=12", "situacao=P", "tipopedido=T"}));

    // Starting over from an empty filter drops the situation set above, which is why the form
    // below expects situacao=T again.
    f = {};
    // The number is trimmed and put in upper case: " ab12 " is sent as AB12.
    f.Numero = QStringLiteral(" ab12 ");
    f.EmissaoInicio = QStringLiteral("01/02/2026");
    f.Cliente = QStringLiteral("5501");
    // The representative chosen in the filter travels as represFiltro=3. It does not replace the
    // logged-in one, which stays in representante=12.
    f.Representante = 3;
    f.Preposto = 9;
    f.Grupo = QStringLiteral("G1");
    f.TipoPedido = QStringLiteral("2");
    EXPECT_EQ(campos(FormularioPedidos(f, kRepresentante)),
              QStringList({"cliente=5501", "representante=12", "represFiltro=3", "preposto=9", "situacao=T",
                           "numero=AB12", "emissaoInicio=01/02/2026", "grupo=G1", "tipopedido=2"}));
    // The filter still asks for preposto 9, but a logged-in preposto overrides it, so 77 is sent.
    EXPECT_EQ(FormularioPedidos(f, kPreposto).value(QStringLiteral("preposto")), QStringLiteral("77"));
}

TEST(ConsultaPedidos, RecusaSemFiltroOuComDataIlegivel) {
    TFiltroPedidos f;
    f.TipoPedido = QStringLiteral("3"); // the order type and representative alone do not count
    f.Representante = 4;
    EXPECT_EQ(ValidarPedidos(f), MensagemFiltroVazio);
    // February has no 31st, so the text has the right shape but is no date. The message is now
    // about the date instead of the empty filter, and it names the field by its label and quotes
    // what was typed.
    f.EntregaFim = QStringLiteral("31/02/2026");
    EXPECT_EQ(
        ValidarPedidos(f),
        QStringLiteral("Data inválida em \"Entrega final\": \"31/02/2026\". Use o formato dd/mm/aaaa."));
}

// These forms write dates with dots, 01.03.2026, where the order form keeps the slashes as typed.
// A missing value is handled per form: the current account leaves out the end of its period, while
// pending items and ready delivery send the word null. Text holding just a space counts as missing
// too.
TEST(ConsultaFinanceira, RepresDoPrepostoEDatasPorPagina) {
    const QDate inicio(2026, 3, 1);
    struct Caso {
        ParamList form;
        QStringList esperado;
    } casos[] = {
        {FormularioPosicao(QStringLiteral("88"), kRepresentante), {"cliente=88", "repres=12"}},
        {FormularioPosicao(QStringLiteral("88"), kPreposto), {"cliente=88", "repres=77"}},
        {FormularioContaCorrente(kRepresentante, inicio, {}), {"repres=12", "periodoInicio=01.03.2026"}},
        {FormularioPendencias(kPreposto, {}, inicio, 1),
         {"repres=77", "vencimentoInicio=null", "vencimentoFim=01.03.2026", "ordem=1"}},
        {FormularioProntaEntrega(QStringLiteral("R10"), {}, QStringLiteral(" "), QStringLiteral("4")),
         {"ref=R10", "padroniz=null", "marca=null", "linha=4"}},
        {FormularioDetalhePedido(QStringLiteral("PV-1")), {"codigo=PV-1"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(campos(c.form), c.esperado);
}

// The sales reports send a fixed set of fields, with null for what was not filled in and 0 for no
// preposto. Dates typed with slashes go out with dots, so 05/01/2026 becomes 05.01.2026.
TEST(ConsultaRanking, SituacoesDatasENulos) {
    TFiltroRanking f;
    f.Tipo = 0;
    // The situations are given as P, B and expected as 'B','P': each in single quotes, separated
    // by commas, in an order that does not follow the one written here.
    f.Situacoes = {'P', 'B'};
    f.EmissaoInicio = QStringLiteral("05/01/2026");
    f.Linha = QStringLiteral("7");
    EXPECT_EQ(ValidarRanking(f), QString());
    EXPECT_EQ(CaminhoRanking(f), QStringLiteral("rankingvendas/rankcliente"));
    EXPECT_EQ(campos(FormularioRanking(f, kRepresentante)),
              QStringList({"relatorioSelecionado=rankcliente", "repres=12", "preposto=0", "grupo=null",
                           "linha=7", "situacao='B','P'", "emissaoInicio=05.01.2026", "emissaoFim=null",
                           "digitacaoInicio=null", "digitacaoFim=null", "faturamentoInicio=null",
                           "faturamentoFim=null", "entregaInicio=null", "entregaFim=null", "tipopedido=T"}));
    // With no situation chosen the field must hold the word null and not an empty text.
    f.Situacoes.clear();
    f.Preposto = 5;
    EXPECT_EQ(FormularioRanking(f, kRepresentante).value(QStringLiteral("situacao")), QStringLiteral("null"));
    EXPECT_EQ(FormularioRanking(f, kRepresentante).value(QStringLiteral("preposto")), QStringLiteral("5"));
    // As in the order form, the logged-in preposto 77 wins over the 5 in the filter.
    EXPECT_EQ(FormularioRanking(f, kPreposto).value(QStringLiteral("preposto")), QStringLiteral("77"));

    // The region report has a form of its own with just region and period. The line, dates and
    // preposto set above are still in the filter and must not leak into it.
    f.Tipo = 3;
    f.Regiao = 5;
    // The period is a position in the list that starts at zero, and the form sends the number of
    // months: position 0 gives periodo=1.
    f.Periodo = 0;
    EXPECT_EQ(campos(FormularioRanking(f, kRepresentante)), QStringList({"regiao=5", "periodo=1"}));
    EXPECT_EQ(CaminhoRanking(f), QStringLiteral("rankingvendas/rankprodutoregiao"));
}

// In this table -1 means nothing chosen, for both kind and region. Region 0 is a real choice and
// passes. Kind 1 does not ask for a region, so its case gets past that check and is refused for
// the date, which has its year first.
TEST(ConsultaRanking, Validacoes) {
    struct Caso {
        int tipo, regiao;
        QString data, aviso;
    } casos[] = {
        {-1, -1, {}, QStringLiteral("Informe o tipo de relatório que deseja visualizar.")},
        {3, -1, {}, QStringLiteral("Informe a região da pesquisa.")},
        {3, 0, {}, {}},
        {1, -1, QStringLiteral("2026-01-01"),
         QStringLiteral("Data inválida em \"Faturamento final\": \"2026-01-01\". Use o formato dd/mm/aaaa.")},
    };
    for (const Caso& c : casos) {
        // A fresh filter per case keeps one case's values from deciding the next one's message.
        TFiltroRanking f;
        f.Tipo = c.tipo;
        f.Regiao = c.regiao;
        f.FaturamentoFim = c.data;
        EXPECT_EQ(ValidarRanking(f), c.aviso) << c.tipo;
    }
}

// The fifth report is offered when the text code matches the representative's number, 12 against
// "12". Another code, or "-1", leaves the four common reports.
TEST(ConsultaRanking, RelatorioRepresentanteSoParaOCodigoDaFeira) {
    EXPECT_EQ(RelatoriosRanking(12, QStringLiteral("12")).size(), 5);
    EXPECT_EQ(RelatoriosRanking(12, QStringLiteral("12")).last(), QStringLiteral("Representante"));
    EXPECT_EQ(RelatoriosRanking(12, QStringLiteral("13")).size(), 4);
    EXPECT_EQ(RelatoriosRanking(12, QStringLiteral("-1")).size(), 4);
    EXPECT_EQ(PeriodosRanking().first(), QStringLiteral("1 mês"));
    // Position n of the list reads n + 1 months, so position 5 is six months. The form relies on
    // the same shift when it sends the period.
    EXPECT_EQ(PeriodosRanking().at(5), QStringLiteral("6 meses"));
    EXPECT_EQ(PeriodosRanking().size(), 12);
    // The columns follow the kind: the colour report names colours, the product reports products.
    EXPECT_EQ(GradeRanking(2).Colunas.at(2).Campo, QStringLiteral("padroniz"));
    EXPECT_EQ(GradeRanking(3).Colunas.at(2).Campo, QStringLiteral("descricao"));
    EXPECT_EQ(GradeRanking(4).Colunas.at(1).Titulo, QStringLiteral("REPRESENTANTE"));
}

TEST(ConsultaRelatorio, BaseAntesDeMobileservice) {
    struct Caso {
        const char* gateway;
        const char* base;
    } casos[] = {
        {"https://fab.example/api/mobileservice/chaveconfig/K1/", "https://fab.example/api/"},
        {"http://10.0.0.2:8080/mobileservice/", "http://10.0.0.2:8080/"},
        {"https://fab.example/api/chaveconfig/K1/", ""},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseRelatorio(QString::fromLatin1(c.gateway)), QString::fromLatin1(c.base)) << c.gateway;
}

TEST(ConsultaGrafico, OutrosSomaOQueNaoCabe) {
    // Builds one row as the chart reads it. The field names are passed to PontosGrafico as
    // arguments, so they have to match the ones used here.
    const auto linha = [](const char* desc, double qtde, const char* cor) {
        return QJsonObject{{"DESC", desc}, {"QTDE", qtde}, {"COR", cor}};
    };
    const QJsonArray dados{linha("A", 5, "FF0000"), linha("B", 3, "xyz"), linha("C", 2, "00FF00"),
                           linha("D", 1.5, "0000FF")};
    // With a limit of 2, A and B keep their own points and the rest is added up: C 2 + D 1.5 =
    // 3.5. The OUTROS point comes on top of the limit, hence three points.
    const QList<TPontoGrafico> pontos = PontosGrafico(dados, 2, "COR", "QTDE", "DESC");
    ASSERT_EQ(pontos.size(), 3);
    EXPECT_EQ(pontos[0].Cor, 0xFF0000u);
    EXPECT_EQ(pontos[1].Cor, 0xFFFFFFu) << "an unreadable colour is white";
    EXPECT_EQ(pontos[2].Rotulo, QStringLiteral("OUTROS"));
    EXPECT_DOUBLE_EQ(pontos[2].Valor, 3.5);
    // B's colour could not be read, so the search for a colour goes back to A's red. The colours
    // of C and D play no part, although their values are in the sum.
    EXPECT_EQ(pontos[2].Cor, 0xFF0000u) << "the last coloured point's colour";

    EXPECT_EQ(PontosGrafico(dados, 10, "COR", "QTDE", "DESC").size(), 4) << "all fit: no OUTROS";
    // One point fits and B, the one left over, is worth 0. A sum of zero must not produce an empty
    // slice.
    const QJsonArray zerados{linha("A", 1, "1"), linha("B", 0, "2")};
    EXPECT_EQ(PontosGrafico(zerados, 1, {}, "QTDE", "DESC").size(), 1) << "nothing left over: no OUTROS";
    // No colour field is named in this call, so the point is white even though the row has a COR.
    EXPECT_EQ(PontosGrafico(zerados, 1, {}, "QTDE", "DESC").first().Cor, 0xFFFFFFu);
    // A comma marks the decimals and makes the dots thousands separators: "1.234,50" is 1234.5.
    // Without a comma the dot is the decimal point, so "12.5" stays 12.5.
    EXPECT_DOUBLE_EQ(NumeroDaResposta(QJsonValue("1.234,50")), 1234.5);
    EXPECT_DOUBLE_EQ(NumeroDaResposta(QJsonValue("12.5")), 12.5);
}

// An empty answer is valid and stands for the page's default object. An answer that cannot be read
// gives no value at all, so callers can tell "nothing found" from "not understood".
TEST(ConsultaRespostas, VazioEhPadraoEInvalidoNaoEhNada) {
    for (TTipoPaginaConsulta p :
         {TTipoPaginaConsulta::Pedidos, TTipoPaginaConsulta::Financeira, TTipoPaginaConsulta::ContaCorrente,
          TTipoPaginaConsulta::Pendencias, TTipoPaginaConsulta::Ranking}) {
        const QJsonObject padrao = DefinicaoPagina(p).Padrao;
        EXPECT_FALSE(padrao.isEmpty()) << DefinicaoPagina(p).Caminho.toStdString();
        EXPECT_EQ(LerResposta("", padrao), padrao);
        // The first text is not JSON, as its name has no quotes. The second is valid JSON but an
        // array, and these pages need an object.
        EXPECT_FALSE(LerResposta("{resultados:[]}", padrao).has_value());
        EXPECT_FALSE(LerResposta("[1]", padrao).has_value());
    }
    EXPECT_EQ(DefinicaoPagina(TTipoPaginaConsulta::ContaCorrente).Padrao.value("saldo_fim").toString(),
              QStringLiteral("0,00"));
    // Stock is the other way round: its answer is a list, blank text means an empty list, and an
    // object is refused.
    EXPECT_EQ(LerEstoque(" ")->size(), 0);
    EXPECT_FALSE(LerEstoque("{}").has_value());

    // An answer is stored when the page is not closing, the text is complete JSON and it differs
    // from the cached copy. The last case keeps a good cached answer from being overwritten by an
    // empty one.
    struct Caso {
        bool fechando;
        const char *resposta, *emCache;
        bool grava;
    } casos[] = {
        {false, R"({"registros":[1]})", "", true},
        {false, R"({"registros":[1]})", R"({"registros":[1]})", false},
        {true, R"({"registros":[2]})", R"({"registros":[1]})", false},
        {false, R"({"registros":[)", "", false},
        {false, "", R"({"registros":[1]})", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GravarNoCache(c.fechando, c.resposta, c.emCache), c.grava) << c.resposta;
}

// The lines follow the order set by LinhasPosicao, not that of the fields in the answer. Counts
// pass through unchanged, dates swap dots for slashes, and amounts become currency with two
// decimals whether they arrive as a number (25000.5) or as text ("1.234,5"). An empty date still
// gets its line, with nothing after the label.
TEST(ConsultaPosicao, LinhasNaOrdemComSeusFormatos) {
    const QJsonObject dados{{"LCRED", 25000.5},         {"NUMCOMP", "7"},      {"DTULTNF", "03.04.2026"},
                            {"PED_CANC", "2"},          {"MAIORATRASO", "12"}, {"DTMAIORCOMP", ""},
                            {"DUP_VENCIDAS", "1.234,5"}};
    const QJsonArray linhas = LinhasPosicao(dados);
    QStringList texto;
    for (const QJsonValue& l : linhas)
        texto << l["informacao"].toString() + '=' + l["valor"].toString();
    EXPECT_EQ(texto,
              QStringList({"Número de compras=7", "Data da maior compra=", "Data da última compra=03/04/2026",
                           "Maior atraso=12", "Pedidos cancelados=2", "Limite de crédito=R$ 25.000,50",
                           "Duplicatas vencidas=R$ 1.234,50"}));
    EXPECT_EQ(TipoEndereco("00"), QStringLiteral("Principal"));
    EXPECT_EQ(TipoEndereco("02"), QStringLiteral("Entrega"));
    EXPECT_EQ(TipoEndereco("03"), QStringLiteral("Comercial"));
    EXPECT_EQ(NomeSituacaoPedido("P"), QStringLiteral("Em produção"));
    // An unknown situation code gives an empty name and not the code itself.
    EXPECT_EQ(NomeSituacaoPedido("x"), QString());
}

TEST(ConsultaColunas, TelefoneEmPeTomaAFormaEstreitaComEspacoParaAColunaEsticada) {
    // The widths left for the grid: 906 with the phone on its side and 523 upright.
    const int telefoneDeitado = 922 - 16, telefoneEmPe = 539 - 16;
    const struct {
        const char* nome;
        TGradeConsulta grade;
    } casos[] = {
        {"pedidos", GradePedidos()},
        {"duplicatas", GradeDuplicatas()},
        {"conta corrente", GradeContaCorrente()},
        {"ranking cliente", GradeRanking(0)},
        {"ranking produto", GradeRanking(1)},
        {"ranking produto cor", GradeRanking(2)},
        {"ranking produto região", GradeRanking(3)},
        {"ranking representante", GradeRanking(4)},
    };
    for (const auto& c : casos) {
        // At 906 each of these grids must keep all its columns, so the narrow form may not take
        // over too early.
        const TGradeConsulta deitado = GradeNaLargura(c.grade, telefoneDeitado);
        EXPECT_FALSE(deitado.Estreita) << c.nome;
        EXPECT_EQ(deitado.Colunas.size(), c.grade.Colunas.size()) << c.nome;

        const TGradeConsulta emPe = GradeNaLargura(c.grade, telefoneEmPe);
        // These two stop the test on failure because Expandir is used as an index right below, and
        // -1 would read outside the list.
        ASSERT_TRUE(emPe.Estreita) << c.nome;
        ASSERT_GE(emPe.Expandir, 0) << c.nome;
        // Leaving columns out can shift positions, so the stretched column is compared by its
        // field and not by its index.
        EXPECT_EQ(emPe.Colunas[emPe.Expandir].Campo, c.grade.Colunas[c.grade.Expandir].Campo) << c.nome;
        // Adds up all columns but the stretched one, which gets what remains. For the orders that
        // is 76 + 70 + 72 + 54 + 90 = 362, leaving 523 - 362 = 161 for the customer. Widening a
        // fixed column takes space from there.
        int fixas = 0;
        for (int i = 0; i < emPe.Colunas.size(); ++i)
            if (i != emPe.Expandir) fixas += emPe.Colunas[i].Largura;
        EXPECT_GE(telefoneEmPe - fixas, LarguraMinimaExpandida) << c.nome;
    }

    // The columns a phone held upright leaves out, and the widths the others take there.
    QStringList campos;
    QList<int> larguras;
    for (const TColunaConsulta& c : GradeNaLargura(GradePedidos(), telefoneEmPe).Colunas) {
        campos << c.Campo;
        larguras << c.Largura;
    }
    EXPECT_EQ(campos, QStringList({"SIT", "NUM_PV", "EMISSAO_PV", "CLIENTE_PV", "PARES", "TOTAL"}));
    EXPECT_EQ(larguras, QList<int>({76, 70, 72, 350, 54, 90}));
    // This grid is built from just the columns and the stretched position 3, so it has nothing to
    // switch to when space runs out.
    EXPECT_FALSE(GradeNaLargura({GradePedidos().Colunas, 3}, telefoneEmPe).Estreita)
        << "a grid without a narrow form keeps its columns";
}
