#pragma once

#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// What the factory already holds, consistent with the catalogue: ready-delivery stock of variants that
// have pictures, past orders, receivables, visits and the representatives' current accounts.
void GerarHistorico(DemoFactory& fabrica, DemoRandom& random);

} // namespace servers
