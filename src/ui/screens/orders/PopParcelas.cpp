/*
 * Edits an order's installments as a list of day counts, one row widget each in FItens. Abrir
 * fills the rows from the order and gerarLinhas from the generator, and both go through
 * mostrarLinhas, which throws away the old rows and lays the window out again. Confirmar reads the
 * rows back with Dias and hands them to DefinirParcelas, and generating rows does not change the
 * installments the order holds. The dialog keeps a reference to the order, so the order has to
 * outlive it.
 */
#include "PopParcelas.h"

#include "ParcelaItem.h"
#include "app/AppError.h"
#include "orders/OrderModule.h"
#include "orders/Parcelamento.h"
#include "orders/uPedido.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"

#include <QVBoxLayout>

namespace {

constexpr int kMargem = 12;
// Caption and field together: the field starts 22 below the top and is 40 high, which makes 62,
// and 4 are left over.
constexpr int kAlturaCampos = 66;
constexpr int kAlturaTitulo = 50;
constexpr int kLinhasVisiveis = 4; // the window is never shorter than this many rows

TVXNumberEdit* campoInteiro(QWidget* pai, const QString& nome) {
    auto* campo = new TVXNumberEdit(pai);
    campo->setObjectName(nome);
    campo->DecimalPlaces = 0;
    campo->setFont(Theme::font(15));
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return campo;
}

TVXLabel* legenda(const QString& texto, QWidget* pai) {
    auto* l = new TVXLabel(texto, pai);
    l->setFont(Theme::font(13, true));
    return l;
}

} // namespace

TPopParcelas::TPopParcelas(QWidget* area, TPedido& pedido)
    : TPopDialog(area)
    , edtQuantidade(campoInteiro(RectContents, QStringLiteral("edtQuantidade")))
    , edtIntervalo(campoInteiro(RectContents, QStringLiteral("edtIntervalo")))
    , btnGerar(new TVXSpeedButton(QStringLiteral("Gerar"), TVXSpeedButton::TEstilo::Primario, RectContents))
    , FPedido(pedido)
    , lblQuantidade(legenda(QStringLiteral("Quantidade"), RectContents))
    , lblIntervalo(legenda(QStringLiteral("Intervalo (dias)"), RectContents))
    , FLista(new TVXScrollBox(RectContents)) {
    setObjectName(QStringLiteral("popParcelas"));
    setTitle(QStringLiteral("Parcelas"));
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setFont(Theme::font(15, true));
    FLista->setScrollBars(TVXScrollBox::bsVertical);
    auto* coluna = new QVBoxLayout(FLista->Content());
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The stretch stays last and pushes the rows to the top; mostrarLinhas inserts every row in
    // front of it.
    coluna->addStretch();
    connect(btnGerar, &QAbstractButton::clicked, this, [this] { Gerar(); });
    setOnOKClick([this] { Confirmar(); });
    setOnCancelClick([this] { Cancelar(); });
}

// An order with installments at 30, 60 and 90 days opens with three rows and 3 in the quantity.
// The interval starts at 0 because only the days of each installment are read from the order.
void TPopParcelas::Abrir(std::function<void()> AoConfirmar) {
    FAoConfirmar = std::move(AoConfirmar);
    QList<int> dias;
    for (const TParcela& p : FPedido.Parcelas())
        dias << p.Dias;
    mostrarLinhas(dias);
    edtQuantidade->setValue(dias.size());
    edtIntervalo->setValue(0);
    Popup();
    dispor();
}

// Asks the row widgets on each call, in the order shown, so the result follows what the rows hold
// now and not what was last generated.
QList<int> TPopParcelas::Dias() const {
    QList<int> dias;
    for (const TParcelaItem* item : FItens)
        dias << item->Dias();
    return dias;
}

// With no rows there is nothing to lose, so generation starts without a question. Otherwise it
// goes on in the callback, and only for Yes.
void TPopParcelas::Gerar() {
    if (FItens.isEmpty()) {
        gerarLinhas();
        return;
    }
    Mensagem(
        QStringLiteral("Esta operação irá excluir as parcelas atuais para gerar as novas. Deseja continuar?"),
        TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn botao) {
            if (botao == TMsgDlgBtn::mbYes) gerarLinhas();
        });
}

