/*
 * Builds a customer filter from the typed fields, the picked group and city, the caller's
 * arguments and stored settings, then lists the matches. Filling the list, the search button and
 * Enter all lead to Pesquisar(), and Confirmar() hands the checked codes to onOKClick. The group
 * and city fields only display a choice: the values that filter are in FGrupo, FCidade and FUF, so
 * text and values must change together.
 */
#include "PesquisaCliente.h"

#include "PesquisaSimples.h"
#include "app/uFuncoes.h"
#include "store/Configuracoes.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>

using namespace PesquisaSQL;

TPesquisaCliente::TPesquisaCliente(QWidget* AOwner, const QString& Conexao, bool CheckList,
                                   bool ListarBloqueados, int TabPreco, int Preposto, int Repres)
    : TPesquisa(AOwner, Conexao, QStringLiteral("Pesquisar Clientes"),
                QStringLiteral("É necessário selecionar um cliente para continuar."),
                QStringLiteral("layPesquisaCliente"))
    , CheckList(CheckList)
    , ListarBloqueados(ListarBloqueados)
    , TabPreco(TabPreco)
    , Preposto(Preposto)
    , Repres(Repres) {
    setWindowSize(760, 660);
    // The named layout has to contain widgets with these names and types, because the pointers are
    // used without a check.
    edtNome = findChild<QLineEdit*>(QStringLiteral("edtNome"));
    edtCNPJ = findChild<QLineEdit*>(QStringLiteral("edtCNPJ"));
    edtCodigo = findChild<QLineEdit*>(QStringLiteral("edtCodigo"));
    edtGrupo = findChild<QLineEdit*>(QStringLiteral("edtGrupo"));
    edtCidade = findChild<QLineEdit*>(QStringLiteral("edtCidade"));
    connect(findChild<QAbstractButton*>(QStringLiteral("btnPesquisar")), &QAbstractButton::clicked, this,
            &TPesquisaCliente::Pesquisar);
    // Group and city are left out because they are chosen in pickers, not typed.
    for (QLineEdit* campo : {edtNome, edtCNPJ, edtCodigo})
        connect(campo, &QLineEdit::returnPressed, this, &TPesquisaCliente::Pesquisar);
    // Group and city come from their own pickers; the cross in the field lets go of the choice.
    edtGrupo->installEventFilter(this);
    edtCidade->installEventFilter(this);
    edtGrupo->setPlaceholderText(QStringLiteral("Todos"));
    edtCidade->setPlaceholderText(QStringLiteral("Todas"));
    // Clearing the text alone would leave the hidden value filtering, so each field also brings a
    // function that forgets it.
    auto limpar = [this](QLineEdit* campo, std::function<void()> esquecer) {
        QAction* acao = campo->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton),
                                         QLineEdit::TrailingPosition);
        connect(acao, &QAction::triggered, this, [campo, esquecer] {
            campo->clear();
            esquecer();
        });
        acao->setVisible(false);
        // Follows the text itself, so the cross appears when a picker fills the field and goes
        // away when the field is emptied.
        connect(campo, &QLineEdit::textChanged, acao,
                [acao](const QString& texto) { acao->setVisible(!texto.isEmpty()); });
    };
    limpar(edtGrupo, [this] { FGrupo.clear(); });
    limpar(edtCidade, [this] { FCidade.clear(), FUF.clear(); });
}

// Returns the caller's settings to their defaults and drops both callbacks, so that a later use
// cannot call into an earlier caller. The picked group and city are not reset here; Limpar() does
// that.
void TPesquisaCliente::ReiniciarArgumentos() {
    CheckList = false;
    ListarBloqueados = false;
    TabPreco = Preposto = Repres = 0;
    NFTriangular = false;
    RepresLogado = 0;
    SubAgenteLogado = false;
    onOKClick = nullptr;
    onCancelClick = nullptr;
    setSelecionado(QString());
}

QWidget* TPesquisaCliente::CampoInicial() const {
    return edtNome;
}

void TPesquisaCliente::Limpar() {
    TPesquisa::Limpar();
    // Emptying the fields would not reset these values, as the textChanged handler only shows or
    // hides the cross.
    FGrupo.clear();
    FCidade.clear();
    FUF.clear();
}

void TPesquisaCliente::PreencherLista() {
    // Copied at each fill because CheckList is public and can change after construction; the
    // dialog and its list must agree on the mode.
    MultSelect = CheckList;
    ListItens->MultiSelect = CheckList;
    Pesquisar();
}

