// The maps: the projection, the map control driven with real input events, the visits screen against the
// stand-in gateway (nearby customers and visits, on the map and as a report, with its refusals), the
// customer's location tab against the stand-in geocoding, and their pictures on both devices.
#include "LoginScreenFixture.h"
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "AmbienteServidores.h"
#include "WorldStore.h"
#include "customers/CustomerStore.h"
#include "host/Simulador.h"
#include "http/FaultInjector.h"
#include "screens/customers/uCadCliente.h"
#include "screens/customers/uVisitas2.h"
#include "screens/orders/uDesistir.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/PosicaoDispositivo.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXMapa.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXTableView.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/WebMercator.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

TEST(MapaProjecao, WebMercatorIdaEVolta) {
    // At zoom 0 the whole world is a 256 pixel square, so latitude 0, longitude 0 falls in its
    // middle, at 128, 128.
    EXPECT_EQ(WebMercator::paraMundo(0, 0, 0), QPointF(128, 128));
    EXPECT_NEAR(WebMercator::paraMundo(WebMercator::LatitudeMaxima, -180, 1).y(), 0, 1e-6);
    EXPECT_NEAR(WebMercator::metrosPorPixel(0, 0), 156543.03, 0.01);
    // Two halvings give the quarter: the cosine of 60 degrees is 0.5, and zoom 1 doubles the
    // pixels across the world.
    EXPECT_NEAR(WebMercator::metrosPorPixel(60, 1), 156543.03 / 4, 0.01);
    for (const QPointF& lugar :
         {QPointF(-46.6333, -23.5505), QPointF(-51.23, -30.03), QPointF(179.9, 84.9)}) {
        // The points hold longitude in x and latitude in y, while paraMundo takes latitude first,
        // hence the swapped arguments. The fractional zoom 13.5 checks that the round trip doesn't
        // depend on whole levels.
        const QPointF volta =
            WebMercator::paraGeografico(WebMercator::paraMundo(lugar.y(), lugar.x(), 13.5), 13.5);
        EXPECT_NEAR(volta.x(), lugar.x(), 1e-9);
        EXPECT_NEAR(volta.y(), lugar.y(), 1e-9);
    }
}

TEST(MapaControle, ArrastarZoomToqueEEnquadrar) {
    TVXMapa mapa;
    mapa.resize(400, 300);
    mapa.show();
    mapa.setZoom(12);
    mapa.setCentro(-23.55, -46.63);
    // The centre of a 400 by 300 control is pixel 200, 150, so the place given to setCentro must
    // land exactly there.
    EXPECT_EQ(mapa.paraTela(-23.55, -46.63), QPointF(200, 150));

    // Dragging to the right brings what lay to the west into view; a small jitter is still a tap.
    Arrastar(&mapa, {200, 150}, {300, 150});
    // The content follows the finger 100 pixels to the right: the old centre moves from x 200 to
    // about 300, and the new centre has a smaller longitude.
    EXPECT_LT(mapa.centro().x(), -46.63);
    EXPECT_NEAR(mapa.paraTela(-23.55, -46.63).x(), 300, 1);

    // The wheel zooms around the pointer: the place under it stays put.
    const QPointF antes = mapa.paraTela(-23.55, -46.63);
    // An angle delta of 240 is two wheel notches of 120, and each notch is worth one level here,
    // so zoom goes from 12 to 14.
    QWheelEvent roda(antes, mapa.mapToGlobal(antes), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&mapa, &roda);
    EXPECT_DOUBLE_EQ(mapa.zoom(), 14);
    EXPECT_NEAR(QLineF(mapa.paraTela(-23.55, -46.63), antes).length(), 0, 1e-6);
    // A request beyond the limit is clamped to ZoomMaximo, not ignored.
    mapa.setZoom(40);
    EXPECT_DOUBLE_EQ(mapa.zoom(), TVXMapa::ZoomMaximo);

    mapa.AdicionarMarcador({-23.55, -46.63, QStringLiteral("Loja"), QStringLiteral("Fone: 1\r\nRua A")});
    mapa.AdicionarMarcador({-22.90, -43.20, QStringLiteral("Rio")});
    mapa.Enquadrar();
    for (const TMarcadorMapa& m : mapa.Marcadores())
        EXPECT_TRUE(QRectF(mapa.rect()).contains(mapa.paraTela(m.Latitude, m.Longitude)))
            << m.Titulo.toStdString();
    // A marker is drawn above the place it marks, so the tap aims 19 pixels higher than the
    // projected point. Selecionado then gives the marker's index in the order of adding, 0 for the
    // first.
    const QPoint cabeca = (mapa.paraTela(-23.55, -46.63) - QPointF(0, 19)).toPoint();
    Tocar(&mapa, cabeca);
    EXPECT_EQ(mapa.Selecionado(), 0);
    // Tapping a spot with no marker drops the selection, which reads as -1.
    Tocar(&mapa, {5, 5});
    EXPECT_EQ(mapa.Selecionado(), -1);
}

