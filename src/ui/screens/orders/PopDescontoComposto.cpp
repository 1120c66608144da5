/*
 * Asks for two percentages and hands the caller one combined figure. The title bar's OK button
 * runs an internal handler, which reads the fields, has ComporDesconto combine them and passes the
 * result to the public onOKClick. Cancel only closes the dialog, so the caller hears nothing.
 */
#include "PopDescontoComposto.h"

#include "app/uFuncoes.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/Theme.h"

#include <QGridLayout>

namespace {
// Both fields share the same limits, 0 to 100 with two decimals.
TVXNumberEdit* campoPercentual(QWidget* pai) {
    auto* campo = new TVXNumberEdit(pai);
    campo->DecimalPlaces = 2;
    campo->UseMinValue = true;
    campo->MinValue = 0;
    campo->UseMaxValue = true;
    campo->MaxValue = 100;
    campo->setMinimumHeight(40);
    campo->setFont(Theme::font(15));
    return campo;
}
} // namespace

TPopDescontoComposto::TPopDescontoComposto(QWidget* AOwner)
    : TPopDialog(AOwner) {
    setObjectName(QStringLiteral("popDescontoComposto"));
    setTitle(QStringLiteral("Desconto composto"));
    // Wide enough for the whole title between the Cancel and OK buttons of the title bar.
    setWindowSize(std::max(360, LarguraParaTitulo()), 170);
    auto* grade = new QGridLayout(RectContents);
    grade->setContentsMargins(16, 12, 16, 12);
    grade->setVerticalSpacing(10);
    edtDesconto1 = campoPercentual(RectContents);
    edtDesconto1->setObjectName(QStringLiteral("edtDesconto1"));
    edtDesconto2 = campoPercentual(RectContents);
    edtDesconto2->setObjectName(QStringLiteral("edtDesconto2"));
    int linha = 0;
    for (auto [rotulo, campo] : std::initializer_list<std::pair<const char*, TVXNumberEdit*>>{
             {"Desconto 1 (%):", edtDesconto1}, {"Desconto 2 (%):", edtDesconto2}}) {
        auto* legenda = new TVXLabel(QString::fromUtf8(rotulo), RectContents);
        legenda->setFont(Theme::font(14, true));
        grade->addWidget(legenda, linha, 0);
        // The row number moves on only after the field is placed, so a caption and its field share
        // a row: 0 for the first pair, 1 for the second.
        grade->addWidget(campo, linha++, 1);
    }
    setOnCancelClick([this] { setIsOpen(false); });
    setOnOKClick([this] {
        // Both fields are normalised before either value is read for the calculation.
        edtDesconto1->Normalizar();
        edtDesconto2->Normalizar();
        const double desconto = ComporDesconto(edtDesconto1->Value(), edtDesconto2->Value());
        setIsOpen(false);
        // The result was worked out before closing, and the dialog is already closed when the
        // caller's code runs. The test matters because calling an empty std::function throws.
        if (onOKClick) onOKClick(desconto);
    });
}

void TPopDescontoComposto::AoAbrir() {
    // Clears what an earlier opening left in the fields.
    edtDesconto1->setValue(0);
    edtDesconto2->setValue(0);
}
