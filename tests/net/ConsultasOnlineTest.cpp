// The online queries against the stand-in gateway: one search with its retries, and the factory's order
// report accepted only as a complete PDF.
#include "NetFixture.h"

#include "WorldStore.h"
#include "app/Clock.h"
#include "consultas/ConsultaOnline.h"
#include "consultas/RelatorioPedido.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using servers::FaultKind;
using servers::Listener;

namespace {

class ConsultasOnline : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Without a local address the requests go to the factory's gateway, where these tests arm
        // their faults and count requests.
        Config->FabricaGatewayLocal.clear();
        Destino = Raiz->path() + QStringLiteral("/Reports/Pedido.pdf");
    }
    QString UmPedido() {
        return Servidores().world().read(
            [&](const servers::DemoWorld& w) { return w.fabrica(Fabrica)->pedidos.first().numero; });
    }
    // Returns an empty string on success and an error text otherwise. The counter restarts here,
    // so it covers one report only.
    QString Gerar(const QString& pedido) {
        FImprimindo = 0;
        return GerarRelatorioPedido(*Config, pedido, Destino, [this] { ++FImprimindo; });
    }
    // A missing file and an empty one both read as an empty array.
    QByteArray Arquivo() const {
        QFile f(Destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Destino;
    int FImprimindo = 0;
};

} // namespace

TEST_F(ConsultasOnline, PesquisaTentaDeNovoComAsPausasDoWorkerEDesisteDepoisDoLimite) {
    const ParamList form{{QStringLiteral("situacao"), QStringLiteral("T")},
                         {QStringLiteral("representante"), QStringLiteral("0")}};
    // Each query gets its own clock, so the slept total covers that query alone and no real time
    // is spent.
    const auto consultar = [&](ManualClock& pausas) {
        return ConsultarGateway(*Config, QStringLiteral("pedidos/consultarmobile"), form, pausas);
    };
    // 1 s before each attempt and 2 s more after each failure, all on the injected clock.
    ManualClock primeira;
    EXPECT_EQ(consultar(primeira).Resultado, TRespostaConsulta::TResultado::Ok);
    EXPECT_EQ(primeira.sleptMilliseconds(), 1000);

    // The fault is limited to two requests: attempts one and two fail and the third gets a real
    // answer.
    Falhar(Falha(Listener::Gateway, "pedidos/consultarmobile", FaultKind::Status, 2));
    ManualClock terceira;
    const TRespostaConsulta ok = consultar(terceira);
    ASSERT_EQ(ok.Resultado, TRespostaConsulta::TResultado::Ok);
    EXPECT_TRUE(QJsonDocument::fromJson(ok.Corpo).object().contains(QStringLiteral("resumo")));
    // The log keeps growing through this test: 1 request from the first query plus 3 from this
    // one.
    EXPECT_EQ(Pedidos(Listener::Gateway, "pedidos/consultarmobile").size(), 4);
    EXPECT_EQ(terceira.sleptMilliseconds(), 1000 + 3000 + 3000);

    // With no limit on the fault all three attempts fail, which brings the log to 4 + 3 = 7. The
    // pauses still add up to 7000 ms, because nothing is slept after the last failure.
    Falhar(Falha(Listener::Gateway, "pedidos/consultarmobile", FaultKind::Status));
    ManualClock desiste;
    EXPECT_EQ(consultar(desiste).Resultado, TRespostaConsulta::TResultado::Falha);
    EXPECT_EQ(Pedidos(Listener::Gateway, "pedidos/consultarmobile").size(), 7);
    EXPECT_EQ(desiste.sleptMilliseconds(), 1000 + 3000 + 3000);

    // The session is obtained before the first pause, so a failed login returns SemSessao with no
    // time slept.
    Falhar(Falha(Listener::Gateway, "sistema/login", FaultKind::Status));
    ManualClock semSessao;
    EXPECT_EQ(consultar(semSessao).Resultado, TRespostaConsulta::TResultado::SemSessao);
    EXPECT_EQ(semSessao.sleptMilliseconds(), 0);
}

TEST_F(ConsultasOnline, RelatorioGravaOPdfComONumeroCodificado) {
    const QString pedido = UmPedido();
    // An empty result means both steps worked: gerarpdfpedido prepares the report and
    // reportpedido/imprimir delivers the PDF.
    ASSERT_EQ(Gerar(pedido), QString());
    EXPECT_TRUE(Arquivo().startsWith("%PDF-"));
    EXPECT_EQ(FImprimindo, 1);
    const auto gerados = Pedidos(Listener::Gateway, "gerarpdfpedido");
    ASSERT_EQ(gerados.size(), 1);
    EXPECT_TRUE(gerados.first().query.contains({QStringLiteral("pedido"), pedido}));

    // A number holding URL syntax reaches the server as typed (and the server knows no such order).
    EXPECT_NE(Gerar(pedido + QStringLiteral("&tipo=9#")), QString());
    // The number must come back as one whole parameter. Sent unencoded, the & would start a second
    // parameter and the # would cut off the rest of the address.
    EXPECT_TRUE(Pedidos(Listener::Gateway, "gerarpdfpedido")
                    .last()
                    .query.contains({QStringLiteral("pedido"), pedido + QStringLiteral("&tipo=9#")}));
}

TEST_F(ConsultasOnline, RelatorioRecusadoDeixaOArquivoAnterior) {
    const QString pedido = UmPedido();
    // The test writes the earlier report itself, and opening a file for writing does not create
    // its directory.
    ASSERT_TRUE(QDir().mkpath(Raiz->path() + QStringLiteral("/Reports")));
    struct Caso {
        const char* caminho;
        FaultKind tipo;
        QByteArray corpo;
    } casos[] = {
        {"gerarpdfpedido", FaultKind::Status, {}},
        {"gerarpdfpedido", FaultKind::Custom, R"({"sessao":""})"},
        {"gerarpdfpedido", FaultKind::Malformed, {}},
        {"reportpedido/imprimir", FaultKind::Html, {}},
        {"reportpedido/imprimir", FaultKind::Custom, "PDF-1.4 sem a marca"},
        {"reportpedido/imprimir", FaultKind::Status, {}},
    };
    // Faults hit either of the two steps. The old content is written again for each case, so
    // finding it afterwards proves that a refused report never touched the destination.
    for (const Caso& c : casos) {
        QFile antigo(Destino);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
        antigo.close();
        Servidores().faults().clear();
        // The fault covers one request only. A silent second attempt would succeed, so the
        // expected error also shows that the step is not repeated.
        auto regra = Falha(Listener::Gateway, c.caminho, c.tipo, 1);
        regra.body = c.corpo;
        Falhar(regra);
        EXPECT_NE(Gerar(pedido), QString()) << c.caminho << ' ' << c.corpo.constData();
        EXPECT_EQ(Arquivo(), QByteArray("anterior")) << c.caminho << ' ' << c.corpo.constData();
    }

    Servidores().faults().clear();
    // The report address is derived from the gateway address through its "mobileservice" part.
    // Without that part there is no base address, and the report fails although no fault is armed.
    Config->FabricaGateway.replace(QStringLiteral("mobileservice"), QStringLiteral("servico"));
    EXPECT_EQ(BaseRelatorio(Config->FabricaGateway), QString());
    EXPECT_NE(Gerar(pedido), QString());
}
