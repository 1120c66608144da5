/*
 * Takes the order actions of the menu from the choice of customer or order to the gallery, the
 * printout or the copy. New, restored, edited and catalogue openings meet in abrirGaleria, which
 * lists the products and takes over the order module left in FPedidos. Pedidos() therefore has to
 * run before it, and the order has to be built on that same module. The customer and order pickers
 * are shared, so each action sets its arguments and its OK handler before opening one. AppErrors
 * end as messages to the user.
 */
#include "RotasPedido.h"

#include "DataModules.h"
#include "Navegador.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "catalog/ConsultasGaleria.h"
#include "login/LoginSession.h"
#include "menu/MenuRules.h"
#include "net/TConfig.h"
#include "orders/CarregarPedido.h"
#include "orders/CopiarPedido.h"
#include "orders/OrderModule.h"
#include "orders/PermissaoPedido.h"
#include "orders/RestauracaoPedido.h"
#include "orders/uPedido.h"
#include "printing/uDMImpressao.h"
#include "prontaentrega/EnvioProntaEntrega.h"
#include "prontaentrega/EstoquePronto.h"
#include "screens/gallery/uGaleria.h"
#include "screens/orders/OrderEntry.h"
#include "store/udmGlobal.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"

namespace {
const QString kSemProdutosCliente =
    QStringLiteral("Não foram encontrados produtos disponíveis para o cliente selecionado.");

// One message after the other, each shown when the previous one is closed.
void MostrarEmSequencia(QStringList mensagens) {
    // The empty list ends the chain. Each callback holds its own copy of what is left: with A, B
    // and C, closing A calls this again with B and C. Calling Mensagem in a loop would not wait
    // for the closing.
    if (mensagens.isEmpty()) return;
    const QString primeira = mensagens.takeFirst();
    Mensagem(primeira, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK},
             [mensagens](TMsgDlgBtn) { MostrarEmSequencia(mensagens); });
}
} // namespace

TRotasPedido::TRotasPedido(TMenuCompartilhado& menu)
    : TRotaMenu(menu) {}

TRotasPedido::~TRotasPedido() = default;

