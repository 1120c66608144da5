/*
 * Checks the online queries that draw on the demo world, from stock, customers, visits and orders
 * to finances, rankings, reports and database copies, along with geocoding. SetUp fixes the clock
 * and logs in, and consulta() then posts form fields with that session in the query string.
 * Expected values come either from fabrica(), a copy of the world the servers hold, or from
 * another part of the same answer, such as a summary that must match its rows. Reports and
 * database files are fetched with plain GET calls outside the gateway's own path.
 */
#include "StandInClient.h"

#include "ServerClock.h"
#include "WorldStore.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servers;

namespace {

class OnlineQueriesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    // The clock is set before the login because a session's age is measured by it; a later jump
    // could make the new session expire. The fixed date also keeps the periods in the queries
    // below meaningful, whatever day the tests run on.
    void SetUp() override {
        StandInSuite::servers().clock().set(QDateTime(QDate(2025, 12, 1), QTime(10, 0)));
        const QByteArray s = Get(gateway() + "sistema/login").body;
        sessao = QString::fromUtf8(s.mid(1, s.size() - 2));
    }

    static QString gateway() { return StandInSuite::servers().gatewayUrl(47); }
    // The session goes into the address and the filters into the form body, which is how these
    // queries expect them.
    Resposta consulta(const QString& caminho, const NameValueList& campos) const {
        return Post(gateway() + caminho + "?sessao=" + sessao, campos);
    }
    // The lambda returns by value, so the caller gets a copy that stays valid after read() ends.
    // Tests keep it in a local variable while they hold iterators into it. The first factory of
    // the world is the one served as number 47.
    static DemoFactory fabrica() {
        return StandInSuite::servers().world().read([](const DemoWorld& w) { return w.fabricas.at(0); });
    }

    // Id without its quotes, renewed before each test.
    QString sessao;
};

TEST_F(OnlineQueriesTest, StockLotsCarryEveryMemberAndHonourFilters) {
    // The text "null" means no filter, so this is the full list against which the filtered answer
    // is measured.
    const QJsonArray todos =
        consulta("prontaentrega/consultar",
                 {{"ref", "null"}, {"padroniz", "null"}, {"marca", "null"}, {"linha", "null"}})
            .array();
    ASSERT_FALSE(todos.isEmpty());
    const QJsonObject lote = todos.at(0).toObject();
    for (const char* texto :
         {"PROD", "PADRON", "NUMERACAO", "GRADE", "AVULSO", "DESCMARCA", "MARCA_ES", "DESCPROD", "DESCPAD"})
        EXPECT_TRUE(lote[texto].isString()) << texto;
    EXPECT_TRUE(lote["COD_ESTOQUE"].isDouble());
    EXPECT_TRUE(lote["CAIXAS"].isDouble());
    // Sizes and quantities are two texts with matching positions, so both must split into the same
    // number of parts.
    EXPECT_EQ(lote["NUMERACAO"].toString().split(' ').size(), lote["GRADE"].toString().split(' ').size());
    EXPECT_EQ(consulta("prontaentrega/consultar", {}).array(), todos); // absent is the same as "null"

    // Filters by the product of the first lot. The answer must be neither empty nor as long as the
    // full list, which proves that the filter both finds and leaves out; this needs stock of at
    // least two products.
    const QJsonArray umProduto =
        consulta("prontaentrega/consultar", {{"ref", lote["PROD"].toString()}, {"padroniz", "null"}}).array();
    ASSERT_FALSE(umProduto.isEmpty());
    EXPECT_LT(umProduto.size(), todos.size());
    for (const QJsonValue& l : umProduto)
        EXPECT_EQ(l["PROD"].toString(), lote["PROD"].toString());
    EXPECT_EQ(Post(gateway() + "prontaentrega/consultar?sessao=", {}).status, 401);
}

