#pragma once

#include "RotaMenu.h"
#include "menu/NovoPedido.h"
#include "screens/media/uExportacaoImagens.h"

#include <QPointer>
#include <functional>
#include <memory>

class OrderEntry;
class TfrmGaleria;
class TPedido;

// The menu's order roads: new, edit, copy, catalogue and ready-delivery orders, the restore of an
// unfinished order, printing and the marketing material. Each new gallery replaces the last.
class TRotasPedido : public TRotaMenu {
public:
    explicit TRotasPedido(TMenuCompartilhado& menu);
    ~TRotasPedido() override;

    void acPedidoNovo();
    void acPedidoEditar();
    void acPedidoCopiar();
    void acPedidoCatalogo();
    void acImprimir();
    void acPedidoMarketing();
    void acPedidoProntaEntrega();

    // The menu's restore offer, asked before a new order; true when the offer was made (the caller stops).
    std::function<bool(bool Limpar)> VerificarCachePedido;
    bool RestaurarPedido(const QString& Dados);
    // A new order: the customer choice, then the checks and defaults for the chosen customer.
    void EscolherClienteNovoPedido();
    void NovoPedido(const QString& pCliente, TTipoGaleria TipoGaleria);
    // Reopens a stored order in the gallery; false when the user may not change it (and was told why).
    bool editarPedido(int codigo);

    TfrmGaleria* Galeria() const;
    // The screens after the gallery: summary, conclusion and abandonment.
    OrderEntry* EntradaPedido() const;

private:
    void copiarPara(int pedido, const QString& clientes);
    TOrigemExportacao origemExportacao() const;
    // The picker of the logged-in person's orders; an empty situation lists them all.
    void EscolherPedido(const QString& situacao, std::function<void(int pedido)> escolhido);
    // Opens the gallery with the order (built on the module of the last Pedidos() call) and its products;
    // otherwise returns why not (no product, or the failure).
    QString abrirGaleria(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido, const QString& semProdutos);

    // The gallery and the order module its order was built on; both are replaced for each new order.
    std::unique_ptr<OrderModule> FModuloGaleria;
    QPointer<TfrmGaleria> FGaleria;
    QPointer<OrderEntry> FEntradaPedido;
};
