/*
 * Final screen of an order: shows its header data, lets the user change it and then saves or sends
 * the order. Edits go straight into the shared FPedido, so leaving with Voltar keeps them. Exibir
 * fills the lists, shows the order, applies the parameters and lays out the form, in that order.
 * Concluir applies pending discounts, pauses, checks the order and then either records it or sends
 * it in the background; both ways end in terminar. FPreenchendo marks the times when the screen
 * fills its own fields, so that their change signals do not write back into the order.
 */
#include "uConcluir.h"

#include "PopDescontoComposto.h"
#include "TFormularioPedido.h"
#include "app/AppError.h"
#include "app/Formatos.h"
#include "orders/GravarPedido.h"
#include "orders/OrderContext.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "screens/common/EscolhaPesquisa.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// Height of the totals bar in landscape; resizeEvent adds 24 in portrait, where the text wraps
// onto more lines.
constexpr int kAlturaTotais = 64;

// Created without a parent, like the other fields made by these helpers; it gets one when linha()
// puts it in a row.
TouchLineEdit* campoTexto(const char* nome, bool somenteLeitura = false) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setReadOnly(somenteLeitura);
    return campo;
}

// The placeholder is just a hint and the limit of ten fits dd/mm/aaaa; there is no input mask, so
// partial text reaches the handlers in ligarCampos.
TouchLineEdit* campoData(const char* nome) {
    TouchLineEdit* campo = campoTexto(nome);
    campo->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    campo->setMaxLength(10);
    return campo;
}

TVXNumberEdit* campoNumero(const char* nome, bool somenteLeitura = false) {
    auto* campo = new TVXNumberEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->DecimalPlaces = 2;
    // The control has its own ReadOnly flag beside Qt's; both are set to the same value.
    campo->ReadOnly = somenteLeitura;
    campo->setReadOnly(somenteLeitura);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return campo;
}

QComboBox* lista(const char* nome) {
    auto* cb = new QComboBox;
    cb->setObjectName(QString::fromLatin1(nome));
    return cb;
}

TVXSpeedButton* botao(const char* nome, const QString& texto) {
    auto* b = new TVXSpeedButton(texto, TVXSpeedButton::TEstilo::Plano);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// An invalid date gives an empty field.
QString textoData(const QDate& d) {
    return d.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) : QString();
}

QString moeda(double valor) {
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), valor);
}

// Entry 0 is the blank one and findData gives -1 for an unknown code, so both end at 0. A code
// missing from the list therefore shows as blank, while the order keeps it until the user chooses
// another.
int indiceDoCodigo(const QComboBox* cb, const QString& codigo) {
    const int i = cb->findData(codigo);
    return i > 0 ? i : 0;
}

} // namespace

TfrmConcluir::TfrmConcluir(TPedido& pedido, OrderContext& contexto, QWidget* parent)
    : TfrmPadrao(parent)
    , Pausa(Aguardar)
    , FPedido(pedido)
    , FContexto(contexto)
    , FRolagem(new TVXScrollBox(MainLayout))
    , FFormulario(new TFormularioPedido) {
    setObjectName(QStringLiteral("frmConcluir"));
    setWindowTitle(QStringLiteral("Concluir"));
    acConcluir = new QAction(QStringLiteral("Concluir"), this);
    acExibirComissao = new QAction(QStringLiteral("Comissão"), this);
    acVoltar = new QAction(QStringLiteral("Voltar"), this);
    FBotaoConcluir = AdicionarBotaoMenu(acConcluir);
    FBotaoComissao = AdicionarBotaoMenu(acExibirComissao);
    AdicionarBotaoMenu(acVoltar);
    connect(acConcluir, &QAction::triggered, this, &TfrmConcluir::acConcluirExecute);
    connect(acExibirComissao, &QAction::triggered, this, &TfrmConcluir::acExibirComissaoExecute);
    connect(acVoltar, &QAction::triggered, this, &TfrmConcluir::acVoltarExecute);

    FRolagem->setScrollBars(TVXScrollBox::bsVertical);
    FRolagem->setWidgetResizable(true);
    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setWidget(FFormulario);
    lblTotais = new TVXLabel(MainLayout);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setFont(Theme::font(15, true));
    lblTotais->setAlignment(Qt::AlignCenter);
    lblTotais->setWordWrap(true);
    // Without this a label does not paint its Window colour, and the bar would show the background
    // behind it.
    lblTotais->setAutoFillBackground(true);
    QPalette paleta = lblTotais->palette();
    paleta.setColor(QPalette::Window, Theme::titleFill);
    paleta.setColor(QPalette::WindowText, Theme::text);
    lblTotais->setPalette(paleta);
    // The fields must exist before ligarCampos connects their signals.
    criarCampos();
    ligarCampos();
}