TEST_F(OnlineQueriesTest, NearbyCustomersAreTheRepresentativesWithinTheDistance) {
    const DemoFactory f = fabrica();
    // Takes the first customer of representative 101, so the demo data must hold at least one.
    const DemoCliente alvo = *std::find_if(f.clientes.begin(), f.clientes.end(),
                                           [](const DemoCliente& c) { return c.representante == 101; });
    // The customer's own position is sent with 14 decimals. Its distance is then practically zero,
    // and it must head a list sorted by distance.
    const QJsonArray perto =
        consulta("clientes/listarlocalizacao", {{"identific", "R"},
                                                {"repres", "101"},
                                                {"preposto", "0"},
                                                {"latAtual", QString::number(alvo.latitude, 'f', 14)},
                                                {"longAtual", QString::number(alvo.longitude, 'f', 14)},
                                                {"proximidade", "15.5"}})
            .array();
    ASSERT_FALSE(perto.isEmpty());
    EXPECT_EQ(perto.at(0)["NOME_CL"].toString(), alvo.nome);
    // Holds the distance of the previous row; starting from 0, each row must be at least as far
    // away as the one before.
    double anterior = 0;
    for (const QJsonValue& c : perto) {
        EXPECT_LE(c["DISTANCIA_KM"].toDouble(), 15.5);
        EXPECT_GE(c["DISTANCIA_KM"].toDouble(), anterior);
        anterior = c["DISTANCIA_KM"].toDouble();
        EXPECT_TRUE(c["LATITUDE_CL"].isDouble() && c["ULTIMA_COMPRA"].isString());
    }
    // A decimal comma in a coordinate is refused with 400 and not read as some other number.
    EXPECT_EQ(consulta("clientes/listarlocalizacao", {{"identific", "R"},
                                                      {"repres", "101"},
                                                      {"latAtual", "-23,5"},
                                                      {"longAtual", "-46.6"},
                                                      {"proximidade", "10"}})
                  .status,
              400);
}

TEST_F(OnlineQueriesTest, VisitsOfAPeriodShowEachCustomersLastVisit) {
    // The period is sent as year-month-day, but the answer writes its dates as dd.MM.yyyy.
    const QJsonArray visitas = consulta("visitas/listarvisitas", {{"identific", "R"},
                                                                  {"repres", "101"},
                                                                  {"preposto", "0"},
                                                                  {"tipo", "1"},
                                                                  {"inicio", "2025-01-01"},
                                                                  {"fim", "2025-12-31"}})
                                   .array();
    ASSERT_FALSE(visitas.isEmpty());
    for (const QJsonValue& v : visitas) {
        const QDate d = QDate::fromString(v["ULTIMA_VISITA"].toString(), "dd.MM.yyyy");
        EXPECT_TRUE(d.isValid() && d.year() == 2025);
    }
    // A period without visits gives an empty array, not an error.
    EXPECT_TRUE(
        consulta("visitas/listarvisitas",
                 {{"identific", "R"}, {"repres", "101"}, {"inicio", "2030-01-01"}, {"fim", "2030-12-31"}})
            .array()
            .isEmpty());
}

