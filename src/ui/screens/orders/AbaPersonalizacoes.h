#pragma once

#include <QList>
#include <QWidget>

class TEdicaoItem;
class TPersonalizacaoItem;
class TVXCheckImage;
class TVXLabel;
class TVXScrollBox;

// The item editor's personalisations tab: one row per slot of the item and the confirmation box, which
// can only be ticked once every row shows a material and a colour.
class TAbaPersonalizacoes : public QWidget {
    Q_OBJECT
public:
    explicit TAbaPersonalizacoes(QWidget* parent = nullptr);

    // Rows for the slots being edited; pickers open over `area`.
    void Carregar(TEdicaoItem& edicao, QWidget* area);
    QList<TPersonalizacaoItem*> Itens() const { return FItens; }
    TVXCheckImage* chkConfirmada;

private:
    TEdicaoItem* FEdicao = nullptr;
    TVXScrollBox* FLista;
    TVXLabel* lblConfirmada;
    QList<TPersonalizacaoItem*> FItens;
};
