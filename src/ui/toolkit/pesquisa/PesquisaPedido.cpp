/*
 * Searches orders by the typed fields, the caller's arguments and stored settings, and shows each
 * match as a four-line row. Filling the list, the search button and Enter in a field all run
 * Pesquisar(), which builds the filter, completes it from the database and only then replaces the
 * rows. Confirmar() passes the checked codes and titles to onOKClick. FMultSelect decides both how
 * many rows can be chosen and how the codes are written.
 */
#include "PesquisaPedido.h"

#include "app/Clock.h"
#include "app/Formatos.h"
#include "app/uFuncoes.h"
#include "orders/OrderModule.h"
#include "orders/TabelasPreco.h"
#include "store/Configuracoes.h"
#include "toolkit/CheckListView.h"
#include "toolkit/Mensagem.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace PesquisaSQL;

namespace {
constexpr int kAlturaLinha = 104; // four lines of text
}

TPesquisaPedido::TPesquisaPedido(QWidget* AOwner, const QString& Conexao, const QString& Situacao,
                                 int Preposto, int Repres)
    : TPesquisa(AOwner, Conexao, QStringLiteral("Pesquisar Pedidos"),
                QStringLiteral("É necessário selecionar um pedido para continuar."),
                QStringLiteral("layPesquisaPedido"))
    , Situacao(Situacao)
    , Preposto(Preposto)
    , Repres(Repres) {
    setWindowSize(760, 660);
    // These names must exist in the layout, since the fields are used below without a check.
    edtCliente = findChild<QLineEdit*>(QStringLiteral("edtCliente"));
    edtCodigo = findChild<QLineEdit*>(QStringLiteral("edtCodigo"));
    edtNumero = findChild<QLineEdit*>(QStringLiteral("edtNumero"));
    edtNumeroCliente = findChild<QLineEdit*>(QStringLiteral("edtNumeroCliente"));
    edtDataDe = findChild<QLineEdit*>(QStringLiteral("edtDataDe"));
    edtDataAte = findChild<QLineEdit*>(QStringLiteral("edtDataAte"));
    connect(findChild<QAbstractButton*>(QStringLiteral("btnPesquisar")), &QAbstractButton::clicked, this,
            &TPesquisaPedido::Pesquisar);
    for (QLineEdit* campo : {edtCliente, edtCodigo, edtNumero, edtNumeroCliente, edtDataDe, edtDataAte})
        connect(campo, &QLineEdit::returnPressed, this, &TPesquisaPedido::Pesquisar);
}

// Resets what a caller sets, including the mode and the callbacks, so nothing carries over to the
// next use. The text typed in the search fields is not touched here.
void TPesquisaPedido::ReiniciarArgumentos() {
    Situacao.clear();
    Preposto = Repres = 0;
    ExibirProntaEntrega = false;
    ClienteCopiar = 0;
    FMultSelect = false;
    RepresLogado = 0;
    onOKClick = nullptr;
    onCancelClick = nullptr;
    setSelecionado(QString());
}

QString TPesquisaPedido::TituloDoPedido(const QString& cliente, const QString& numero,
                                        const QString& numeroCliente, const QString& codigo) {
    // The title has four lines, which is what kAlturaLinha allows for; another line needs a taller
    // row. An order without a number is shown as "Não sincronizado".
    return QStringLiteral("Cliente:               ") + cliente + QLatin1Char('\n') +
           QStringLiteral("Núm. Pedido:     ") +
           (numero.isEmpty() ? QStringLiteral("Não sincronizado") : numero) + QLatin1Char('\n') +
           QStringLiteral("N. Ped. Cliente:   ") + numeroCliente + QLatin1Char('\n') +
           QStringLiteral("Código:               ") + codigo;
}