TEST_F(OnlineQueriesTest, OrderSearchSummaryAndDetail) {
    // Situation "T" sets no limit, so this answer is the full set for the representative and the
    // measure for the "F" search below.
    const QJsonObject todos = consulta("pedidos/consultarmobile",
                                       {{"representante", "101"}, {"situacao", "T"}, {"tipopedido", "T"}})
                                  .json();
    const QJsonArray resultados = todos["resultados"].toArray();
    ASSERT_FALSE(resultados.isEmpty());
    // The summary counts orders by situation. Its counts must add up to the number of rows, so
    // each order has to be counted once.
    int somaResumo = 0;
    for (const QJsonValue& r : todos["resumo"].toArray()) {
        somaResumo += r["QTDE"].toInt();
        EXPECT_EQ(r["COR"].toString().size(), 6);
        EXPECT_FALSE(r["DESC"].toString().isEmpty());
    }
    EXPECT_EQ(somaResumo, resultados.size());
    const QJsonObject primeiro = resultados.at(0).toObject();
    // Situations are sent as capitals but come back in lower case: a search for "F" returns rows
    // marked "f".
    EXPECT_EQ(primeiro["SIT"].toString(), primeiro["SIT"].toString().toLower());
    EXPECT_TRUE(primeiro["PARES"].isDouble() && primeiro["TOTAL"].isDouble() &&
                primeiro["EMISSAO_PV"].isString());

    const QJsonArray faturados =
        consulta("pedidos/consultarmobile", {{"representante", "101"}, {"situacao", "F"}})
            .json()["resultados"]
            .toArray();
    EXPECT_LT(faturados.size(), resultados.size());
    for (const QJsonValue& r : faturados)
        EXPECT_EQ(r["SIT"].toString(), "f");

    // The detail is looked up by the number found in the search, and both answers must agree on
    // the order's totals.
    const QJsonObject detalhe =
        consulta("pedidos/detalhes", {{"codigo", primeiro["NUM_PV"].toString()}}).json();
    EXPECT_EQ(detalhe["NUM_PV"], primeiro["NUM_PV"]);
    EXPECT_EQ(detalhe["PARES"].toInt(), primeiro["PARES"].toInt());
    for (const char* texto : {"NUMPEDCLI_PV", "DTDIGIT_PV", "EMISSAO_PV", "NOME_CL", "PREPOSTO",
                              "TRANSPORTADORA", "TABELA_PRECO", "TABELA_PRAZO"})
        EXPECT_TRUE(detalhe[texto].isString()) << texto;
    const QJsonObject item = detalhe["ITENS"].toArray().at(0).toObject();
    EXPECT_FALSE(item["GRADE"].toArray().isEmpty());
    EXPECT_TRUE(item["GRADE"].toArray().at(0)["QTPED_IT"].isDouble());
    // A number that belongs to no order gives 404, unlike a search without hits, which is just
    // empty.
    EXPECT_EQ(consulta("pedidos/detalhes", {{"codigo", "1"}}).status, 404);
}

TEST_F(OnlineQueriesTest, FinancialPositionOnlyForTheRepresentativesCustomers) {
    const DemoFactory f = fabrica();
    // Gives the code of the first customer of a representative. The result of the search is used
    // without a check, so each number passed in must have a customer in the demo data.
    const auto de = [&](int repres) {
        return std::find_if(f.clientes.begin(), f.clientes.end(),
                            [&](const DemoCliente& c) { return c.representante == repres; })
            ->codigo;
    };
    const QJsonObject posicao =
        consulta("clientes/situacao_completa", {{"cliente", QString::number(de(101))}, {"repres", "101"}})
            .json();
    // The count is exact: adding or dropping a member of "dados" has to be matched here.
    EXPECT_EQ(posicao["dados"].toObject().size(), 21);
    EXPECT_TRUE(posicao["duplicatas"].isArray());
    EXPECT_EQ(posicao["dados_cliente"]["ENDERECOS"].toArray().size(), 4);
    // This customer belongs to representative 102, but 101 asks. The answer holds just an empty
    // list, with no "dados" member, so nothing of the customer is shown.
    EXPECT_EQ(
        consulta("clientes/situacao_completa", {{"cliente", QString::number(de(102))}, {"repres", "101"}})
            .json(),
        (QJsonObject{{"duplicatas", QJsonArray()}}));
}

TEST_F(OnlineQueriesTest, CurrentAccountBalancesAdd) {
    const QJsonObject conta =
        consulta("representante/contacorrente",
                 {{"repres", "101"}, {"periodoInicio", "01.06.2025"}, {"periodoFim", "31.12.2025"}})
            .json();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto valor = [&](const char* chave) { return br.toDouble(conta[chave].toString()); };
    EXPECT_GT(valor("credito"), 0);
    // Closing balance is opening plus credit minus debit: 100,00 with 50,00 in and 20,00 out must
    // end at 130,00. The margin of one cent allows for rounding.
    EXPECT_NEAR(valor("saldo_fim"), valor("saldo_ini") + valor("credito") - valor("debito"), 0.01);
    EXPECT_FALSE(conta["resultados"].toArray().isEmpty());
}