TfrmConcluir::~TfrmConcluir() = default;

// Null until the compound discount is opened for the first time.
TPopDescontoComposto* TfrmConcluir::DescontoComposto() const {
    return FDescontoComposto;
}

// Adds the row and remembers it under its field, so that caption, field and buttons can later be
// hidden together by naming the field.
QWidget* TfrmConcluir::linha(const QString& rotulo, QWidget* campo, const QList<QWidget*>& botoes) {
    QWidget* l = FFormulario->AdicionarLinha(rotulo, campo, botoes);
    FLinhas.insert(campo, l);
    return l;
}

// The order of the calls is the order on screen, because the form lays rows out as they were
// added.
void TfrmConcluir::criarCampos() {
    lblCliente = new TVXLabel;
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    linha(QStringLiteral("Cliente:"), lblCliente);
    edtEmissao = campoData("edtEmissao");
    linha(QStringLiteral("Emissão:"), edtEmissao);
    edtPrevEntrega = campoData("edtPrevEntrega");
    linha(QStringLiteral("Prev. Entrega:"), edtPrevEntrega);
    edtRepresentante = campoTexto("edtRepresentante", true);
    btnRepresentante = botao("btnRepresentante", QStringLiteral("…"));
    linha(QStringLiteral("Representante:"), edtRepresentante, {btnRepresentante});
    edtComissFat = campoNumero("edtComissFat", true);
    linha(QStringLiteral("% Comiss. Fat.:"), edtComissFat);
    edtComissRec = campoNumero("edtComissRec", true);
    linha(QStringLiteral("% Comiss. Rec.:"), edtComissRec);
    edtPreposto = campoTexto("edtPreposto", true);
    btnLimparPreposto = botao("btnLimparPreposto", QStringLiteral("✕"));
    linha(QStringLiteral("Preposto:"), edtPreposto, {btnLimparPreposto});
    edtComissFatP = campoNumero("edtComissFatP", true);
    linha(QStringLiteral("% Comiss. Fat.:"), edtComissFatP);
    edtComissRecP = campoNumero("edtComissRecP", true);
    linha(QStringLiteral("% Comiss. Rec.:"), edtComissRecP);
    // These rows are shown and hidden as groups by aplicarParametros and acExibirComissaoExecute.
    // They can be looked up only after linha() has registered them.
    FComissoesRepresentante = {Linha(edtComissFat), Linha(edtComissRec)};
    FComissoesPreposto = {Linha(edtComissFatP), Linha(edtComissRecP)};
    cbTipoPedido = lista("cbTipoPedido");
    linha(QStringLiteral("Tipo de Pedido:"), cbTipoPedido);
    lblTabelaPreco = new TVXLabel;
    lblTabelaPreco->setObjectName(QStringLiteral("lblTabelaPreco"));
    linha(QStringLiteral("Tabela de Preço:"), lblTabelaPreco);
    lblPrazoPagamento = new TVXLabel;
    lblPrazoPagamento->setObjectName(QStringLiteral("lblPrazoPagamento"));
    linha(QStringLiteral("Prazo Pagto.:"), lblPrazoPagamento);
    edtDesconto = campoNumero("edtDesconto");
    btnDescontoComposto = botao("btnDescontoComposto", QStringLiteral("%"));
    linha(QStringLiteral("Desconto:"), edtDesconto, {btnDescontoComposto});
    edtDescontoTabela = campoNumero("edtDescontoTabela");
    linha(QStringLiteral("Desconto Tab.:"), edtDescontoTabela);
    edtTransportadora = campoTexto("edtTransportadora", true);
    btnLimparTransportadora = botao("btnLimparTransportadora", QStringLiteral("✕"));
    linha(QStringLiteral("Transportadora:"), edtTransportadora, {btnLimparTransportadora});
    edtNFTriangular = campoTexto("edtNFTriangular", true);
    btnLimparNFTriangular = botao("btnLimparNFTriangular", QStringLiteral("✕"));
    linha(QStringLiteral("NF Triangular:"), edtNFTriangular, {btnLimparNFTriangular});
    cbPrioridade = lista("cbPrioridade");
    linha(QStringLiteral("Prioridade:"), cbPrioridade);
    cbTipoFrete = lista("cbTipoFrete");
    // The position is the value stored in the order: blank is 0, CIF 1 and FOB 2. Reordering the
    // entries would change what a saved freight type means.
    for (const char* frete : {"", "CIF", "FOB"})
        cbTipoFrete->addItem(QString::fromLatin1(frete));
    linha(QStringLiteral("Tipo Frete:"), cbTipoFrete);
    edtNumeroCliente = campoTexto("edtNumeroCliente");
    linha(QStringLiteral("N Ped. Cliente:"), edtNumeroCliente);
    memoObservacao = new QPlainTextEdit;
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    // 3 * 44 = 132 is the upper limit. Adding the row then lowers the minimum height to 40, while
    // the maximum stays at 132.
    memoObservacao->setFixedHeight(3 * TFormularioPedido::AlturaLinha);
    linha(QStringLiteral("Observação:"), memoObservacao);
    // These read-only fields open a search when touched. A line edit has no click signal, so
    // eventFilter watches for the mouse release.
    for (QWidget* campo : {static_cast<QWidget*>(edtRepresentante), static_cast<QWidget*>(edtPreposto),
                           static_cast<QWidget*>(edtTransportadora), static_cast<QWidget*>(edtNFTriangular)})
        campo->installEventFilter(this);
}