namespace {
// A customer of the stand-in's first factory that the factory placed on the map.
servers::DemoCliente clienteNoMapa(int fabrica) {
    return ServidoresDeTeste().world().read([&](const servers::DemoWorld& w) {
        for (const servers::DemoCliente& c : w.fabrica(fabrica)->clientes)
            if (c.latitude != 0 && c.representante > 0 && !c.enderecos.isEmpty()) return c;
        return servers::DemoCliente{};
    });
}
} // namespace

class TelaMapas : public OrderFixture {
protected:
    TelaMapas()
        : FFabrica(ServidoresDeTeste().fabricas().first())
        , FAlvo(clienteNoMapa(FFabrica)) {
        ServidoresDeTeste().reset();
        FHost = CriarHost();
        FConfig.FabricaGateway = ServidoresDeTeste().gatewayUrl(FFabrica);
    }
    // The body runs while the members still exist: open dialogs are answered first, then the
    // screens on the host are deleted, and the posted deferred deletions are carried out before
    // FHost, FPosicao and FMsgs go away.
    ~TelaMapas() override {
        for (MessageDialog* m : MessageDialog::Abertos())
            m->Responder(TMsgDlgBtn::mbOK);
        qDeleteAll(FHost->TelasExibidas());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TfrmVisitas2* abrirVisitas() {
        TConsultaProximos quem;
        quem.Identific = QStringLiteral("R");
        quem.Repres = FAlvo.representante;
        auto* tela = new TfrmVisitas2(
            OrderContext{FDb, ConfiguracoesDoBanco(FDb), RepresentantePadrao(), FRelogio.get()}, quem, 7,
            &FPosicao, [config = FConfig](const QString& caminho, const ParamList& form) {
                return ConsultarMapa(config, caminho, form);
            });
        // Each answer is counted through this callback, and pesquisar waits on that count, so a
        // screen opened without it would leave the wait with nothing to see.
        tela->AoResponder = FRespostas.Contar();
        tela->Exibir();
        return tela;
    }
    // Taps Pesquisar and waits for the answer.
    void pesquisar(TfrmVisitas2* tela) {
        // The tap is handed over as an action so that the wait covers the answer it causes. A
        // failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(FRespostas.AposResposta([&] { Tocar(BotaoDe(tela, tela->acPesquisar), {10, 10}); }));
    }

    // Must stay declared ahead of FAlvo: members are initialised in declaration order, and FAlvo's
    // initialiser reads this value.
    int FFabrica;
    servers::DemoCliente FAlvo;
    TConfig FConfig;
    PosicaoDispositivo FPosicao;
    MensagensInstaladas FMsgs;
    std::unique_ptr<TfrmSimulador> FHost;
    ContadorRespostas FRespostas;
};

TEST_F(TelaMapas, ClientesProximosNoMapaENoRelatorio) {
    TfrmVisitas2* tela = abrirVisitas();
    EXPECT_EQ(tela->Mapa->aviso(), FPosicao.Situacao());
    EXPECT_EQ(tela->lblProximidade->text(), "5 km");
    FMsgs->Pendentes.clear();
    // The refusal can be checked only while no position is known; where one is already available,
    // this part is skipped.
    if (!FPosicao.Atual()) {
        Tocar(BotaoDe(tela, tela->acPesquisar), {10, 10});
        EXPECT_EQ(FMsgs->UltimoTexto(), "Não foi possível definir a posição atual.");
    }
    // Standing exactly on the chosen customer puts it at distance zero, so it has to show up
    // within the 5 km radius checked above.
    FPosicao.Informar(FAlvo.latitude, FAlvo.longitude);
    EXPECT_EQ(tela->Mapa->aviso(), "");

    // Months that contradict each other are refused before any request.
    tela->edtAtivoClientes->setValue(12);
    tela->edtInativoClientes->setValue(6);
    Tocar(BotaoDe(tela, tela->acPesquisar), {10, 10});
    EXPECT_EQ(
        FMsgs->UltimoTexto(),
        "A quantidade de meses de inatividade não pode ser inferior que a quantidade de meses de atividade");
    // One active month against the 6 inactive ones still in the other field passes the check that
    // 12 against 6 failed. It also brings out the singular wording in the legend.
    tela->edtAtivoClientes->setValue(1);
    pesquisar(tela);
    EXPECT_EQ(tela->Legenda().value(1).trimmed(), "Pedidos no ultimo mês");
    const QList<TMarcadorMapa>& marcadores = tela->Mapa->Marcadores();
    // At least two markers are needed: the current position, which comes first, and one customer.
    ASSERT_GE(marcadores.size(), 2);
    EXPECT_EQ(marcadores.first().Titulo, "Posição Atual");
    EXPECT_EQ(marcadores.first().Estilo, TMarcadorMapa::TEstilo::Posicao);
    EXPECT_TRUE(std::any_of(marcadores.begin(), marcadores.end(),
                            [&](const TMarcadorMapa& m) { return m.Titulo == FAlvo.nome; }));
    CapturarNosDispositivos(*FHost, QStringLiteral("visitas-proximos-mapa"));

    // Index 1 of this combo turns the answer into a report; the same search runs again and fills
    // the grid instead of the map.
    Escolher(tela->cbTipoVisita, 1);
    pesquisar(tela);
    EXPECT_EQ(tela->grdRelatorio->Columns().Items(3).Name, "Distância");
    EXPECT_EQ(tela->grdRelatorio->RowCount(), marcadores.size() - 1) << "every customer but the position";
    EXPECT_TRUE(tela->grdRelatorio->isVisible());
    CapturarNosDispositivos(*FHost, QStringLiteral("visitas-proximos-relatorio"));

    // A failed query says so and leaves the report as it was.
    servers::FaultRule falha;
    falha.listener = servers::Listener::Gateway;
    falha.pathPattern = QStringLiteral("listarlocalizacao$");
    falha.kind = servers::FaultKind::Status;
    ServidoresDeTeste().faults().add(falha);
    // Taken before the failing search, so the final comparison shows that the old rows survived
    // it.
    const int linhas = tela->grdRelatorio->RowCount();
    pesquisar(tela);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Falha ao realizar a consulta. Verifique sua conexão com a internet.");
    EXPECT_EQ(tela->grdRelatorio->RowCount(), linhas);
}

TEST_F(TelaMapas, VisitasDoPeriodoENovaVisita) {
    // A position is known before the screen opens, so its absence from the legend below comes from
    // the chosen filter and not from a missing position.
    FPosicao.Informar(FAlvo.latitude, FAlvo.longitude);
    TfrmVisitas2* tela = abrirVisitas();
    // Index 1 swaps the search around the position for one by dates: the distance label hides and
    // the period fields appear.
    Escolher(tela->cbFiltroMapa, 1);
    EXPECT_FALSE(tela->lblProximidade->isVisible());
    EXPECT_TRUE(tela->edtVisitasInicio->isVisible());
    EXPECT_FALSE(tela->Legenda().join('|').contains(QStringLiteral("Posição Atual")));
    EXPECT_EQ(tela->Legenda().value(0).trimmed(), "Visitas nos ultimos 6 meses");

    Escolher(tela->cbTipoVisita, 1);
    // A year without visits in the demo data shows the empty-result text; the range from 2000 to
    // 2099 used next is wide enough to take in the demo visits.
    Preencher(tela->edtVisitasInicio, "01/01/1990");
    Preencher(tela->edtVisitasFim, "31/12/1990");
    pesquisar(tela);
    EXPECT_EQ(tela->lblNenhumResultado->text(),
              "Nenhuma informação foi encontrada. Utilize a pesquisa para refinar sua busca.");
    EXPECT_TRUE(tela->lblNenhumResultado->isVisible());

    Preencher(tela->edtVisitasInicio, "01/01/2000");
    Preencher(tela->edtVisitasFim, "31/12/2099");
    pesquisar(tela);
    EXPECT_GT(tela->grdRelatorio->RowCount(), 0);
    EXPECT_EQ(tela->grdRelatorio->Columns().Items(0).Name, "Data");
    CapturarNosDispositivos(*FHost, QStringLiteral("visitas-relatorio"));

    Tocar(BotaoDe(tela, tela->acNovo), {10, 10});
    ASSERT_TRUE(tela->Desistencia());
    EXPECT_TRUE(tela->Desistencia()->isVisible());
}

TEST_F(TelaMapas, LocalizacaoDoCliente) {
    TCliente cliente = NovoCliente(FDb, "11222333000181", 7, 0, QDate(2026, 1, 2));
    const servers::DemoEndereco& e = FAlvo.enderecos.first();
    TEndereco& principal = cliente.Enderecos[ePrincipal];
    principal.Rua = e.rua, principal.Numero = e.numero, principal.Cidade = e.cidade, principal.UF = e.uf;
    // This second address has a street but no city, and it yields no marker even though it is
    // flagged as changed. That is why exactly one marker, the main address, is expected later.
    cliente.Enderecos[eEntrega].Rua = QStringLiteral("Rua Sem Cidade");
    cliente.Enderecos[eEntrega].Alterado = true;
    auto* tela = new TfrmCadCliente(FDb, ConfiguracoesDoBanco(FDb), true);
    // Dropping the path leaves the scheme, host and port of the central server as the base for
    // geocoding.
    const QString base = QUrl(ServidoresDeTeste().centralUrl()).adjusted(QUrl::RemovePath).toString();
    tela->Geocodificar = [base](const TEndereco& endereco) {
        return Geocodificar(endereco, base, QString(), QNetworkProxy::NoProxy);
    };
    // Counts finished loads, so each wait below names the load it expects: 1 for the first visit
    // to the tab, 2 for the return to it.
    int carregados = 0;
    tela->AoCarregarMarcadores = [&] { ++carregados; };
    tela->Exibir(cliente, TTipoCadCliente::tccCliente);
    Tocar(tela->BotoesAbas[TfrmCadCliente::abLocalizacao], {20, 10});
    ASSERT_TRUE(Esperar([&] { return carregados == 1; }));
    ASSERT_EQ(tela->mapLocalizacao->Marcadores().size(), 1);
    EXPECT_EQ(tela->mapLocalizacao->Marcadores().first().Titulo, "Principal");
    EXPECT_DOUBLE_EQ(tela->mapLocalizacao->zoom(), 10);
    EXPECT_NE(tela->Cliente().Enderecos[ePrincipal].Latitude, 0)
        << "the coordinates are kept with the address";
    Escolher(tela->cbTipoMapa, 1);
    EXPECT_EQ(tela->mapLocalizacao->tipo(), "satelite");
    CapturarNosDispositivos(*FHost, QStringLiteral("cliente-localizacao"));

    // A failing service is said once and places nothing.
    tela->Geocodificar = [](const TEndereco&) -> std::optional<TCoordenada> {
        throw AppError(MensagemErroGeocodificacao);
    };
    // Leaving the tab and coming back starts another load, this time with the function that
    // throws. The counter still reaches 2, so AoCarregarMarcadores signals the end of a load,
    // whether it succeeded or not.
    Tocar(tela->BotoesAbas[TfrmCadCliente::abContatos], {20, 10});
    EXPECT_FALSE(tela->mapLocalizacao->isVisible());
    Tocar(tela->BotoesAbas[TfrmCadCliente::abLocalizacao], {20, 10});
    ASSERT_TRUE(Esperar([&] { return carregados == 2; }));
    EXPECT_EQ(FMsgs->UltimoTexto(), "Erro ao buscar o endereço.");
    EXPECT_TRUE(tela->mapLocalizacao->Marcadores().isEmpty());
}
