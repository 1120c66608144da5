#pragma once

#include <QPointer>
#include <functional>
#include <memory>

class LoginSession;
class OrderModule;
struct OrderContext;
class QWidget;
class TNavegador;
class TPesquisaCliente;
class TPesquisaPedido;

// What the menu's roads share, kept by the menu: the login session, the navigator that makes the screens
// reached from several places, where their dialogs open (the menu's area), the customer and order pickers
// several roads use, and the recount of the menu's notice bars.
struct TMenuCompartilhado {
    LoginSession& Sessao;
    TNavegador& Navegador;
    QWidget* Layout;
    std::function<void()> TotalizaNotificacoes;
    std::function<void()> TotalizaAvisos;
    QPointer<TPesquisaCliente> PesquisaCliente;
    QPointer<TPesquisaPedido> PesquisaPedido;
};

// One area of the roads the menu launches (orders, customers, updates, queries, system), holding what
// the menu shares under the names the roads use.
class TRotaMenu {
public:
    virtual ~TRotaMenu();

protected:
    explicit TRotaMenu(TMenuCompartilhado& menu);
    // The order routines on the open factory database, made anew for each use (the factory may change).
    OrderContext contextoPedidos() const;
    OrderModule& Pedidos();
    // The shared customer picker, its arguments set back for the logged-in person.
    void PrepararPesquisaCliente();
    void TotalizaNotificacoes() { FMenu.TotalizaNotificacoes(); }
    void TotalizaAvisos() { FMenu.TotalizaAvisos(); }

    TMenuCompartilhado& FMenu;
    LoginSession& FSessao;
    TNavegador& FNavegador;
    QWidget* const MainLayout;
    QPointer<TPesquisaCliente>& FPesquisaCliente;
    QPointer<TPesquisaPedido>& FPesquisaPedido;
    std::unique_ptr<OrderModule> FPedidos;
};
