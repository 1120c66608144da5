#pragma once

#include "PedidoTipos.h"

#include <QString>
#include <vector>

class TListaCompraItem;

// One personalisation slot while the item editor has it open: what its row shows and the rules for
// choosing its material and colour. The slot itself changes only when the editor is confirmed.
class TEdicaoPersonalizacao {
public:
    // Fills the row from the slot: the material first (which clears the colour), then the colour, looked
    // up among the material's colours.
    explicit TEdicaoPersonalizacao(const TPersonalizacao& slot);

    // "COR", "MATERIAL" or "MATERIAL E COR" for the slot's type "C", "M" or "A".
    QString TipoTexto() const;
    QString Identificacao() const { return FSlot.Identif_Desc; }
    bool MaterialHabilitado() const { return FSlot.Tipo != QLatin1String("C"); }
    bool CorHabilitada() const { return FSlot.Tipo != QLatin1String("M"); }

    // The materials offered for the slot.
    const std::vector<TMaterial>& Materiais() const { return FSlot.Materiais; }
    int Material() const { return FMaterial; }
    QString MaterialDescricao() const { return FMaterialDescricao; }
    // A material chosen in the picker: the colour chosen before stays.
    void EscolherMaterial(int codigo);

    // Empty when the colour may be chosen (the material is one the slot offers), else the message.
    QString ConferirEscolhaCor() const;
    // The colours of the chosen material; none when it is not one the slot offers.
    std::vector<TCor> Cores() const;
    QString Cor() const { return FCor; }
    QString CorDescricao() const { return FCorDescricao; }
    void EscolherCor(const QString& codigo);

    // The row shows a material and a colour.
    bool Preenchida() const;
    // The chosen material and colour go into the slot.
    void Gravar(TPersonalizacao& slot) const;

private:
    const TMaterial* materialEscolhido() const;
    void definirMaterial(int codigo);

    TPersonalizacao FSlot;
    int FMaterial = 0;
    QString FMaterialDescricao;
    QString FCor;
    QString FCorDescricao;
};

// Every row shows a material and a colour.
bool PersonalizacoesPreenchidas(const std::vector<TEdicaoPersonalizacao>& linhas);

// What the summary row tells of the item's personalisations: for each slot its identification, the
// material and the colour, slots joined by " / "; only once confirmed and when "PEDVENDA" /
// "VISUALIZAR_PERSONALIZACOES" is "S", else empty.
QString TextoPersonalizacoes(const TListaCompraItem& item);
