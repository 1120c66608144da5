#pragma once

#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// Who logs in at a factory: the demo representative (first of the team), the demo sub-agent working for
// them, and the manager of the whole team.
struct DemoPessoasFabrica {
    int representante = 0;
    QString nomeRepresentante, cnpjRepresentante;
    int preposto = 0;
    QString nomePreposto, cnpjPreposto;
    int gerente = 0;
};

void GerarRepresentantes(DemoFactory& fabrica, DemoRandom& random, const DemoSize& tamanho,
                         const DemoPessoasFabrica& pessoas);
// Customers spread over the team, most of them with the demo representative; a quarter of those
// served through the demo sub-agent.
void GerarClientes(DemoFactory& fabrica, DemoRandom& random, const DemoSize& tamanho,
                   const DemoPessoasFabrica& pessoas);

} // namespace servers
