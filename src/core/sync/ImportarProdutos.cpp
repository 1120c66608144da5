// Products, their colour variants, blocked sizes, boxes and the ranking.
#include "CatalogImporter.h"

#include <QHash>
#include <limits>
#include <unordered_set>

namespace {
// COD_PR fills `referencia`, the column by which ImportarReferencias deletes and
// AtualizarReferencias finds a product.
constexpr Coluna kReferencia[] = {{"referencia", "COD_PR"},
                                  {"marca", "MARCA_PR"},
                                  {"un", "UN_PR"},
                                  {"cxcolet", "CXCOLET_PR"},
                                  {"linha", "LINHA_PR"},
                                  {"bloqueado", "BLOQUEIO_PR"},
                                  {"emlinha", "EMLINHA_PR"},
                                  {"taminicial", "TAM_INI_PR"},
                                  {"tamfinal", "TAM_FIM_PR"},
                                  {"tamanho", "TAMANHO_PR"},
                                  {"grade", "GRADE_PR"},
                                  {"grupo", "GRUPO_PR"},
                                  {"colecao", "COLECAO_PR"},
                                  {"descricao", "TEXT_PR"},
                                  {"gradepadrao", "GPADRAO_PR"},
                                  {"nome", "NOME_PR"},
                                  {"buscargrpadraopedido", "BUSCAR_GPADRAO_PEDIDO_PR"},
                                  {"travargradepedido", "TRAVAR_GRADE_PEDIDO_PR"}};
// The value is a literal and not a "?", so this column takes no binding.
constexpr Fixo kUnitarioZero[] = {{"unitario", "0"}};

// The order must match the first four assignments of the handwritten update in
// ImportarPadronizacao, which is bound through this same list.
constexpr Coluna kPadronizacao[] = {{"descricao", "DESC_PA"},
                                    {"ativo", "ATIVO_PA", Leitura::Inteiro},
                                    {"personalizavel", "PERSONALIZAVEL_PA", Leitura::Inteiro},
                                    {"bloqueio", "BLOQUEIO_PA"}};

constexpr Coluna kCaixa[] = {
    {"codigo", "COD_PG"}, {"descricao", "DESCRICAO_PG"}, {"referencia", "PROD_PG"}, {"tipo", "TIPO_PG"}};
constexpr Coluna kCaixaGrade[] = {
    {"grupo", "GRUPO_GN"}, {"numero", "NUMERO_GN"}, {"quantidade", "QUANTIDADE_GN"}};

// The lowest 64-bit value marks a skipped element, which leaves 0 and ordinary negative numbers
// usable as box codes.
constexpr qint64 kSemCaixa = std::numeric_limits<qint64>::min();

// Pictures stay only while the variant is free ("N") or in exception ("E").
bool liberada(QByteArrayView bloqueio) {
    // The comparison is exact, so an empty text or a lower-case "n" counts as not free and makes
    // ImportarPadronizacao clear the pictures.
    return bloqueio == QByteArrayView("N") || bloqueio == QByteArrayView("E");
}
} // namespace

// REMOVED_PR decides what happens to each element: 1 deletes the product, 0 writes it, and any
// other number leaves the stored row alone. Progress advances first, so skipped elements count
// too.
void CatalogImporter::ImportarReferencias(const JsonArrayView& json, bool UpdateProgress) {
    SqlStatement remover(FHandle, QStringLiteral("delete from referencia where referencia = ?"), &FLog);
    SqlStatement gravar(FHandle, SqlUpsert("referencia", kReferencia, kUnitarioZero), &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        const int removido = e.getInt(QLatin1String("REMOVED_PR"));
        if (removido == 1)
            remover.bind(1, e.texto(QLatin1String("COD_PR"))).exec();
        else if (removido == 0) {
            // The returned index can be dropped, because the only fixed column is the literal zero
            // and nothing is left to bind.
            VincularColunas(gravar, 1, e, kReferencia);
            gravar.exec();
        }
    });
}

