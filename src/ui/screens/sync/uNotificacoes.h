#pragma once

#include "customers/uCliente.h"
#include "orders/PermissaoPedido.h"
#include "sync/Notificacoes.h"
#include "toolkit/uPadrao.h"

#include <QSqlDatabase>
#include <functional>

class Clock;
class TFiltroNotificacoesGaveta;
class TListaPaginada;
class TNotificacaoItem;
class TPopDialog;
class TVXLabel;

// What the notifications need of their opener to reopen a refused order or customer.
struct TEdicaoRecusados {
    // The situation of the order of that key, read through the order loader; empty when it is gone.
    std::function<QString(int codigo)> SituacaoPedido;
    // Reopens the order as the menu's order editing does; false when it refused (and said why), true once
    // it went on to open the gallery.
    std::function<bool(int codigo)> EditarPedido;
    // Opens the customer registration changing this customer.
    std::function<void(TCliente cliente)> EditarCliente;
    // Who is logged in.
    std::function<TUsuarioPedido()> Usuario;
};

// "Notificações": the outcome of every upload, filtered by situation, type, read state and period. Opening
// one marks it read; a refused customer or order can be reopened for correction from its pop-up.
class TfrmNotificacoes : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmNotificacoes(const QSqlDatabase& db, Clock& relogio, TEdicaoRecusados edicao,
                     QWidget* parent = nullptr);
    ~TfrmNotificacoes() override;

    // The entries of the main menu: their filters, then the search.
    void AbrirDoMenu();
    void AbrirDasFalhas();
    void AbrirDosSucessos();

    void Pesquisar();
    void Limpar();
    // Re-reads the rows on the page shown, so answers that arrived meanwhile show up.
    void Atualizar();
    // Opening an entry: read mark, recount, pop-up.
    void Abrir(TNotificacaoItem* item);
    void acFiltrar();
    void acVoltar();

    // After an entry was marked read: the menu recounts its notices.
    std::function<void()> AoLer;

    QList<TNotificacaoItem*> Itens() const { return FItens; }
    TListaPaginada* Lista;
    TFiltroNotificacoesGaveta* filtroNotificacoes;
    TPopDialog* popNotificacao;
    TVXLabel* lblMensagemPopup;
    QAction *acaoVoltar, *acaoFiltrar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void dispor();
    void aplicar(const std::function<void(TFiltroNotificacoes&)>& preset);
    void prepararPopup(TNotificacaoItem* item);
    void ajustarPopup();
    bool carregarRecusado(TNotificacaoItem* item);
    void editar(TNotificacaoItem* item);
    void editarCliente(TNotificacaoItem* item);
    void mostrarFiltro(bool visivel);

    QSqlDatabase FDb;
    Clock& FRelogio;
    TEdicaoRecusados FEdicao;
    QList<TNotificacaoItem*> FItens;
};
