#pragma once

#include "catalog/AbasGaleria.h"
#include "catalog/AgrupamentoProdutos.h"
#include "catalog/ConsultasGaleria.h"
#include "catalog/DetalhesProduto.h"
#include "menu/NovoPedido.h"
#include "toolkit/uPadrao.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OrderModule;
class TAbaGaleria;
class TFaixaGaleria;
class TMenuPreco;
class TPadItem;
class TPedido;
class TPesquisaPedido;
class TPrecosPrazos;
class TRefItem;
class TReferenciasGrupo;
class TVXCheckImage;
class TVXDotz;
class TVXLabel;
class TVXSpeedButton;
class SwipeTracker;

// The catalogue gallery: products in a strip under coloured tabs, the selected product's variants with a
// large picture, and — in the order modes — the check marks that put variants into the order it owns.
// The opener gives it the order module of the open factory, the mode, the order and the product list.
class TfrmGaleria : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmGaleria(OrderModule& dm, QWidget* parent = nullptr);
    ~TfrmGaleria() override;

    // What the screen hands over to others: the summary (its button shows only when one is given) and the
    // abandonment (without one, giving up leaves the order in the restore cache).
    std::function<void(TfrmGaleria& galeria)> OnResumo;
    std::function<void(TfrmGaleria& galeria)> OnDesistir;
    // The picture export of the products (its button shows only when one is given and the factory allows it).
    std::function<void(TfrmGaleria& galeria)> OnDownload;
    // The details screen of the selected variant (its button shows only when one is given).
    std::function<void(TfrmGaleria& galeria)> OnDetalhes;

    TTipoGaleria Tipo() const { return FTipo; }
    // Prepares a new showing: the mode, the order (an empty one when none is given) and the products.
    void Preparar(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido, std::vector<TRefInfo> produtos);
    // Shows the screen; editing a stored order opens the summary at once.
    void Exibir();
    TPedido& Pedido() const { return *FPedido; }
    OrderModule& Modulo() const { return FDm; }
    const TRegraAgrupamento& Agrupar() const { return FAgrupar; }
    TTipoAbas TipoAbas() const { return FTipoAbas; }
    // Told when the screen's order was replaced by a copy of another (the screens holding the old one go).
    std::function<void()> AoTrocarPedido;
    // The selected variant as the details screen and sharing name it (empty without one).
    TPadDetalhe PadSelected() const;
    // Every product of the gallery, in load order.
    const std::vector<TRefInfo>& Produtos() const { return FProdutos; }

    // The restore cache holds the order (new orders, when restoration is on).
    void UpdateCache();
    // Closes as Back does and forgets the restore cache.
    void Concluir();
    // After the order was saved: hides at once, concludes 50 ms later.
    void PedidoConclusao();
    void Voltar();
    void Excluir();
    void Desistir();
    // The check marks follow the order again (after the summary deleted items).
    void RecarregarPadronizacao();
    // The unit price shown follows the order's table and term again (after the summary recalculated).
    void AtualizaUnitario();
    // The price menu "Preços e prazos".
    void AbrirMenuPreco();
    TPrecosPrazos* Precos() const { return FPrecos; }
    // The magnifier: the reference search at once in portrait, a menu of both searches in landscape.
    void Pesquisar();
    void PesquisarReferencia();
    void PesquisarPadronizacao();
    // Lands on a product: its tab, its place in the strip and its first variant; false when the gallery
    // does not hold it.
    bool IrParaProduto(const QString& referencia);
    // Lands on a variant of the selected product, on its page in portrait.
    bool IrParaPadronizacao(const QString& padroniz);
    // The product picker of the selected tab (a second press on it within 400 ms).
    void AbrirReferenciasGrupo();
    TReferenciasGrupo* ReferenciasGrupo() const { return FReferenciasGrupo; }
    // The grouping menu: the tabs by group, line, collection or brand.
    void AbrirMenuAgrupamento();
    void AgruparPor(TTipoAbas tipo);
    // Replaces the order's contents by those of another order of the same customer.
    void CopiarPedido();
    TPesquisaPedido* PesquisaPedido() const { return FPesquisaPedido; }
    TMenuPreco* MenuPesquisa() const { return FMenuPesquisa; }
    TMenuPreco* MenuAgrupamento() const { return FMenuAgrupamento; }

    // Navigation, as the taps do.
    void SelecionarAba(int indice);
    void SelecionarProduto(int posicaoNaFaixa);
    void SelecionarPadronizacao(TPadItem* item);
    void PaginaAnterior();
    void ProximaPagina();
    // A swipe on the large picture: the next (1) or previous (−1) product, across tabs.
    void MoverProduto(int direcao);
    void AbrirDetalhes();
    // The large picture with the product and the variant, when the factory allows sharing.
    void acCompartilharImagem();

    // Parts the tests look at.
    QList<TAbaGaleria*> Abas() const { return FAbas; }
    int AbaSelecionada() const { return FAbaSelecionada; }
    QList<TRefItem*> ProdutosNaFaixa() const;
    TRefItem* SelectedRef() const { return FSelectedRef; }
    TPadItem* SelectedPad() const { return FSelectedPad; }
    QList<TPadItem*> Padronizacoes() const;
    int Pagina() const { return FPagina; }
    int TotalPadronizacoes() const { return FTotal; }
    TFaixaGaleria* faixaAbas;
    TFaixaGaleria* faixaProdutos;
    TFaixaGaleria* colunaPadronizacoes;
    QWidget* gradePadronizacoes;
    TVXSpeedButton* btnAnterior;
    TVXSpeedButton* btnProxima;
    TVXDotz* dots;
    TVXImage* imgGrande = nullptr;
    TVXCheckImage* chkGrande;
    TVXLabel* lblTitulo;
    TVXLabel* lblDescricao;
    TVXLabel* lblRef;
    TVXLabel* lblPad;
    TVXLabel* lblGrade;
    TVXLabel* lblUnitario;
    QAction* acResumo;
    QAction* acDesistir;
    QAction* acExcluir;
    QAction* acVoltar;
    QAction* acDownloadImgs;
    QAction* acDetalhes;
    QAction* acCompartilhar;
    QAction* acTabelaPreco;
    QAction* acPesquisar;
    QAction* acCopiarPedido;
    QAction *acPesquisarReferencia, *acPesquisarPadronizacao;
    QAction *acAgruparGrupo, *acAgruparLinha, *acAgruparColecao, *acAgruparMarca, *acAgruparCancelar;
    TVXSpeedButton* btnAgrupar;

    static constexpr int AtrasoPan = 300;
    static constexpr int IntervaloSegundoToque = 400;
    static constexpr int AtrasoPanPadronizacoes = 350;

