// Price tables with their products, regions, discount steps, customers and representatives; the payment
// terms per table live with the other appends.
#include "CatalogImporter.h"

namespace {

// The six flags of a header: Booleans in a full table, "S"/"N" when a known table's header is refreshed.
template <Leitura Flag, Leitura FlagTodos>
constexpr Coluna kCabecalho[] = {{"id", "ID_TP", Leitura::Inteiro},
                                 {"codigo", "COD_TP"},
                                 {"descricao", "DESC_TP"},
                                 {"descontopromocional", "PDESCTO_PROM_TP", Leitura::Numero},
                                 {"alterarcomissao", "ALTERAR_COMIS_TP", Flag},
                                 {"vigenciainicio", "VIGENCIA_INI_TP", Leitura::Data},
                                 {"vigenciafim", "VIGENCIA_FIM_TP", Leitura::Data},
                                 {"diminuircomissdesc", "ABAT_COMIS_PROP_DESCTO_TP", Flag},
                                 {"diminuircomissdescprep", "ABAT_COMIS_PROP_DESCTO_PREP_TP", Flag},
                                 {"pdescdiminuircomiss", "PERC_DESCTO_ABAT_COMIS_TP", Leitura::Numero},
                                 {"todosrepres", "TODOS_REPRES_TP", FlagTodos},
                                 {"todosclientes", "TODOS_CLIENTES_TP", FlagTodos},
                                 {"prontaentrega", "PRONTA_ENTREGA_TP", Flag}};
// Both lists come from one template, so their column names and order are the same and only the
// reading of the flags differs.
constexpr Colunas kCabecalhoBooleano = kCabecalho<Leitura::Booleano, Leitura::BooleanoTodos>;
constexpr Colunas kCabecalhoSimNao = kCabecalho<Leitura::SimNao, Leitura::SimNaoTodos>;
// The "?" is a placeholder that no list entry fills. GravarCabecalhoTabelaPreco binds it by hand,
// at the index that VincularColunas hands back after the mapped columns.
constexpr Fixo kBloqueada[] = {{"bloqueada", "?"}};

constexpr Coluna kProduto[] = {{"pdescto", "PDESCTO_TP", Leitura::NumeroTexto},
                               {"preco", "PRECO_TP", Leitura::NumeroTexto},
                               {"vrdesconto", "VRDESCTO_MAX_TP", Leitura::NumeroTexto},
                               {"pcomis", "PCOMIS_TP", Leitura::NumeroTexto},
                               {"vrcomis", "VRCOMIS_TP", Leitura::NumeroTexto},
                               {"vrabatimento", "VRABATIMENTO_TP", Leitura::NumeroTexto},
                               {"precomin", "PRECO_MIN_TP", Leitura::NumeroTexto},
                               {"precomax", "PRECO_MAX_TP", Leitura::NumeroTexto},
                               {"referencia", "PROD_TP"},
                               {"tpcomis", "TPCOMIS_TP"},
                               {"prodcli", "PRODCLI_TP"},
                               {"bloqueio", "BLOQUEIO_TP"},
                               {"desctopromocional", "PDESCTO_PROM_PROD_TP", Leitura::NumeroTexto}};
// The order here fixes the binding order in ImportarTabelaPrecos: the variant comes first, the
// table's code second.
constexpr Fixo kProdutoFixos[] = {{"padronizacao", "?"}, {"codtabpreco", "?"}};

// This list and the three below leave out the owning table's code, which SubstituirFilhos adds to
// every child row itself.
constexpr Coluna kRegiao[] = {{"codigo", "ID_UR"}, {"codregiao", "COD_UR"}, {"tipo", "TIPO_UR"}};
constexpr Coluna kDesconto[] = {{"codigo", "ID_TD"},
                                {"comissfat", "COMIS_FAT_TD", Leitura::NumeroTexto},
                                {"comissrec", "COMIS_REC_TD", Leitura::NumeroTexto},
                                {"comissfatp", "COMIS_FAT_PREP_TD", Leitura::NumeroTexto},
                                {"comissrecp", "COMIS_REC_PREP_TD", Leitura::NumeroTexto},
                                {"qtdemin", "QTDE_MIN_TD"},
                                {"valormin", "VALOR_MIN_TD", Leitura::NumeroTexto},
                                {"desconto", "PDESCTO_TD", Leitura::NumeroTexto},
                                {"prazopagamento", "ID_PRAZOPAGTO_TD"}};
constexpr Coluna kCliente[] = {{"codigo", "ID_TC"}, {"codcliente", "CLIENTE_TC"}};
constexpr Coluna kRepresentante[] = {{"codigo", "ID_TR"}, {"codrepres", "REPRES_TR"}};

} // namespace

