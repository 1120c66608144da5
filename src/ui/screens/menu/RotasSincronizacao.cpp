/*
 * Runs the menu's update actions: the catalogue download, the upload list and the notifications.
 * The navigator supplies both screens, and each receives callbacks into this object, through which
 * it recounts the menu's warnings or reopens a refused order or customer. A screen is given its
 * content first and shown last.
 */
#include "RotasSincronizacao.h"

#include "DataModules.h"
#include "Navegador.h"
#include "RotasCliente.h"
#include "RotasPedido.h"
#include "app/Clock.h"
#include "customers/uCliente.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "orders/CarregarPedido.h"
#include "orders/OrderModule.h"
#include "orders/PermissaoPedido.h"
#include "orders/uPedido.h"
#include "screens/common/CatalogProgress.h"
#include "screens/customers/uCadCliente.h"
#include "screens/sync/uNotificacoes.h"
#include "screens/sync/uSincronizacao.h"
#include "store/Configuracoes.h"
#include "store/udmGlobal.h"
#include "toolkit/Mensagem.h"
#include "toolkit/Telas.h"

TRotasSincronizacao::TRotasSincronizacao(TMenuCompartilhado& menu, TRotasPedido& pedidos,
                                         TRotasCliente& clientes)
    : TRotaMenu(menu)
    , FRotasPedido(pedidos)
    , FRotasCliente(clientes) {}

void TRotasSincronizacao::acAtualizacoesAtualizar() {
    Mensagem(QStringLiteral("Deseja baixar as atualizações do catálogo?"), TMsgDlgType::mtConfirmation,
             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn b) {
                 if (b == TMsgDlgBtn::mbYes) AtualizarCatalogo(MainLayout);
             });
}

void TRotasSincronizacao::acAtualizacoesSincronizar() {
    TfrmSincronizacao* tela = FNavegador.AbrirSincronizacao(dmGlobal->sqlConn(), Clock::instance(), [this] {
        TotalizaNotificacoes();
        TotalizaAvisos();
    });
    // Called directly, as if the button had been pressed, so the search has been started by the
    // time the screen is shown.
    tela->btPesquisarClick();
    ExibirTela(tela);
}

// Bundles what the notifications screen needs to reopen refused items. The lambdas capture this
// object and run later, so it must outlive any screen that keeps them.
TEdicaoRecusados TRotasSincronizacao::edicaoRecusados() {
    TEdicaoRecusados edicao;
    edicao.SituacaoPedido = [this](int codigo) {
        // An order whose code differs from the requested one counts as not found, and its
        // situation is then an empty string.
        const std::unique_ptr<TPedido> pedido = CarregarPedido(Pedidos(), codigo, false);
        return pedido->Codigo == codigo ? pedido->Situacao : QString();
    };
    edicao.EditarPedido = [this](int codigo) { return FRotasPedido.editarPedido(codigo); };
    edicao.EditarCliente = [this](TCliente cliente) {
        FRotasCliente.abrirCadastroCliente(std::move(cliente), TTipoCadCliente::tccAlterarCliente);
    };
    // Evaluated at each call, so the person and the stored setting are those current when the
    // screen asks.
    edicao.Usuario = [this] {
        const TConfig& config = FSessao.Configuracao();
        return UsuarioDaPessoa(config.PessoaAtual(),
                               getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("PEDVENDA"),
                                               QStringLiteral("REPRESENTANTE_FEIRA"), QString()));
    };
    return edicao;
}

// The member pointer chooses the entry that sets the filters, so one method serves the menu item
// and the failure and success bars.
void TRotasSincronizacao::abrirNotificacoes(void (TfrmNotificacoes::*entrada)()) {
    TfrmNotificacoes* tela = FNavegador.AbrirNotificacoes(
        dmGlobal->sqlConn(), Clock::instance(), edicaoRecusados(), [this] { TotalizaNotificacoes(); });
    (tela->*entrada)();
    ExibirTela(tela);
}
