/*
 * Drives the exchange in which a document is sent, a protocol number comes back, and the outcome
 * is asked for until it is no longer pending. The fixture resets the servers and logs in before
 * each test, so tests can expect fixed numbers such as order 100000. Builder functions make the
 * order, customer and visit documents, and tests change one argument to provoke a given refusal.
 * Besides the answers, the tests read the servers' world to see that accepted records really
 * changed the factory data. The last test runs its own servers twice on one state folder.
 */
#include "StandInClient.h"

#include "WorldStore.h"
#include "customers/uCliente.h"
#include "gateway/ProtocolEngine.h"
#include "json/uVXJson.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servers;

namespace {

// An order as the application's own writer sends it.
QString documentoPedido(int codigo, int cliente, int tabela, const QString& obs, bool comItens = true,
                        int codEstoque = 0, int caixas = 1) {
    // The defaults describe an order with one item, one box and no stock entry. CODIGO is the
    // sender's own key and comes back as CHAVE in the outcome, so 12 here is answered as "12".
    TJSONObject pedido;
    pedido.put("CODIGO", codigo);
    pedido.put("NUM_PV", "");
    pedido.put("CODCLI_PV", cliente);
    pedido.put("NUMPEDCLI_PV", "OC-1");
    pedido.put("EMISSAO_PV", "01/04/2026");
    pedido.put("DTDIGIT_PV", "01/04/2026 09:00:00");
    pedido.put("TIPO_PV", "1");
    pedido.put("DESCTO_PV", 2.5);
    pedido.put("REPRES_PV", 101);
    pedido.put("OBS_PV", obs);
    pedido.put("TABELA_PRECOS_PV", tabela);
    pedido.put("PRAZOPAGTO_PV", 2);
    pedido.put("TOTAL", 1234.5);
    // The array is made even without items, so ITENS is then present but empty; that is the
    // document the tests expect to be refused with code 4.
    auto itens = std::make_unique<TJSONArray>();
    if (comItens) {
        TJSONObject& item = itens->addJSONObject();
        item.put("ITEM_IT", "001");
        item.put("PROD_IT", "CS1000");
        item.put("PADRON_IT", "101");
        item.put("DTENTREGA_IT", "01/05/2026");
        item.put("PRECO_IT", 99.9);
        item.put("MULTGRADE_IT", caixas);
        // Left out when codEstoque is 0, as in an ordinary order; ready delivery orders name the
        // stock entry to take boxes from.
        if (codEstoque > 0) item.put("CODESTOQUE_IT", codEstoque);
        auto grade = std::make_unique<TJSONArray>();
        TJSONObject& tamanho = grade->addJSONObject();
        tamanho.put("TAM_IT", "37");
        tamanho.put("QTPED_IT", 2);
        // The move leaves grade empty, so the size entry has to be filled in before this line.
        item.put("GRADE_IT", std::move(grade));
    }
    pedido.put("ITENS", std::move(itens));
    return pedido.ToString();
}

QString documentoCliente(int codigo, int codCl, const QString& cnpj, const QString& obs) {
    // Tests pass codCl 0 for a new customer and read the code given by the factory from the
    // outcome. obs goes in as received, so a caller that wants the application's encoding must
    // apply it first.
    QJsonObject c{{"CODIGO", codigo},
                  {"COD_CL", codCl},
                  {"NOME_CL", "Calçados Nova Loja Ltda"},
                  {"FANTAS_CL", "Nova Loja"},
                  {"DTFUND_CL", "10/02/2001"},
                  {"CGC_CL", cnpj},
                  {"INSC_CL", "ISENTO"},
                  {"MARCA_CL", "01"},
                  {"REGIME_TRIBUTARIO_CL", "SI"},
                  {"FONE_CL", "(51) 3333-4444"},
                  {"TIPO_CL", "1"},
                  {"DTVALID_SUFRAMA_CL", "45678.00"},
                  {"OBSREPRES_CL", obs},
                  {"BLOQ_CL", "R"},
                  {"REPRES_CL", 101},
                  {"PREPOS_CL", 0},
                  {"RUA_CL", "Rua Sete de Setembro"},
                  {"CIDADE_CL", "Novo Hamburgo"},
                  {"UF_CL", "RS"},
                  {"CEP_CL", "93300100"},
                  {"ENDERECOS", QJsonArray{}},
                  {"CONTATOS", QJsonArray{QJsonObject{{"CONTATO_CO", "Ana"},
                                                      {"DEPTO_CO", "01"},
                                                      {"EMAIL_CO", "ana@x.com.br"},
                                                      {"TELEFONE_CO", "1"},
                                                      {"ENVIA_NFE_CO", "S"}}}}};
    return QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact));
}

