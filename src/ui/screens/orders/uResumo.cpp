/*
 * Shows an order's items as a scrolling list of rows with the totals below, and offers the actions
 * that change them. Excluir and CopiarProduto alter the item list itself, so they go through
 * itensAlterados, which rebuilds the rows, tells the owner and recalculates; changes inside
 * existing items need only Recalcular. Either way mostrarTotais then refreshes the labels, rows
 * and price controls from the order and calls AoRecalcular. mostrarBarra decides from the
 * selection, the kind of order and the settings which buttons are visible. Avancar hands the order
 * on once the check reports no problem.
 */
#include "uResumo.h"

#include "PopupResumoItem.h"
#include "PrecosPrazos.h"
#include "ResumoLinha.h"
#include "app/AppError.h"
#include "app/Formatos.h"
#include "orders/Caixas.h"
#include "orders/ConferenciaItem.h"
#include "orders/DescricaoItem.h"
#include "orders/OrderModule.h"
#include "orders/ResumoPedido.h"
#include "orders/uPedido.h"
#include "prontaentrega/AceiteLote.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

QString valor(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

TfrmResumo::TfrmResumo(TPedido& pedido, QWidget* parent)
    : TfrmPadrao(parent)
    , lblTabela(new TVXLabel(MainLayout))
    , lblPrazo(new TVXLabel(MainLayout))
    , lblReferencias(new TVXLabel(MainLayout))
    , lblPares(new TVXLabel(MainLayout))
    , lblTotalLiquido(new TVXLabel(MainLayout))
    , lblTotalBruto(new TVXLabel(MainLayout))
    , lblDescontos(new TVXLabel(MainLayout))
    , FPedido(pedido)
    , FLista(new TVXScrollBox(MainLayout)) {
    setObjectName(QStringLiteral("frmResumo"));
    // The title bar lays its buttons from right to left.
    acAvancar = acaoDaBarra(QStringLiteral("Avancar"), QStringLiteral("Avançar"), [this] { Avancar(); });
    acTabelaPreco =
        acaoDaBarra(QStringLiteral("acTabelaPreco"), QStringLiteral("Preços"), [this] { AbrirMenuPreco(); });
    acAlterarMarca =
        acaoDaBarra(QStringLiteral("AlterarMarca"), QStringLiteral("Marca"), [this] { AlterarMarca(); });
    // Made with novaAcao, so it has no bar button and no entry in FBotoesBarra; FAdicionarEstoque
    // offers it at the end of the list instead.
    acAddProntaEntrega =
        novaAcao(QStringLiteral("acAddProntaEntrega"), QStringLiteral("Adicionar itens do estoque"), [this] {
            if (AdicionarProntaEntrega) AdicionarProntaEntrega();
        });
    acReprocessarPrecos = acaoDaBarra(QStringLiteral("acReprocessarPrecos"), QStringLiteral("Reprocessar"),
                                      [this] { ReprocessarPrecos(); });
    acGradeIgual =
        acaoDaBarra(QStringLiteral("GradeIgual"), QStringLiteral("Grade igual"), [this] { GradeIgual(); });
    acCopiarProduto = acaoDaBarra(QStringLiteral("CopiarProduto"), QStringLiteral("Copiar produto"),
                                  [this] { CopiarProduto(); });
    acCopiarGrade =
        acaoDaBarra(QStringLiteral("CopiarGrade"), QStringLiteral("Copiar grade"), [this] { CopiarGrade(); });
    acExcluir = acaoDaBarra(QStringLiteral("Excluir"), QStringLiteral("Excluir"), [this] { Excluir(); });
    acCancelarSelecao = acaoDaBarra(QStringLiteral("CancelarSelecao"), QStringLiteral("Cancelar"),
                                    [this] { CancelarSelecao(); });
    acVoltar = acaoDaBarra(QStringLiteral("Voltar"), QStringLiteral("Voltar"), [this] { Voltar(); });
    FPrecos = new TPrecosPrazos([this]() -> TPedido& { return FPedido; }, MainLayout, this);
    // A change reported by the price controls recalculates the order, and mostrarTotais then
    // refreshes those controls in turn.
    FPrecos->AoAlterar = [this] { Recalcular(); };
    // These members are aliases of the actions FPrecos created, so the bar menu and the footer
    // buttons trigger the same objects. They must be set before botaoRodape receives them.
    acTabela = FPrecos->acTabela;
    acPrazoPagamento = FPrecos->acPrazoPagamento;
    acOutrosPrazos = FPrecos->acOutrosPrazos;
    acParcelas = FPrecos->acParcelas;
    // The price table and the term are also changed where they are shown.
    FAlterarTabela = botaoRodape(acTabela);
    FAlterarPrazo = botaoRodape(acPrazoPagamento);
    FLista->setScrollBars(TVXScrollBox::bsVertical);
    auto* coluna = new QVBoxLayout(FLista->Content());
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // A ready-delivery order is filled from the factory's stock: the way there follows the last row.
    FAdicionarEstoque =
        new TVXSpeedButton(acAddProntaEntrega->text(), TVXSpeedButton::TEstilo::Primario, FLista->Content());
    FAdicionarEstoque->setObjectName(QStringLiteral("btnAddProntaEntrega"));
    FAdicionarEstoque->setAction(acAddProntaEntrega);
    FAdicionarEstoque->setFont(Theme::font(15, true));
    FAdicionarEstoque->setMinimumHeight(48);
    // The button and the stretch go in before any row. AtualizarLinhas inserts each row at its
    // item's position, which pushes them down: with three items the rows take 0 to 2, the button 3
    // and the stretch 4.
    coluna->addWidget(FAdicionarEstoque);
    coluna->addStretch();
    for (TVXLabel* l : {lblTabela, lblPrazo, lblReferencias, lblPares})
        l->setFont(Theme::font(14));
    for (TVXLabel* l : {lblTotalLiquido, lblTotalBruto, lblDescontos}) {
        l->setFont(Theme::font(14, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Rows come first because the totals show the number of rows as the reference count.
    AtualizarLinhas();
    AtualizarTotais();
}

// Creates an action with its bar button and remembers the button under the action. mostrarBarra
// looks buttons up here and uses the result without a null test, so an action it shows or hides
// must be created by this method.
QAction* TfrmResumo::acaoDaBarra(const QString& nome, const QString& texto, std::function<void()> executar) {
    QAction* acao = novaAcao(nome, texto, std::move(executar));
    FBotoesBarra.insert(acao, AdicionarBotaoMenu(acao));
    return acao;
}

// Only the exact value "S" turns a parameter on; any other answer counts as off.
bool TfrmResumo::ligado(const char* parametro) const {
    return FPedido.dm().getConfiguracao(QStringLiteral("PEDVENDA"), QString::fromLatin1(parametro),
                                        QStringLiteral("N")) == QLatin1String("S");
}

// Works out each button's visibility anew from the current state instead of toggling it, so
// repeated calls give the same result. It reads the order's settings, which must still be there
// when it is called.
void TfrmResumo::mostrarBarra() {
    const bool selecao = ModoSelecao();
    const bool pronta = FPedido.ProntaEntrega != 0;
    for (QAction* a : {acVoltar, acTabelaPreco, acReprocessarPrecos, acAvancar})
        FBotoesBarra[a]->setVisible(!selecao);
    for (QAction* a : {acExcluir, acCancelarSelecao})
        FBotoesBarra[a]->setVisible(selecao);
    // A brand for every item is no action on the selected rows.
    FBotoesBarra[acAlterarMarca]->setVisible(!selecao && !pronta && ligado("ALTERAR_MARCA_TODOS_ITENS"));
    FAdicionarEstoque->setVisible(!selecao && pronta);
    const QList<int> selecionadas = Selecionadas();
    // A grade can be copied only among two or more rows that share one grade code: codes 5, 5, 5
    // show the button, while 5, 5, 7 hide it.
    bool copiar = selecionadas.size() >= 2 && !pronta && !ligado("TRAVAR_COPIA_GRADE_ITENS");
    if (copiar) {
        const QString codigo = CodigoGrade(FPedido.ListaCompra().getItem(selecionadas.first()).Grade);
        for (int i : selecionadas)
            copiar = copiar && CodigoGrade(FPedido.ListaCompra().getItem(i).Grade) == codigo;
    }
    FBotoesBarra[acCopiarGrade]->setVisible(copiar);
    for (QAction* a : {acCopiarProduto, acGradeIgual})
        FBotoesBarra[a]->setVisible(selecionadas.size() == 1 && !pronta);
}

// Returns positions in the order the rows were selected, not in list order: selecting row 4 and
// then row 1 gives 4, 1. CopiarGrade takes its source from that order, while Excluir has to sort.
// Items are matched by address, so two items with equal contents stay distinct.
QList<int> TfrmResumo::Selecionadas() const {
    // A row counts while it shows selected and its item is still in the order.
    QList<int> posicoes;
    for (TResumoLinha* linha : FSelecao) {
        // Membership in FLinhas is tested before the row is dereferenced, so a pointer to a row no
        // longer listed is passed over.
        if (!FLinhas.contains(linha) || !linha->Selecionada()) continue;
        for (int i = 0; i < FPedido.ListaCompra().Count(); ++i)
            if (&FPedido.ListaCompra().getItem(i) == &linha->Item()) posicoes << i;
    }
    return posicoes;
}

// An index out of range or a row already selected is ignored, so a row enters FSelecao only once
// and callers need not check first.
void TfrmResumo::Selecionar(int indice) {
    if (indice < 0 || indice >= FLinhas.size() || FSelecao.contains(FLinhas[indice])) return;
    FSelecao << FLinhas[indice];
    FLinhas[indice]->setSelecionada(true);
    mostrarBarra();
}

void TfrmResumo::CancelarSelecao() {
    limparSelecao();
    mostrarBarra();
}

// Leaves the bar alone, so hideEvent can call it without reading the order's settings;
// CancelarSelecao adds the bar update.
void TfrmResumo::limparSelecao() {
    FSelecao.clear();
    for (TResumoLinha* l : FLinhas)
        l->setSelecionada(false);
}

// Leaving ends the selection. The bar is laid out again when the screen shows: while it hides (the host
// closing, say) the order's settings may already be gone.
void TfrmResumo::hideEvent(QHideEvent* e) {
    TfrmPadrao::hideEvent(e);
    limparSelecao();
}

void TfrmResumo::showEvent(QShowEvent* e) {
    TfrmPadrao::showEvent(e);
    mostrarBarra();
}

// The rows refer to the order's items, so they are rebuilt before anything else: recalculating
// repaints and counts them, and must not meet a row whose item was removed.
void TfrmResumo::itensAlterados() {
    AtualizarLinhas();
    if (AoAlterarItens) AoAlterarItens();
    Recalcular();
}

void TfrmResumo::Excluir() {
    QList<int> indices = Selecionadas();
    if (indices.isEmpty()) {
        CancelarSelecao();
        return;
    }
    // Removal runs from the highest position down, so the positions still to come stay valid. For
    // 1 and 3, item 3 goes first; removing 1 first would move item 3 to position 2.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    for (int i : indices)
        FPedido.ListaCompra().Remove(i);
    itensAlterados();
}

void TfrmResumo::Voltar() {
    // An ordinary order closes without a question. For a ready-delivery order the user must
    // confirm losing the changes, and answering no leaves the screen as it was.
    if (FPedido.ProntaEntrega == 0) {
        Close(true);
        return;
    }
    Mensagem(QStringLiteral("Você irá perder as alterações realizadas. Deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn botao) {
                 if (botao != TMsgDlgBtn::mbYes) return;
                 Close(true);
                 if (AoAbandonar) AoAbandonar();
             });
}

void TfrmResumo::CopiarGrade() {
    std::vector<TListaCompraItem*> destinos;
    for (int i : Selecionadas())
        destinos.push_back(&FPedido.ListaCompra().getItem(i));
    if (destinos.size() < 2) return;
    // The first row selected supplies the grade. It is also among the destinations, which is why
    // at least two entries are required.
    CopiarGradeItens(*destinos.front(), destinos);
    CancelarSelecao();
    Recalcular();
}

// Works on exactly one selected row. An AppError is shown and the rows and totals are left as they
// are; on success the list has changed, so the rows are rebuilt, which also ends the selection.
void TfrmResumo::CopiarProduto() {
    const QList<int> selecionadas = Selecionadas();
    if (selecionadas.size() != 1) return;
    try {
        ::CopiarProduto(FPedido, FPedido.ListaCompra().getItem(selecionadas.first()));
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    itensAlterados();
}

void TfrmResumo::GradeIgual() {
    const QList<int> selecionadas = Selecionadas();
    if (selecionadas.size() != 1) return;
    // The starting row may come back among the results; Selecionar ignores it because it is
    // already selected.
    for (int i : ItensDaMesmaGrade(FPedido, selecionadas.first()))
        Selecionar(i);
}

void TfrmResumo::AlterarMarca() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaMarca>(MainLayout, FPedido.dm().db().connectionName());
    pesquisa->setSelecionado(FPedido.CodigoMarca);
    // The picker is shared, so the handler is replaced at each opening. A new brand adds or
    // removes no item, so recalculating is enough and the rows are kept.
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString& descricao) {
        pesquisa->setIsOpen(false);
        AlterarMarcaItens(FPedido, codigo, descricao);
        Recalcular();
    };
    pesquisa->Popup();
}

QAction* TfrmResumo::novaAcao(const QString& nome, const QString& texto, std::function<void()> executar) {
    auto* acao = new QAction(texto, this);
    acao->setObjectName(nome);
    // The screen is the connection's context, so the callback, which may capture the screen, is
    // disconnected when the screen is destroyed.
    connect(acao, &QAction::triggered, this, [executar] { executar(); });
    return acao;
}

TVXSpeedButton* TfrmResumo::botaoRodape(QAction* acao) {
    auto* botao = new TVXSpeedButton(MainLayout);
    botao->setAction(acao);
    // Set after the action, so the button reads "Alterar" and not a caption taken from the action.
    botao->setText(QStringLiteral("Alterar"));
    return botao;
}

void TfrmResumo::AtualizarLinhas() {
    // FSelecao points at the same row objects, so it is emptied before they are deleted.
    FSelecao.clear();
    qDeleteAll(FLinhas);
    FLinhas.clear();
    const OrderModule& dm = FPedido.dm();
    auto* coluna = static_cast<QVBoxLayout*>(FLista->Content()->layout());
    int indice = 0;
    for (const auto& item : FPedido.ListaCompra()) {
        auto* linha = new TResumoLinha(
            *item, DescricaoItem(dm, *item),
            QImage::fromData(LoadThumbPad(dm.db(), item->Referencia, item->Padronizacao)), FLista->Content());
        // Each row's handlers keep a copy of its position. That number holds only until items are
        // added or removed, which is why such a change must rebuild the rows.
        const int posicao = indice++;
        linha->OnClick = [this, posicao](TResumoLinha*) { EditItem(posicao); };
        linha->OnSelecionar = [this, posicao](TResumoLinha*) { Selecionar(posicao); };
        coluna->insertWidget(posicao, linha);
        FLinhas << linha;
    }
    mostrarBarra();
}

// Fills the totals through CalcularResumo, as on opening the screen; Recalcular goes through
// RecalcularResumo after a change. Both then display the result the same way.
void TfrmResumo::AtualizarTotais() {
    CalcularResumo(FPedido);
    mostrarTotais();
}

void TfrmResumo::Recalcular() {
    RecalcularResumo(FPedido);
    mostrarTotais();
}

void TfrmResumo::mostrarTotais() {
    // A code of 0 or less means nothing is chosen, so the description is left blank after its
    // caption.
    const QString prazo = FPedido.PrazoPagamento.Codigo() > 0 ? FPedido.PrazoPagamento.Descricao : QString();
    const QString tabela = FPedido.TabelaPreco.Codigo() > 0 ? FPedido.TabelaPreco.Descricao : QString();
    lblPrazo->setText(QStringLiteral("Prazo Pagamento: ") + prazo);
    lblTabela->setText(QStringLiteral("Tabela de Preços: ") + tabela);
    lblReferencias->setText(QStringLiteral("Referências: %1").arg(FLinhas.size()));
    lblPares->setText(QStringLiteral("Pares: ") +
                      FormatFloat(QStringLiteral("##0"), FPedido.QuantidadeTotal));
    lblTotalLiquido->setText(QStringLiteral("Total líquido: R$ ") + valor(FPedido.ValorTotal));
    lblTotalBruto->setText(QStringLiteral("Total bruto: R$ ") + valor(FPedido.ValorBruto));
    lblDescontos->setText(QStringLiteral("Descontos: R$ ") + valor(FPedido.ValorDescto()));
    // Items are changed in place and their rows kept, so the rows must be repainted to show the
    // new values.
    for (TResumoLinha* l : FLinhas)
        l->update();
    FPrecos->Atualizar();
    if (AoRecalcular) AoRecalcular();
}

TMenuPreco* TfrmResumo::MenuPreco() const {
    return FPrecos->Menu();
}

TPopParcelas* TfrmResumo::Parcelas() const {
    return FPrecos->Parcelas();
}

void TfrmResumo::AbrirMenuPreco() {
    FPrecos->Abrir(FBotoesBarra[acTabelaPreco]);
}

void TfrmResumo::AbrirParcelas() {
    FPrecos->AbrirParcelas();
}

// The index is checked against the current list before use. The editor is created at the first
// edit and reused afterwards, and it recalculates the order through the callback it is given.
void TfrmResumo::EditItem(int indice) {
    if (indice < 0 || indice >= FPedido.ListaCompra().Count()) return;
    if (!FEditor) FEditor = new TPopupResumoItem(MainLayout, FPedido);
    FEditor->SetLayout(MainLayout);
    FEditor->Editar(FPedido.ListaCompra().getItem(indice), [this] { Recalcular(); });
}

void TfrmResumo::Avancar() {
    // An empty text means the order passed; anything else is shown as the reason and the user
    // stays here.
    const QString problema = ConferirResumo(FPedido);
    if (!problema.isEmpty()) {
        Mensagem(problema);
        return;
    }
    if (AbrirConclusao) AbrirConclusao(FPedido);
}

// Prices are recalculated only after a yes, inside the callback. The call there needs its leading
// :: to reach the free function, because this method has the same name and would hide it.
void TfrmResumo::ReprocessarPrecos() {
    Mensagem(QStringLiteral("Esta operação irá reprocessar o preço unitário dos itens. Deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn botao) {
                 if (botao != TMsgDlgBtn::mbYes) return;
                 ::ReprocessarPrecos(FPedido);
                 Recalcular();
             });
}

// Back and Escape undo one layer per press: an open brand picker, then the item editor, then
// whatever FPrecos closes, and only with none of these open do they leave through acVoltar. Other
// keys go to the base class.
void TfrmResumo::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Back && e->key() != Qt::Key_Escape) {
        TfrmPadrao::keyPressEvent(e);
        return;
    }
    // The brand picker may sit over the item editor: it goes first.
    for (TPesquisaMarca* p : findChildren<TPesquisaMarca*>())
        if (p->isOpen()) {
            p->setIsOpen(false);
            return;
        }
    if (FEditor && FEditor->isOpen()) {
        FEditor->setIsOpen(false);
        return;
    }
    if (FPrecos->FecharPesquisa()) return;
    acVoltar->trigger();
}

void TfrmResumo::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

// Places the list above a footer whose height depends on the width. Below 700 the footer is one
// column, with the totals under the other labels; from 700 up it is two halves side by side.
void TfrmResumo::dispor() {
    const QRect a = AreaCliente().adjusted(12, 8, -12, -8);
    const bool estreito = a.width() < 700;
    const int alturaRodape = estreito ? 150 : 80;
    FLista->setGeometry(a.left(), a.top(), a.width(), a.height() - alturaRodape);
    // The footer starts 8 pixels under the list. In the narrow layout its last line ends 72 + 48 +
    // 22 = 142 pixels below y, which just fits the 150 reserved.
    const int y = a.bottom() - alturaRodape + 8;
    const int metade = estreito ? a.width() : a.width() / 2;
    // The 90 pixels taken off leave room for the "Alterar" button. With a half of 400 the label is
    // 310 wide, and the button runs from 314 to 394, measured from the left edge.
    lblTabela->setGeometry(a.left(), y, metade - 90, 22);
    lblPrazo->setGeometry(a.left(), y + 24, metade - 90, 22);
    FAlterarTabela->setGeometry(a.left() + metade - 86, y - 2, 80, 26);
    FAlterarPrazo->setGeometry(a.left() + metade - 86, y + 22, 80, 26);
    lblReferencias->setGeometry(a.left(), y + 48, metade / 2, 22);
    lblPares->setGeometry(a.left() + metade / 2, y + 48, metade / 2, 22);
    const int xTotais = estreito ? a.left() : a.left() + metade;
    const int yTotais = estreito ? y + 72 : y;
    lblTotalBruto->setGeometry(xTotais, yTotais, metade, 22);
    lblDescontos->setGeometry(xTotais, yTotais + 24, metade, 22);
    lblTotalLiquido->setGeometry(xTotais, yTotais + 48, metade, 22);
}
