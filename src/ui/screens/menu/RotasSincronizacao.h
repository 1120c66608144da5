#pragma once

#include "RotaMenu.h"

class TfrmNotificacoes;
class TRotasCliente;
class TRotasPedido;
struct TEdicaoRecusados;

// The menu's update roads: the catalogue update, the upload list and the notifications of upload
// outcomes (whose refused orders and customers reopen through the order and customer roads).
class TRotasSincronizacao : public TRotaMenu {
public:
    TRotasSincronizacao(TMenuCompartilhado& menu, TRotasPedido& pedidos, TRotasCliente& clientes);

    void acAtualizacoesAtualizar();
    void acAtualizacoesSincronizar();
    // Opens the notifications screen (creating it when missing) with the filters of one of its entries.
    void abrirNotificacoes(void (TfrmNotificacoes::*entrada)());

private:
    TEdicaoRecusados edicaoRecusados();

    TRotasPedido& FRotasPedido;
    TRotasCliente& FRotasCliente;
};
