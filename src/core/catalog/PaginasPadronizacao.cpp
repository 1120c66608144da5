/*
 * Splits a count into pages of four, adjusting the last two together when one item would be left
 * over.
 */
#include "PaginasPadronizacao.h"

#include <algorithm>

int QuantidadePaginas(int total) {
    return total <= 0 ? 0 : (total + PadronizacoesPorPagina - 1) / PadronizacoesPorPagina;
}

TPaginaPadronizacoes PaginaPadronizacoes(int total, int pagina) {
    const int paginas = QuantidadePaginas(total);
    if (pagina < 0 || pagina >= paginas) return {};
    const int inicio = pagina * PadronizacoesPorPagina;
    if (total >= 5 && total % PadronizacoesPorPagina == 1) {
        // A total of 9 gives offsets 0, 4 and 7 with 4, 3 and 2 items.
        if (pagina == paginas - 2) return {inicio, 3};
        if (pagina == paginas - 1) return {inicio - 1, 2};
    }
    return {inicio, std::min(PadronizacoesPorPagina, total - inicio)};
}
