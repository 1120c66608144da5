#pragma once

#include "data/DemoData.h"

namespace servers {

// Whose data a request may see at a factory: a representative ("R"/"F") their own customers, a sub-agent
// ("P") the customers served through them, a manager ("G") everything of the team.
class PersonScope {
public:
    PersonScope(const DemoFactory& fabrica, const QString& tipo, int repres, int preposto);
    // The person behind a factory code alone (uploads carry only `repres`): a sub-agent, a manager or a
    // representative, in that order.
    static PersonScope doCodigo(const DemoFactory& fabrica, int codigo);

    const QList<int>& representantes() const { return FRepresentantes; }
    bool atende(const DemoCliente& cliente) const;
    bool vePreposto(const DemoPreposto& preposto) const;
    bool veTabela(const DemoTabelaPreco& tabela) const;
    bool vazio() const { return FRepresentantes.isEmpty(); }
    // The code the person acts under at the factory.
    int codigoLogado() const;

private:
    QString FTipo;
    int FRepres;
    int FPreposto;
    QList<int> FRepresentantes;
};

} // namespace servers
