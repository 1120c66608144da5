/*
 * Works out once, in the constructor, which representatives a person stands for, and answers every
 * later question from that list. Unknown codes leave the list empty, so no customer is served.
 */
#include "gateway/PersonScope.h"

namespace servers {

PersonScope::PersonScope(const DemoFactory& f, const QString& tipo, int repres, int preposto)
    : FTipo(tipo)
    , FRepres(repres)
    , FPreposto(preposto) {
    if (tipo == QLatin1String("G")) {
        FRepresentantes = f.equipes.value(repres);
    } else if (tipo == QLatin1String("P")) {
        // The representative served is the factory's record of the sub-agent, whatever the device says.
        if (const DemoPreposto* p = f.preposto(preposto)) FRepresentantes = {p->representante};
    } else if (f.representante(repres)) {
        FRepresentantes = {repres};
    }
}

// Sub-agent codes are tried first, so a code used in two roles counts as the sub-agent. An unknown
// code becomes an "R" with an empty list.
PersonScope PersonScope::doCodigo(const DemoFactory& f, int codigo) {
    if (f.preposto(codigo)) return PersonScope(f, QStringLiteral("P"), 0, codigo);
    if (f.equipes.contains(codigo)) return PersonScope(f, QStringLiteral("G"), codigo, 0);
    return PersonScope(f, QStringLiteral("R"), codigo, 0);
}

// For a sub-agent the customer must match on both codes, the sub-agent's and the representative's.
bool PersonScope::atende(const DemoCliente& cliente) const {
    if (FTipo == QLatin1String("P"))
        return cliente.preposto == FPreposto && FRepresentantes.contains(cliente.representante);
    return FRepresentantes.contains(cliente.representante);
}

bool PersonScope::vePreposto(const DemoPreposto& preposto) const {
    if (FTipo == QLatin1String("P")) return preposto.codigo == FPreposto;
    return FRepresentantes.contains(preposto.representante);
}

// Managers see every price table; others see those open to all or listing one of their
// representatives.
bool PersonScope::veTabela(const DemoTabelaPreco& tabela) const {
    if (tabela.todosRepres || FTipo == QLatin1String("G")) return true;
    for (const auto& [linha, representante] : tabela.repres)
        if (FRepresentantes.contains(representante)) return true;
    return false;
}

int PersonScope::codigoLogado() const {
    return FTipo == QLatin1String("P") ? FPreposto : FRepres;
}

} // namespace servers