QString documentoVisita(int codigo, int cliente) {
    // A cliente of 0 makes a visit that is refused with code 7; the other fields are the same for
    // each caller.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"CODIGO", codigo},
                                                       {"ID_CV", 0},
                                                       {"CLIENTE_CV", cliente},
                                                       {"DATA_CV", "02/04/2026"},
                                                       {"TIPO_CV", 3},
                                                       {"LATITUDE_CV", "-29.68"},
                                                       {"LONGITUDE_CV", "-51.13"},
                                                       {"NUM_PEDIDO_CV", ""},
                                                       {"MOTIVO_CV", ""},
                                                       {"REPRES_CV", 101}})
                                 .toJson(QJsonDocument::Compact));
}

// UTF-8 bytes re-read as single-byte characters, as the application sends the customer's remarks.
class ProtocolServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }
    // The login comes after the reset, so the session belongs to the state the test will work on.
    void SetUp() override {
        StandInSuite::servers().reset();
        sessao = abrirSessao();
    }

    // Tests look for the results of gateway 47 in fabricas.at(0), so the first factory of the demo
    // world has to be the one behind this number.
    static QString gateway() { return StandInSuite::servers().gatewayUrl(47); }
    static QString abrirSessao() {
        const QByteArray s = Get(gateway() + "sistema/login").body;
        return QString::fromUtf8(s.mid(1, s.size() - 2));
    }
    // The session travels in the URL and the fields in the form body. Status 200 is expected even
    // for a refused document, because the verdict is in codErro; a test about other statuses must
    // call Post itself.
    QJsonObject enviar(const QString& operacao, const QString& envio, int repres = 101) {
        const Resposta r =
            Post(gateway() + "protocolo/novoprotocolo?sessao=" + sessao, {{"repres", QString::number(repres)},
                                                                          {"operacao", operacao},
                                                                          {"envio", envio},
                                                                          {"versao", "2.0.48"}});
        EXPECT_EQ(r.status, 200);
        return r.json();
    }
    // caminho has to fit the operation that was sent: a visit asked for under "pedidos" is
    // answered with code 9, as if the protocol did not exist.
    QJsonObject consultar(const QString& caminho, qint64 protocolo, int repres = 101) {
        const Resposta r =
            Post(gateway() + caminho + "/consultarprotocolo?sessao=" + sessao,
                 {{"repres", QString::number(repres)}, {"protocolo", QString::number(protocolo)}});
        EXPECT_EQ(r.status, 200);
        return r.json();
    }
    // Sends and asks until the pending answer is over.
    QJsonObject desfecho(const QString& operacao, const QString& caminho, const QString& envio) {
        // Works only for a document that is taken in with code 0. The first question must find it
        // pending (-1) and the second one is returned as the outcome, so a refusal by a business
        // rule shows up there and not on sending.
        const QJsonObject envio0 = enviar(operacao, envio);
        EXPECT_EQ(envio0["codErro"].toInt(), 0) << envio0["erro"].toString().toStdString();
        EXPECT_EQ(consultar(caminho, envio0["protocolo"].toInteger())["codErro"].toInt(), -1);
        return consultar(caminho, envio0["protocolo"].toInteger());
    }
    int clienteDoRepresentante() const {
        // The callback hands back a plain number, so nothing points into the world once read has
        // returned. If no customer belongs to representative 101 the result is 0, which orders and
        // visits can't use as a customer.
        return StandInSuite::servers().world().read([](const DemoWorld& w) {
            for (const DemoCliente& c : w.fabricas.at(0).clientes)
                if (c.representante == 101) return c.codigo;
            return 0;
        });
    }

    QString sessao;
};

