/*
 * Takes a test from the login screen to a menu whose factory catalogue has been updated, through
 * the same taps a user would make. It logs in, accepts the factory list, prepares the
 * representative's row, runs the update and waits for its progress dialog to vanish. The remaining
 * helpers press buttons inside menu groups and tell which screen is in front.
 */
#include "MenuComCatalogo.h"

#include "host/uSimulador.h"
#include "screens/common/CatalogProgress.h"
#include "screens/gallery/uGaleria.h"
#include "screens/login/uLogin.h"
#include "store/Database.h"
#include "toolkit/TVXPopup.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/uDialogs.h"
#include "toolkit/uFuncoesTela.h"

TfrmPrincipal* MenuComCatalogo::AbrirMenuComCatalogo() {
    const servers::DemoCredential rep = Demo("R");
    EntrarAteFabricas(rep.cnpj, rep.senha);
    Tocar(Login->ListaFabricas()->ButtonOK);
    EXPECT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    (*Msgs)->Pendentes.clear();
    TfrmPrincipal* menu = Login->Principal();
    // The update asks for the logged-in representative's own row first.
    Fabrica = Global->sqlConn();
    // An existing row is kept as it is; only a missing one is added, before PreencherRepres runs
    // with the same code.
    SqlQuery(Fabrica, "insert or ignore into representante (codigo, nome, cnpj) values (:c, 'Rep', '1')")
        .bind("c", Sessao->FabricaAtual().CodRepresFabrica)
        .exec();
    Sessao->PreencherRepres(Sessao->FabricaAtual().CodRepresFabrica, "R");
    Acionar(menu, G::Atualizacoes, "btnAtualizacoesAtualizar");
    (*Msgs)->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_TRUE(Esperar([&] { return !menu->findChild<TProgressDialog*>("dlgProgresso"); }, 120000));
    EXPECT_TRUE((*Msgs)->Pendentes.isEmpty()) << (*Msgs)->UltimoTexto().toStdString();
    (*Msgs)->Pendentes.clear();
    // Fetched again so that Fabrica holds the connection in use after the update.
    Fabrica = Global->sqlConn();
    return menu;
}

void MenuComCatalogo::Acionar(TfrmPrincipal* menu, G grupo, const QString& botao) {
    Tocar(menu->BotaoGrupo(grupo));
    // The button is looked up inside the group's popup, so that must be open first.
    ASSERT_TRUE(menu->PopupGrupo(grupo)->isOpen());
    Tocar(BuscarControle<TVXSpeedButton>(menu->PopupGrupo(grupo), botao));
}

bool MenuComCatalogo::NaFrente(const QWidget* tela) const {
    return tela && !Host->TelasExibidas().isEmpty() && Host->TelasExibidas().last() == tela;
}

bool MenuComCatalogo::GaleriaNaFrente(TfrmPrincipal* menu) const {
    return NaFrente(menu->Galeria());
}