// Connects the fields to the order. textEdited comes from the user's typing and not from setText,
// so those handlers need no guard; the memo and the combo boxes also signal changes made by code,
// so theirs test FPreenchendo.
void TfrmConcluir::ligarCampos() {
    connect(edtEmissao, &QLineEdit::textEdited, this,
            [this](const QString& texto) { FPedido.Emissao = StrToDateDef(texto); });
    connect(edtPrevEntrega, &QLineEdit::textEdited, this,
            [this](const QString& texto) { FPedido.setPrevisaoEntrega(StrToDateDef(texto)); });
    connect(edtNumeroCliente, &QLineEdit::textEdited, this,
            [this](const QString& texto) { FPedido.NumeroCliente = texto; });
    connect(memoObservacao, &QPlainTextEdit::textChanged, this, [this] {
        if (!FPreenchendo) FPedido.Observacoes = memoObservacao->toPlainText();
    });
    connect(cbTipoPedido, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!FPreenchendo) FPedido.TipoPedido = cbTipoPedido->currentData().toString();
    });
    connect(cbPrioridade, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!FPreenchendo) FPedido.Prioridade = cbPrioridade->currentData().toString();
    });
    connect(cbTipoFrete, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // A combo box without a selection reports -1, which is stored as "0", the blank entry; FOB
        // is stored as "2".
        if (!FPreenchendo) FPedido.TipoFrete = QString::number(qMax(0, indice));
    });
    // A discount reprices every item and row: it is taken when the field is left or its pad closes, not
    // at every key.
    for (TVXNumberEdit* campo : {edtDesconto, edtDescontoTabela}) {
        // Leaving the field and closing the pad can both report the same change; the second call
        // finds equal values in aplicarDescontos and does nothing.
        connect(campo, &QLineEdit::editingFinished, this, [this] { aplicarDescontos(); });
        campo->OnCloseKeyboard = [this](TVXNumberEdit*) { aplicarDescontos(); };
    }
    connect(btnDescontoComposto, &QAbstractButton::clicked, this, &TfrmConcluir::acDescontoCompostoExecute);
    connect(btnRepresentante, &QAbstractButton::clicked, this, &TfrmConcluir::escolherRepresentante);
    connect(btnLimparPreposto, &QAbstractButton::clicked, this, [this] {
        // Code 0 stands for no preposto. The discount is recalculated before the commissions are
        // read back, as when one is chosen.
        FPedido.Preposto.setCodigo(0);
        FPedido.CalcularDesconto();
        edtPreposto->clear();
        mostrarComissoes();
    });
    // Clearing the carrier changes no price or commission, so nothing is recalculated here.
    connect(btnLimparTransportadora, &QAbstractButton::clicked, this, [this] {
        FPedido.Transportadora.setCodigo(0);
        edtTransportadora->clear();
    });
    connect(btnLimparNFTriangular, &QAbstractButton::clicked, this, [this] {
        FPedido.NFTriangular.setCodigo(0);
        edtNFTriangular->clear();
    });
}

