#pragma once

#include "data/DemoRandom.h"

namespace servers {

// Brazilian tax numbers with correct check digits, digits only.
QString GerarCNPJ(DemoRandom& random);
QString GerarCPF(DemoRandom& random);
QString CompletarCNPJ(const QString& doze); // 12 base digits -> 14
QString CompletarCPF(const QString& nove);  // 9 base digits -> 11

} // namespace servers
