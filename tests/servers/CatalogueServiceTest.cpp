/*
 * Exercises the catalogue endpoints over HTTP: the JSON update document, the downloadable SQLite
 * database and the binary picture packages. The servers start once for the suite with a small demo
 * world, and before each test they are reset and their clock is set to the same instant. A test
 * usually logs in through abrir, builds its form with corpo and lets atualizar create, poll and
 * download, in that order, because a download before the last poll is refused. The tables at the
 * top describe the expected shape of the document, and temTipo compares single members against
 * them.
 */
#include "StandInClient.h"

#include "ServerClock.h"
#include "WorldStore.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QImage>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>

using namespace servers;

namespace {

// Every member of the update document, in the order the application applies them.
const QStringList MembrosDocumento = {"datasincronia",
                                      "total",
                                      "imagens",
                                      "config",
                                      "filial",
                                      "representantes",
                                      "prepostos",
                                      "subregiao",
                                      "regioes",
                                      "paises",
                                      "clientesgrupos",
                                      "cores",
                                      "tipospedido",
                                      "tiposvisita",
                                      "tiposcliente",
                                      "tiposccrepres",
                                      "prioridadespedido",
                                      "departamentos",
                                      "cidades",
                                      "transportadoras",
                                      "clientes",
                                      "clientes_atualizar",
                                      "linhas",
                                      "grupos",
                                      "colecoes",
                                      "marcas",
                                      "produtos",
                                      "rankingprodutos",
                                      "produtos_bloqueados",
                                      "padronizacoes",
                                      "padronizacoes_bloqueadas",
                                      "grades",
                                      "detalhes",
                                      "marketing",
                                      "videos",
                                      "detalhes360",
                                      "tabela_precos",
                                      "tabelas_precos_atualizar",
                                      "prazos_pagamento",
                                      "tabela_prazos",
                                      "detalhe_informacao_removidos",
                                      "detalhe_informacao",
                                      "materiais"};

enum Tipo { T, I, N, B, A, O };

// Checks the stored kind without converting, so the text "1" does not pass as a number nor 1 as a
// text. A missing member is Undefined in Qt and fails for each kind.
bool temTipo(const QJsonValue& v, Tipo tipo) {
    switch (tipo) {
    case T:
        return v.isString();
    case I:
    case N:
        return v.isDouble();
    case B:
        return v.isBool();
    case A:
        return v.isArray();
    case O:
        return v.isObject();
    }
    return false;
}

// chave points to a string literal, so the struct owns nothing and can be copied freely.
struct Membro {
    const char* chave;
    Tipo tipo;
};

// The members the application reads without a default, with the kind its accessor needs.
const QList<QPair<QString, QList<Membro>>> Elementos = {
    {"clientes",
     {{"COD_CL", T},
      {"NOME_CL", T},
      {"PREPOS_CL", T},
      {"TPFRETE_CL", T},
      {"DTCADAST_CL", T},
      {"FANTAS_CL", T},
      {"DTFUND_CL", T},
      {"MARCA_CL", T},
      {"INSC_CL", T},
      {"CGC_CL", T},
      {"REGIME_TRIBUTARIO_CL", T},
      {"FAX_CL", T},
      {"TIPO_CL", T},
      {"GRUPO_CL", T},
      {"INSCSUF_CL", T},
      {"DTVALID_SUFRAMA_CL", T},
      {"HPAGE_CL", T},
      {"EMAIL_CL", T},
      {"OBSREPRES_CL", T},
      {"BLOQ_CL", T},
      {"REGIAO_CL", T},
      {"FONE_CL", T},
      {"REPRES_CLIENTE", I},
      {"ENDERECOS", A},
      {"CONTATOS", A}}},
    {"produtos",
     {{"COD_PR", T},
      {"MARCA_PR", T},
      {"UN_PR", T},
      {"CXCOLET_PR", T},
      {"LINHA_PR", T},
      {"BLOQUEIO_PR", T},
      {"EMLINHA_PR", T},
      {"TAM_INI_PR", T},
      {"TAM_FIM_PR", T},
      {"TAMANHO_PR", T},
      {"GRADE_PR", T},
      {"GRUPO_PR", T},
      {"COLECAO_PR", T},
      {"TEXT_PR", T},
      {"GPADRAO_PR", T},
      {"NOME_PR", T},
      {"BUSCAR_GPADRAO_PEDIDO_PR", T},
      {"TRAVAR_GRADE_PEDIDO_PR", T}}},
    {"padronizacoes",
     {{"ID", I},
      {"PROD_PA", T},
      {"COD_PA", T},
      {"DESC_PA", T},
      {"ATIVO_PA", I},
      {"PERSONALIZAVEL_PA", I},
      {"PERSONALIZACOES_PA", A},
      {"BLOQUEIO_PA", T},
      {"APENAS_INFO", T}}},
    {"grades", {{"COD_PG", T}, {"DESCRICAO_PG", T}, {"PROD_PG", T}, {"TIPO_PG", T}, {"GRUPOS_PG", A}}},
    {"detalhes",
     {{"REMOVIDO", B},
      {"COD_DT", T},
      {"DESCRICAO_DT", T},
      {"TIPO_DT", T},
      {"TODAS_PADRONIZACOES_DT", B},
      {"PROD_DT", T},
      {"PADRONIZ_DT", T},
      {"EXTENSAO_DT", T}}},
    {"detalhes360",
     {{"ID_DT", T},
      {"COD_DT", I},
      {"LINHA_DT", I},
      {"COLUNA_DT", I},
      {"REMOVIDO", B},
      {"DESCRICAO_DT", T},
      {"TIPO_DT", T},
      {"TODAS_PADRONIZACOES_DT", B},
      {"PROD_DT", T},
      {"PADRONIZ_DT", T}}},
    {"tabela_precos",
     {{"ID_TP", I},
      {"COD_TP", T},
      {"DESC_TP", T},
      {"PDESCTO_PROM_TP", N},
      {"ALTERAR_COMIS_TP", B},
      {"VIGENCIA_INI_TP", T},
      {"VIGENCIA_FIM_TP", T},
      {"ABAT_COMIS_PROP_DESCTO_TP", B},
      {"ABAT_COMIS_PROP_DESCTO_PREP_TP", B},
      {"PERC_DESCTO_ABAT_COMIS_TP", N},
      {"TODOS_REPRES_TP", B},
      {"TODOS_CLIENTES_TP", B},
      {"STATUS_TP", T},
      {"PRONTA_ENTREGA_TP", B},
      {"PRODUTOS_TP", A},
      {"REGIOES_TP", A},
      {"DESCONTOS_TP", A},
      {"CLIENTES_TP", A},
      {"REPRESENTANTES_TP", A}}},
    {"prazos_pagamento",
     {{"ID_PP", I},
      {"COD_PP", T},
      {"DESCTO_MAX_PP", N},
      {"DESC_PP", T},
      {"QTDE_MIN_PP", I},
      {"STATUS_PP", T},
      {"VALOR_MIN_PP", N},
      {"VALOR_MIN_PARCELA_PP", N},
      {"QTDPARCELAS", I},
      {"VALIDACAO_PARCELAS_PP", T},
      {"PRAZOMEDIO", T}}},
    {"tabela_prazos",
     {{"ID_TP", I},
      {"DESCTO_MAX_TP", N},
      {"PERC_ACRESC_TP", N},
      {"QTDE_MIN_TP", I},
      {"VALOR_MIN_TP", N},
      {"ID_PRAZOPAGTO_TP", I},
      {"ID_TABELA_PRECOS_TP", I}}},
    {"detalhe_informacao",
     {{"COD_IF", I},
      {"COR_IF", N},
      {"COR_CAIXA_IF", N},
      {"COR_FONT_IF", N},
      {"CAIXA_LARGURA_IF", N},
      {"CAIXA_ALTURA_IF", N},
      {"TAMANHO_IF", N},
      {"DETALHE_IF", I},
      {"POSX_IF", N},
      {"POSY_IF", N},
      {"TEXTO_IF", T},
      {"TITULO_IF", T},
      {"ALINHAMENTO_IF", I},
      {"FONT_SIZE_IF", I}}},
    {"cidades", {{"COD_CI", I}, {"NOME_CI", T}, {"UF_CI", T}, {"REGIAO_CI", T}, {"SUBREGIAO_CI", T}}},
    {"prepostos",
     {{"COD_RE", T},
      {"NOME_RE", T},
      {"CNPJ_RE", T},
      {"CODIDENTIFIC_RE", T},
      {"COMISSFAT_RE", N},
      {"COMISSREC_RE", N}}},
};

// Reads eight bytes as a double in the byte order of the machine. memcpy is used because the bytes
// at inicio need not be aligned for a double. The caller must make sure that inicio + 8 does not
// pass the end of the array.
double lerDupla(const QByteArray& bytes, int inicio) {
    double valor = 0;
    std::memcpy(&valor, bytes.constData() + inicio, 8);
    return valor;
}

class CatalogueServiceTest : public ::testing::Test {
protected:
    // Runs once, before the first test. The sizes have to be set before start, which receives the
    // finished options.
    static void SetUpTestSuite() {
        ServerOptions options = StandInSuite::testOptions();
        options.tamanho.referencias = 6; // the database build draws every picture
        options.tamanho.clientes = 40;
        StandInSuite::start(options);
    }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    // Tests change poll steps and demo data, so each begins with a reset. The clock is set after
    // it so that the reset can't replace the time. 09:30 on 1 April 2026 is what the document's
    // datasincronia and the date filters below are measured against.
    void SetUp() override {
        StandInSuite::servers().reset();
        StandInSuite::servers().clock().set(QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
    }

    // What the requests of one login share. g is the factory's gateway address, p the part of it
    // before "chaveconfig/", to which the arquivos/ paths are added, and k the factory key sent as
    // chaveconfig.
    struct Gateway {
        int fabrica;
        QString g, p, k, sessao, dbindex;
    };
    static Gateway abrir(int fabrica) {
        Gateway gw;
        gw.fabrica = fabrica;
        gw.g = StandInSuite::servers().gatewayUrl(fabrica);
        // For an address ending in mobileservice/chaveconfig/K47/ this leaves everything up to and
        // including mobileservice/.
        gw.p = gw.g.left(gw.g.indexOf("chaveconfig/"));
        gw.k = StandInSuite::servers().chave(fabrica);
        const QByteArray s = Get(gw.g + "sistema/login").body;
        // Drops the first and last byte of the body, so a quoted answer such as "abc" (five bytes)
        // becomes abc through mid(1, 3).
        gw.sessao = QString::fromUtf8(s.mid(1, s.size() - 2));
        // Built from the R login's CNPJ and the factory number, also when a test later asks as P
        // or G with the same Gateway.
        gw.dbindex = "tn" + StandInSuite::login("R").cnpj + "f" + QString::number(fabrica);
        return gw;
    }
    // Builds the form that asks for a catalogue. sessao and dbindex must stay in positions 0 and
    // 1, because the refusal test overwrites them by index. The extra fields are appended after
    // the standard ones and do not replace them.
    static NameValueList corpo(const Gateway& gw, const QString& tipo, int repres, int preposto,
                               const NameValueList& extra = {}) {
        NameValueList campos{{"sessao", gw.sessao},
                             {"dbindex", gw.dbindex},
                             {"arquivo", "catalogo"},
                             {"tipo", tipo},
                             {"repres", QString::number(repres)},
                             {"preposto", QString::number(preposto)},
                             {"resize", "3"},
                             {"trelvanomist", "2"}};
        campos.append(extra);
        return campos;
    }
    // Takes an update through its three steps: create, poll until done, download. It uses EXPECT
    // because the ASSERT macros of GoogleTest can't be used in a function that returns a value, so
    // after a failed check it carries on. A caller that cares how many polls were needed passes a
    // pointer.
    static QJsonObject atualizar(const Gateway& gw, const NameValueList& campos, int* polls = nullptr) {
        const Resposta criar = Post(gw.p + "arquivos/criaratualizacao.php?chaveconfig=" + gw.k, campos);
        EXPECT_EQ(criar.status, 200);
        EXPECT_TRUE(criar.json()["success"].toBool()) << criar.body.toStdString();
        int n = 0;
        // Polling is what moves the build forward: by default each request does a third of it. The
        // loop ends when executados reaches total, or at the 51st poll, so that a build that never
        // finishes can't hang the suite.
        for (;;) {
            const QJsonObject p = Get(gw.p + "arquivos/verificar.php", {{"update", "true"},
                                                                        {"chaveconfig", gw.k},
                                                                        {"sessao", gw.sessao},
                                                                        {"dbindex", gw.dbindex}})
                                      .json();
            ++n;
            if (p["total"].toInt() == p["executados"].toInt() || n > 50) break;
        }
        if (polls) *polls = n;
        // The document can be fetched only after the last poll. Before that the same address
        // answers 409, and 404 if no build was created.
        const Resposta doc =
            Post(gw.p + "arquivos/verificar.php?update=true&download=true&sessao=" + gw.sessao +
                 "&dbindex=" + gw.dbindex);
        EXPECT_EQ(doc.status, 200);
        // Compares the announced length with the bytes received, which shows that the header
        // counts encoded bytes and not characters.
        EXPECT_EQ(doc.headers.value("content-length").toInt(), doc.body.size());
        return doc.json();
    }
};

TEST_F(CatalogueServiceTest, UpdateDocumentHasEveryMemberAndItsCounts) {
    const Gateway gw = abrir(47);
    int polls = 0;
    const QJsonObject doc = atualizar(gw, corpo(gw, "R", 101, 0), &polls);
    EXPECT_EQ(polls, 3); // a third of the build per poll by default
    QStringList chaves = doc.keys();
    QStringList esperadas = MembrosDocumento;
    // QJsonObject does not keep the order of the document, so both lists are sorted. Comparing
    // them whole catches an extra member as well as a missing one.
    chaves.sort();
    esperadas.sort();
    EXPECT_EQ(chaves, esperadas);
    EXPECT_EQ(doc["datasincronia"].toString(), "2026-04-01 09:30:00");
    // Recounts the records independently of the server's total. toArray gives an empty array for a
    // member that is no array, so texts and numbers such as datasincronia or imagens add nothing.
    // marketing is an object, so its two inner lists are added separately, while the top-level
    // videos list is already counted in the loop.
    int registros = 0;
    for (const QString& chave : MembrosDocumento)
        registros += int(doc[chave].toArray().size());
    registros +=
        int(doc["marketing"]["imagens"].toArray().size() + doc["marketing"]["videos"].toArray().size());
    EXPECT_EQ(doc["total"].toInt(), registros);
    EXPECT_GT(doc["imagens"].toInt(), 0);
    EXPECT_TRUE(doc["detalhe_informacao_removidos"].isString());
    EXPECT_EQ(doc["filial"].toArray().size(), 1);
    for (const auto& [membro, campos] : Elementos) {
        const QJsonArray lista = doc[membro].toArray();
        // Element 0 is taken as the sample for its list, so an empty list has to stop the test
        // here.
        ASSERT_FALSE(lista.isEmpty()) << membro.toStdString();
        for (const Membro& campo : campos)
            EXPECT_TRUE(temTipo(lista.at(0)[campo.chave], campo.tipo))
                << membro.toStdString() << "." << campo.chave;
    }
}

TEST_F(CatalogueServiceTest, PollStepDecidesHowManyPollsABuildTakes) {
    // The first number is far larger than the build, so the first poll already finds it finished.
    // It has to be set before the update is requested; the reset in SetUp clears it for other
    // tests.
    StandInSuite::servers().setPollSteps(1000000, 0);
    const Gateway gw = abrir(47);
    int polls = 0;
    atualizar(gw, corpo(gw, "R", 101, 0), &polls);
    EXPECT_EQ(polls, 1);
}

// Fetches a full update, changes one product, then asks again with a date for each area. The
// second answer should hold that product, leave the unchanged areas empty and still bring certain
// tables whole, which is judged against the sizes of the first answer.
TEST_F(CatalogueServiceTest, DatesLimitTheAreasToWhatChangedSince) {
    const Gateway gw = abrir(47);
    const QJsonObject completo = atualizar(gw, corpo(gw, "R", 101, 0));
    // The date fields use day.month.year with a time. The refusal test shows that an ISO date is
    // answered with 400. The value equals the server clock, so it lies after the unchanged demo
    // data and before the edit below.
    const QString desde = QDateTime(QDate(2026, 4, 1), QTime(9, 30)).toString("dd.MM.yyyy HH:mm:ss");
    QString alterado;
    StandInSuite::servers().world().write([&](DemoWorld& w) {
        // p must be a reference: changing a copy would leave the stored world as it was. The new
        // date is a day later than desde, which makes this product the single match.
        DemoProduto& p = w.fabricas[0].produtos[2];
        p.alterado = QDateTime(QDate(2026, 4, 2), QTime(8, 0));
        alterado = p.referencia;
        return 0;
    });
    // The areas are filtered separately, one field for each. An area left out of this list would
    // come back complete and break the checks for empty lists.
    NameValueList datas;
    for (const char* area :
         {"data_cidades", "data_cliente", "data_referencias", "data_padronizacao", "data_grades",
          "data_detalhes", "data_marketing", "data_videos", "data_360", "data_materiais", "data_tabela_preco",
          "data_tabela_prazo", "data_detalhe_informacao"})
        datas.append({area, desde});
    const QJsonObject parcial = atualizar(gw, corpo(gw, "R", 101, 0, datas));
    ASSERT_EQ(parcial["produtos"].toArray().size(), 1);
    EXPECT_EQ(parcial["produtos"].toArray().at(0)["COD_PR"].toString(), alterado);
    for (const char* vazio :
         {"clientes", "padronizacoes", "cidades", "grades", "detalhes", "tabela_precos", "tabela_prazos"})
        EXPECT_TRUE(parcial[vazio].toArray().isEmpty()) << vazio;
    // Tables the application clears on import always come whole.
    for (const char* inteiro : {"padronizacoes_bloqueadas", "prazos_pagamento", "representantes", "config"})
        EXPECT_EQ(parcial[inteiro].toArray().size(), completo[inteiro].toArray().size()) << inteiro;
}

// The device sends the codes it already holds plus a date, and the answer brings those records in
// separate members ending in _atualizar. The date of 2020 is old enough for the listed customers
// and tables to count as changed.
TEST_F(CatalogueServiceTest, DeviceListsBringChangedCustomersAndTableHeaders) {
    const Gateway gw = abrir(47);
    const QString desde = "01.04.2026 09:00:00";
    const QJsonObject doc = atualizar(gw, corpo(gw, "R", 101, 0,
                                                {{"lista_clientes", "1,2,3"},
                                                 {"data_cliente_atualizar", "01.01.2020 00:00:00"},
                                                 {"lista_tabela_preco", "1,3"},
                                                 {"data_tabela_preco_atualizar", "01.01.2020 00:00:00"},
                                                 {"data_cliente", desde}}));
    QStringList codigos;
    for (const QJsonValue& c : doc["clientes_atualizar"].toArray())
        codigos.append(c["COD_CL"].toString());
    // Compares a list and not a set, so the customers must come in the order 1, 2, 3 without
    // repeats.
    EXPECT_EQ(codigos, (QStringList{"1", "2", "3"}));
    const QJsonArray cabecalhos = doc["tabelas_precos_atualizar"].toArray();
    ASSERT_EQ(cabecalhos.size(), 2);
    EXPECT_FALSE(cabecalhos.at(0).toObject().contains("PRODUTOS_TP"));
    EXPECT_TRUE(QStringList({"S", "N"}).contains(cabecalhos.at(0)["TODOS_REPRES_TP"].toString()));
}

TEST_F(CatalogueServiceTest, EachPersonSeesTheirOwnCustomers) {
    const Gateway gw = abrir(47);
    // Runs a complete update for one person and reduces the customers to their distinct owners,
    // written as representative/agent, for example "101/501".
    const auto clientes = [&](const QString& tipo, int repres, int preposto) {
        QSet<QString> donos;
        for (const QJsonValue& c : atualizar(gw, corpo(gw, tipo, repres, preposto))["clientes"].toArray())
            donos.insert(QString::number(c["REPRES_CLIENTE"].toInt()) + "/" + c["PREPOS_CL"].toString());
        return donos;
    };
    const QSet<QString> representante = clientes("R", 101, 0);
    // The slash in the prefix matters: without it an owner such as 1010 would pass for 101.
    EXPECT_TRUE(std::all_of(representante.begin(), representante.end(),
                            [](const QString& d) { return d.startsWith("101/"); }));
    const QSet<QString> preposto = clientes("P", 101, 501);
    // Equality with a one-element set rejects a foreign owner and also an empty customer list.
    EXPECT_EQ(preposto, QSet<QString>{"101/501"});
    // Compares the number of distinct owner pairs, not of customers: the G login has to reach
    // beyond the pairs seen by representative 101.
    EXPECT_GT(clientes("G", 900, 0).size(), representante.size());
}

TEST_F(CatalogueServiceTest, UpdateRefusalsAndProtocolErrors) {
    const Gateway gw = abrir(47);
    const QString criar = gw.p + "arquivos/criaratualizacao.php?chaveconfig=" + gw.k;
    // An unknown representative is told through success and message in the body, unlike the faulty
    // requests below, which are refused by HTTP status.
    const QJsonObject desconhecido = Post(criar, corpo(gw, "R", 4242, 0)).json();
    EXPECT_FALSE(desconhecido["success"].toBool());
    EXPECT_FALSE(desconhecido["message"].toString().isEmpty());

    NameValueList semSessao = corpo(gw, "R", 101, 0);
    semSessao[0].second = "";
    EXPECT_EQ(Post(criar, semSessao).status, 401);
    // Starts again from a full form, so that the database name is the one wrong field and the 400
    // can't be owed to the session.
    NameValueList outroBanco = corpo(gw, "R", 101, 0);
    outroBanco[1].second = "tn123f48";
    EXPECT_EQ(Post(criar, outroBanco).status, 400);
    EXPECT_EQ(Post(criar, corpo(gw, "R", 101, 0, {{"data_cliente", "2026-04-01"}})).status, 400);
    EXPECT_EQ(Get(criar).status, 405);

    const QString buscar = gw.p + "arquivos/verificar.php?update=true&download=true&sessao=" + gw.sessao +
                           "&dbindex=" + gw.dbindex;
    // The next three requests depend on their order. The same address answers 404 before the build
    // and 409 after it, and the 404 relies on SetUp having cleared the builds of earlier tests.
    EXPECT_EQ(Post(buscar).status, 404); // nothing was built
    EXPECT_EQ(Post(criar, corpo(gw, "R", 101, 0)).status, 200);
    EXPECT_EQ(Post(buscar).status, 409); // not polled to the end yet
}

// Builds the database for representative 201 of factory 48, follows its progress, saves the
// download to disk and opens it with the application's own database code. The queries then check
// schema level, ownership, empty activity tables and picture rules.
TEST_F(CatalogueServiceTest, DatabaseFileIsTheApplicationsSchemaWithTheCatalogue) {
    const Gateway gw = abrir(48);
    const Resposta criar =
        Post(gw.p + "arquivos/criarcatalogo.php?chaveconfig=" + gw.k + "&sessao=" + gw.sessao,
             corpo(gw, "R", 201, 0, {{"res", "1920"}}));
    ASSERT_EQ(criar.status, 200);
    const int tamanho = criar.json()["size"].toInt();
    EXPECT_GT(tamanho, 0);
    EXPECT_TRUE(criar.json()["success"].toBool());
    QList<int> progresso;
    // Unlike the update, this build is waited for in real time: 600 polls with 50 ms between them
    // allow about 30 seconds plus the requests.
    for (int i = 0; i < 600; ++i) {
        const Resposta poll = Get(gw.p + "arquivos/verificar.php",
                                  {{"chaveconfig", gw.k}, {"sessao", gw.sessao}, {"dbindex", gw.dbindex}});
        ASSERT_EQ(poll.status, 200);
        progresso.append(poll.body.toInt());
        // -1 means finished and has to leave the loop before the range checks. Until then the body
        // is a bare number that must lie strictly between 0 and the announced size.
        if (progresso.last() == -1) break;
        EXPECT_GT(progresso.last(), 0);
        EXPECT_LT(progresso.last(), tamanho);
        QThread::msleep(50);
    }
    // Fails here if the polls ran out before the build was finished, instead of later with a
    // confusing download error.
    ASSERT_EQ(progresso.last(), -1);
    const Resposta arquivo =
        Post(gw.p + "arquivos/verificar.php?download=true&sessao=" + gw.sessao + "&dbindex=" + gw.dbindex);
    ASSERT_EQ(arquivo.status, 200);
    // An SQLite 3 database file begins with this text, so an error page or a JSON answer is caught
    // before it is written to disk.
    ASSERT_TRUE(arquivo.body.startsWith("SQLite format 3"));

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("tn.db");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo.body);
    // Closing writes out what QFile still buffers; SQLite would otherwise open an incomplete file.
    f.close();
    {
        // The connection and its queries live in this inner block so that they are gone before
        // FecharBanco is called. Qt requires that no copy or query is left when a connection is
        // removed.
        QSqlDatabase db = AbrirBanco("teste-banco-baixado", caminho);
        EXPECT_EQ(AplicarAtualizacoesFabrica(db).executados, 0); // already at the current script level
        // Gives the first column of the first row, or -1 when the query fails or finds nothing. A
        // missing table therefore fails the single comparisons instead of passing as a count of 0.
        const auto contar = [&](const QString& sql) {
            SqlQuery q(db, sql);
            q.exec();
            return q.next() ? q.value(0).toInt() : -1;
        };
        // BETWEEN includes both ends: 115 - 2 + 1 = 114 script codes, all of which must be
        // recorded as applied.
        EXPECT_EQ(contar("SELECT count(*) FROM atualizacoes WHERE codigo BETWEEN 2 AND 115"), 114);
        EXPECT_EQ(contar("SELECT count(*) FROM configuracoes WHERE grupo = 'DATABASE' AND parametro = "
                         "'ATUALIZADO' AND valor = 'S'"),
                  1);
        EXPECT_GT(contar("SELECT count(*) FROM configuracoes"), 1);
        EXPECT_EQ(contar("SELECT count(*) FROM atualizacao"), 16);
        EXPECT_EQ(contar("SELECT count(*) FROM representante WHERE codigo = 201"), 1);
        EXPECT_EQ(contar("SELECT count(*) FROM cliente WHERE representante <> 201"), 0);
        // Gives the check above its meaning, since an empty customer table would also contain no
        // foreign customers.
        EXPECT_GT(contar("SELECT count(*) FROM cliente"), 0);
        EXPECT_EQ(contar("SELECT count(*) FROM pedido") + contar("SELECT count(*) FROM visita") +
                      contar("SELECT count(*) FROM protocolo"),
                  0);
        // A finish whose bloqueio is neither N nor E must carry no picture. The next count shows
        // that pictures are stored at all.
        EXPECT_EQ(
            contar(
                "SELECT count(*) FROM padronizacao WHERE bloqueio NOT IN ('N','E') AND imagem IS NOT NULL"),
            0);
        EXPECT_GT(contar("SELECT count(*) FROM padronizacao WHERE imagem IS NOT NULL"), 0);
        EXPECT_GT(contar("SELECT count(*) FROM padronizacao WHERE thumb_med IS NOT NULL"), 0);
        EXPECT_GT(contar("SELECT count(*) FROM tabelaprecoprods"), 0);
        EXPECT_GT(contar("SELECT count(*) FROM tabelaprazo"), 0);
        // In the database this flag is 0 or -1, not the boolean of the update document nor the S
        // or N of the table headers.
        EXPECT_EQ(contar("SELECT count(*) FROM tabelapreco WHERE todosrepres NOT IN (0, -1)"), 0);
        SqlQuery imagem(db, "SELECT thumb_med, thumb FROM padronizacao WHERE thumb IS NOT NULL LIMIT 1");
        imagem.exec();
        ASSERT_TRUE(imagem.next());
        const QImage media = QImage::fromData(imagem.value(0).toByteArray());
        EXPECT_LE(media.width(), 512);
        EXPECT_LE(media.height(), 384);
        EXPECT_LE(QImage::fromData(imagem.value(1).toByteArray()).width(), 256);
    }
    FecharBanco("teste-banco-baixado");
}

// Each package is a row of lengths, stored as doubles, followed by the pictures back to back. The
// last picture has no length of its own and runs to the end of the body.
TEST_F(CatalogueServiceTest, PicturePackagesCarryLengthsThatFit) {
    const Gateway gw = abrir(47);
    // Adds the session and factory key to each download, which is why the request without a
    // session at the end calls Get directly.
    const auto baixar = [&](const NameValueList& extra) {
        NameValueList q{{"sessao", gw.sessao}, {"chaveconfig", gw.k}};
        q.append(extra);
        return Get(gw.p + "arquivos/download.php", q);
    };
    const Resposta variante =
        baixar({{"arquivo", "padronizacao"}, {"res", "1920"}, {"id", "5"}, {"size", "3"}});
    ASSERT_EQ(variante.status, 200);
    // Two lengths fill the first 16 bytes. With l1 = 1000 and l2 = 300, the medium picture takes
    // bytes 16 to 1015, the small one 1016 to 1315, and the full one starts at 1316.
    const int l1 = qRound(lerDupla(variante.body, 0)), l2 = qRound(lerDupla(variante.body, 8));
    // Strictly less, so that at least one byte is left for the full picture. It also guards the
    // slices below against lengths larger than the body.
    ASSERT_LT(16 + l1 + l2, variante.body.size());
    const QImage media = QImage::fromData(variante.body.mid(16, l1));
    const QImage pequena = QImage::fromData(variante.body.mid(16 + l1, l2));
    const QImage cheia = QImage::fromData(variante.body.mid(16 + l1 + l2));
    // isNull is tested as well because a picture that fails to decode measures 0 by 0 and would
    // satisfy the limits.
    EXPECT_TRUE(media.width() <= 512 && media.height() <= 384 && !media.isNull());
    EXPECT_TRUE(pequena.width() <= 256 && pequena.height() <= 192 && !pequena.isNull());
    EXPECT_GT(cheia.width(), media.width());

    const Resposta marketing =
        baixar({{"arquivo", "marketing"}, {"imagem", "1"}, {"res", "1920"}, {"id", "1"}, {"size", "2"}});
    ASSERT_EQ(marketing.status, 200);
    // This package has one length, so its pictures start at byte 8 and at 8 + l.
    const int l = qRound(lerDupla(marketing.body, 0));
    EXPECT_FALSE(QImage::fromData(marketing.body.mid(8, l)).isNull());
    EXPECT_FALSE(QImage::fromData(marketing.body.mid(8 + l)).isNull());

    // The ids of frames and videos come from an update document, which checks that what the
    // document announces can be downloaded.
    const QJsonObject doc = atualizar(gw, corpo(gw, "R", 101, 0));
    const QJsonArray frames = doc["detalhes360"].toArray();
    if (!frames.isEmpty()) {
        EXPECT_FALSE(QImage::fromData(
                         baixar({{"arquivo", "detalhe360"}, {"id", frames.at(0)["ID_DT"].toString()}}).body)
                         .isNull());
    }
    const QJsonArray videos = doc["marketing"]["videos"].toArray();
    ASSERT_FALSE(videos.isEmpty());
    const Resposta video = baixar({{"arquivo", "marketing"}, {"id", videos.at(0)["ID"].toString()}});
    // An AVI file begins with RIFF, then four bytes of size, then "AVI ", hence the comparison at
    // offset 8.
    EXPECT_TRUE(video.body.startsWith("RIFF") && video.body.mid(8, 4) == "AVI ");

    EXPECT_EQ(baixar({{"arquivo", "padronizacao"}, {"id", "999999"}, {"size", "3"}}).status, 404);
    EXPECT_EQ(baixar({{"arquivo", "marketing"}, {"id", "1"}}).status, 404); // a picture asked as a video
    EXPECT_EQ(
        Get(gw.p + "arquivos/download.php", {{"chaveconfig", gw.k}, {"arquivo", "padronizacao"}, {"id", "5"}})
            .status,
        401);
}

} // namespace