// True only for exactly "S" in the PEDVENDA section; a parameter that is not set falls back to "N"
// and counts as off.
bool TfrmConcluir::ligado(const char* parametro) const {
    return FPedido.dm().getConfiguracao(QStringLiteral("PEDVENDA"), QString::fromLatin1(parametro),
                                        QStringLiteral("N")) == QLatin1String("S");
}

// The order of the steps matters. mostrarPedido looks up codes in the lists, so they are filled
// first, and aplicarParametros decides which rows are hidden before AfterOrientation places the
// rest.
void TfrmConcluir::Exibir() {
    preencherListas();
    mostrarPedido();
    aplicarParametros();
    AfterOrientation();
    ExibirTela(this);
}

void TfrmConcluir::preencherListas() {
    const auto encher = [](QComboBox* cb, const QList<TItemConclusao>& itens) {
        cb->clear();
        cb->addItem(QString(), QString());
        for (const TItemConclusao& item : itens)
            cb->addItem(item.Descricao, item.Value);
    };
    // Clearing a combo box and adding its first entry both change the current index. Without the
    // guard the handlers would overwrite the order's type and priority with blanks before
    // mostrarPedido could read them.
    FPreenchendo = true;
    encher(cbTipoPedido, TiposPedido(FPedido.dm()));
    encher(cbPrioridade, Prioridades(FPedido.dm()));
    FPreenchendo = false;
}

// Copies the order into the fields under the guard, so that showing a value does not count as
// editing it. Commissions and totals have their own methods because they are also refreshed after
// later changes.
void TfrmConcluir::mostrarPedido() {
    FPreenchendo = true;
    lblCliente->setText(FPedido.Cliente.Nome);
    edtEmissao->setText(textoData(FPedido.Emissao));
    edtPrevEntrega->setText(textoData(FPedido.PrevisaoEntrega()));
    edtRepresentante->setText(FPedido.Representante.Nome);
    edtPreposto->setText(FPedido.Preposto.Nome);
    cbTipoPedido->setCurrentIndex(indiceDoCodigo(cbTipoPedido, FPedido.TipoPedido));
    lblTabelaPreco->setText(FPedido.TabelaPreco.Descricao);
    lblPrazoPagamento->setText(FPedido.PrazoPagamento.Descricao);
    edtDesconto->setValue(FPedido.Desconto());
    edtDescontoTabela->setValue(FPedido.DescontoTabela());
    edtTransportadora->setText(FPedido.Transportadora.Nome);
    edtNFTriangular->setText(FPedido.NFTriangular.Nome);
    cbPrioridade->setCurrentIndex(indiceDoCodigo(cbPrioridade, FPedido.Prioridade));
    cbTipoFrete->setCurrentIndex(PosicaoTipoFrete(FPedido.TipoFrete));
    edtNumeroCliente->setText(FPedido.NumeroCliente);
    memoObservacao->setPlainText(FPedido.Observacoes);
    FPreenchendo = false;
    mostrarComissoes();
    mostrarTotais();
}

