#pragma once

#include "prontaentrega/EstoquePronto.h"
#include "toolkit/uPadrao.h"

#include <QList>
#include <QSet>
#include <functional>

class OrderModule;
class TFiltroProntaEntrega;
class TListaCompraItem;
class TListaPaginada;
class TPedido;
class TProntaEntregaItem;
class TVXSpeedButton;

// "Itens Pronta Entrega": the factory's stock lots that match the filters, as cards to tick, and the
// ticked lots added to the order as items from stock. Created once and shown anew at every use: each
// showing clears the filters and searches the whole stock.
class TfrmProntaEntregaPedido : public TfrmPadrao {
    Q_OBJECT
public:
    // The stock query, run on a worker thread.
    using TConsultar = std::function<TConsultaEstoque(const TFiltroEstoque& filtro)>;

    TfrmProntaEntregaPedido(OrderModule& dm, TConsultar consultar, QWidget* parent = nullptr);

    // Shows the screen for `pedido`; `aoAdicionar` gets the items Confirmar appended.
    void Exibir(TPedido& pedido, std::function<void(const std::vector<TListaCompraItem*>&)> aoAdicionar);
    void Pesquisar();
    void acConfirmarExecute();
    void acVoltarExecute();
    void EscolherFiltro(int campo);

    QList<TProntaEntregaItem*> Cartoes() const;
    bool Consultando() const { return FConsultando; }

    QAction* acConfirmar;
    QAction* acFiltrar;
    QAction* acVoltar;
    TListaPaginada* Lista;
    TFiltroProntaEntrega* Filtro;

protected:
    void AfterOrientation() override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QAction* acao(const QString& nome, const QString& texto, std::function<void()> executar);
    void dispor();
    void estadoVazio();
    void fechar();
    void falhou();
    void mostrarResposta(const QByteArray& texto);
    void escolherReferencia();
    void escolherPadronizacao();
    void escolherMarca();
    void escolherLinha();

    OrderModule& FDm;
    TConsultar FConsultar;
    TPedido* FPedido = nullptr;
    std::function<void(const std::vector<TListaCompraItem*>&)> FAoAdicionar;
    TVXSpeedButton* FBotaoFiltrar;
    QSet<QString> FProdutos;
    int FGeracao = 0; // a new search or a close makes answers of earlier ones stale
    bool FConsultando = false;
};
