// The query screen from the main menu of a factory whose catalogue came from the stand-in servers: the
// Consultas group and each of its entries open the screen on their own page, and the ready-delivery page
// shows the factory's stock as cards.
#include "MenuDemo.h"

#include "host/Simulador.h"
#include "screens/consultas/PaginaProntaEntrega.h"
#include "screens/consultas/TGavetaConsulta.h"
#include "screens/consultas/uConsultaPedidos.h"
#include "screens/prontaentrega/ProntaEntregaItem.h"
#include "store/Configuracoes.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"

namespace {

class ConsultasPeloMenu : public MenuDemo {
protected:
    // Back from the query screen to the menu.
    void Voltar(TfrmPrincipal* menu) {
        Tocar(BotaoDe(menu->Consulta(), menu->Consulta()->acVoltar));
        EXPECT_TRUE(MenuNaFrente());
    }
};

} // namespace

TEST_F(ConsultasPeloMenu, GrupoEEntradasAbremCadaUmaSuaPagina) {
    TfrmPrincipal* menu = AbrirMenuComCatalogo();
    setConfiguracao(Fabrica, "TRELVA_NOMIST", "PRONTA_ENTREGA_CONSULTA_ONLINE", "N");

    // The group itself: the orders page, without the ready-delivery page the factory does not offer there;
    // its own entry still shows that page.
    Tocar(menu->BotaoGrupo(G::Consultas));
    ASSERT_TRUE(NaFrente(menu->Consulta())) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(menu->Consulta()->PaginaAtual()->Tipo(), TTipoPaginaConsulta::Pedidos);
    EXPECT_TRUE(menu->Consulta()->Aba(TTipoPaginaConsulta::ProntaEntrega)->isHidden());
    Voltar(menu);

    const struct {
        const char* acao;
        TTipoPaginaConsulta pagina;
    } entradas[] = {
        {"acConsultaOnline", TTipoPaginaConsulta::Pedidos},
        {"acConsultaRanking", TTipoPaginaConsulta::Ranking},
        {"acConsultaProntaEntrega", TTipoPaginaConsulta::ProntaEntrega},
    };
    for (const auto& e : entradas) {
        ASSERT_TRUE(menu->Acao(e.acao)) << e.acao;
        menu->Acao(e.acao)->trigger();
        TfrmConsulta* consulta = menu->Consulta();
        ASSERT_TRUE(NaFrente(consulta)) << e.acao << ' ' << (*Msgs)->UltimoTexto().toStdString();
        EXPECT_EQ(consulta->PaginaAtual()->Tipo(), e.pagina) << e.acao;
        EXPECT_FALSE(consulta->Aba(e.pagina)->isHidden()) << e.acao;
        EXPECT_EQ(consulta->Aba(e.pagina)->Estilo, TVXSpeedButton::TEstilo::Primario) << e.acao;
        if (e.pagina != TTipoPaginaConsulta::ProntaEntrega) Voltar(menu);
    }

    // The imported catalogue sells the stand-in's stock: the search shows it as cards.
    TfrmConsulta* consulta = menu->Consulta();
    auto* pagina = static_cast<TPaginaProntaEntrega*>(consulta->PaginaAtual());
    int respostas = 0;
    pagina->AoResponder = [&] { ++respostas; };
    Tocar(BotaoDe(consulta, consulta->acFiltrar));
    Tocar(pagina->Gaveta->btPesquisar);
    ASSERT_TRUE(Esperar([&] { return respostas > 0; }));
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_FALSE(pagina->Cartoes().isEmpty());
    EXPECT_FALSE(pagina->lblSemResultado->isVisible());
    Voltar(menu);
}
