/*
 * Gives the menu's areas their common ground: the shared state bound by reference, so a picker
 * made by one area is found by the others, and an order context and module built from the database
 * open at the time of the call.
 */
#include "RotaMenu.h"

#include "DataModules.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "orders/OrderModule.h"
#include "store/Configuracoes.h"
#include "store/udmGlobal.h"
#include "toolkit/pesquisa/PesquisaCliente.h"

TRotaMenu::TRotaMenu(TMenuCompartilhado& menu)
    : FMenu(menu)
    , FSessao(menu.Sessao)
    , FNavegador(menu.Navegador)
    , MainLayout(menu.Layout)
    , FPesquisaCliente(menu.PesquisaCliente)
    , FPesquisaPedido(menu.PesquisaPedido) {}

TRotaMenu::~TRotaMenu() = default;

OrderContext TRotaMenu::contextoPedidos() const {
    return OrderContext{dmGlobal->sqlConn(), ConfiguracoesDoBanco(dmGlobal->sqlConn()),
                        FSessao.Configuracao().UsuarioPedidos()};
}

OrderModule& TRotaMenu::Pedidos() {
    // The previous module is destroyed here, so a reference from an earlier call must not be used
    // after a new one.
    FPedidos = std::make_unique<OrderModule>(contextoPedidos());
    return *FPedidos;
}

void TRotaMenu::PrepararPesquisaCliente() {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaCliente) FPesquisaCliente = new TPesquisaCliente(MainLayout, TdmGlobal::ConexaoFabrica);
    FPesquisaCliente->ReiniciarArgumentos();
    FPesquisaCliente->RepresLogado = config.Representante.Codigo;
    FPesquisaCliente->SubAgenteLogado = config.PessoaAtual().EhPreposto();
}
