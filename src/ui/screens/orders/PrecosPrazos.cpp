/*
 * Drives the choice of price table, payment term, cheaper term and installments for the current
 * order. Each Escolher method opens a picker whose handler closes it, applies the choice through
 * the order functions and then calls alterou, which rewrites the menu texts and tells the screen.
 * A new table leads on to the term picker, and a term that wants typed installments leads on to
 * their dialog. The order is fetched through FPedido() again inside the handlers, because the
 * screen may have changed it since the picker opened.
 */
#include "PrecosPrazos.h"

#include "MenuPreco.h"
#include "PopParcelas.h"
#include "app/AppError.h"
#include "orders/OrderModule.h"
#include "orders/ResumoPedido.h"
#include "orders/TabelasPreco.h"
#include "orders/uPedido.h"
#include "toolkit/Mensagem.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QAction>

TPrecosPrazos::TPrecosPrazos(std::function<TPedido&()> pedido, QWidget* area, QObject* parent)
    : QObject(parent)
    , FPedido(std::move(pedido))
    , FArea(area) {
    acTabela = acao(QStringLiteral("acTabela"), [this] { EscolherTabelaPreco(); });
    acPrazoPagamento = acao(QStringLiteral("acPrazoPagamento"), [this] { EscolherPrazoPagamento(); });
    acOutrosPrazos = acao(QStringLiteral("acOutrosPrazos"), [this] { EscolherOutroPrazo(); });
    acParcelas = acao(QStringLiteral("acParcelas"), [this] { AbrirParcelas(); });
    FMenu = new TMenuPreco({{QStringLiteral("Tabela de preço"), acTabela},
                            {QStringLiteral("Tabela de prazo"), acPrazoPagamento},
                            {QStringLiteral("Outros prazos"), acOutrosPrazos},
                            {QStringLiteral("Parcelas"), acParcelas}},
                           area);
}

// The action belongs to this object and carries its own copy of `executar`; the flag that
// triggered sends is dropped.
QAction* TPrecosPrazos::acao(const QString& nome, std::function<void()> executar) {
    auto* a = new QAction(this);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [executar] { executar(); });
    return a;
}

// The texts are renewed first, since the order may have changed outside this menu.
void TPrecosPrazos::Abrir(QWidget* alvo) {
    Atualizar();
    FMenu->Abrir(alvo);
}

// A code above 0 means that something is chosen. Installments of 30, 60 and 90 days read "30 / 60
// / 90 dias".
void TPrecosPrazos::Atualizar() {
    const TPedido& pedido = FPedido();
    const bool comTabela = pedido.TabelaPreco.Codigo() > 0;
    const bool comPrazo = pedido.PrazoPagamento.Codigo() > 0;
    acTabela->setText(comTabela ? pedido.TabelaPreco.Descricao
                                : QStringLiteral("Selecione uma tabela de preço"));
    acPrazoPagamento->setText(comPrazo ? pedido.PrazoPagamento.Descricao
                                       : QStringLiteral("Selecione um prazo de pagamento"));
    acOutrosPrazos->setText(FOutroPrazo.isEmpty() ? QStringLiteral("Consultar prazos com desconto")
                                                  : FOutroPrazo);
    QStringList dias;
    for (const TParcela& p : pedido.Parcelas())
        dias << QString::number(p.Dias);
    acParcelas->setText(dias.isEmpty() ? QStringLiteral("Nenhuma parcela")
                                       : dias.join(QStringLiteral(" / ")) + QStringLiteral(" dias"));
    // Installments can be opened from the menu only outside the catalogue, with a term chosen, and
    // when that term's ValidacaoParcelas is "M".
    acParcelas->setVisible(!catalogo() && comPrazo &&
                           pedido.dm().PrazoPagamento().ValidacaoParcelas == QLatin1String("M"));
}

// The menu comes first, so that it already shows the new state when the screen's handler runs;
// having no handler is allowed.
void TPrecosPrazos::alterou() {
    Atualizar();
    if (AoAlterar) AoAlterar();
}

void TPrecosPrazos::EscolherTabelaPreco() {
    TPedido& pedido = FPedido();
    auto* pesquisa = PesquisaCompartilhada<TPesquisaTabelaPreco>(FArea, pedido.dm().db().connectionName());
    // An order without a representative uses the one logged in.
    pesquisa->Repres =
        pedido.Representante.Codigo() > 0 ? pedido.Representante.Codigo() : pedido.dm().RepresLogado();
    pesquisa->Cliente = pedido.Cliente.Codigo;
    pesquisa->ProntaEntrega = pedido.ProntaEntrega != 0;
    pesquisa->setSelecionado(QString::number(pedido.TabelaPreco.Codigo()));
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        // The leading :: calls the free function that changes the order, not this class's method
        // of the same name. A refusal returns before FOutroPrazo is cleared, so the menu keeps its
        // text.
        try {
            ::EscolherTabelaPreco(FPedido(), codigo.toInt());
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        FOutroPrazo.clear();
        alterou();
        EscolherPrazoPagamento();
    };
    pesquisa->Popup();
}

