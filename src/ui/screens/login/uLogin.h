#pragma once

#include "login/TFabricaInfo.h"
#include "net/ServiceFeedback.h"
#include "toolkit/uPadrao.h"

#include <QPointer>
#include <functional>

class LoginSession;
class TouchComboBox;
class QLineEdit;
class RectangleWidget;
class TImageItemListDialog;
class TItemListDialog;
class TPopDialog;
class TVXLabel;
class TVXSpeedButton;

// The login screen: the person's CNPJ and password (with the remembered logins), the installation
// settings, repair, clearing local data, and the factory list that leads to the main menu. Created once
// by the splash and kept for the run; the main menu asks it to log out or switch factory.
class TfrmLogin : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmLogin(LoginSession& sessao, QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // The login window (hidden while the factory list shows).
    RectangleWidget* layLogin;
    TouchComboBox* cbUsuario;
    QLineEdit* edtSenha;
    TVXSpeedButton* btnOK;
    TVXSpeedButton* btnAtualizar;
    TVXSpeedButton* btnProxy;
    TVXSpeedButton* btnLimpar;
    TVXLabel* lblVersao;

    void btnOKClick();
    void btnAtualizarClick();
    void btnProxyClick();
    void btnLimparClick();

    // Shows the person's factories over `DialogParent`; one factory opens at once.
    void ExibirFabricas(QWidget* DialogParent);
    // The menu's factory switch and logout.
    void TrocarFabrica();
    void Logout();
    void MostrarLogin();
    // The database copies the server offered during the check (shown when the login returns -4).
    void OferecerBancos(const QList<TBancoOferecido>& bancos) { FBancosOferecidos = bancos; }
    // Finds the person working in the open factory (a manager chooses one); the menu's person check.
    void PreencherPessoa();
    // The representative picker of a manager (or a login with several representatives).
    void ExibirRepresentantes();

    // The dialogs, for whoever needs to look at them (tests).
    TImageItemListDialog* ListaFabricas() const;
    TPopDialog* DialogoConfiguracoes() const;
    TItemListDialog* DialogoBancos() const;
    TItemListDialog* DialogoRepresentantes() const;

    // The main menu, which the login opens without knowing it: the application makes it (on the first
    // factory opened) and prepares it for the open factory.
    std::function<TfrmPadrao*()> CriarMenu;
    std::function<void(const TFabricaInfo&)> PrepararMenu;

    static inline const QString MensagemImportacao = QStringLiteral(
        "As informações do catálogo serão importadas. Este processo poderá demorar alguns minutos.");

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CarregarPessoa();
    void recarregarHistorico(bool selecionarUltimo);
    void usuarioEscolhido(int indice);
    void lembrarLogin();
    void abrirFabrica(const QString& codigo);
    void escolherBancos(const QList<TBancoOferecido>& bancos);
    void abrirScripts();
    void reparar();

    LoginSession& FSessao;
    QPointer<TImageItemListDialog> FListaFabricas;
    QPointer<TItemListDialog> FRepresentantes;
    QPointer<TPopDialog> FConfiguracoes;
    QPointer<TPopDialog> FScripts;
    QPointer<TItemListDialog> FBancos;
    QList<TBancoOferecido> FBancosOferecidos;
    TfrmPadrao* FPrincipal = nullptr;
    bool FOcupado = false;
    bool FRecarregando = false;
};