TEST_F(OnlineQueriesTest, PendingReceivablesInDueDateOrCustomerOrder) {
    const QJsonObject vencimento =
        consulta("representante/pendencias",
                 {{"repres", "101"}, {"vencimentoInicio", "null"}, {"vencimentoFim", "null"}, {"ordem", "0"}})
            .json();
    const QJsonArray linhas = vencimento["resultados"].toArray();
    // With fewer than two rows the loop would compare nothing and the order would go untested.
    ASSERT_GT(linhas.size(), 1);
    // The dates are parsed before comparing because day-first text sorts wrongly: "02/01/2026"
    // stands before "15/12/2025" as text but is later.
    for (int i = 1; i < linhas.size(); ++i)
        EXPECT_LE(QDate::fromString(linhas.at(i - 1)["VENCIMENTO"].toString(), "dd/MM/yyyy"),
                  QDate::fromString(linhas.at(i)["VENCIMENTO"].toString(), "dd/MM/yyyy"));
    EXPECT_FALSE(vencimento["data"].toString().isEmpty());
    // Order "1" changes only the sorting, so the row count has to stay the same. The due dates are
    // left out here, which must act like "null".
    const QJsonArray porCliente = consulta("representante/pendencias", {{"repres", "101"}, {"ordem", "1"}})
                                      .json()["resultados"]
                                      .toArray();
    EXPECT_EQ(porCliente.size(), linhas.size());
    for (int i = 1; i < porCliente.size(); ++i)
        EXPECT_LE(porCliente.at(i - 1)["NOME"].toString(), porCliente.at(i)["NOME"].toString());
}

TEST_F(OnlineQueriesTest, RankingsSendEveryFieldInEveryRow) {
    const NameValueList filtros{{"repres", "101"},
                                {"preposto", "0"},
                                {"linha", "null"},
                                {"situacao", "null"},
                                {"emissaoInicio", "null"}};
    for (const char* tipo : {"rankcliente", "rankproduto", "rankpadronizacao", "rankrepresentante"}) {
        // A new copy for each round, so that the field added below does not pile up. The kind of
        // ranking is given twice, in the path and as a form field.
        NameValueList campos = filtros;
        campos.append({QStringLiteral("relatorioSelecionado"), QString::fromLatin1(tipo)});
        const QJsonArray linhas =
            consulta(QString("rankingvendas/") + tipo, campos).json()["registros"].toArray();
        ASSERT_FALSE(linhas.isEmpty()) << tipo;
        // contains() asks only that the member is there, so a ranking may leave a value empty but
        // has to send all ten names.
        for (const char* campo : {"item", "nome", "quant", "quant_perc", "acumul", "acumul_perc", "prod",
                                  "descricao", "padroniz", "prodcor"})
            EXPECT_TRUE(linhas.at(0).toObject().contains(campo)) << tipo << "." << campo;
        // Compares the two ends of the list: the first row must have at least the quantity of the
        // last, and the running percentage in the last row must not pass 100.
        EXPECT_GE(linhas.at(0)["quant"].toInt(), linhas.at(linhas.size() - 1)["quant"].toInt());
        EXPECT_LE(linhas.at(linhas.size() - 1)["acumul_perc"].toDouble(), 100.0);
    }
    // The ranking by region has filters of its own, region and period, and is asked without a
    // representative.
    const QJsonArray regiao =
        consulta("rankingvendas/rankprodutoregiao", {{"regiao", "5"}, {"periodo", "12"}})
            .json()["registros"]
            .toArray();
    ASSERT_FALSE(regiao.isEmpty());
    EXPECT_FALSE(regiao.at(0)["prod"].toString().isEmpty());
}