// GerarParcelas runs before mostrarLinhas is entered, so when it throws an AppError the rows
// already listed stay as they are and only the message appears.
void TPopParcelas::gerarLinhas() {
    edtQuantidade->Normalizar();
    edtIntervalo->Normalizar();
    try {
        mostrarLinhas(GerarParcelas(edtQuantidade->Value(), edtIntervalo->Value(),
                                    FPedido.dm().PrazoPagamento().PrazoMedio));
    } catch (const AppError& e) {
        Mensagem(e.mensagem());
    }
}

// Deleting a row widget also takes it out of its layout, so only the stretch is left and the new
// rows can go in at index 0, 1, 2 and so on. Rows are numbered from 1.
void TPopParcelas::mostrarLinhas(const QList<int>& dias) {
    qDeleteAll(FItens);
    FItens.clear();
    auto* coluna = static_cast<QVBoxLayout*>(FLista->Content()->layout());
    for (int i = 0; i < dias.size(); ++i) {
        auto* item = new TParcelaItem(i + 1, dias[i], FLista->Content());
        coluna->insertWidget(i, item);
        FItens << item;
    }
    dispor();
}

// An empty text from DefinirParcelas means the order took the rows. Any other text is shown and
// the window stays open with the rows untouched.
void TPopParcelas::Confirmar() {
    const QString problema = DefinirParcelas(FPedido, Dias());
    if (!problema.isEmpty()) {
        Mensagem(problema);
        return;
    }
    setIsOpen(false);
    if (FAoConfirmar) FAoConfirmar();
}

// Looks at the order's own installments and not at the rows listed: after generating three rows
// for an order that has none, cancelling is still refused until OK has stored them.
void TPopParcelas::Cancelar() {
    if (FPedido.Parcelas().Count() == 0) {
        Mensagem(QStringLiteral(
            "Não é possível cancelar. Deve ser gerada ao menos uma parcela para este pedido."));
        return;
    }
    setIsOpen(false);
}

void TPopParcelas::resizeEvent(QResizeEvent* e) {
    TPopDialog::resizeEvent(e);
    dispor();
}

void TPopParcelas::dispor() {
    QWidget* area = Layout();
    if (!area) return;
    // With 2 rows the height is still computed for 4. When the area is too low for all the rows
    // the window is capped and the list, which gets the height left over, scrolls.
    const int linhas = std::max<int>(int(FItens.size()), kLinhasVisiveis);
    const int altura = kAlturaTitulo + 2 * kMargem + kAlturaCampos + 8 + linhas * TParcelaItem::Altura + 4;
    setWindowSize(std::min(area->width() - 16, 460), std::min(area->height() - 16, altura));
    const QRect r = RectContents->rect().adjusted(kMargem, kMargem, -kMargem, -kMargem);
    // Quantity and interval side by side, "Gerar" after them.
    const int larguraGerar = 100;
    // For an inner width of 436 each field gets (436 - 100 - 24) / 2 = 156, and 156 + 12 + 156 +
    // 12 + 100 fills the line again.
    const int campo = (r.width() - larguraGerar - 2 * kMargem) / 2;
    lblQuantidade->setGeometry(r.left(), r.top(), campo, 20);
    edtQuantidade->setGeometry(r.left(), r.top() + 22, campo, 40);
    lblIntervalo->setGeometry(r.left() + campo + kMargem, r.top(), campo, 20);
    edtIntervalo->setGeometry(r.left() + campo + kMargem, r.top() + 22, campo, 40);
    // QRect::right() is left + width - 1, so the + 1 brings the button flush with the right edge.
    btnGerar->setGeometry(r.right() - larguraGerar + 1, r.top() + 22, larguraGerar, 40);
    FLista->setGeometry(r.left(), r.top() + kAlturaCampos + 8, r.width(), r.height() - kAlturaCampos - 8);
}