// `atualizacao`: the header-only refresh, which reads a known table's flags as "S"/"N".
void CatalogImporter::GravarCabecalhoTabelaPreco(const JsonObjectView& e, bool atualizacao) {
    const int id = e.getInt(QLatin1String("ID_TP"));
    // The question has to be asked before the write below, because afterwards the row would exist
    // in either case.
    SqlStatement existe(FHandle, QStringLiteral("select 1 from tabelapreco where id = ?"), &FLog);
    existe.bind(1, id);
    const bool conhecida = existe.next();
    existe.reset();
    // A refresh of a table not yet stored is still read with Booleans: only a known id together
    // with `atualizacao` selects "S"/"N", while a full import uses Booleans whether or not the id
    // is known.
    const Colunas colunas = conhecida && atualizacao ? kCabecalhoSimNao : kCabecalhoBooleano;
    SqlStatement gravar(FHandle, SqlUpsert("tabelapreco", colunas, kBloqueada), &FLog);
    const int i = VincularColunas(gravar, 1, e, colunas);
    // Exactly "B" in STATUS_TP stores 1, and any other text, the empty one included, stores 0.
    gravar.bind(i, e.texto(QLatin1String("STATUS_TP")) == QByteArrayView("B") ? 1 : 0).exec();
}

// Replaces the whole set of one kind of child row for one price table: old rows are deleted by the
// table's code, then one row is inserted per array element. An empty array therefore leaves the
// table without such rows. `tabelaFilha` and the column names become part of the SQL text, since a
// placeholder cannot stand for an identifier, so they must be constants of the program and not
// imported data.
void CatalogImporter::SubstituirFilhos(int tabela, const JsonObjectView& e, const char* membro,
                                       const char* tabelaFilha, Colunas colunas) {
    // The array is fetched before the delete, so a fetch that throws leaves the old rows in place.
    const JsonArrayView filhos = e.getJSONArray(QLatin1String(membro));
    SqlStatement(FHandle,
                 QStringLiteral("delete from %1 where codtabelapreco = ?").arg(QLatin1String(tabelaFilha)),
                 &FLog)
        .bind(1, tabela)
        .exec();
    static constexpr Fixo daTabela[] = {{"codtabelapreco", "?"}};
    SqlStatement inserir(FHandle, SqlInsercao(tabelaFilha, colunas, daTabela), &FLog);
    filhos.paraCada([&](const JsonObjectView& f) {
        const int i = VincularColunas(inserir, 1, f, colunas);
        // The table's code goes in last because SqlInsercao is given the mapped columns first and
        // the fixed one after them.
        inserir.bind(i, tabela).exec();
    });
}

// Rebuilds each table of the list in full: header, products, then the four kinds of child rows. As
// each element deletes before it inserts, a table that occurs twice ends up with the products and
// children of its last occurrence.
void CatalogImporter::ImportarTabelaPrecos(const JsonArrayView& json, bool UpdateProgress) {
    SqlStatement apagarProdutos(FHandle, QStringLiteral("delete from tabelaprecoprods where codtabpreco = ?"),
                                &FLog);
    SqlStatement produto(FHandle, SqlInsercao("tabelaprecoprods", kProduto, kProdutoFixos), &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        const int tabela = e.getInt(QLatin1String("ID_TP"));
        GravarCabecalhoTabelaPreco(e, false);
        // A price without a variant applies to every variant of the product.
        const JsonArrayView produtos = e.getJSONArray(QLatin1String("PRODUTOS_TP"));
        // This runs after PRODUTOS_TP has been fetched and before its first insert; any later and
        // it would take the new rows with it.
        apagarProdutos.bind(1, tabela).exec();
        produtos.paraCada([&](const JsonObjectView& p) {
            // With the 13 mapped columns bound from 1, i is 14: the variant goes to 14 and the
            // table's code to 15.
            const int i = VincularColunas(produto, 1, p, kProduto);
            const QByteArrayView padron = p.texto(QLatin1String("PADRON_TP"));
            // Both branches fill the same placeholder. A variant text has meaning only within its
            // product, so the lookup takes PROD_TP along with it.
            if (padron.isEmpty())
                produto.bindNull(i);
            else
                produto.bind(i, CodigoPadronizacao(p.texto(QLatin1String("PROD_TP")), padron));
            produto.bind(i + 1, tabela).exec();
        });
        SubstituirFilhos(tabela, e, "REGIOES_TP", "tabelaprecoufreg", kRegiao);
        SubstituirFilhos(tabela, e, "DESCONTOS_TP", "tabelaprecodescontos", kDesconto);
        SubstituirFilhos(tabela, e, "CLIENTES_TP", "tabelaprecoclientes", kCliente);
        SubstituirFilhos(tabela, e, "REPRESENTANTES_TP", "tabelaprecorepres", kRepresentante);
        progresso.avancar();
    });
}

// Only removes the payment terms of the listed tables and inserts none, so new terms for these
// tables must be appended after this call, not before it.
void CatalogImporter::LimparPrazosTabelas(const JsonArrayView& tabelas) {
    SqlStatement apagar(FHandle, QStringLiteral("delete from tabelaprazo where tabelapreco = ?"), &FLog);
    tabelas.paraCada(
        [&](const JsonObjectView& e) { apagar.bind(1, e.getInt(QLatin1String("ID_TP"))).exec(); });
}

// Touches nothing but the header row: products, regions, discounts, customers and representatives
// of a known table stay as they are.
void CatalogImporter::AtualizarTabelaPreco(const JsonArrayView& json, bool UpdateProgress) {
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        GravarCabecalhoTabelaPreco(e, true);
        progresso.avancar();
    });
}