// Sets which fields are shown, editable or locked, from the PEDVENDA parameters and the logged-in
// user. It runs after the rows exist and before they are laid out.
void TfrmConcluir::aplicarParametros() {
    const LoggedInPerson& usuario = FContexto.usuario;
    const bool subAgente = usuario.EhPreposto();
    const QString feira = FPedido.dm().getConfiguracao(
        QStringLiteral("PEDVENDA"), QStringLiteral("REPRESENTANTE_FEIRA"), QStringLiteral("-1"));
    // The parameter holds a user's code: with "57", user 57 may change the representative unless
    // that user is a sub-agent. The default "-1" is meant to match nobody.
    const bool escolheRepresentante = !subAgente && feira == QString::number(usuario.Codigo);
    btnRepresentante->setVisible(escolheRepresentante);
    btnLimparPreposto->setVisible(!subAgente);
    // Whoever may change the representative sees this button disabled. eventFilter tests the same
    // state, so the search for a preposto is closed to them too.
    btnLimparPreposto->setEnabled(!escolheRepresentante);
    FFormulario->Rotulo(Linha(edtPrevEntrega))
        ->setText(ligado("USAR_DTFATURAMENTO_DTENTREGA") ? QStringLiteral("Prev. Faturam.:")
                                                         : QStringLiteral("Prev. Entrega:"));

    const bool ocultarPreposto = ligado("OCULTAR_COMISSAO_PREPOSTO");
    const bool ocultarRepresentante = ligado("OCULTAR_COMISSAO_REPRES");
    for (QWidget* l : FComissoesRepresentante)
        l->setVisible(!ocultarRepresentante);
    // Hiding the representative's commissions hides these as well; the preposto's own parameter
    // hides just these.
    for (QWidget* l : FComissoesPreposto)
        l->setVisible(!ocultarRepresentante && !ocultarPreposto);
    // The button is needed only where the parameter hides the commissions; it brings them back for
    // a while.
    FBotaoComissao->setVisible(ocultarRepresentante);

    Linha(edtTransportadora)->setVisible(ligado("EXIBIR_TRANSPORTADORA"));
    Linha(edtNFTriangular)->setVisible(ligado("NF_TRIANGULAR"));
    memoObservacao->setReadOnly(ligado("BLOQUEAR_OBS"));
    edtEmissao->setEnabled(!ligado("BLOQUEAR_DTEMISSAO"));
    cbTipoFrete->setEnabled(!ligado("BLOQUEAR_TIPOFRETE"));
    cbPrioridade->setEnabled(!ligado("BLOQUEAR_PRIORIDADE"));
    edtDesconto->setEnabled(!ligado("BLOQUEAR_DESCONTO"));
    edtDescontoTabela->setEnabled(!ligado("BLOQUEAR_DESCONTO_TAB"));
    btnDescontoComposto->setVisible(ligado("CALCULAR_DESCONTO_COMPOSTO"));
    const bool tipoProntaEntrega =
        FPedido.dm().getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("TIPO_PRONTAENTREGA_PADRAO"),
                                     QStringLiteral("-1")) != QLatin1String("-1");
    // The type is locked when both hold: the order has ProntaEntrega 1 and a default type other
    // than "-1" is configured for it.
    cbTipoPedido->setEnabled(!(FPedido.ProntaEntrega == 1 && tipoProntaEntrega));
}

// Reads the four percentages back from the order; call it after any change that recalculates them,
// such as a new representative or discount.
void TfrmConcluir::mostrarComissoes() {
    edtComissFat->setValue(FPedido.ComissFat());
    edtComissRec->setValue(FPedido.ComissRec());
    edtComissFatP->setValue(FPedido.ComisFatP());
    edtComissRecP->setValue(FPedido.ComisRecP());
}

void TfrmConcluir::mostrarTotais() {
    // A narrow screen breaks the line between the figures, never inside one ("Total / líquido").
    const auto inteiro = [](QString texto) { return texto.replace(QLatin1Char(' '), QChar::Nbsp); };
    const QStringList partes{QStringLiteral("Referências: ") + QString::number(FPedido.ListaCompra().Count()),
                             QStringLiteral("Pares: ") +
                                 FormatFloat(QStringLiteral("##0"), FPedido.QuantidadeTotal),
                             QStringLiteral("Total bruto: ") + moeda(FPedido.ValorBruto),
                             QStringLiteral("Descontos: ") + moeda(FPedido.ValorDescto()),
                             QStringLiteral("Total líquido: ") + moeda(FPedido.ValorTotal)};
    QStringList inteiras;
    for (const QString& parte : partes)
        inteiras << inteiro(parte);
    lblTotais->setText(inteiras.join(QStringLiteral("     ")));
}

