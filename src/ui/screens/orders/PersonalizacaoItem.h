#pragma once

#include <QWidget>

class TEdicaoPersonalizacao;
class TVXLabel;
class TVXSpeedButton;

// One personalisation slot of the item editor: its type, its identification and the material and colour
// fields. Tapping a field opens its picker over `area` with the slot's own lists.
class TPersonalizacaoItem : public QWidget {
    Q_OBJECT
public:
    TPersonalizacaoItem(TEdicaoPersonalizacao& slot, QWidget* area, QWidget* parent = nullptr);

    TVXLabel* lblTipo;
    TVXLabel* lblIdentificacao;
    TVXSpeedButton* edtMaterial;
    TVXSpeedButton* edtCor;

    void EscolherMaterial();
    void EscolherCor();

    static constexpr int Altura = 76;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void mostrar();

    TEdicaoPersonalizacao& FSlot;
    QWidget* FArea;
};
