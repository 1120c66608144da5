#pragma once

// The portrait gallery shows a product's variants four at a time. So that no page holds a single variant,
// a count that leaves one over (5, 9, 13…) ends with a page of 3 and a page of 2 instead.
struct TPaginaPadronizacoes {
    int Inicio = 0; // offset of the first variant
    int Quantidade = 0;
};

constexpr int PadronizacoesPorPagina = 4;

// Pages for `total` variants (0 for none).
int QuantidadePaginas(int total);
// The variants on page `pagina` (from 0); a page outside the range holds none.
TPaginaPadronizacoes PaginaPadronizacoes(int total, int pagina);