// Takes both discounts from the fields into the order and refreshes what depends on them. It may
// be called at any time: with unchanged values it returns before repricing or calling
// AoAlterarDescontos.
void TfrmConcluir::aplicarDescontos() {
    if (FPreenchendo) return;
    const double desconto = edtDesconto->Value();
    const double descontoTabela = edtDescontoTabela->Value();
    if (desconto == FPedido.Desconto() && descontoTabela == FPedido.DescontoTabela()) return;
    FPedido.setDesconto(desconto);
    FPedido.setDescontoTabela(descontoTabela);
    mostrarComissoes();
    mostrarTotais();
    if (AoAlterarDescontos) AoAlterarDescontos();
}

void TfrmConcluir::acExibirComissaoExecute() {
    // The first row tells the state of the group. isHidden looks at the row's own flag, so it does
    // not depend on whether the screen itself is visible.
    const bool exibir = FComissoesRepresentante.first()->isHidden();
    for (QWidget* l : FComissoesRepresentante)
        l->setVisible(exibir);
    if (!ligado("OCULTAR_COMISSAO_PREPOSTO"))
        for (QWidget* l : FComissoesPreposto)
            l->setVisible(exibir);
    // The grid holds just the rows that are not hidden, so it must be laid out again after the
    // change.
    AfterOrientation();
}

void TfrmConcluir::acDescontoCompostoExecute() {
    if (!FDescontoComposto) {
        // Created on first use and kept for later openings.
        FDescontoComposto = new TPopDescontoComposto(MainLayout);
        FDescontoComposto->onOKClick = [this](double desconto) {
            edtDesconto->setValue(desconto);
            // A value set by code does not end an edit, so the discount has to be applied here
            // explicitly.
            aplicarDescontos();
        };
    }
    FDescontoComposto->Popup();
}

// Remembers the open search so that the Back key can close it before leaving the screen.
void TfrmConcluir::abrirPesquisa(TPesquisa* pesquisa) {
    FPesquisaAberta = pesquisa;
    pesquisa->Popup();
}

// Opens the search with the current representative marked. The callback is set again on every
// opening, so the choice reaches this screen's order.
void TfrmConcluir::escolherRepresentante() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaRepresentante>(MainLayout, FContexto.db.connectionName());
    pesquisa->setSelecionado(QString::number(FPedido.Representante.Codigo()));
    const auto escolha =
        AoEscolher(pesquisa, QStringLiteral("É necessário selecionar um representante para continuar."),
                   [this](const QString& codigo) {
                       FPedido.Representante.setCodigo(codigo.toInt());
                       // Recalculated for the new representative before the commissions are shown
                       // again.
                       FPedido.CalcularDesconto();
                       edtRepresentante->setText(FPedido.Representante.Nome);
                       mostrarComissoes();
                   });
    pesquisa->onOKClick = [escolha](const QString& codigo, const QString&) { escolha(codigo); };
    abrirPesquisa(pesquisa);
}

void TfrmConcluir::escolherPreposto() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaPreposto>(MainLayout, FContexto.db.connectionName());
    // Passes the order's present representative to the search, so it must be set on every opening,
    // not just once.
    pesquisa->Repres = FPedido.Representante.Codigo();
    pesquisa->setSelecionado(QString::number(FPedido.Preposto.Codigo()));
    const auto escolha =
        AoEscolher(pesquisa, QStringLiteral("É necessário selecionar um preposto para continuar."),
                   [this](const QString& codigo) {
                       FPedido.Preposto.setCodigo(codigo.toInt());
                       FPedido.CalcularDesconto();
                       edtPreposto->setText(FPedido.Preposto.Nome);
                       mostrarComissoes();
                   });
    pesquisa->onOKClick = [escolha](const QString& codigo, const QString&) { escolha(codigo); };
    abrirPesquisa(pesquisa);
}

