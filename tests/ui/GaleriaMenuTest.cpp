// The road from the main menu into the gallery against a catalogue imported from the stand-in servers:
// Inserir, the restore offer after an interruption, Catálogo and Editar.
#include "LoginScreenFixture.h"

#include "host/uSimulador.h"
#include "orders/uGravarPedido.h"
#include "orders/uPedido.h"
#include "screens/gallery/uGaleria.h"
#include "screens/gallery/uGaleriaItens.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "store/Database.h"
#include "store/uConfiguracoes.h"
#include "toolkit/CheckListView.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/pesquisa/uPesquisaCliente.h"
#include "toolkit/pesquisa/uPesquisaPedido.h"
#include "toolkit/uDialogs.h"
#include "toolkit/uFuncoesTela.h"

#include <QTest>

namespace {
using G = TfrmPrincipal::TGrupo;

class GaleriaPeloMenu : public TelaLogin {
protected:
    // The menu of the first demo factory with its catalogue imported through the menu's update.
    TfrmPrincipal* AbrirMenuComCatalogo() {
        const servers::DemoCredential rep = Demo("R");
        EntrarAteFabricas(rep.cnpj, rep.senha);
        Tocar(Login->ListaFabricas()->ButtonOK);
        EXPECT_TRUE(Esperar([&] { return MenuNaFrente(); }));
        (*Msgs)->Pendentes.clear();
        TfrmPrincipal* menu = Login->Principal();
        // The update asks for the logged-in representative's own row first.
        Fabrica = Global->sqlConn();
        SqlQuery(Fabrica, "insert or ignore into representante (codigo, nome, cnpj) values (:c, 'Rep', '1')")
            .bind("c", Sessao->FabricaAtual().CodRepresFabrica)
            .exec();
        Sessao->PreencherRepres(Sessao->FabricaAtual().CodRepresFabrica, "R");
        Acionar(menu, G::Atualizacoes, "btnAtualizacoesAtualizar");
        (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
        EXPECT_TRUE(Esperar([&] { return !menu->findChild<TProgressDialog*>("dlgProgresso"); }, 120000));
        EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
        (*Msgs)->Pendentes.clear();
        Fabrica = Global->sqlConn();
        return menu;
    }

    void Acionar(TfrmPrincipal* menu, G grupo, const QString& botao) {
        Tocar(menu->BotaoGrupo(grupo));
        ASSERT_TRUE(menu->PopupGrupo(grupo)->isOpen());
        Tocar(BuscarControle<TVXSpeedButton>(menu->PopupGrupo(grupo), botao));
    }

    bool GaleriaNaFrente(TfrmPrincipal* menu) const {
        return menu->Galeria() && !Host->TelasExibidas().isEmpty() &&
               Host->TelasExibidas().last() == menu->Galeria();
    }

    QSqlDatabase Fabrica;
};
} // namespace

TEST_F(GaleriaPeloMenu, InserirRestaurarCatalogoEEditar) {
    TfrmPrincipal* menu = AbrirMenuComCatalogo();

    // Inserir: the customer, then the gallery with the customer's products.
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    TPesquisaCliente* clientes = menu->PesquisaCliente();
    ASSERT_TRUE(clientes && clientes->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_GT(clientes->ListItens->Count(), 0);
    clientes->ListItens->setChecked(0, true);
    Tocar(clientes->ButtonOK);
    (*Msgs)->Pendentes.clear(); // notices about the chosen customer, if any
    ASSERT_TRUE(GaleriaNaFrente(menu));
    TfrmGaleria* galeria = menu->Galeria();
    EXPECT_EQ(galeria->Tipo(), TTipoGaleria::tgPedido);
    ASSERT_FALSE(galeria->ProdutosNaFaixa().isEmpty());
    ASSERT_TRUE(galeria->SelectedPad());
    Capturar("galeria-menu");

    // Ticking a variant writes the order to the restore cache.
    Tocar(galeria->chkGrande);
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    const QString referencia = galeria->Pedido().ListaCompra().getItem(0).Referencia;
    EXPECT_TRUE(Global->getCache("PEDIDO_RESTAURACAO", "").contains(referencia));

    // Leaving without the abandonment screen keeps the order; Inserir offers it back.
    galeria->Desistir();
    EXPECT_TRUE(MenuNaFrente());
    Acionar(menu, G::Pedidos, "btnPedidoNovo");
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Existe um pedido que não foi concluído, deseja restaurá-lo?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    ASSERT_TRUE(GaleriaNaFrente(menu)) << (*Msgs)->UltimoTexto().toStdString();
    galeria = menu->Galeria();
    ASSERT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    EXPECT_EQ(galeria->Pedido().ListaCompra().getItem(0).Referencia, referencia);

    // Saved, it can be edited: the gallery opens in change mode with the item.
    GravarPedido(galeria->Pedido());
    const int codigo = galeria->Pedido().Codigo;
    galeria->Concluir();
    EXPECT_TRUE(MenuNaFrente());
    Acionar(menu, G::Pedidos, "btnPedidoEditar");
    TPesquisaPedido* pedidos = menu->PesquisaPedido();
    ASSERT_TRUE(pedidos && pedidos->isOpen());
    Tocar(pedidos->ButtonOK);
    EXPECT_EQ((*Msgs)->UltimoTexto(), "É necessário selecionar um pedido para continuar.");
    (*Msgs)->Pendentes.clear();
    ASSERT_EQ(pedidos->ListItens->Count(), 1);
    pedidos->ListItens->setChecked(0, true);
    Tocar(pedidos->ButtonOK);
    ASSERT_TRUE(GaleriaNaFrente(menu)) << (*Msgs)->UltimoTexto().toStdString();
    galeria = menu->Galeria();
    EXPECT_EQ(galeria->Tipo(), TTipoGaleria::tgAlterarPedido);
    EXPECT_EQ(galeria->Pedido().Codigo, codigo);
    EXPECT_EQ(galeria->Pedido().ListaCompra().Count(), 1);
    EXPECT_TRUE(galeria->acExcluir->isVisible());
    galeria->Voltar();

    // Catálogo: every product of the representative, no check marks.
    Acionar(menu, G::Pedidos, "btnPedidoCatalogo");
    ASSERT_TRUE(GaleriaNaFrente(menu)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_EQ(menu->Galeria()->Tipo(), TTipoGaleria::tgCatalogo);
    EXPECT_FALSE(menu->Galeria()->chkGrande->isVisible());
    Capturar("galeria-catalogo");
    menu->Galeria()->Voltar();

    // Deleting the edited order from the gallery removes it.
    Acionar(menu, G::Pedidos, "btnPedidoEditar");
    pedidos->ListItens->setChecked(0, true);
    Tocar(pedidos->ButtonOK);
    ASSERT_TRUE(GaleriaNaFrente(menu));
    menu->Galeria()->Excluir();
    EXPECT_EQ((*Msgs)->UltimoTexto(), "Esta operação irá excluir o pedido atual. Deseja continuar?");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_TRUE(MenuNaFrente());
    EXPECT_EQ(Um(Fabrica, QStringLiteral("select count(*) from pedido where codigo = %1").arg(codigo)), "0");
}