protected:
    void AfterOrientation() override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The order's restoration entry goes: only the one of that code, or whatever it holds.
    void esquecerRestauracao(std::optional<int> codigo);
    bool retrato() const;
    void montarAbas(const QString& codigoMantido);
    void montarFaixa();
    void carregarPadronizacoes();
    void limparPadronizacoes();
    void carregarPagina();
    void marcarPadronizacao(TPadItem* item, bool marcar, bool& permitir);
    void mostrarPreco(const TPadInfo& info);
    void posicionarMarca();
    void tocarAba(int indice);
    void pedidoAlterado();
    void copiarPedido(int codigo);
    bool modoPedido() const;
    void dispor();
    void disporPaisagem(const QRect& area);
    void disporRetrato(const QRect& area);
    void ajustarBotoes();

    OrderModule& FDm;
    TTipoGaleria FTipo = TTipoGaleria::tgCatalogo;
    std::unique_ptr<TPedido> FPedido;
    std::vector<TRefInfo> FProdutos;
    TRegraAgrupamento FAgrupar;
    TTipoAbas FTipoAbas;
    QList<TAbaGaleria*> FAbas;
    int FAbaSelecionada = -1;
    QList<int> FNaFaixa; // indices into FProdutos of the strip's products
    TRefItem* FSelectedRef = nullptr;
    TPadItem* FSelectedPad = nullptr;
    QString FNomeSelecionado;  // the selected variant's own product name
    QList<TPadItem*> FCelulas; // the 2 x 2 portrait page
    int FPagina = 0;
    int FTotal = 0;
    std::unique_ptr<TConsultaPadronizacoes> FConsulta;
    SwipeTracker* FSwipeImagem;
    bool FRetratoAnterior = false;
    TPrecosPrazos* FPrecos;
    TMenuPreco* FMenuPesquisa;
    TMenuPreco* FMenuAgrupamento;
    TReferenciasGrupo* FReferenciasGrupo = nullptr; // made on first use
    TPesquisaPedido* FPesquisaPedido = nullptr;     // made on first use
    int FAbaTocada = -1;                            // the tab last pressed, and when
    QDateTime FToqueAba;
};
