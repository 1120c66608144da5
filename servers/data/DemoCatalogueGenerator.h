#pragma once

#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// Shoe references with colour variants and size grids, blocked sizes, boxes, detail pictures, videos,
// 360-degree sets with their information marks, marketing media and the product ranking.
void GerarCatalogo(DemoFactory& fabrica, DemoRandom& random, const DemoSize& tamanho);

} // namespace servers