void TPesquisaPedido::PreencherLista() {
    // The mode is applied at each fill, to the dialog and the list alike, because
    // ReiniciarArgumentos() or a caller may have changed it since the last one.
    MultSelect = FMultSelect;
    ListItens->MultiSelect = FMultSelect;
    Pesquisar();
}

void TPesquisaPedido::Pesquisar() {
    TFiltroPedidos f;
    f.Codigo = edtCodigo->text().trimmed();
    f.Numero = edtNumero->text().trimmed();
    f.NumeroCliente = edtNumeroCliente->text().trimmed();
    f.Cliente = edtCliente->text().trimmed();
    f.EmissaoDe = StrToDateDef(edtDataDe->text().trimmed());
    f.EmissaoAte = StrToDateDef(edtDataAte->text().trimmed());
    f.Situacao = Situacao;
    f.Repres = Repres;
    f.Preposto = Preposto;
    f.ExibirProntaEntrega = ExibirProntaEntrega;
    // Everything that can stop the search with an AppError here runs before the list is cleared,
    // so the old rows stay visible after the message.
    try {
        const QSqlDatabase db = Banco();
        const QString feira = getConfiguracao(db, QStringLiteral("PEDVENDA"),
                                              QStringLiteral("REPRESENTANTE_FEIRA"), QStringLiteral("-1"));
        // The setting is compared as text: representative 7 matches "7". With nobody logged in,
        // the code is 0 and the result is false whatever the setting holds.
        f.ContaFeira = RepresLogado > 0 && feira == QString::number(RepresLogado);
        // Restricts the search only when a customer to copy to is given. The flag is separate from
        // the list of tables, so a customer with no permitted table can be told apart from a
        // search without restriction.
        if (ClienteCopiar > 0) {
            // The price tables the customer may use, by the order rules.
            f.RestringirTabelas = true;
            // The permitted tables depend on the customer, the logged representative and the
            // current date given by Clock, so they are worked out anew at each search.
            const OrderModule pedidos(OrderContext{db, {}, {RepresLogado}, nullptr});
            for (const TTabelaPrecoDisponivel& t : ListarTabelasPrecoData(
                     pedidos, ClienteCopiar, RepresLogado, false, Clock::instance().now().date()))
                f.TabelasPermitidas.append(t.Id);
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Consultar's callback adds to the list, so without this a repeated search would pile its rows
    // onto the earlier ones.
    ListItens->Clear();
    Consultar(ConsultaPedidos(f), [this](SqlQuery& q) {
        const QString codigo = q.value(QStringLiteral("codigo")).toString();
        TLinhaPesquisa linha;
        linha.Titulo = TituloDoPedido(q.value(QStringLiteral("nome")).toString(),
                                      q.value(QStringLiteral("numero")).toString(),
                                      q.value(QStringLiteral("numerocliente")).toString(), codigo);
        linha.Codigo = codigo;
        // Set on each row, since the title takes four lines.
        linha.Altura = kAlturaLinha;
        AdicionarLinha(linha);
    });
}

void TPesquisaPedido::Confirmar() {
    const QList<int> marcados = ListItens->CheckedIndexes();
    // An empty choice is refused in both modes, so the callback always receives at least one code.
    if (marcados.isEmpty()) {
        Mensagem(MensagemSemSelecao());
        return;
    }
    QStringList codigos, titulos;
    for (int i : marcados) {
        const QString codigo = ListItens->Row(i)->Valor;
        // Several orders come quoted, one order plain: codes 10 and 11 give '10', '11' with
        // FMultSelect, while a single choice of 10 gives just 10. A receiver has to expect the
        // form that matches the mode.
        codigos.append(FMultSelect ? QLatin1Char('\'') + codigo + QLatin1Char('\'') : codigo);
        titulos.append(ListItens->Row(i)->Titulo);
    }
    // Codes and titles are joined in the same order; each title keeps its line breaks.
    if (onOKClick) onOKClick(codigos.join(QStringLiteral(", ")), titulos.join(QStringLiteral(", ")));
}
