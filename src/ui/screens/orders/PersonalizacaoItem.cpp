/*
 * Shows one slot as a row and lets the user choose its material and colour. The row keeps no
 * choice of its own: a picker's OK handler writes the code to the slot, and mostrar then rereads
 * the texts from it. The slot is held by reference, so it must outlive the row.
 */
#include "PersonalizacaoItem.h"

#include "orders/EdicaoPersonalizacao.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QGridLayout>
#include <QPainter>

namespace {

// The fields are flat buttons and not text inputs, so a value can only come from a picker.
TVXSpeedButton* campo(const QString& nome, QWidget* pai) {
    auto* b = new TVXSpeedButton(QString(), TVXSpeedButton::TEstilo::Plano, pai);
    b->setObjectName(nome);
    b->setFont(Theme::font(15));
    b->setMinimumWidth(120);
    b->setFixedHeight(40);
    return b;
}

TVXLabel* legenda(const QString& texto, QWidget* pai) {
    auto* l = new TVXLabel(texto, pai);
    l->setFont(Theme::font(12));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::dimText.name()));
    return l;
}

// The field's text: the description chosen, a dash when the type does not use it.
QString textoCampo(bool habilitado, const QString& descricao) {
    // A disabled field shows the dash even if the slot has a description; an enabled one without a
    // description invites a choice.
    if (!habilitado) return QStringLiteral("—");
    return descricao.isEmpty() ? QStringLiteral("Selecionar") : descricao;
}

} // namespace

TPersonalizacaoItem::TPersonalizacaoItem(TEdicaoPersonalizacao& slot, QWidget* area, QWidget* parent)
    : QWidget(parent)
    , lblTipo(new TVXLabel(slot.TipoTexto(), this))
    , lblIdentificacao(new TVXLabel(slot.Identificacao(), this))
    , edtMaterial(campo(QStringLiteral("edtMaterial"), this))
    , edtCor(campo(QStringLiteral("edtCor"), this))
    , FSlot(slot)
    , FArea(area) {
    setFixedHeight(Altura);
    lblTipo->setFont(Theme::font(12, true));
    lblTipo->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::accent.name()));
    lblIdentificacao->setFont(Theme::font(16, true));
    lblIdentificacao->setWordWrap(true);
    // Whether a field can be used is read once here, while its text is worked out again on each
    // mostrar.
    edtMaterial->setEnabled(slot.MaterialHabilitado());
    edtCor->setEnabled(slot.CorHabilitada());
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(12, 6, 12, 8);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(2);
    grade->addWidget(lblTipo, 0, 0);
    grade->addWidget(lblIdentificacao, 1, 0);
    grade->addWidget(legenda(QStringLiteral("Material"), this), 0, 1);
    grade->addWidget(edtMaterial, 1, 1);
    grade->addWidget(legenda(QStringLiteral("Cor"), this), 0, 2);
    grade->addWidget(edtCor, 1, 2);
    grade->setColumnStretch(0, 4);
    grade->setColumnStretch(1, 5);
    grade->setColumnStretch(2, 5);
    connect(edtMaterial, &QAbstractButton::clicked, this, &TPersonalizacaoItem::EscolherMaterial);
    connect(edtCor, &QAbstractButton::clicked, this, &TPersonalizacaoItem::EscolherCor);
    mostrar();
}

void TPersonalizacaoItem::mostrar() {
    edtMaterial->setText(textoCampo(FSlot.MaterialHabilitado(), FSlot.MaterialDescricao()));
    edtCor->setText(textoCampo(FSlot.CorHabilitada(), FSlot.CorDescricao()));
}

void TPersonalizacaoItem::EscolherMaterial() {
    // The picker comes from a shared helper, so its list, selection and OK handler are set for
    // this slot at each opening.
    auto* pesquisa = PesquisaCompartilhada<TPesquisaMateriais>(FArea, QString());
    for (const TMaterial& m : FSlot.Materiais())
        pesquisa->Materiais.append({QString::number(m.Codigo), m.Descricao});
    // Only a code above 0 counts as a material already chosen; otherwise no selection is set here.
    // Material codes are numbers, so they go to the picker as text and come back through toInt,
    // while colour codes are text throughout.
    if (FSlot.Material() > 0) pesquisa->setSelecionado(QString::number(FSlot.Material()));
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        FSlot.EscolherMaterial(codigo.toInt());
        // Both fields are refreshed, not just the material, so that any effect the new material
        // has on the slot's colour shows at once.
        mostrar();
    };
    pesquisa->Popup();
}

void TPersonalizacaoItem::EscolherCor() {
    // The slot is asked first whether a colour can be chosen now; a non-empty answer is shown and
    // no picker opens.
    if (const QString problema = FSlot.ConferirEscolhaCor(); !problema.isEmpty()) {
        Mensagem(problema);
        return;
    }
    auto* pesquisa = PesquisaCompartilhada<TPesquisaCor>(FArea, QString());
    for (const TCor& c : FSlot.Cores())
        pesquisa->Cores.append({c.Codigo, c.Descricao});
    // An empty code means no colour is chosen yet, so there is nothing to mark in the list.
    if (!FSlot.Cor().isEmpty()) pesquisa->setSelecionado(FSlot.Cor());
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString&) {
        pesquisa->setIsOpen(false);
        FSlot.EscolherCor(codigo);
        mostrar();
    };
    pesquisa->Popup();
}

void TPersonalizacaoItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Theme::line);
    // A separator on the last pixel row, y = 75 for the fixed height of 76, inset by 12 on both
    // sides to line up with the grid's margins.
    p.drawLine(12, height() - 1, width() - 12, height() - 1);
}