// False means only that there was nothing to restore. True means the data was dealt with, also
// when that ended in a message instead of an open gallery.
bool TRotasPedido::RestaurarPedido(const QString& Dados) {
    if (Dados.isEmpty()) return false;
    std::unique_ptr<TPedido> pedido;
    try {
        pedido = ::RestaurarPedido(Pedidos(), Dados);
    } catch (const AppError& e) {
        // The cache entry stays: nothing typed is thrown away by a failed restore.
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return true;
    }
    const QString recusa = abrirGaleria(TTipoGaleria::tgPedido, std::move(pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) Mensagem(recusa);
    return true;
}

void TRotasPedido::acPedidoNovo() {
    // A true result ends the action here; the choice of customer starts only on false.
    if (VerificarCachePedido(true)) return;
    EscolherClienteNovoPedido();
}

void TRotasPedido::EscolherClienteNovoPedido() {
    PrepararPesquisaCliente();
    FPesquisaCliente->onOKClick = [this](const QString& cliente) {
        NovoPedido(cliente, TTipoGaleria::tgPedido);
    };
    FPesquisaCliente->Popup();
}

void TRotasPedido::NovoPedido(const QString& pCliente, TTipoGaleria TipoGaleria) {
    TNovoPedido novo;
    try {
        novo = ::NovoPedido(Pedidos(), FSessao.Configuracao().PessoaAtual(), pCliente, TipoGaleria);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // A null order is a refusal, not an error: Recusa holds the reason and RecusaInformativa picks
    // the icon. The picker is not closed, so another customer can be chosen.
    if (!novo.Pedido) {
        Mensagem(novo.Recusa, novo.RecusaInformativa ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
        return;
    }
    // The picker may not exist, as this method takes a plain customer code and can run without it.
    if (FPesquisaCliente) FPesquisaCliente->setIsOpen(false);
    EsconderTeclado();
    // The notices first; a customer without products is told after them.
    QStringList mensagens = novo.Avisos;
    // The gallery opens first and the notices then appear one by one; if it was refused, the
    // reason joins the end of the same queue.
    const QString recusa = abrirGaleria(TipoGaleria, std::move(novo.Pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) mensagens << recusa;
    MostrarEmSequencia(mensagens);
}

TfrmGaleria* TRotasPedido::Galeria() const {
    return FGaleria;
}

OrderEntry* TRotasPedido::EntradaPedido() const {
    return FEntradaPedido;
}

// Returns an empty text when the gallery was opened, otherwise the reason for the user: the
// AppError's message or semProdutos. Both refusals come before anything is replaced, so the
// previous gallery stays as it was.
QString TRotasPedido::abrirGaleria(TTipoGaleria tipo, std::unique_ptr<TPedido> pedido,
                                   const QString& semProdutos) {
    // FPedidos must be set by a Pedidos() call since the last gallery opened, because opening one
    // moves the module away and leaves this pointer null.
    OrderModule& dm = *FPedidos;
    std::vector<TRefInfo> produtos;
    try {
        const TRegraAgrupamento agrupar = LerRegraAgrupamento(dm);
        // The catalogue comes with a null order, so pedido may be read only in the other branch,
        // where its customer and its ready-delivery mark narrow the list.
        produtos = tipo == TTipoGaleria::tgCatalogo
                       ? ListarReferenciaRepres(dm.db(), agrupar, dm.RepresLogado(), false, true, dm.hoje())
                       : ListarReferenciaCliente(dm, agrupar, pedido->Cliente.Codigo, dm.RepresLogado(),
                                                 dm.hoje(), pedido->ProntaEntrega != 0);
    } catch (const AppError& e) {
        return e.mensagem();
    }
    if (produtos.empty()) return semProdutos;
    // The previous gallery goes before the module its order was built on.
    delete FGaleria;
    // The move destroys the previous gallery's module and empties FPedidos. The gallery then has a
    // module of its own, and later Pedidos() calls, for printing or copying, cannot replace it
    // under an open order.
    FModuloGaleria = std::move(FPedidos);
    FGaleria = new TfrmGaleria(*FModuloGaleria);
    FGaleria->OnDownload = [this](TfrmGaleria& galeria) {
        FNavegador.AbrirExportacao(origemExportacao(), QStringLiteral("R"),
                                   ItensDosProdutos(galeria.Produtos()));
    };
    FGaleria->OnDetalhes = [this](TfrmGaleria& galeria) {
        // The details use the database of the gallery's own module, the one its products were
        // listed from.
        FNavegador.AbrirDetalhes(galeria.Modulo().db(), FSessao.Configuracao().Chave(),
                                 galeria.PadSelected());
    };
    const TConfig& config = FSessao.Configuracao();
    FEntradaPedido = new OrderEntry(*FGaleria, contextoPedidos(), config.PessoaAtual().Codigo);
    // The ready-delivery stock query and send run on workers with their own copy of the configuration.
    FEntradaPedido->ConsultarEstoque = [config](const TFiltroEstoque& filtro) {
        return ConsultarEstoque(config, filtro);
    };
    FEntradaPedido->EnviarProntaEntrega = [config](const TPedidoParaEnvio& envio, ServiceFeedback& feedback,
                                                   QObject* Layout) {
        return EnviarProntaEntrega(envio, config, Clock::instance(), feedback, Layout);
    };
    // Order and products change hands here and are not to be used below. The callbacks above are
    // set first, so they are in place before the gallery is filled and shown.
    FGaleria->Preparar(tipo, std::move(pedido), std::move(produtos));
    FGaleria->Exibir();
    return {};
}

void TRotasPedido::acPedidoProntaEntrega() {
    // The picker opens from the message's callback, so the user has closed the notice before
    // choosing a customer.
    Mensagem(
        QStringLiteral("O pedido para Pronta Entrega será confirmado como válido apenas após processamento "
                       "pela empresa. É necessário conexão com a internet para o funcionamento total deste "
                       "recurso."),
        TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, [this](TMsgDlgBtn) {
            PrepararPesquisaCliente();
            FPesquisaCliente->onOKClick = [this](const QString& cliente) {
                int fabrica = 0;
                try {
                    fabrica = dmGlobal->ClienteFabrica(cliente.toInt());
                } catch (const AppError& e) {
                    Mensagem(e.mensagem(), TMsgDlgType::mtError);
                    return;
                }
                // A code of zero or less means the customer has no factory code to use yet. The
                // handler returns with the picker open, so another customer can be tried.
                if (fabrica <= 0) {
                    Mensagem(QStringLiteral("É necessário sincronizar este cliente antes de poder "
                                            "utilizá-lo no cadastro de Pronta Entrega."));
                    return;
                }
                NovoPedido(cliente, TTipoGaleria::tgProntaEntrega);
            };
            FPesquisaCliente->Popup();
        });
}

void TRotasPedido::acPedidoCatalogo() {
    // Called for its effect, not its result: it fills FPedidos, which abrirGaleria dereferences
    // and which is null after an earlier gallery took the module.
    Pedidos();
    const QString recusa =
        abrirGaleria(TTipoGaleria::tgCatalogo, nullptr,
                     QStringLiteral("Não foram encontrados produtos disponíveis para o representante."));
    if (!recusa.isEmpty()) Mensagem(recusa);
}

void TRotasPedido::acPedidoEditar() {
    EscolherPedido(QStringLiteral("A"), [this](int pedido) { editarPedido(pedido); });
}

// Opens the shared order picker for a single order and passes its number on. Editing asks for
// situation "A"; copying passes an empty text.
void TRotasPedido::EscolherPedido(const QString& situacao, std::function<void(int pedido)> escolhido) {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaPedido) FPesquisaPedido = new TPesquisaPedido(MainLayout, TdmGlobal::ConexaoFabrica);
    // acImprimir uses this same picker with other arguments, so they are set back before the ones
    // for this choice are filled in.
    FPesquisaPedido->ReiniciarArgumentos();
    FPesquisaPedido->Situacao = situacao;
    FPesquisaPedido->Repres = config.Representante.Codigo;
    FPesquisaPedido->Preposto = config.PessoaAtual().PrepostoLogado();
    FPesquisaPedido->RepresLogado = config.Representante.Codigo;
    FPesquisaPedido->onOKClick = [this, escolhido](const QString& codigos, const QString&) {
        // The picker answers with a text list that may have quotes: "'123','456'" loses them, the
        // part before the first comma is 123, and that order is used. An empty or non-numeric
        // answer turns into 0 and is refused below.
        const int pedido = QString(codigos).remove('\'').section(',', 0, 0).trimmed().toInt();
        if (pedido <= 0) {
            Mensagem(QStringLiteral("É necessário selecionar um pedido para continuar."));
            return;
        }
        FPesquisaPedido->setIsOpen(false);
        escolhido(pedido);
    };
    FPesquisaPedido->Popup();
}

// False means the order could not be loaded or this person may not change it. True is returned
// from there on, even when abrirGaleria refuses and only a message appears.
bool TRotasPedido::editarPedido(int codigo) {
    const TConfig& config = FSessao.Configuracao();
    std::unique_ptr<TPedido> pedido;
    try {
        // The order is loaded on the module that abrirGaleria will take over. Another Pedidos()
        // call between the two would destroy that module and leave the order behind.
        OrderModule& dm = Pedidos();
        pedido = CarregarPedido(dm, codigo, true);
        const TUsuarioPedido usuario = UsuarioDaPessoa(
            config.PessoaAtual(),
            dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("REPRESENTANTE_FEIRA"), QString()));
        const QString recusa = RecusaAlterarPedido(*pedido, usuario);
        if (!recusa.isEmpty()) {
            Mensagem(recusa, TMsgDlgType::mtError);
            return false;
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return false;
    }
    const QString recusa =
        abrirGaleria(TTipoGaleria::tgAlterarPedido, std::move(pedido), kSemProdutosCliente);
    if (!recusa.isEmpty()) Mensagem(recusa);
    return true;
}

TOrigemExportacao TRotasPedido::origemExportacao() const {
    return {dmGlobal->sqlConn().databaseName(), FSessao.Configuracao().Chave()};
}

void TRotasPedido::acPedidoMarketing() {
    bool temMaterial = false;
    try {
        temMaterial = TemMaterialMarketing(dmGlobal->sqlConn());
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Without material the user gets a message here, and the marketing screen is not opened.
    if (!temMaterial) {
        Mensagem(QStringLiteral("Não existe nenhum material disponível para essa empresa."));
        return;
    }
    FNavegador.AbrirMarketing(dmGlobal->sqlConn(), FSessao.Configuracao().Chave());
}

void TRotasPedido::acImprimir() {
    const TConfig& config = FSessao.Configuracao();
    if (!FPesquisaPedido) FPesquisaPedido = new TPesquisaPedido(MainLayout, TdmGlobal::ConexaoFabrica);
    FPesquisaPedido->ReiniciarArgumentos();
    // Several orders may be chosen here, so the list goes to the printing as the picker gives it,
    // not cut to its first number as in EscolherPedido.
    FPesquisaPedido->FMultSelect = true;
    FPesquisaPedido->ExibirProntaEntrega = true;
    FPesquisaPedido->Repres = config.Representante.Codigo;
    FPesquisaPedido->Preposto = config.PessoaAtual().PrepostoLogado();
    FPesquisaPedido->RepresLogado = config.Representante.Codigo;
    // The dialog itself refuses OK without a choice.
    FPesquisaPedido->onOKClick = [this](const QString& codigos, const QString&) {
        // The picker closes before the printing starts, so a failure shows its message without the
        // picker open, and a new try begins from the menu.
        FPesquisaPedido->setIsOpen(false);
        try {
            dmImpressao->ImprimirPedidoComFoto(Pedidos(), FSessao.FabricaAtual().Logo, codigos);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
        }
    };
    FPesquisaPedido->Popup();
}

// Two pickers in a row: first the order to copy, then the customers who get it. The price table of
// the order is read between them, because the customer picker takes it as an argument; if that
// fails, the second picker does not open.
void TRotasPedido::acPedidoCopiar() {
    EscolherPedido(QString(), [this](int pedido) {
        int tabela = 0;
        try {
            tabela = TabelaPrecoDoPedido(dmGlobal->sqlConn(), pedido);
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        PrepararPesquisaCliente();
        FPesquisaCliente->CheckList = true;
        FPesquisaCliente->ListarBloqueados = true;
        FPesquisaCliente->TabPreco = tabela;
        // The order number is captured by value, as the first picker's handler has ended long
        // before OK is tapped here.
        FPesquisaCliente->onOKClick = [this, pedido](const QString& clientes) {
            copiarPara(pedido, clientes);
        };
        FPesquisaCliente->Popup();
    });
}

void TRotasPedido::copiarPara(int pedido, const QString& clientes) {
    QList<int> codigos;
    // Empty parts are dropped and blanks trimmed: "12, 15,,18" gives 12, 15 and 18. An empty text
    // gives an empty list, which goes on to CopiarPedido.
    for (const QString& c : clientes.split(',', Qt::SkipEmptyParts))
        codigos.append(c.trimmed().toInt());
    TResultadoCopia resultado;
    try {
        resultado = CopiarPedido(Pedidos(), pedido, codigos);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Reached only when the copy raised no AppError; otherwise the picker stays open with its
    // choice. The waiting orders are recounted before the result's messages are shown one after
    // the other.
    FPesquisaCliente->setIsOpen(false);
    TotalizaAvisos();
    MostrarEmSequencia(resultado.Mensagens);
}