TEST_F(ProtocolServiceTest, OrderIsPendingThenAcceptedWithTheFactoryNumber) {
    // Quotes, a line break, an apostrophe and an accented letter check that the text survives both
    // JSON escaping and form encoding.
    const QString obs = "Entregar \"urgente\"\nna loja d'Ávila";
    const QJsonObject envio = enviar("INCLUIRPEDIDO", documentoPedido(12, clienteDoRepresentante(), 1, obs));
    EXPECT_EQ(envio["codErro"].toInt(), 0);
    EXPECT_EQ(envio["erro"].toString(), "");
    const qint64 protocolo = envio["protocolo"].toInteger();
    EXPECT_GE(protocolo, 500);

    const QJsonObject pendente = consultar("pedidos", protocolo);
    EXPECT_EQ(pendente["codErro"].toInt(), -1);
    EXPECT_EQ(pendente["erro"].toString(), "Em processamento");
    // The pending answer must already hold the outcome's keys, so a client can read them before
    // there is a result.
    for (const char* chave : {"NUM_PV", "COD_CL", "ID_CV", "CHAVE"})
        EXPECT_TRUE(pendente.contains(chave)) << chave;

    const QJsonObject aceito = consultar("pedidos", protocolo);
    EXPECT_EQ(aceito["codErro"].toInt(), 0);
    EXPECT_EQ(aceito["NUM_PV"].toString(), "100000");
    EXPECT_EQ(aceito["CHAVE"].toString(), "12");
    EXPECT_EQ(consultar("pedidos", protocolo), aceito); // the same outcome every time

    // The factory reads the typed text back; what a strict JSON parser refuses is an invalid document.
    const QList<Protocolo> recebidos = StandInSuite::servers().protocols().protocolos();
    // The order is the only document sent since the reset, so the last protocol is its own.
    EXPECT_EQ(recebidos.constLast().documento["OBS_PV"].toString(), obs);
    // The raw string keeps the backslash, so the document really contains \', which is not a JSON
    // escape. It is refused on sending, with no question asked.
    const QJsonObject naoPadrao = enviar("INCLUIRPEDIDO", R"({"CODIGO":13,"OBS_PV":"d\'Ávila"})");
    EXPECT_EQ(naoPadrao["codErro"].toInt(), 1);
    EXPECT_EQ(naoPadrao["erro"].toString(), "Documento inválido");
    // The two pairs come from the builder: one item, one box, and a quantity of 2 in size 37.
    EXPECT_TRUE(StandInSuite::servers().world().read([](const DemoWorld& w) {
        return std::any_of(
            w.fabricas.at(0).pedidos.begin(), w.fabricas.at(0).pedidos.end(),
            [](const DemoPedidoHistorico& p) { return p.numero == "100000" && p.pares() == 2; });
    }));
}

TEST_F(ProtocolServiceTest, DuplicateAnswersTheExistingProtocolUntilRefused) {
    const QString documento = documentoPedido(7, clienteDoRepresentante(), 1, "x");
    const qint64 primeiro = enviar("INCLUIRPEDIDO", documento)["protocolo"].toInteger();
    // The same text is sent again with no question in between, so the first protocol has no
    // outcome yet. Code 80 comes with the earlier number, which lets the sender go on asking about
    // it.
    const QJsonObject duplicado = enviar("INCLUIRPEDIDO", documento);
    EXPECT_EQ(duplicado["codErro"].toInt(), 80);
    EXPECT_EQ(duplicado["protocolo"].toInteger(), primeiro);

    const QString semItens = documentoPedido(8, clienteDoRepresentante(), 1, "x", false);
    const qint64 recusado = enviar("INCLUIRPEDIDO", semItens)["protocolo"].toInteger();
    // This answer is the pending one and is dropped; the refusal appears with the second question.
    consultar("pedidos", recusado);
    EXPECT_EQ(consultar("pedidos", recusado)["codErro"].toInt(), 4);
    // Code 0 on sending means only that the document was taken in. It still has no items, yet it
    // gets a new protocol number because the earlier one ended in a refusal.
    const QJsonObject corrigido = enviar("INCLUIRPEDIDO", semItens);
    EXPECT_EQ(corrigido["codErro"].toInt(), 0); // a refused record may be sent again
    EXPECT_NE(corrigido["protocolo"].toInteger(), recusado);
}

TEST_F(ProtocolServiceTest, BusinessRulesRefuseWithTheirCodes) {
    const int cliente = clienteDoRepresentante();
    // Picks a customer of some other representative, which an order sent by 101 may not use.
    const int outroCliente = StandInSuite::servers().world().read([](const DemoWorld& w) {
        for (const DemoCliente& c : w.fabricas.at(0).clientes)
            if (c.representante != 101) return c.codigo;
        return 0;
    });
    const QString cnpjExistente = StandInSuite::servers().world().read(
        [](const DemoWorld& w) { return w.fabricas.at(0).clientes.at(0).cnpj; });
    // Each row breaks one rule: another representative's customer (2), price table 77 (3), no
    // items (4), 1000 boxes from one stock entry (5), a CNPJ already registered (6) and a visit
    // without a customer (7). The record codes 21 to 26 differ, so no row is taken for a duplicate
    // of another.
    const struct {
        QString operacao, caminho, envio;
        int codErro;
    } casos[] = {
        {"INCLUIRPEDIDO", "pedidos", documentoPedido(21, outroCliente, 1, ""), 2},
        {"INCLUIRPEDIDO", "pedidos", documentoPedido(22, cliente, 77, ""), 3},
        {"INCLUIRPEDIDO", "pedidos", documentoPedido(23, cliente, 1, "", false), 4},
        {"INCLUIRPRONTAENTREGA_MOBILE", "pedidos", documentoPedido(24, cliente, 4, "", true, 1, 1000), 5},
        {"INCLUIRCLIENTE", "clientes", documentoCliente(25, 0, cnpjExistente, ""), 6},
        {"INCLUIRVISITA", "visitas", documentoVisita(26, 0), 7},
    };
    for (const auto& caso : casos) {
        const QJsonObject r = desfecho(caso.operacao, caso.caminho, caso.envio);
        EXPECT_EQ(r["codErro"].toInt(), caso.codErro) << caso.operacao.toStdString();
        EXPECT_FALSE(r["erro"].toString().isEmpty());
    }
}

TEST_F(ProtocolServiceTest, ReadyDeliveryTakesBoxesFromStock) {
    // A lambda and not a value, because the stock must be read again after the order.
    const auto caixas = [] {
        return StandInSuite::servers().world().read(
            [](const DemoWorld& w) { return w.fabricas.at(0).estoque.at(0).caixas; });
    };
    // The order has to name the same stock entry whose boxes are counted, so its code is read from
    // the first entry too.
    const int lote = StandInSuite::servers().world().read(
        [](const DemoWorld& w) { return w.fabricas.at(0).estoque.at(0).codigo; });
    const double antes = caixas();
    const QJsonObject r = desfecho("INCLUIRPRONTAENTREGA_MOBILE", "pedidos",
                                   documentoPedido(31, clienteDoRepresentante(), 4, "", true, lote, 1));
    EXPECT_EQ(r["codErro"].toInt(), 0);
    EXPECT_EQ(r["CHAVE"].toString(), "31");
    // The order asks for one box, so a stock of 10 would have to become 9.
    EXPECT_EQ(caixas(), antes - 1);
}

TEST_F(ProtocolServiceTest, AcceptedCustomerAndVisitJoinTheFactoryData) {
    const QString cnpj = "11444777000161";
    // The remarks hold hard cases for this encoding. In UTF-8 the letters Á, Í and Ý end in the
    // bytes 81, 8D and 9D, which Windows-1252 leaves undefined, and the dash and the euro sign
    // take three bytes each.
    const QJsonObject r =
        desfecho("INCLUIRCLIENTE", "clientes",
                 documentoCliente(41, 0, cnpj, ParaWindows1252("Atenção às entregas — Ávila, Íris € Ý")));
    // Must stop the test on a refusal: the lookup below dereferences the customer it finds, and
    // without an accepted record there would be none.
    ASSERT_EQ(r["codErro"].toInt(), 0);
    const int codigo = r["COD_CL"].toString().toInt();
    EXPECT_GE(codigo, 9000);
    // The lambda returns the customer by value, so the copy stays valid after read has ended.
    const DemoCliente cliente = StandInSuite::servers().world().read(
        [&](const DemoWorld& w) { return *w.fabricas.at(0).cliente(codigo); });
    EXPECT_EQ(cliente.cnpj, cnpj);
    EXPECT_EQ(cliente.obs, "Atenção às entregas — Ávila, Íris € Ý")
        << "decoded as the application encodes it";
    // The document carries this date as a day count in text, "45678.00", counted from 30 December
    // 1899, which gives 21 January 2025.
    EXPECT_EQ(cliente.validadeSuframa, QDate(1899, 12, 30).addDays(45678));
    EXPECT_EQ(cliente.representante, 101);

    // The accepted customer's visit is accepted too.
    EXPECT_EQ(desfecho("INCLUIRVISITA", "visitas", documentoVisita(42, codigo))["ID_CV"].toString(), "3000");
}

TEST_F(ProtocolServiceTest, InvalidDocumentsUnknownProtocolsAndSessions) {
    // Text that is not JSON is refused on sending, so there is no outcome to ask for.
    EXPECT_EQ(enviar("INCLUIRPEDIDO", "{nao é json")["codErro"].toInt(), 1);
    // The visit document itself is well formed; the unknown operation is what gets refused, and no
    // protocol number is given out.
    const QJsonObject operacao = enviar("APAGARTUDO", documentoVisita(1, 1));
    EXPECT_EQ(operacao["codErro"].toInt(), 1);
    EXPECT_EQ(operacao["protocolo"].toInteger(), 0);
    EXPECT_EQ(consultar("pedidos", 123456)["codErro"].toInt(), 9);
    // One valid visit serves the next three checks, which differ only in path, representative and
    // session.
    const qint64 visita =
        enviar("INCLUIRVISITA", documentoVisita(2, clienteDoRepresentante()))["protocolo"].toInteger();
    EXPECT_EQ(consultar("pedidos", visita)["codErro"].toInt(), 9);      // asked on the orders path
    EXPECT_EQ(consultar("visitas", visita, 102)["codErro"].toInt(), 9); // another representative's
    EXPECT_EQ(Post(gateway() + "pedidos/consultarprotocolo?sessao=",
                   {{"repres", "101"}, {"protocolo", QString::number(visita)}})
                  .status,
              401);
    EXPECT_EQ(Post(gateway() + "protocolo/novoprotocolo", {{"repres", "101"}, {"operacao", "INCLUIRVISITA"}})
                  .status,
              401);
}

TEST_F(ProtocolServiceTest, ForcedOutcomes) {
    ProtocolEngine& engine = StandInSuite::servers().protocols();
    DesfechoForcado recebido;
    // With etapa "envio" the forced code answers the sending itself. The rule names no operation
    // and is used up by the next send; otherwise the later visit would also get 80 and fail the
    // check inside desfecho.
    recebido.etapa = "envio";
    recebido.codErro = 80;
    engine.forcar(recebido);
    EXPECT_EQ(enviar("INCLUIRVISITA", documentoVisita(51, clienteDoRepresentante()))["codErro"].toInt(), 80);

    // The same kind of rule set through the control URL, this time for orders only. With vezes at
    // -1 it does not run out.
    ASSERT_EQ(PostJson(StandInSuite::servers().controlUrl() + "protocol-outcomes",
                       QJsonObject{{"codErro", -1}, {"vezes", -1}, {"operacao", "INCLUIRPEDIDO"}})
                  .status,
              200);
    const qint64 p =
        enviar("INCLUIRPEDIDO", documentoPedido(52, clienteDoRepresentante(), 1, ""))["protocolo"]
            .toInteger();
    // Without the rule the second question would bring the outcome; four pending answers in a row
    // show that it holds.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(consultar("pedidos", p)["codErro"].toInt(), -1);

    // The rule for orders is still in force, so this one is tied to visits. etapa keeps its
    // default, and the code replaces the final outcome: desfecho still sees 0 on sending and -1 on
    // the first question.
    DesfechoForcado estoque;
    estoque.operacao = "INCLUIRVISITA";
    estoque.codErro = 5;
    estoque.erro = "Estoque insuficiente";
    engine.forcar(estoque);
    EXPECT_EQ(desfecho("INCLUIRVISITA", "visitas", documentoVisita(53, clienteDoRepresentante()))["codErro"]
                  .toInt(),
              5);
}

TEST(ProtocolPersistenceTest, ProtocolsSurviveARestartWithAStateFolder) {
    // Declared before the servers, so it is destroyed after them and the folder exists for as long
    // as they use it.
    QTemporaryDir pasta;
    ServerOptions options = StandInSuite::testOptions();
    options.stateDir = pasta.path();
    qint64 protocolo = 0;
    QJsonObject resultado;
    int cliente = 0;
    const auto abrir = [](StandInServers& s) {
        const QByteArray texto = Get(s.gatewayUrl(47) + "sistema/login").body;
        return QString::fromUtf8(texto.mid(1, texto.size() - 2));
    };
    {
        // The block ends the life of the first servers before the second ones open the same state
        // folder.
        StandInServers s(options);
        s.start();
        const QString sessao = abrir(s);
        const auto post = [&](const QString& caminho, const NameValueList& campos) {
            return Post(s.gatewayUrl(47) + caminho + "?sessao=" + sessao, campos).json();
        };
        protocolo = post("protocolo/novoprotocolo",
                         {{"repres", "101"},
                          {"operacao", "INCLUIRCLIENTE"},
                          {"envio", documentoCliente(61, 0, "11444777000161", "")}})["protocolo"]
                        .toInteger();
        // The first question only gets the pending answer; the next one is kept whole, to be
        // compared after the restart.
        post("clientes/consultarprotocolo", {{"repres", "101"}, {"protocolo", QString::number(protocolo)}});
        resultado = post("clientes/consultarprotocolo",
                         {{"repres", "101"}, {"protocolo", QString::number(protocolo)}});
        ASSERT_EQ(resultado["codErro"].toInt(), 0);
        cliente = resultado["COD_CL"].toString().toInt();
    }
    StandInServers s(options);
    s.start();
    // The restarted servers get a login of their own instead of the earlier session id.
    const QString sessao = abrir(s);
    EXPECT_EQ(Post(s.gatewayUrl(47) + "clientes/consultarprotocolo?sessao=" + sessao,
                   {{"repres", "101"}, {"protocolo", QString::number(protocolo)}})
                  .json(),
              resultado);
    // Keeping the protocol alone is not enough: the customer it created must be in the factory
    // data again, or the visit below would have no customer to refer to.
    EXPECT_TRUE(
        s.world().read([&](const DemoWorld& w) { return w.fabricas.at(0).cliente(cliente) != nullptr; }));
    const QJsonObject novo =
        Post(s.gatewayUrl(47) + "protocolo/novoprotocolo?sessao=" + sessao,
             {{"repres", "101"}, {"operacao", "INCLUIRVISITA"}, {"envio", documentoVisita(62, cliente)}})
            .json();
    // Numbering goes on from the saved state: if the customer got 500, the visit must get 501 and
    // not 500 again.
    EXPECT_EQ(novo["protocolo"].toInteger(), protocolo + 1);
}

} // namespace
