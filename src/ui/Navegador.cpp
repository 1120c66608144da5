/*
 * Makes the shared screens on demand and hands back the one already open. Each pointer is a
 * QPointer, which turns null when its screen is destroyed, so the null test in each opening method
 * decides between building and reusing. The login comes first: the callbacks installed on it build
 * the menu later, and the menu's signals are then connected back to that same login.
 */
#include "Navegador.h"

#include "screens/details/Temporizador.h"
#include "screens/details/uDetalhes.h"
#include "screens/login/uLogin.h"
#include "screens/media/uExportacaoImagens.h"
#include "screens/media/uMarketing.h"
#include "screens/menu/uPrincipal.h"
#include "screens/sync/uNotificacoes.h"
#include "screens/sync/uSincronizacao.h"
#include "toolkit/Telas.h"

// A screen that was already destroyed has left its QPointer null, and deleting null does nothing.
TNavegador::~TNavegador() {
    delete FPrincipal;
    delete FLogin;
    delete FDetalhes;
    delete FExportacao;
    delete FMarketing;
    delete FSincronizacao;
    delete FNotificacoes;
}

TfrmLogin* TNavegador::CriarLogin(LoginSession& sessao) {
    auto* login = new TfrmLogin(sessao);
    FLogin = login;
    // Both callbacks keep `this` and the first also keeps a reference to `sessao`, so the
    // navigator and the session must live as long as the login can call them.
    login->CriarMenu = [this, &sessao] { return criarPrincipal(sessao); };
    // Uses FPrincipal without a test: CriarMenu must have run before this callback.
    login->PrepararMenu = [this](const TFabricaInfo& fabrica) { FPrincipal->PrepararFabrica(fabrica); };
    return login;
}

TfrmPrincipal* TNavegador::criarPrincipal(LoginSession& sessao) {
    FPrincipal = new TfrmPrincipal(sessao, *this);
    QObject::connect(FPrincipal, &TfrmPrincipal::logoutPedido, FLogin, &TfrmLogin::Logout);
    QObject::connect(FPrincipal, &TfrmPrincipal::trocaDeFabricaPedida, FLogin, &TfrmLogin::TrocarFabrica);
    QObject::connect(FPrincipal, &TfrmPrincipal::pessoaDesconhecida, FLogin, &TfrmLogin::PreencherPessoa);
    return FPrincipal;
}

TfrmLogin* TNavegador::Login() const {
    return FLogin;
}

TfrmPrincipal* TNavegador::Principal() const {
    return FPrincipal;
}

TfrmDetalhes* TNavegador::AbrirDetalhes(const QSqlDatabase& db, const QString& chaveConfiguracao,
                                        const TPadDetalhe& pad) {
    // Deleting the screen also clears the QPointer, which is what makes the next line build a new
    // one. Pointers returned for the old screen are invalid from here on.
    if (FDetalhes && !FDetalhes->DaFabrica(db, chaveConfiguracao)) delete FDetalhes;
    if (!FDetalhes) FDetalhes = new TfrmDetalhes(db, chaveConfiguracao);
    FDetalhes->PadSelected = pad;
    FDetalhes->CarregarRef(pad.Ref, pad.Pad);
    FDetalhes->Exibir();
    return FDetalhes;
}

TfrmDetalhes* TNavegador::Detalhes() const {
    return FDetalhes;
}

TfrmExportacaoImagens* TNavegador::AbrirExportacao(const TOrigemExportacao& origem, const QString& tipo,
                                                   const QList<TItemOferecido>& itens) {
    // `origem` is used only for a new screen; one that is still open keeps the origin it was built
    // with and is just offered the items.
    if (!FExportacao) {
        LiberarTelas<TfrmExportacaoImagens>();
        FExportacao = new TfrmExportacaoImagens(origem);
    }
    FExportacao->Oferecer(tipo, itens);
    return FExportacao;
}

TfrmExportacaoImagens* TNavegador::Exportacao() const {
    return FExportacao;
}

TfrmMarketing* TNavegador::AbrirMarketing(const QSqlDatabase& db, const QString& chaveConfiguracao) {
    if (!FMarketing) FMarketing = new TfrmMarketing(*this, db, chaveConfiguracao);
    FMarketing->Exibir();
    return FMarketing;
}

TfrmMarketing* TNavegador::Marketing() const {
    return FMarketing;
}

TfrmSincronizacao* TNavegador::AbrirSincronizacao(const QSqlDatabase& db, Clock& relogio,
                                                  std::function<void()> aoEnfileirar) {
    // While a list is open, the callback given by its first opener stays in place and the
    // arguments of later calls are not used.
    if (!FSincronizacao) {
        LiberarTelas<TfrmSincronizacao>();
        FSincronizacao = new TfrmSincronizacao(db, relogio);
        FSincronizacao->AoEnfileirar = std::move(aoEnfileirar);
    }
    return FSincronizacao;
}

TfrmSincronizacao* TNavegador::Sincronizacao() const {
    return FSincronizacao;
}

TfrmNotificacoes* TNavegador::AbrirNotificacoes(const QSqlDatabase& db, Clock& relogio,
                                                const TEdicaoRecusados& edicao, std::function<void()> aoLer) {
    // As with the upload list, `edicao` and `aoLer` take effect only when a new screen is built.
    if (!FNotificacoes) {
        LiberarTelas<TfrmNotificacoes>();
        FNotificacoes = new TfrmNotificacoes(db, relogio, edicao);
        FNotificacoes->AoLer = std::move(aoLer);
    }
    return FNotificacoes;
}

TfrmNotificacoes* TNavegador::Notificacoes() const {
    return FNotificacoes;
}