// Changes two columns of products already stored. A code that is not in the table matches no row,
// so this never adds a product.
void CatalogImporter::AtualizarReferencias(const JsonArrayView& json, bool UpdateProgress) {
    SqlStatement atualizar(
        FHandle, QStringLiteral("update referencia set bloqueado = ?, emlinha = ? where referencia = ?"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        const QByteArrayView referencia = e.texto(QLatin1String("COD_PR"));
        atualizar.bind(1, e.texto(QLatin1String("BLOQUEIO_PR")))
            .bind(2, e.texto(QLatin1String("EMLINHA_PR")))
            .bind(3, referencia)
            .exec();
        progresso.avancar();
    });
}

// Replaces the ranking as a whole. The delete runs before the list is walked, so an empty list
// leaves an empty ranking, and regions absent from the list lose their rows.
void CatalogImporter::ImportarRanking(const JsonArrayView& json, bool UpdateProgress) {
    ExecutarSQL(FHandle, QStringLiteral("delete from rankingproduto"));
    SqlStatement inserir(
        FHandle, QStringLiteral("insert into rankingproduto (regiao, produto, rank) values (?, ?, ?)"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& regiao) {
        const int codigo = regiao.getInt(QLatin1String("regiao"));
        regiao.getJSONArray(QLatin1String("produtos")).paraCada([&](const JsonObjectView& p) {
            inserir.bind(1, codigo)
                .bind(2, p.texto(QLatin1String("prod")))
                .bind(3, p.getInt(QLatin1String("rank")))
                .exec();
        });
        // Progress counts regions, not the products within them.
        progresso.avancar();
    });
}

// Writes the colour variants of products already stored, so the products have to be imported
// first: a variant whose product is unknown is passed over. Each variant is updated or inserted
// depending on whether its pair of product and variant text already has a code.
void CatalogImporter::ImportarPadronizacao(const JsonArrayView& json, bool UpdateProgress) {
    std::unordered_set<std::string> produtos;
    {
        // All product codes are read once into a set, which spares a query per variant. The inner
        // block ends the reading statement before the writes begin.
        SqlStatement todos(FHandle, QStringLiteral("select referencia from referencia"), &FLog);
        while (todos.next())
            produtos.emplace(todos.texto(0).data(), size_t(todos.texto(0).size()));
    }
    // These four follow the order of the update's tail, so one run of bindings serves both
    // statements. After the four columns of kPadronizacao, i is 5: personalizacoes is 5, produto
    // 6, padroniz 7 and codigo 8, in the insert as in the update.
    static constexpr Fixo fixos[] = {
        {"personalizacoes", "?"}, {"produto", "?"}, {"padroniz", "?"}, {"codigo", "?"}};
    SqlStatement inserir(FHandle, SqlInsercao("padronizacao", kPadronizacao, fixos), &FLog);
    SqlStatement atualizar(
        FHandle,
        QStringLiteral("update padronizacao set descricao=?, ativo=?, personalizavel=?, bloqueio=?, "
                       "personalizacoes=?, produto=?, padroniz=? where codigo=?"),
        &FLog);
    SqlStatement semFotos(
        FHandle,
        QStringLiteral("update padronizacao set imagem=null, thumb=null, thumb_med=null where codigo=?"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        const QByteArrayView prod = e.texto(QLatin1String("PROD_PA"));
        if (!produtos.contains(std::string(prod.data(), size_t(prod.size())))) return;
        const QByteArrayView pad = e.texto(QLatin1String("COD_PA"));
        const int existente = CodigoPadronizacao(prod, pad);
        // The stored code wins over the incoming one. If a pair is stored under 7 and arrives with
        // ID 9, row 7 is updated and 9 is not used; ID counts only for a new pair.
        const int codigo = existente > 0 ? existente : e.getInt(QLatin1String("ID"));
        SqlStatement& st = existente > 0 ? atualizar : inserir;
        const int i = VincularColunas(st, 1, e, kPadronizacao);
        e.getJSONArray(QLatin1String("PERSONALIZACOES_PA")); // must be an array; stored as written
        st.bind(i, e.json(QLatin1String("PERSONALIZACOES_PA")), true)
            .bind(i + 1, prod, e.doDocumento(prod))
            .bind(i + 2, pad, e.doDocumento(pad))
            .bind(i + 3, codigo)
            .exec();
        // Registers the new pair under its code, so that later lookups, such as a repeat of the
        // pair in this list, can find it.
        if (existente == 0) variantes().lembrar(prod, pad, codigo);
        // The pictures are cleared after the row is written, under the code chosen above, and the
        // rest of the row stays.
        if (!liberada(e.texto(QLatin1String("BLOQUEIO_PA")))) semFotos.bind(1, codigo).exec();
    });
}

