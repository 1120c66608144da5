#pragma once

#include <QWidget>

class TVXLabel;
class TVXNumberEdit;

// One row of the installments dialog: "Parcela " with its 1-based number and its days after issue.
class TParcelaItem : public QWidget {
    Q_OBJECT
public:
    TParcelaItem(int numero, int dias, QWidget* parent = nullptr);
    // The days as typed (fractions cut off).
    int Dias() const;
    TVXLabel* lblParcela;
    TVXNumberEdit* edtDias;
    static constexpr int Altura = 52;
};
