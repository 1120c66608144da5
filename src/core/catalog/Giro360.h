#pragma once

#include <optional>

// The 360-degree view of a product turns frame by frame: one column of the stored frames per step.
namespace Giro360 {

// The first column shown: 14, or the last when the view has fewer.
int ColunaInicial(int colunas);

// The column after a horizontal drag of `distancia` points from the last position: every whole 10 points
// move one column the other way (dragging right turns to lower columns), past the last column back to the
// first and before the first to the last. Nothing for a drag of 10 points or less: the last position then
// stays where it was.
std::optional<int> AposArrasto(int coluna, int colunas, double distancia);

// One tick of the auto-turn: the previous column, from the first back to the last.
int Anterior(int coluna, int colunas);

} // namespace Giro360
