#pragma once

#include "toolkit/uDialogs.h"

#include <functional>

class TVXNumberEdit;

// "Descto. Composto": two percentages applied one after the other; OK gives the single percentage they
// make together.
class TPopDescontoComposto : public TPopDialog {
    Q_OBJECT
public:
    explicit TPopDescontoComposto(QWidget* AOwner);

    TVXNumberEdit* edtDesconto1;
    TVXNumberEdit* edtDesconto2;
    std::function<void(double Desconto)> onOKClick;

protected:
    // Both fields start at 0.
    void AoAbrir() override;
};
