/*
 * Resolves the material and colour codes of a personalisation slot to the descriptions a row
 * shows, and checks the choices made on it. The row works on its own copy of the slot; Gravar
 * writes the two codes to the slot its caller hands over. Material comes before colour, because
 * the colours on offer belong to the material found in the slot's list. An empty description marks
 * a code that was not found, and the completeness checks rest on that.
 */
#include "EdicaoPersonalizacao.h"

#include "ListaCompraItem.h"
#include "OrderModule.h"

#include <QStringList>
#include <algorithm>

TEdicaoPersonalizacao::TEdicaoPersonalizacao(const TPersonalizacao& slot)
    : FSlot(slot) {
    definirMaterial(slot.Material);
    // A colour-only slot cannot have its material picked: its colours are those of the material it
    // offers first, or no colour could ever be chosen.
    if (slot.Tipo == QLatin1String("C") && !materialEscolhido() && !slot.Materiais.empty())
        definirMaterial(slot.Materiais.front().Codigo);
    // Comes last: the lookup goes through the material set above, and with none found the colour
    // would get no description.
    EscolherCor(slot.Cor);
}

QString TEdicaoPersonalizacao::TipoTexto() const {
    if (FSlot.Tipo == QLatin1String("C")) return QStringLiteral("COR");
    if (FSlot.Tipo == QLatin1String("M")) return QStringLiteral("MATERIAL");
    if (FSlot.Tipo == QLatin1String("A")) return QStringLiteral("MATERIAL E COR");
    return {};
}

// Points into the row's own slot, so the pointer must not outlive the row; null when the current
// code is not in the list.
const TMaterial* TEdicaoPersonalizacao::materialEscolhido() const {
    const auto& materiais = FSlot.Materiais;
    const auto m = std::find_if(materiais.begin(), materiais.end(),
                                [this](const TMaterial& material) { return material.Codigo == FMaterial; });
    return m == materiais.end() ? nullptr : &*m;
}

void TEdicaoPersonalizacao::definirMaterial(int codigo) {
    FMaterial = codigo;
    const TMaterial* m = materialEscolhido();
    FMaterialDescricao = m ? m->Descricao : QString();
}

void TEdicaoPersonalizacao::EscolherMaterial(int codigo) {
    definirMaterial(codigo);
}

QString TEdicaoPersonalizacao::ConferirEscolhaCor() const {
    if (!materialEscolhido())
        return QStringLiteral("É necessário selecionar um material antes de selecionar a cor.");
    return {};
}

std::vector<TCor> TEdicaoPersonalizacao::Cores() const {
    const TMaterial* m = materialEscolhido();
    return m ? m->Cores : std::vector<TCor>{};
}

// A code the material does not offer is kept, but its description stays empty, so a slot that asks
// for a colour does not count as filled.
void TEdicaoPersonalizacao::EscolherCor(const QString& codigo) {
    FCor = codigo;
    FCorDescricao.clear();
    for (const TCor& c : Cores())
        if (c.Codigo == codigo) FCorDescricao = c.Descricao;
}

bool TEdicaoPersonalizacao::Preenchida() const {
    // Each kind asks only for the fields it offers: a colour-only slot its colour, a material-only slot
    // its material.
    const bool material = !FMaterialDescricao.isEmpty();
    const bool cor = !FCorDescricao.isEmpty();
    if (FSlot.Tipo == QLatin1String("C")) return cor;
    if (FSlot.Tipo == QLatin1String("M")) return material;
    return material && cor;
}

// For a colour-only slot this may store the first material offered, picked by the constructor, in
// place of a code that was not found.
void TEdicaoPersonalizacao::Gravar(TPersonalizacao& slot) const {
    slot.Material = FMaterial;
    slot.Cor = FCor;
}

// An item without slots passes, since all_of is true for an empty list.
bool PersonalizacoesPreenchidas(const std::vector<TEdicaoPersonalizacao>& linhas) {
    return std::all_of(linhas.begin(), linhas.end(),
                       [](const TEdicaoPersonalizacao& l) { return l.Preenchida(); });
}

QString TextoPersonalizacoes(const TListaCompraItem& item) {
    const bool visivel =
        item.dm().getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("VISUALIZAR_PERSONALIZACOES"),
                                  QStringLiteral("N")) == QLatin1String("S");
    if (!visivel || !item.PersonalizacaoConfirmada) return {};
    QStringList slots;
    for (const TPersonalizacao& slot : item.Personalizacoes) {
        const TEdicaoPersonalizacao p(slot);
        slots << p.Identificacao() + QLatin1Char(' ') + p.MaterialDescricao() + QLatin1Char(' ') +
                     p.CorDescricao();
    }
    return slots.join(QStringLiteral(" / "));
}