void TPesquisaCliente::Pesquisar() {
    TFiltroClientes f;
    f.Nome = edtNome->text().trimmed();
    f.CNPJ = edtCNPJ->text().trimmed();
    f.Codigo = edtCodigo->text().trimmed();
    f.Grupo = FGrupo;
    f.Cidade = FCidade;
    f.UF = FUF;
    f.ListarBloqueados = ListarBloqueados;
    f.TabPreco = TabPreco;
    f.Preposto = Preposto;
    f.Repres = Repres;
    f.NFTriangular = NFTriangular;
    f.SubAgenteLogado = SubAgenteLogado;
    // The settings are read before the list is cleared, so an AppError here shows its message and
    // leaves the previous rows in place.
    try {
        const QSqlDatabase db = Banco();
        const QString feira = getConfiguracao(db, QStringLiteral("PEDVENDA"),
                                              QStringLiteral("REPRESENTANTE_FEIRA"), QStringLiteral("-1"));
        // True only for a logged representative whose code matches the setting as text: 12 matches
        // "12". The default "-1" can never match, since the code must be above 0.
        f.ContaFeira = RepresLogado > 0 && feira == QString::number(RepresLogado);
        f.CidadesAtendidas =
            SimNao(getConfiguracao(db, QStringLiteral("CADASTRO_CLIENTE"),
                                   QStringLiteral("UTILIZAR_CIDADES_ATENDIDAS"), QStringLiteral("N")));
        f.TabelaGenerica =
            SimNao(getConfiguracao(db, QStringLiteral("PEDVENDA"),
                                   QStringLiteral("EXIBIR_TAB_GENERICA_CLIENTES"), QStringLiteral("N")));
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Rows are appended one by one, so the old ones have to go first.
    ListItens->Clear();
    Consultar(ConsultaClientes(f), [this](SqlQuery& q) {
        const QString representante = q.value(QStringLiteral("nomerepresentante")).toString();
        AdicionarLinha({q.value(QStringLiteral("nome")).toString(),
                        QStringLiteral("CNPJ: ") + q.value(QStringLiteral("cnpj")).toString() +
                            QStringLiteral(" Repres: ") +
                            (representante.isEmpty() ? SemRepresentante : representante),
                        q.value(QStringLiteral("codigo")).toString()});
    });
    // In single choice the first row is marked ready for OK; with CheckList nothing is marked, so
    // no customer is included unasked.
    if (!CheckList) MarcarPrimeira();
}

void TPesquisaCliente::Confirmar() {
    const QList<int> marcados = ListItens->CheckedIndexes();
    // With CheckList an empty choice is valid and passes an empty string; codes 15 and 48 pass
    // "15,48". Codigo and Nome keep their earlier values in this mode.
    if (CheckList) {
        QStringList codigos;
        for (int i : marcados)
            codigos.append(ListItens->Row(i)->Valor);
        if (onOKClick) onOKClick(codigos.join(QLatin1Char(',')));
        return;
    }
    if (marcados.isEmpty()) {
        Mensagem(MensagemSemSelecao());
        return;
    }
    // Both are set before the callback runs, so it can read the name as well as the code it
    // receives.
    Codigo = ListItens->Row(marcados.first())->Valor;
    Nome = ListItens->Row(marcados.first())->Titulo;
    if (onOKClick) onOKClick(Codigo);
}

bool TPesquisaCliente::eventFilter(QObject* alvo, QEvent* evento) {
    // A release on either field opens its picker instead of reaching the line edit. The cross is a
    // separate button inside the field, so clicking it still clears the choice.
    if (evento->type() == QEvent::MouseButtonRelease && (alvo == edtGrupo || alvo == edtCidade)) {
        alvo == edtGrupo ? escolherGrupo() : escolherCidade();
        return true;
    }
    return TPesquisa::eventFilter(alvo, evento);
}

void TPesquisaCliente::escolherGrupo() {
    TPesquisaGrupo* grupos = PesquisaCompartilhada<TPesquisaGrupo>(Layout(), Conexao());
    grupos->setSelecionado(FGrupo);
    // Replaced at each opening so that the answer comes to this dialog. The code becomes the
    // filter value, the name is only shown, and the callback itself closes the picker.
    grupos->onOKClick = [this, grupos](const QString& codigo, const QString& nome) {
        FGrupo = codigo;
        edtGrupo->setText(nome);
        grupos->setIsOpen(false);
    };
    FEscolha = grupos;
    grupos->Popup();
}

void TPesquisaCliente::escolherCidade() {
    TPesquisaCidade* cidades = PesquisaCompartilhada<TPesquisaCidade>(Layout(), Conexao());
    // The filter takes the city from the picker's own fields, because the text received here is
    // the one meant for display.
    cidades->onOKClick = [this, cidades](const QString&, const QString& nomeExibido) {
        FCidade = cidades->Nome;
        FUF = cidades->UF;
        edtCidade->setText(nomeExibido);
        cidades->setIsOpen(false);
    };
    FEscolha = cidades;
    cidades->Popup();
}

TPesquisa* TPesquisaCliente::EscolhaAberta() const {
    // FEscolha still points to the last picker after it closes, so isOpen() is checked too; a
    // destroyed picker gives null through the guarded pointer.
    return FEscolha && FEscolha->isOpen() ? FEscolha.data() : nullptr;
}
