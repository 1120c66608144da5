/*
 * Reaches the main menu the way a user does, by logging in, confirming the factory list and
 * tapping groups and buttons. Messages gather in (*Msgs)->Pendentes, so the helpers clear or
 * answer them as they go. Fabrica is set on entering the menu and again after an update, because
 * the update reopens the factory database.
 */
#include "MenuDemo.h"

#include "host/Simulador.h"
#include "screens/common/CatalogProgress.h"
#include "screens/gallery/uGaleria.h"
#include "screens/login/uLogin.h"
#include "store/Database.h"
#include "store/udmGlobal.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/uDialogs.h"

TfrmPrincipal* MenuDemo::EntrarNoMenu() {
    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    Tocar(Login->ListaFabricas()->ButtonOK);
    EXPECT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    (*Msgs)->Pendentes.clear();
    // The update and the order rules ask for the logged-in representative's own row.
    Fabrica = Global->sqlConn();
    // With "or ignore", a row that already holds a conflicting key stays as it is and the insert
    // does not fail.
    SqlQuery(Fabrica, "insert or ignore into representante (codigo, nome, cnpj) values (:c, 'Rep', '1')")
        .bind("c", Sessao->FabricaAtual().CodRepresFabrica)
        .exec();
    Sessao->PreencherRepres(Sessao->FabricaAtual().CodRepresFabrica, "R");
    return Navegador->Principal();
}

TfrmPrincipal* MenuDemo::AbrirMenuComCatalogo() {
    TfrmPrincipal* menu = EntrarNoMenu();
    // The progress closes before the run has ended: the run then reopens the factory database on this
    // thread. Screens started in between would work on the connection being replaced.
    bool reaberto = false;
    // Connected before the update starts so the signal cannot be missed. The lambda writes to a
    // local by reference, so the connection must be cut before this method returns.
    const QMetaObject::Connection aoReabrir =
        QObject::connect(Global, &TdmGlobal::fabricaConectada, [&reaberto] { reaberto = true; });
    Acionar(menu, G::Atualizacoes, "btnAtualizacoesAtualizar");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_TRUE(
        Esperar([&] { return reaberto && !menu->findChild<TProgressDialog*>("dlgProgresso"); }, 120000));
    QObject::disconnect(aoReabrir);
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    (*Msgs)->Pendentes.clear();
    Fabrica = Global->sqlConn();
    return menu;
}

// A failed ASSERT here leaves only this helper, and the calling test carries on.
void MenuDemo::Acionar(TfrmPrincipal* menu, G grupo, const QString& botao) {
    Tocar(menu->BotaoGrupo(grupo));
    ASSERT_TRUE(menu->PopupGrupo(grupo)->isOpen());
    Tocar(BuscarControle<TVXSpeedButton>(menu->PopupGrupo(grupo), botao));
}

void MenuDemo::EscolherPrimeiroCliente(TfrmPrincipal* menu) {
    TPesquisaCliente* clientes = menu->PesquisaCliente();
    ASSERT_TRUE(clientes && clientes->isOpen()) << (*Msgs)->UltimoTexto().toStdString();
    ASSERT_GT(clientes->ListItens->Count(), 0);
    clientes->ListItens->setChecked(0, true);
    Tocar(clientes->ButtonOK);
    (*Msgs)->Pendentes.clear();
}

// The last entry of TelasExibidas counts as the front screen. A null screen or an empty list gives
// false.
bool MenuDemo::NaFrente(const QWidget* tela) const {
    return tela && !Host->TelasExibidas().isEmpty() && Host->TelasExibidas().last() == tela;
}

bool MenuDemo::GaleriaNaFrente(TfrmPrincipal* menu) const {
    return NaFrente(menu->Galeria());
}
