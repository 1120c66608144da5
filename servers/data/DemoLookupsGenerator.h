#pragma once

#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// When the generated world was loaded at the factory; later changes carry later times.
QDateTime DemoDataCarga();

// The factory's small tables: countries, groups, colours, order and visit types, departments, lines,
// brands, carriers, the branch and the configuration rows.
void GerarCadastrosBasicos(DemoFactory& fabrica, DemoRandom& random);

} // namespace servers