// Works like the other searches, but a new carrier needs no recalculation.
void TfrmConcluir::escolherTransportadora() {
    auto* pesquisa =
        PesquisaCompartilhada<TPesquisaTransportadora>(MainLayout, FContexto.db.connectionName());
    pesquisa->setSelecionado(QString::number(FPedido.Transportadora.Codigo()));
    const auto escolha =
        AoEscolher(pesquisa, QStringLiteral("É necessário selecionar uma transportadora para continuar."),
                   [this](const QString& codigo) {
                       FPedido.Transportadora.setCodigo(codigo.toInt());
                       edtTransportadora->setText(FPedido.Transportadora.Nome);
                   });
    pesquisa->onOKClick = [escolha](const QString& codigo, const QString&) { escolha(codigo); };
    abrirPesquisa(pesquisa);
}

void TfrmConcluir::escolherNFTriangular() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaCliente>(MainLayout, FContexto.db.connectionName());
    // The client search is told that it serves the NF Triangular field and who is logged in. No
    // current choice is marked here, unlike in the other searches.
    pesquisa->NFTriangular = true;
    pesquisa->RepresLogado = FContexto.usuario.Codigo;
    pesquisa->SubAgenteLogado = FContexto.usuario.EhPreposto();
    pesquisa->onOKClick =
        AoEscolher(pesquisa, QStringLiteral("É necessário selecionar um cliente para continuar."),
                   [this](const QString& codigo) {
                       FPedido.NFTriangular.setCodigo(codigo.toInt());
                       edtNFTriangular->setText(FPedido.NFTriangular.Nome);
                   });
    abrirPesquisa(pesquisa);
}

// Scrolls to the field that caused a refusal and focuses it. Itens and Nenhum have no field on
// this screen. A new value of the enum needs a case here, or alvo stays null.
void TfrmConcluir::focar(TCampoConclusao campo) {
    QWidget* alvo = nullptr;
    switch (campo) {
    case TCampoConclusao::Emissao:
        alvo = edtEmissao;
        break;
    case TCampoConclusao::PrevisaoEntrega:
        alvo = edtPrevEntrega;
        break;
    case TCampoConclusao::NumeroCliente:
        alvo = edtNumeroCliente;
        break;
    case TCampoConclusao::Prioridade:
        alvo = cbPrioridade;
        break;
    case TCampoConclusao::TipoFrete:
        alvo = cbTipoFrete;
        break;
    case TCampoConclusao::TipoPedido:
        alvo = cbTipoPedido;
        break;
    case TCampoConclusao::Desconto:
        alvo = edtDesconto;
        break;
    case TCampoConclusao::Itens:
    case TCampoConclusao::Nenhum:
        return;
    }
    FRolagem->ensureWidgetVisible(alvo);
    alvo->setFocus();
}

