/*
 * Sorts the gallery's products into tabs and picks the products and colours of each tab.
 * AgrupamentoDoProduto decides a product's group for both MontarAbas and ProdutosDaAba, so the
 * code of a built tab finds its products again when the same tab kind is passed. The best-seller
 * tab is the exception: it is chosen by the reserved code CodigoMaisVendidos and by Rank, so ranks
 * must be filled in before either call.
 */
#include "AbasGaleria.h"

#include <algorithm>

TTipoAbas TipoAbasPadrao(const QString& valor) {
    if (valor == QLatin1String("G")) return TTipoAbas::taGrupo;
    if (valor == QLatin1String("C")) return TTipoAbas::taColecao;
    if (valor == QLatin1String("M")) return TTipoAbas::taMarca;
    return TTipoAbas::taLinha;
}

TAgrupamento AgrupamentoDoProduto(const TRefInfo& p, TTipoAbas tipo) {
    TAgrupamento a;
    switch (tipo) {
    case TTipoAbas::taLinha:
        a = {p.Linha, p.LinhaDescricao};
        break;
    case TTipoAbas::taColecao:
        a = {p.Colecao, p.ColecaoDescricao};
        break;
    case TTipoAbas::taGrupo:
        a = {p.Grupo, p.GrupoDescricao};
        break;
    case TTipoAbas::taMarca:
        a = {p.MarcaCodigo, p.Marca};
        break;
    }
    // The code alone decides: a product with a description but no code still goes to "OUTROS".
    if (a.Codigo.isEmpty()) a = {QString(), TextoOutros};
    return a;
}

QList<TAgrupamento> MontarAbas(const std::vector<TRefInfo>& produtos, TTipoAbas tipo) {
    QList<TAgrupamento> abas;
    bool ranqueado = false;
    for (const TRefInfo& p : produtos) {
        ranqueado = ranqueado || p.Rank >= 1;
        const TAgrupamento a = AgrupamentoDoProduto(p, tipo);
        // The first product seen with a code supplies the tab's description; later ones with the
        // same code add nothing.
        if (std::none_of(abas.cbegin(), abas.cend(),
                         [&](const TAgrupamento& b) { return b.Codigo == a.Codigo; }))
            abas << a;
    }
    std::stable_sort(abas.begin(), abas.end(),
                     [](const TAgrupamento& a, const TAgrupamento& b) { return a.Descricao < b.Descricao; });
    // Added after the sort so that it stays first whatever the other descriptions are.
    if (ranqueado) abas.prepend({CodigoMaisVendidos, TextoMaisVendidos});
    return abas;
}

QList<int> ProdutosDaAba(const std::vector<TRefInfo>& produtos, TTipoAbas tipo, const QString& codigo) {
    QList<int> r;
    const bool maisVendidos = codigo == CodigoMaisVendidos;
    for (int i = 0; i < int(produtos.size()); ++i) {
        const bool entra =
            maisVendidos ? produtos[i].Rank >= 1 : AgrupamentoDoProduto(produtos[i], tipo).Codigo == codigo;
        if (entra) r << i;
    }
    if (maisVendidos)
        std::stable_sort(r.begin(), r.end(),
                         [&](int a, int b) { return produtos[a].Rank < produtos[b].Rank; });
    return r;
}

TCoresAba CoresAba(int posicao) {
    static const TCoresAba cores[] = {{0xFF4CD964, 0xFF18B536, 0xFF09BD73},
                                      {0xFF00B9FF, 0xFF007AFF, 0xFF2193C9},
                                      {0xFFD37DE9, 0xFF8C40CC, 0xFFA354BD},
                                      {0xFFFF9400, 0xFFFF6C00, 0xFFE26700},
                                      {0xFFFF3B30, 0xFFE60301, 0xFFD24937}};
    // Position 6 gives (6 - 1) % 5 = 0, the first set again; positions below 1 also use the first.
    return cores[(std::max(posicao, 1) - 1) % 5];
}
