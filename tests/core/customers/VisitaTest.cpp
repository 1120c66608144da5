// Visits: the stored visit and its upload document, and the rules of the visits map (month checks,
// legend, marker colours and text, the nearby query's parameters).
#include "CliRun.h"
#include "OrderFixture.h"

#include "customers/VisitMap.h"
#include "customers/uVisita.h"

#include <QJsonDocument>

// Follows one visit through insert, load, document and command line. The command has to print the
// same bytes as DocumentoVisita, so both outputs are checked against a single expected string.
TEST_F(OrderFixture, VisitaGravadaDocumentoELinhaDeComando) {
    TVisita v;
    v.Data = QDate(2026, 1, 2);
    v.Tipo = 2;
    v.Latitude = -23.5505;
    v.Longitude = -46.6333;
    v.Representante = 7;
    v.Motivo = QStringLiteral("Sem verba \"agora\"");
    v.Cliente = 1; // factory code 501
    // The insert writes the new key back into v.Codigo, and the load, the document and the command
    // below all depend on it.
    InserirVisita(FDb, v);
    const TVisita lida = CarregarVisita(FDb, v.Codigo);
    EXPECT_EQ(lida.Motivo, v.Motivo);
    EXPECT_EQ(lida.Situacao, "A");
    // The document carries the customer's factory code 501, not the local key 1. Dates are day
    // first, and the coordinates are text with two decimals, so -23.5505 becomes "-23.55". The
    // order number stays empty because the visit has none.
    const QString esperado =
        QStringLiteral(
            R"({"CODIGO":%1,"ID_CV":0,"CLIENTE_CV":501,"DATA_CV":"02/01/2026","TIPO_CV":2,"LATITUDE_CV":"-23.55",)"
            R"("LONGITUDE_CV":"-46.63","NUM_PEDIDO_CV":"","MOTIVO_CV":"Sem verba \"agora\"","REPRES_CV":7})")
            .arg(v.Codigo);
    EXPECT_EQ(DocumentoVisita(FDb, lida), esperado);
    // An unknown code gives a visit whose Codigo is 0 instead of an error, so callers have to test
    // for that.
    EXPECT_EQ(CarregarVisita(FDb, 999).Codigo, 0);

    const ExecucaoCli cli =
        ExecutarCli({"visit", "document", "--factory", FArquivo, "--visit", QString::number(v.Codigo)});
    EXPECT_EQ(cli.codigo, 0) << cli.erros.toStdString();
    EXPECT_EQ(cli.saida, esperado + '\n');
    // On the command line the same missing visit becomes a message on the error stream.
    EXPECT_EQ(ExecutarCli({"visit", "document", "--factory", FArquivo, "--visit", "999"}).erros,
              "Visita 999 não encontrada.\n");
}

// Months of activity come first and months of inactivity second. 12 and 6 are refused because
// inactivity is the shorter, 6 and 6 pass, and an empty string means accepted.
TEST(MapaDeVisitas, MesesELegenda) {
    EXPECT_EQ(VerificarMeses(0, 6), "A quantidade de meses deve ser maior que zero");
    EXPECT_EQ(VerificarMeses(6, 0), "A quantidade de meses deve ser maior que zero");
    EXPECT_EQ(
        VerificarMeses(12, 6),
        "A quantidade de meses de inatividade não pode ser inferior que a quantidade de meses de atividade");
    EXPECT_EQ(VerificarMeses(6, 6), "");

    // Each legend line starts with ten spaces. One month takes the singular wording, three months
    // the plural.
    const QString r(10, ' ');
    EXPECT_EQ(LegendaVisitas(TMapaVisitas::ClientesProximos, 1, 3),
              QStringList({r + "Posição Atual", r + "Pedidos no ultimo mês",
                           r + "Nenhum pedido no ultimo mês", r + "Nenhum pedido nos ultimos 3 meses"}));
    EXPECT_EQ(LegendaVisitas(TMapaVisitas::Visitas, 3, 12),
              QStringList({r + "Visitas nos ultimos 3 meses", r + "Nenhuma visita nos ultimos 3 meses",
                           r + "Nenhuma visita nos ultimos 12 meses"}));
}

// With limits of 6 and 12 months, 180 days back is still green, 200 is yellow and 400 is red.
// Dates may come year first, day first or with a time, and an empty or unreadable one counts as
// red.
TEST(MapaDeVisitas, CorDoMarcadorPelosDias) {
    const QDate hoje(2026, 12, 15);
    const struct {
        QString data;
        TCorMarcador cor;
    } casos[] = {
        {hoje.addDays(-100).toString("yyyy-MM-dd"), TCorMarcador::Verde},
        {hoje.addDays(-180).toString("yyyy-MM-dd"), TCorMarcador::Verde},
        {hoje.addDays(-200).toString("dd/MM/yyyy"), TCorMarcador::Amarelo},
        {hoje.addDays(-400).toString("yyyy-MM-dd") + " 10:00:00", TCorMarcador::Vermelho},
        {"", TCorMarcador::Vermelho},
        {"ontem", TCorMarcador::Vermelho},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CorMarcador(caso.data, hoje, 6, 12), caso.cor) << caso.data.toStdString();
    EXPECT_EQ(IconeMarcador(TCorMarcador::Amarelo), "marcador_amarelo");
}

TEST(MapaDeVisitas, TextoEParametros) {
    const QJsonObject cliente =
        QJsonDocument::fromJson(R"({"FONE_CL":"5133334444","RUA_CL":"Rua A","ENDER_NUMERO_CL":"10",)"
                                R"("BAIRRO_CL":"Centro","CIDADE_CL":"Canoas","UF_CL":"RS"})")
            .object();
    EXPECT_EQ(TextoMarcador(cliente), "Fone: 5133334444\r\nEndereço: Rua A,10,Centro\r\nCanoas - RS");

    // The parameters are read by position: 3 is the latitude, 4 the longitude and 5 the radius.
    // All nine decimals of the latitude must survive, where six significant digits would give
    // -29.6841.
    TConsultaProximos c{"R", 7, 3, -29.684107123, -51.1, 0.5};
    const auto p = ParametrosProximos(c);
    EXPECT_EQ(p.value(0), qMakePair(QString("identific"), QString("R")));
    EXPECT_EQ(p.value(3).second, "-29.684107123");
    EXPECT_EQ(p.value(4).second, "-51.1");
    EXPECT_EQ(p.value(5).second, "0.5");
    // A whole radius must stay plain digits, not an exponent form such as 3e+02.
    c.RaioKm = 300;
    EXPECT_EQ(ParametrosProximos(c).value(5).second, "300");
}