// The terms offered depend on the price table, so without a table only the message is shown.
void TPrecosPrazos::EscolherPrazoPagamento() {
    TPedido& pedido = FPedido();
    if (pedido.TabelaPreco.Codigo() <= 0) {
        Mensagem(QStringLiteral(
            "É necessário selecionar uma tabela de preços para escolher o prazo de pagamento."));
        return;
    }
    auto* pesquisa = PesquisaCompartilhada<TPesquisaTabelaPrazo>(FArea, pedido.dm().db().connectionName());
    pesquisa->TabPreco = pedido.TabelaPreco.Codigo();
    pesquisa->setSelecionado(QString::number(pedido.PrazoPagamento.Codigo()));
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        // Stays false in the catalogue, where the term is applied by another function and no
        // installments dialog may follow.
        bool parcelasDigitadas = false;
        try {
            if (catalogo())
                EscolherPrazoCatalogo(FPedido(), codigo.toInt());
            else
                parcelasDigitadas = ::EscolherPrazoPagamento(FPedido(), codigo.toInt());
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        // The cheaper term was picked against the term just replaced, so its text no longer
        // applies.
        FOutroPrazo.clear();
        alterou();
        if (parcelasDigitadas) AbrirParcelas();
    };
    pesquisa->Popup();
}

// Needs a table and a term, because the search is limited by the table's code and by the surcharge
// of the order's present term.
void TPrecosPrazos::EscolherOutroPrazo() {
    TPedido& pedido = FPedido();
    if (pedido.TabelaPreco.Codigo() <= 0) {
        Mensagem(QStringLiteral("É necessário informar uma tabela de preços para continuar."));
        return;
    }
    if (pedido.PrazoPagamento.Codigo() <= 0) {
        Mensagem(QStringLiteral("É necessário informar um prazo de pagamento para continuar."));
        return;
    }
    auto* pesquisa = PesquisaCompartilhada<TPesquisaOutroPrazo>(FArea, pedido.dm().db().connectionName());
    pesquisa->Acresc = pedido.dm().TabelaPrazo().PercAcrescimo;
    pesquisa->TabPreco = pedido.TabelaPreco.Codigo();
    pesquisa->onOKPrazo = [this, pesquisa](const QString&, double desconto, const QString& descricao) {
        pesquisa->setIsOpen(false);
        // The order keeps its own term; only the discount of the cheaper one comes along.
        QString aviso;
        try {
            aviso = AplicarOutroPrazo(FPedido(), desconto);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        // Set only once the discount was accepted, and before alterou, which puts this text into
        // the menu. The notice comes last, over a screen that is already up to date.
        FOutroPrazo = descricao;
        alterou();
        if (!aviso.isEmpty()) Mensagem(aviso, TMsgDlgType::mtInformation);
    };
    pesquisa->Popup();
}

// TPopParcelas holds a reference to its order, which cannot be pointed at another one. The dialog
// is therefore reused while the order's address stays the same and is deleted and made again when
// it differs.
void TPrecosPrazos::AbrirParcelas() {
    TPedido& pedido = FPedido();
    if (FParcelas && FPedidoParcelas != &pedido) {
        delete FParcelas;
        FParcelas = nullptr;
    }
    if (!FParcelas) FParcelas = new TPopParcelas(FArea, pedido);
    FPedidoParcelas = &pedido;
    FParcelas->SetLayout(FArea);
    FParcelas->Abrir([this] { alterou(); });
}

// Looks through all the pickers under the area but reacts only to the three price ones, so an open
// picker of another kind is left alone. It closes at most one per call.
bool TPrecosPrazos::FecharPesquisa() {
    for (TPesquisa* p : FArea->findChildren<TPesquisa*>()) {
        const bool dePreco = qobject_cast<TPesquisaTabelaPreco*>(p) ||
                             qobject_cast<TPesquisaTabelaPrazo*>(p) || qobject_cast<TPesquisaOutroPrazo*>(p);
        if (dePreco && p->isOpen()) {
            p->setIsOpen(false);
            return true;
        }
    }
    return false;
}
