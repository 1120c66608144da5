#pragma once

#include "login/TFabricaInfo.h"
#include "menu/NovoPedido.h"
#include "screens/media/uExportacaoImagens.h"
#include "toolkit/uPadrao.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

class LoginSession;
class OrderEntry;
class OrderModule;
struct OrderContext;
class QLineEdit;
class RectangleWidget;
class TPopDialog;
class TVXImage;
class TVXLabel;
class TVXPopup;
class TVXSpeedButton;
class TPesquisaCliente;
class TPesquisaPedido;
class TPedido;
class PosicaoDispositivo;
class TfrmCadCliente;
class TfrmConsulta;
class TfrmVisitas2;
enum class TTipoPaginaConsulta;
class TfrmGaleria;
class TfrmNotificacoes;
struct TEdicaoRecusados;
class TCliente;
enum class TTipoCadCliente;
struct TRefInfo;

// What an entry shows while the screen that serves it is still to come.
inline const QString NaoDisponivel = QStringLiteral("Esta função ainda não está disponível nesta versão.");

// The main menu of the chosen factory: its background and colours, the five groups (orders, customers,
// queries, updates, system) with their pop-ups, and the notice bars of upload outcomes and waiting orders.
// Created by the factory list the first time and kept; logout and factory switch hide it.
class TfrmPrincipal : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmPrincipal(LoginSession& sessao, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // Arrival from the factory list: background, screen-size class and colours of the factory.
    void PrepararFabrica(const TFabricaInfo& fabrica);
    void UpdateStyleColor(QRgb Cor);
    void UpdateMenuColor(QRgb Cor);
    // The background: a picture, or (a style document Qt cannot draw, or nothing) the colour alone.
    void setBackground(const QByteArray& dados);

    QRgb BackgroundColor = TFabricaInfo::PadraoFundo;
    QImage Background;
    int Resolucao = 0;
    bool FBancoAtualizado = false;

    // Notice bars, recounted on show and every 30 seconds while shown.
    void TotalizaNotificacoes();
    void TotalizaAvisos();

    // Offers to restore an order left unfinished; true when the offer was made (the caller stops).
    bool VerificarCachePedido(bool Limpar);
    bool RestaurarPedido(const QString& Dados);

    // A new order: the customer choice, then the checks and defaults for the chosen customer.
    void EscolherClienteNovoPedido();
    void NovoPedido(const QString& pCliente, TTipoGaleria TipoGaleria);

    // Groups and actions; each action runs as its button does.
    enum class TGrupo { Pedidos, Clientes, Consultas, Atualizacoes, Sistema };
    void AbrirGrupo(TGrupo grupo);
    QAction* Acao(const QString& nome) const;
    TVXPopup* PopupGrupo(TGrupo grupo) const;
    QWidget* BotaoGrupo(TGrupo grupo) const;

    // Parts the tests look at.
    RectangleWidget* rectFabrica; // the open factory: its logo and name
    TVXImage* imgFabrica;
    TVXLabel* lblFabrica;
    RectangleWidget* rectFalhas;
    RectangleWidget* rectSucessos;
    RectangleWidget* rectSincronizar;
    TVXLabel* lblNotificacoes;
    QTimer* timerUpdate;
    TPopDialog* PromptCPF() const;
    TPopDialog* PromptAlterarSenha() const;
    TPesquisaPedido* PesquisaPedido() const;
    TPesquisaCliente* PesquisaCliente() const;
    TfrmGaleria* Galeria() const;
    // The screens after the gallery: summary, conclusion and abandonment.
    OrderEntry* EntradaPedido() const;
    // The customer registration opened by Inserir or Editar, while it is open.
    TfrmCadCliente* CadastroCliente() const;
    TfrmVisitas2* Visitas() const;
    // The query screen, once opened.
    TfrmConsulta* Consulta() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct TGrupoMenu;
    void criarCabecalho();
    void criarGrupos();
    void criarAcoes();
    void criarBarras();
    QAction* novaAcao(const QString& nome, const QString& texto, TGrupo grupo, std::function<void()> executar,
                      bool verificar);
    bool Verificar();
    void dispor();
    void fecharPopups();
    void recolorirIcones();
    void acClienteNovo();
    void acClienteEditar();
    void acClienteVisitas();
    // Opens the query screen (creating it for the current factory) on one of its pages.
    void abrirConsulta(TTipoPaginaConsulta pagina);
    void acSistemaAlterarSenha();
    void acSistemaManutencao();
    void acPedidoNovo();
    void acImprimir();
    void acPedidoCopiar();
    void copiarPara(int pedido, const QString& clientes);
    void acPedidoMarketing();
    TOrigemExportacao origemExportacao() const;
    void acPedidoEditar();
    void acPedidoCatalogo();
    void acPedidoProntaEntrega();
    // Reopens a stored order in the gallery; false when the user may not change it (and was told why).
    bool editarPedido(int codigo);
    // The picker of the logged-in person's orders; an empty situation lists them all.
    void EscolherPedido(const QString& situacao, std::function<void(int pedido)> escolhido);
    // Opens the gallery with the order (built on the module of the last Pedidos() call) and its products;
    // otherwise returns why not (no product, or the failure).
    QString abrirGaleria(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido, const QString& semProdutos);
    void acAtualizacoesAtualizar();
    void acAtualizacoesSincronizar();
    // Opens the notifications screen (creating it when missing) with the filters of one of its entries.
    void abrirNotificacoes(void (TfrmNotificacoes::*entrada)());
    TEdicaoRecusados edicaoRecusados();

    LoginSession& FSessao;
    QList<TGrupoMenu*> FGrupos;
    QList<QAction*> FAcoes;
    QHash<QObject*, std::function<void()>> FToques; // what tapping each notice bar does
    QPointer<TPopDialog> FPopValidaCNPJ;
    QLineEdit* FEdtCnpj = nullptr;
    QPointer<TPopDialog> FPopManutencao;
    QPointer<TPopDialog> popAlterarSenha;
    QPointer<TPesquisaPedido> FPesquisaPedido;
    QPointer<TPesquisaCliente> FPesquisaCliente;
    // The order routines on the open factory database, made anew for each use (the factory may change).
    OrderContext contextoPedidos() const;
    void abrirCadastroCliente(TCliente cliente, TTipoCadCliente tipo);
    // The shared customer picker, its arguments set back for the logged-in person.
    void PrepararPesquisaCliente();
    OrderModule& Pedidos();
    std::unique_ptr<OrderModule> FPedidos;
    // The gallery and the order module its order was built on; both are replaced for each new order.
    std::unique_ptr<OrderModule> FModuloGaleria;
    QPointer<TfrmGaleria> FGaleria;
    QPointer<OrderEntry> FEntradaPedido;
    QPointer<TfrmCadCliente> FCadastroCliente;
    QPointer<TfrmVisitas2> FVisitas;
    QPointer<TfrmConsulta> FConsulta;
    PosicaoDispositivo* FPosicao = nullptr; // the device's position, for the maps
    QWidget* layMenu;
    QRgb FCorTexto = TFabricaInfo::PadraoTextos;
    QRgb FCorMenu = TFabricaInfo::PadraoMenus;
};

extern TfrmPrincipal* frmPrincipal;

// The untinted menu icons, drawn once: orders, customers, queries, updates, system.
QList<QImage> IconesMenuPrincipal();
