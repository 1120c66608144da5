#pragma once

#include "IconesMenuPrincipal.h"
#include "RotaMenu.h"
#include "RotasCliente.h"
#include "RotasConsulta.h"
#include "RotasPedido.h"
#include "RotasSincronizacao.h"
#include "RotasSistema.h"
#include "login/TFabricaInfo.h"
#include "toolkit/uPadrao.h"

#include <QImage>
#include <functional>
#include <memory>

class LoginSession;
class TBarrasAviso;
class TNavegador;
class RectangleWidget;
class TVXImage;
class TVXLabel;
class TVXPopup;

// What an entry shows while the screen that serves it is still to come.
inline const QString NaoDisponivel = QStringLiteral("Esta função ainda não está disponível nesta versão.");

// The main menu of the chosen factory: its background and colours, the five groups (orders, customers,
// queries, updates, system) with their pop-ups, and the notice bars of upload outcomes and waiting orders.
// Made by the navigator the first time a factory opens and kept; logout and factory switch, which it asks
// of the login through its signals, hide it.
class TfrmPrincipal : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmPrincipal(LoginSession& sessao, TNavegador& navegador, QWidget* parent = nullptr);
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
    bool RestaurarPedido(const QString& Dados) { return FPedidos->RestaurarPedido(Dados); }
    void NovoPedido(const QString& pCliente, TTipoGaleria TipoGaleria) {
        FPedidos->NovoPedido(pCliente, TipoGaleria);
    }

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
    TPopDialog* PromptCPF() const { return FClientes->PromptCPF(); }
    TPopDialog* PromptAlterarSenha() const { return FSistema->PromptAlterarSenha(); }
    TPesquisaPedido* PesquisaPedido() const;
    TPesquisaCliente* PesquisaCliente() const;
    TfrmGaleria* Galeria() const { return FPedidos->Galeria(); }
    OrderEntry* EntradaPedido() const { return FPedidos->EntradaPedido(); }
    TfrmCadCliente* CadastroCliente() const { return FClientes->CadastroCliente(); }
    TfrmVisitas2* Visitas() const { return FClientes->Visitas(); }
    TfrmConsulta* Consulta() const { return FConsultas->Consulta(); }

Q_SIGNALS:
    // Logout (the entry or back with nothing open) and the factory switch.
    void logoutPedido();
    void trocaDeFabricaPedida();
    // An entry needs the person working in the open factory, who is not known yet.
    void pessoaDesconhecida();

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

    LoginSession& FSessao;
    QList<TGrupoMenu*> FGrupos;
    QList<QAction*> FAcoes;
    // What the roads share, then the roads by area; the menu's entries call them.
    TMenuCompartilhado FCompartilhado;
    std::unique_ptr<TRotasPedido> FPedidos;
    std::unique_ptr<TRotasCliente> FClientes;
    std::unique_ptr<TRotasSincronizacao> FAtualizacoes;
    std::unique_ptr<TRotasConsulta> FConsultas;
    std::unique_ptr<TRotasSistema> FSistema;
    TBarrasAviso* FBarras = nullptr;
    QWidget* layMenu;
    QRgb FCorTexto = TFabricaInfo::PadraoTextos;
    QRgb FCorMenu = TFabricaInfo::PadraoMenus;
};
