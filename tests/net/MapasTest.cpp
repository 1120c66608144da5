// The maps' services against the stand-in servers: the customers near a position and the visits on the
// factory gateway, and the geocoding of an address.
#include "NetFixture.h"

#include "WorldStore.h"
#include "customers/Geocodificacao.h"
#include "customers/VisitQueries.h"

#include <QJsonObject>

namespace {
// A customer the factory placed on the map, and its principal address.
struct ClienteNoMapa {
    servers::DemoCliente cliente;
    servers::DemoEndereco endereco;
};

// Takes the first customer that has a position, a representative and at least one address;
// latitude 0 counts as not placed. The result is a copy, so it can be used after read() has
// returned. When none qualifies, a default object comes back, and `fabrica` must exist because its
// pointer is used unchecked.
ClienteNoMapa clienteNoMapa(servers::StandInServers& servidores, int fabrica) {
    return servidores.world().read([&](const servers::DemoWorld& w) {
        for (const servers::DemoCliente& c : w.fabrica(fabrica)->clientes)
            if (c.latitude != 0 && c.representante > 0 && !c.enderecos.isEmpty())
                return ClienteNoMapa{c, c.enderecos.first()};
        return ClienteNoMapa{};
    });
}

// Returns the first value under that name. nullopt means that the parameter was not sent at all,
// which a caller can tell apart from one sent with an empty value.
std::optional<QString> valor(const servers::NameValueList& pares, const QString& nome) {
    for (const auto& [n, v] : pares)
        if (n == nome) return v;
    return std::nullopt;
}

// Collects the customer names from the answer's rows; a row without NOME_CL adds an empty string,
// so the list keeps one entry per row.
QStringList nomes(const QJsonArray& linhas) {
    QStringList n;
    for (const QJsonValue& v : linhas)
        n << v.toObject().value(QStringLiteral("NOME_CL")).toString();
    return n;
}
} // namespace

// The factory's own gateway: the local-network one is another test's subject.
class Mapas : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // With no local address the requests go to FabricaGateway, the listener on which these
        // tests set faults and count requests.
        Config->FabricaGatewayLocal.clear();
    }
};

TEST_F(Mapas, ClientesProximosEVisitasNoGateway) {
    const ClienteNoMapa alvo = clienteNoMapa(Servidores(), Fabrica);
    // Guards against the default object of clienteNoMapa, which would make the search below
    // meaningless.
    ASSERT_GT(alvo.cliente.codigo, 0);
    TConsultaProximos proximos;
    proximos.Identific = QStringLiteral("R");
    proximos.Repres = alvo.cliente.representante;
    proximos.Latitude = alvo.cliente.latitude;
    proximos.Longitude = alvo.cliente.longitude;
    // The search is centred on the customer's own coordinates, so even half a kilometre is enough
    // to find it.
    proximos.RaioKm = 0.5;
    ParamList form;
    for (const auto& [nome, valor] : ParametrosProximos(proximos))
        form.add(nome, valor);
    const TRespostaMapa resposta = ConsultarMapa(*Config, QStringLiteral("clientes/listarlocalizacao"), form);
    ASSERT_EQ(resposta.Resultado, TRespostaMapa::TResultado::Ok);
    EXPECT_TRUE(nomes(resposta.Linhas).contains(alvo.cliente.nome));
    // The target lies at the centre of the search, so a list ordered from the nearest must open
    // with distance 0.
    EXPECT_EQ(resposta.Linhas.first().toObject().value(QStringLiteral("DISTANCIA_KM")).toDouble(), 0);

    TConsultaVisitas visitas;
    visitas.Identific = QStringLiteral("R");
    visitas.Repres = alvo.cliente.representante;
    visitas.Inicio = QDate(2000, 1, 1);
    visitas.Fim = QDate(2100, 1, 1);
    // The start date is checked in the built parameters and the end date further down in the
    // logged request, which covers both the ISO format and its delivery.
    EXPECT_EQ(ParametrosVisitas(visitas).value(QStringLiteral("inicio")), "2000-01-01");
    EXPECT_EQ(
        ConsultarMapa(*Config, QStringLiteral("visitas/listarvisitas"), ParametrosVisitas(visitas)).Resultado,
        TRespostaMapa::TResultado::Ok);
    const QList<servers::LoggedRequest> pedidos =
        Pedidos(servers::Listener::Gateway, "visitas/listarvisitas");
    // Exactly one request is required before first() is read, so a silent repeat would also fail
    // here.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(valor(pedidos.first().form, QStringLiteral("fim")), "2100-01-01");
}