// Adds one blocked size per element and deletes nothing, so rows from an earlier run remain unless
// they are removed beforehand. It relies on the variants being stored already, because a pair
// without a code is skipped.
void CatalogImporter::BloquearPadronizacao(const JsonArrayView& json, bool UpdateProgress) {
    SqlStatement inserir(
        FHandle, QStringLiteral("insert into padronizacaobloqueado (padronizacao, numero) values (?, ?)"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        const int variante =
            CodigoPadronizacao(e.texto(QLatin1String("PROD_TB")), e.texto(QLatin1String("PADRONIZ_TB")));
        if (variante > 0) inserir.bind(1, variante).bind(2, e.texto(QLatin1String("TAM_TB"))).exec();
    });
}

// Two passes, as for customers: the boxes, one delete of their size rows, then the new size rows.
void CatalogImporter::ImportarCaixas(const JsonArrayView& json, bool UpdateProgress) {
    // Each box is checked against the stored products, so the products must be imported before the
    // boxes.
    SqlStatement produto(FHandle, QStringLiteral("select 1 from referencia where referencia = ?"), &FLog);
    SqlStatement gravar(FHandle, SqlUpsert("referenciacaixa", kCaixa) + QStringLiteral(" returning codigo"),
                        &FLog);
    QList<qint64> caixas; // per element; kSemCaixa for a skipped one
    // Maps a box code to the position of its last element. For codes 5, 8, 5, `caixas` is [5, 8,
    // 5] and this map holds 5 at 2 and 8 at 1.
    QHash<qint64, int> ultimoElemento;
    QByteArray lista = "[";
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        produto.bind(1, e.texto(QLatin1String("PROD_PG")));
        const bool conhecido = produto.next();
        // SQLite accepts new bindings only on a statement that has been reset, and this one is
        // bound again for the next element.
        produto.reset();
        qint64 codigo = kSemCaixa;
        if (conhecido) {
            VincularColunas(gravar, 1, e, kCaixa);
            // The code is taken from the row that was written, and stepping until no row is left
            // lets the statement finish before its next use.
            while (gravar.next())
                codigo = gravar.inteiro(0);
            // The size is this element's own position, because its code is appended only at the
            // end of the round.
            ultimoElemento.insert(codigo, int(caixas.size()));
            // A length above 1 means that something already follows the opening bracket, so a
            // comma is due.
            lista += (lista.size() > 1 ? "," : "") + QByteArray::number(codigo);
        }
        caixas.append(codigo);
    });
    lista += ']';
    // The codes travel as one JSON text in a single binding, so the SQL stays the same for any
    // number of boxes. With no known box the text is "[]" and nothing is deleted; a repeated code
    // makes no difference to `in`.
    SqlStatement(
        FHandle,
        QStringLiteral(
            "delete from referenciacaixagrade where referenciacaixa in (select value from json_each(?))"),
        &FLog)
        .bind(1, QByteArrayView(lista))
        .exec();

    static constexpr Fixo daCaixa[] = {{"referenciacaixa", "?"}};
    SqlStatement grade(FHandle, SqlInsercao("referenciacaixagrade", kCaixaGrade, daCaixa), &FLog);
    // The position ties this second walk to `caixas`, so both passes must visit the elements in
    // the same order and count the skipped ones.
    int indice = 0;
    json.paraCada([&](const JsonObjectView& e) {
        const int atual = indice++;
        const qint64 codigo = caixas.at(atual);
        // Only the last element of a repeated code writes its sizes. In the example of 5, 8, 5 the
        // element at 0 is dropped and those at 1 and 2 are written; otherwise the sizes of both
        // fives would pile up, as the delete ran only once.
        if (codigo == kSemCaixa || ultimoElemento.value(codigo) != atual) return;
        e.getJSONArray(QLatin1String("GRUPOS_PG")).paraCada([&](const JsonObjectView& g) {
            const int i = VincularColunas(grade, 1, g, kCaixaGrade);
            grade.bind(i, codigo).exec();
        });
    });
}