void TfrmConcluir::acConcluirExecute() {
    // The action is disabled during the pause and while an order is being sent, so a repeated
    // trigger ends here.
    if (!acConcluir->isEnabled()) return;
    // A discount still being typed counts.
    aplicarDescontos();
    habilitarConcluir(false);
    // The screen may be closed and destroyed during the pause; no member may be used before this
    // pointer has been tested.
    const QPointer<TfrmConcluir> viva(this);
    Pausa(PausaConclusao);
    if (!viva) return;
    // Enabled again before the save, so that a failed save can be retried.
    habilitarConcluir(true);
    TRecusaConclusao recusa;
    try {
        // The check can refuse with a message and a field, or fail with an AppError; in both cases
        // nothing is saved and the screen stays open.
        recusa = VerificarConclusao(FPedido);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Read back after the check and before its result is tested, so the figures on screen are
    // those of the order even when it is refused.
    mostrarComissoes();
    mostrarTotais();
    if (recusa.Recusado()) {
        Mensagem(recusa.Mensagem);
        focar(recusa.Campo);
        return;
    }
    salvar();
}

// The action and its menu button change together: acConcluirExecute tests the action, while the
// user sees the button.
void TfrmConcluir::habilitarConcluir(bool habilitado) {
    acConcluir->setEnabled(habilitado);
    FBotaoConcluir->setEnabled(habilitado);
}

void TfrmConcluir::salvar() {
    // Any value other than 0 goes to the background send, which has its own ending; other orders
    // are recorded directly.
    if (FPedido.ProntaEntrega != 0) {
        enviarProntaEntrega();
        return;
    }
    try {
        GravarPedido(FPedido);
    } catch (const AppError& e) {
        // The order stays on screen as it was typed; the user may try again.
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // The answer to the message comes through a callback, by which time the screen may be gone;
    // terminar runs only if it still exists.
    const QPointer<TfrmConcluir> viva(this);
    Mensagem(QStringLiteral("Pedido Concluído."), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK},
             [viva](TMsgDlgBtn) {
                 if (viva) viva->terminar();
             });
}

void TfrmConcluir::terminar() {
    // Copied first because Close may destroy the screen, and the member with it. Nothing after
    // Close may touch a member.
    const std::function<void()> concluir = AoConcluir;
    Close(false);
    if (concluir) concluir();
}

// Concluir stays disabled while the order is on its way: it is never sent twice. The send shows its own
// messages; on success the entry is over, otherwise everything stays as it was for another attempt.
void TfrmConcluir::enviarProntaEntrega() {
    habilitarConcluir(false);
    // The data to send is built from the order here, before the background work starts.
    EnviarEmSegundoPlano(this, TPedidoParaEnvio::De(FPedido), EnviarProntaEntrega,
                         [this](const TResultadoEnvioPronta& resultado) {
                             if (!resultado.Sucesso) {
                                 habilitarConcluir(true);
                                 return;
                             }
                             // The code, status and number that came back are stored before
                             // terminar, so AoConcluir finds them in the order.
                             FPedido.Codigo = resultado.Codigo;
                             FPedido.Situacao = resultado.Situacao;
                             FPedido.Numero = resultado.Numero;
                             terminar();
                         });
}

void TfrmConcluir::acVoltarExecute() {
    // A discount still being typed is kept, as with the other fields, which are already in the
    // order.
    aplicarDescontos();
    Close(false);
}

// Back and Escape first close an open search and leave the screen only when none is open. Other
// keys go to the base class.
void TfrmConcluir::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Back && e->key() != Qt::Key_Escape) {
        TfrmPadrao::keyPressEvent(e);
        return;
    }
    if (FPesquisaAberta && FPesquisaAberta->isOpen())
        FPesquisaAberta->setIsOpen(false);
    else
        acVoltarExecute();
}

// Opens the matching search when a read-only field is released. The representative and preposto
// fields follow the state that aplicarParametros gave their buttons. The event is always passed on
// to the base class, so the field still receives its normal handling.
bool TfrmConcluir::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::MouseButtonRelease) return TfrmPadrao::eventFilter(alvo, evento);
    if (alvo == edtRepresentante && !btnRepresentante->isHidden())
        escolherRepresentante();
    else if (alvo == edtPreposto && !btnLimparPreposto->isHidden() && btnLimparPreposto->isEnabled())
        escolherPreposto();
    else if (alvo == edtTransportadora)
        escolherTransportadora();
    else if (alvo == edtNFTriangular)
        escolherNFTriangular();
    return TfrmPadrao::eventFilter(alvo, evento);
}

// One column in portrait, two in landscape; also called whenever rows are shown or hidden.
void TfrmConcluir::AfterOrientation() {
    FFormulario->Dispor(Orientation() == TFormOrientation::foVertical ? 1 : 2);
}

void TfrmConcluir::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    const QRect area = AreaCliente();
    const int totais = Orientation() == TFormOrientation::foVertical ? kAlturaTotais + 24 : kAlturaTotais;
    FRolagem->setGeometry(area.adjusted(0, 0, 0, -totais));
    // QRect::bottom() is the last row inside the area, hence the + 1. With a top of 0, a height of
    // 600 and a bar of 64, the scroll area ends at 535 and the bar starts at 536.
    lblTotais->setGeometry(area.left(), area.bottom() - totais + 1, area.width(), totais);
    AfterOrientation();
}
