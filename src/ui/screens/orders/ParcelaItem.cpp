/*
 * Lays out one row with a label, a number field that takes no decimals or negative values, and a
 * unit, and reads the field back as whole days.
 */
#include "ParcelaItem.h"

#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/Theme.h"

#include <QHBoxLayout>
#include <cmath>

TParcelaItem::TParcelaItem(int numero, int dias, QWidget* parent)
    : QWidget(parent)
    , lblParcela(new TVXLabel(QStringLiteral("Parcela %1").arg(numero), this))
    , edtDias(new TVXNumberEdit(this)) {
    setFixedHeight(Altura);
    lblParcela->setFont(Theme::font(15));
    edtDias->DecimalPlaces = 0;
    edtDias->UseMinValue = true;
    edtDias->MinValue = 0;
    edtDias->setFont(Theme::font(15));
    edtDias->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtDias->setFixedSize(110, 40);
    edtDias->setValue(dias);
    auto* sufixo = new TVXLabel(QStringLiteral("dias"), this);
    sufixo->setFont(Theme::font(15));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(12, 0, 12, 0);
    linha->addWidget(lblParcela, 1);
    linha->addWidget(edtDias);
    linha->addWidget(sufixo);
}

int TParcelaItem::Dias() const {
    // Normalizar runs before the value is read, so this const method can still change what the
    // field shows.
    edtDias->Normalizar();
    // Truncation drops the fraction without rounding: 30.9 gives 30.
    return int(std::trunc(edtDias->Value()));
}