TEST_F(OnlineQueriesTest, OrderReportIsAPdfNamingTheOrder) {
    const QString numero = fabrica().pedidos.at(0).numero;
    // The report routes lie beside "mobileservice", not below it, so the address is cut there.
    const QString base = gateway().left(gateway().indexOf("mobileservice"));
    // A report takes two calls. The first is given the gateway session and the order number and
    // returns a separate report id; the second prints with that id and no longer names the order.
    const Resposta r1 = Get(base + "zorbalt/pedido/gerarpdfpedido", {{"sessao", sessao}, {"pedido", numero}});
    ASSERT_EQ(r1.status, 200);
    const QString relatorio = r1.json()["sessao"].toString();
    const Resposta r2 = Get(base + "zorbalt/reports/index.php/reportpedido/imprimir",
                            {{"tipo", "2"}, {"imprimirobs", "true"}, {"sessao", relatorio}});
    ASSERT_EQ(r2.status, 200);
    ASSERT_TRUE(r2.body.startsWith("%PDF-"));
    // pdftotext reads a file, so the answer is written to a temporary folder that is removed when
    // the test ends.
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("Pedido.pdf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(r2.body);
    // Closing writes out buffered data, without which the other program could read a cut-off file.
    arquivo.close();
    QProcess texto;
    // The "-" sends the extracted text to standard output. The program must be installed where the
    // tests run; if it cannot start, the wait below returns false and the test stops.
    texto.start("pdftotext", {arquivo.fileName(), "-"});
    ASSERT_TRUE(texto.waitForFinished(10000));
    EXPECT_EQ(texto.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains("Pedido " + numero));

    EXPECT_EQ(Get(base + "zorbalt/pedido/gerarpdfpedido", {{"sessao", sessao}, {"pedido", "0"}}).status, 404);
    // An invented report id gives 401, while an unknown order in the first step gives 404.
    EXPECT_EQ(Get(base + "zorbalt/reports/index.php/reportpedido/imprimir", {{"sessao", "inventada"}}).status,
              401);
}

TEST_F(OnlineQueriesTest, GeocodingFindsKnownCities) {
    // The geocoding route sits on the same server as "services/" but under another path, so only
    // the end of the address is exchanged.
    const QString url =
        StandInSuite::servers().servicesRootUrl().replace("services/", "maps/api/geocode/json");
    // The address arrives as words parted by commas, so a city of two words, such as
    // "Novo,Hamburgo", has to be recognised across the comma.
    const QJsonObject achado = Get(url, {{"address", "Rua,Sete,de,Setembro,100,Novo,Hamburgo,RS"}}).json();
    EXPECT_EQ(achado["status"].toString(), "OK");
    const double lat = achado["results"].toArray().at(0)["geometry"]["location"]["lat"].toDouble();
    // A margin of 0.05 degrees of latitude is about 5.5 km, so the check is for the right city,
    // not for the street.
    EXPECT_NEAR(lat, -29.68, 0.05);
    EXPECT_EQ(Get(url, {{"address", "Lugar,Nenhum"}}).json()["status"].toString(), "ZERO_RESULTS");
}

TEST_F(OnlineQueriesTest, DatabaseCopiesAreBuiltForTheirPersonOnly) {
    // The file name joins "tn", the person's tax number and the factory, so the credential decides
    // which copy may be fetched.
    const DemoCredential copias = StandInSuite::login("R", true);
    const QString url = StandInSuite::servers().servicesRootUrl() + "download.php";
    // Waits up to a minute, far longer than the other calls here, as a whole database has to be
    // delivered.
    const Resposta banco = Get(url, {{"filename", "tn" + copias.cnpj + "f47.db"}}, 60000);
    ASSERT_EQ(banco.status, 200);
    // SQLite 3 database files begin with this text, which tells one from an error page.
    EXPECT_TRUE(banco.body.startsWith("SQLite format 3"));
    // A valid name behind "../", a number of nobody, and another database name must all give 404;
    // the first shows that a path in front is not simply cut off.
    for (const QString& nome : {QString("../tn" + copias.cnpj + "f47.db"), QString("tn00000000000000f47.db"),
                                QString("gerenciador.db")})
        EXPECT_EQ(Get(url, {{"filename", nome}}).status, 404) << nome.toStdString();
}

} // namespace
