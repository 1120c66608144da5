/*
 * Picks the column to show in a turning view, counting from 1 and wrapping at both ends.
 */
#include "Giro360.h"

#include <algorithm>
#include <cmath>

namespace Giro360 {

int ColunaInicial(int colunas) {
    return std::max(1, std::min(14, colunas));
}

std::optional<int> AposArrasto(int coluna, int colunas, double distancia) {
    if (std::abs(distancia) <= 10) return std::nullopt;
    // From column 5, a drag of 25 gives 3 and one of -25 gives 7.
    const int nova = coluna - int(std::trunc(distancia / 10));
    if (nova > colunas) return 1;
    if (nova <= 0) return colunas;
    return nova;
}

int Anterior(int coluna, int colunas) {
    return coluna <= 1 ? colunas : coluna - 1;
}

} // namespace Giro360