TEST_F(Mapas, ConsultaSemSessaoOuComFalha) {
    Falhar(Falha(servers::Listener::Gateway, "clientes/listarlocalizacao", servers::FaultKind::Status));
    EXPECT_EQ(ConsultarMapa(*Config, QStringLiteral("clientes/listarlocalizacao"), {}).Resultado,
              TRespostaMapa::TResultado::Falha);
    // An HTML page where JSON is expected counts as a failure, just like an error status.
    Falhar(Falha(servers::Listener::Gateway, "visitas/listarvisitas", servers::FaultKind::Html));
    EXPECT_EQ(ConsultarMapa(*Config, QStringLiteral("visitas/listarvisitas"), {}).Resultado,
              TRespostaMapa::TResultado::Falha);
    // The two earlier faults have no limit and are still active, yet the result is now SemSessao:
    // the login comes before the query, and its failure is reported separately from a failed
    // query.
    Falhar(Falha(servers::Listener::Gateway, "sistema/login", servers::FaultKind::Status));
    EXPECT_EQ(ConsultarMapa(*Config, QStringLiteral("visitas/listarvisitas"), {}).Resultado,
              TRespostaMapa::TResultado::SemSessao);
}

TEST_F(Mapas, GeocodificacaoDoEndereco) {
    const ClienteNoMapa alvo = clienteNoMapa(Servidores(), Fabrica);
    TEndereco endereco;
    endereco.Rua = alvo.endereco.rua;
    endereco.Numero = alvo.endereco.numero;
    endereco.Cidade = alvo.endereco.cidade;
    endereco.UF = alvo.endereco.uf;
    const QString base = QUrl(Servidores().centralUrl()).adjusted(QUrl::RemovePath).toString();
    // NoProxy makes the connection direct, so a proxy configured on the machine can't get between
    // the test and the local server.
    const std::optional<TCoordenada> achada = Geocodificar(endereco, base, QString(), QNetworkProxy::NoProxy);
    ASSERT_TRUE(achada);
    EXPECT_NE(achada->Latitude, 0);
    const QList<servers::LoggedRequest> pedidos =
        Pedidos(servers::Listener::Central, "/maps/api/geocode/json");
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(valor(pedidos.first().query, QStringLiteral("address")), TextoGeocodificacao(endereco));
    // The parameter must be missing altogether; valor returns nullopt only when the name is not in
    // the query.
    EXPECT_FALSE(valor(pedidos.first().query, QStringLiteral("key")));

    // Stored coordinates are used as they are; an unknown place gets no marker; a failed request is an error.
    endereco.Latitude = -10;
    endereco.Longitude = -20;
    EXPECT_EQ(Geocodificar(endereco, base, QString(), QNetworkProxy::NoProxy)->Longitude, -20);
    // Still the one request from before: coordinates already in the address are returned without
    // asking the service.
    EXPECT_EQ(Pedidos(servers::Listener::Central, "/maps/api/geocode/json").size(), 1);
    TEndereco desconhecido;
    desconhecido.Rua = QStringLiteral("Rua Um");
    desconhecido.Cidade = QStringLiteral("Lugar Nenhum");
    // The service answered but knows no such place, so the result is an empty optional and not an
    // exception.
    EXPECT_FALSE(Geocodificar(desconhecido, base, QString(), QNetworkProxy::NoProxy));
    Falhar(Falha(servers::Listener::Central, "/maps/api/geocode/json", servers::FaultKind::Status));
    try {
        // The same unknown address is used again, so only the failing server can explain the
        // different outcome: an AppError, which callers can tell from a place not found.
        Geocodificar(desconhecido, base, QStringLiteral("k"), QNetworkProxy::NoProxy);
        FAIL() << "a failed request was taken as an answer";
    } catch (const AppError& e) {
        EXPECT_EQ(e.mensagem(), "Erro ao buscar o endereço.");
    }
}
