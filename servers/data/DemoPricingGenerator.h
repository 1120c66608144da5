#pragma once

#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// Price tables (general, regional, promotional, ready delivery, special customers) with their products,
// regions, discount tiers, customers and representatives; payment terms and the terms of each table.
void GerarPrecos(DemoFactory& fabrica, DemoRandom& random, int representanteDemo);

} // namespace servers
