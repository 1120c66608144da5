/*
 * Generates one synthetic catalogue in two parallel forms: the JSON update document, and the rows
 * with insert statements that the baseline binds directly. A Linha gathers one row, its JSON
 * members on one side and its column values on the other; Gerador appends the first to the
 * document and the second to a table found by name. The section functions, lookups to precos,
 * write to one shared Gerador in document order, and concluir closes the text and hands everything
 * over. The order of the calls on a Linha is the order of the table's columns, so the two must
 * change together. Values come from loop indexes alone, so equal sizes give equal catalogues.
 */
#include "CatalogGenerator.h"

// GCC 12 warns falsely on "text" + std::string (its bug 105329); this file builds text that way throughout.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <QStringList>
#include <array>
#include <map>

namespace {

// Picked by index modulo the array size. The declared size must match the number of entries: a
// missing one would be a null pointer, which std::string cannot be built from.
const std::array<const char*, 12> kNomes = {"Aurora", "Brisa",     "Coral", "Duna", "Estrela", "Flor",
                                            "Garoa",  "Horizonte", "Íris",  "Jade", "Lua",     "Maré"};
// Names the variants in variantes; its size also sets how many rows the "cores" member gets,
// though those take their descriptions from nome().
const std::array<const char*, 8> kCores = {"Preto",    "Branco", "Caramelo", "Azul-marinho",
                                           "Vermelho", "Nude",   "Prata",    "Café"};
const std::array<const char*, 6> kCidades = {"Porto Alegre", "Novo Hamburgo",  "São Paulo",
                                             "Franca",       "Belo Horizonte", "Recife"};
// Runs parallel to kCidades: both are indexed with the same i % 6, so index 3 gives "Franca" with
// "SP". Add, remove or reorder entries in both arrays together.
const std::array<const char*, 6> kUfs = {"RS", "RS", "SP", "SP", "MG", "PE"};

// One row being generated: the members of its document element and the values the baseline binds, in the
// order of its table's columns.
class Linha {
public:
    // A member read as text, stored as that text.
    Linha& texto(const char* membro, const std::string& valor) {
        // The value goes between the quotes unescaped, so it must hold no quote, backslash or
        // control character, or the document stops being valid JSON.
        membroJson(membro, '"' + valor + '"');
        FValores.push_back({BaselineValue::Text, valor});
        return *this;
    }
    // A member read as an integer.
    Linha& inteiro(const char* membro, long long valor) {
        membroJson(membro, std::to_string(valor));
        // The empty braces skip the text field of the aggregate, so the number lands in the
        // integer one.
        FValores.push_back({BaselineValue::Integer, {}, valor});
        return *this;
    }
    Linha& numero(const char* membro, double valor) {
        // QByteArray::number writes a dot whatever the locale, as JSON needs. It keeps 12
        // significant digits while the table gets the full double, so a longer value would differ
        // between the two sides.
        membroJson(membro, QByteArray::number(valor, 'g', 12).toStdString());
        FValores.push_back({BaselineValue::Real, {}, 0, valor});
        return *this;
    }
    // A Boolean member, stored as `verdadeiro`/0.
    Linha& booleano(const char* membro, bool valor, long long verdadeiro = 1) {
        membroJson(membro, valor ? "true" : "false");
        FValores.push_back({BaselineValue::Integer, {}, valor ? verdadeiro : 0});
        return *this;
    }
    // A date sent "dd.MM.yyyy" and stored "yyyy-mm-dd".
    Linha& data(const char* membro, int dia, int mes, int ano) {
        // The date is formatted, not checked, so callers that derive the day from an index keep it
        // within 1 to 28. For example 30, 12, 1899 is sent as "30.12.1899" and bound as
        // "1899-12-30".
        char enviado[32], gravado[32];
        std::snprintf(enviado, sizeof enviado, "%02d.%02d.%04d", dia, mes, ano);
        std::snprintf(gravado, sizeof gravado, "%04d-%02d-%02d", ano, mes, dia);
        membroJson(membro, '"' + std::string(enviado) + '"');
        FValores.push_back({BaselineValue::Text, gravado});
        return *this;
    }
    // Only in the document (a key the import looks up, a nested array…).
    Linha& soDocumento(const char* membro, const std::string& json) {
        // The json is copied as it stands, so a string must bring its own quotes. No value is
        // added, so the call can stand anywhere in the chain without shifting a column.
        membroJson(membro, json);
        return *this;
    }
    // Only in the table (a fixed or derived column).
    Linha& soTabela(BaselineValue valor) {
        // The place of this call in the chain decides which column gets the value.
        FValores.push_back(std::move(valor));
        return *this;
    }
    // Closes a copy of the text, so the row itself stays open and json() leaves it unchanged.
    std::string json() const { return FJson + '}'; }
    // Callable on an rvalue only, since it empties the row of its values: callers write
    // std::move(linha).valores(). The JSON text is not touched.
    std::vector<BaselineValue> valores() && { return std::move(FValores); }

private:
    void membroJson(const char* membro, const std::string& valor) {
        // FJson starts as "{", so a size above 1 means a member is already there and a comma must
        // come first.
        FJson += FJson.size() > 1 ? ",\"" : "\"";
        FJson += membro;
        FJson += "\":";
        FJson += valor;
    }
    std::string FJson = "{";
    // Value k is bound to parameter k + 1 of the table's insert. The inserter resets the statement
    // without clearing its bindings, so a row with too few values would silently keep those of the
    // row before.
    std::vector<BaselineValue> FValores;
};

BaselineValue txt(std::string v) {
    return {BaselineValue::Text, std::move(v)};
}
BaselineValue num(long long v) {
    return {BaselineValue::Integer, {}, v};
}
// Relies on a value-initialised BaselineValue being of kind Null.
BaselineValue nulo() {
    return {};
}

// Builds the document member by member, and the baseline's tables.
class Gerador {
public:
    // Starts a member array and the table its rows go to.
    void membro(const char* nome, const char* tabela, const char* colunas) {
        // The previous array stays open until the next member begins, so the section functions
        // need no closing call of their own.
        fecharMembro();
        FDocumento += FDocumento.size() > 1 ? ",\"" : "\"";
        FDocumento += nome;
        FDocumento += "\":[";
        // Reset for each array; otherwise its first element would be preceded by a comma.
        FPrimeiro = true;
        FAberto = true;
        tabelaBase(tabela, colunas);
    }
    // A second table fed by the same member (addresses of customers…).
    BaselineTable& tabelaBase(const char* tabela, const char* colunas) {
        // The column list alone drives the statement: "codigo,nome" for regiao gives "insert into
        // regiao (codigo,nome) values (?,?)". Lists split over several literals need the comma at
        // the seam, or two names merge into one column.
        const QStringList lista = QString::fromLatin1(colunas).split(',');
        QStringList marcas(lista.size(), QStringLiteral("?"));
        // Calling this again for the same table replaces the statement but keeps the rows gathered
        // so far.
        FTabelas[tabela].nome = QLatin1String(tabela);
        FTabelas[tabela].sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(QLatin1String(tabela), lista.join(','), marcas.join(','));
        return FTabelas[tabela];
    }
    // Adds `linha` as an element of the current member and as a row of `tabela`.
    void elemento(const char* tabela, Linha linha) {
        elementoJson(linha.json());
        // The table must have been declared through membro or tabelaBase first: operator[] would
        // otherwise create an entry with rows but no insert statement.
        FTabelas[tabela].rows.push_back(std::move(linha).valores());
    }
    // Adds an element without a table row, for members such as rankingprodutos where one element
    // stands for many rows. It needs an array opened by membro.
    void elementoJson(const std::string& json) {
        if (!FPrimeiro) FDocumento += ',';
        FDocumento += json;
        FPrimeiro = false;
    }
    // Adds a table row without touching the document. The caller places the row's JSON inside its
    // parent element and takes it before moving the row in here.
    void linha(const char* tabela, Linha linha) {
        FTabelas[tabela].rows.push_back(std::move(linha).valores());
    }
    // A member that is not an array of rows.
    void membroSimples(const char* nome, const std::string& json) {
        // Ends the open array and opens none, so an elemento call after this one needs a new
        // membro first.
        fecharMembro();
        FDocumento += FDocumento.size() > 1 ? ",\"" : "\"";
        FDocumento += nome;
        FDocumento += "\":" + json;
    }
    // Counts the rows gathered so far, nested ones included, so the result depends on when it is
    // called.
    long long linhas() const {
        long long n = 0;
        for (const auto& [nome, tabela] : FTabelas)
            n += (long long)tabela.rows.size();
        return n;
    }
    GeneratedCatalog concluir() {
        fecharMembro();
        GeneratedCatalog c;
        c.documento = QByteArray::fromStdString(FDocumento + '}');
        // The map hands the tables over sorted by name, not in the order they were generated, and
        // the baseline inserts them in that order. They are moved out, so the Gerador is spent
        // after this call.
        for (auto& [nome, tabela] : FTabelas)
            c.tabelas.push_back(std::move(tabela));
        return c;
    }

private:
    void fecharMembro() {
        // The flag makes repeated calls harmless: after a simple member, or in concluir, no second
        // bracket is written.
        if (FAberto) FDocumento += ']';
        FAberto = false;
    }

    // Starts with the opening brace; as in Linha, a size above 1 tells that a comma is due before
    // the next member.
    std::string FDocumento = "{";
    std::map<std::string, BaselineTable> FTabelas;
    bool FPrimeiro = true;
    bool FAberto = false;
};

// Pads to two digits but does not cut: 7 gives "07", 12 gives "12" and 123 stays "123".
std::string doisDigitos(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The index at the end keeps names distinct once the list wraps round: nome(1) is "Brisa 1" and
// nome(13) is "Brisa 13".
std::string nome(int i) {
    return std::string(kNomes[i % kNomes.size()]) + ' ' + std::to_string(i);
}
// Always 14 digits while i stays below 90000000: cnpj(98) is 10000098, then 0001, then 98 % 97 = 1
// as "01". The last two digits are a plain remainder, not computed check digits.
std::string cnpj(int i) {
    return std::to_string(10000000 + i) + "0001" + doisDigitos(i % 97);
}

void lookups(Gerador& g) {
    g.membro("config", "configuracoes", "grupo,parametro,valor");
    // Class template deduction turns the literals into const char*, so the three tuples share one
    // type and can form an initializer list despite their different lengths.
    for (const auto& [grupo, parametro, valor] :
         {std::tuple{"PEDVENDA", "AGRUPAR_PRODUTOS_MOBILE", "S"},
          std::tuple{"CADASTRO_CLIENTE", "UTILIZAR_CIDADES_ATENDIDAS", "N"},
          std::tuple{"TRELVA_NOMIST", "MINUTOS_SINCRONIA", "1"}})
        g.elemento("configuracoes",
                   Linha().texto("GRUPO_PA", grupo).texto("PARAM_PA", parametro).texto("VALOR_PA", valor));
    // Fills one code-and-name table with the codes "1" to n, sent and stored as text. campoNome
    // only chooses the name of the second column.
    const auto tabela = [&](const char* membro, const char* tabelaNome, const char* cod, const char* desc,
                            bool campoNome, int n) {
        g.membro(membro, tabelaNome, campoNome ? "codigo,nome" : "codigo,descricao");
        for (int i = 1; i <= n; ++i)
            g.elemento(tabelaNome, Linha().texto(cod, std::to_string(i)).texto(desc, nome(i)));
    };
    // The counts here are the moduli used by the later sections: 6 regions go with i % 6 + 1, 30
    // subregions with i % 30 + 1, 12 customer groups with i % 12 + 1, 20 lines with r % 20 + 1.
    // Lowering a count without its modulus would leave rows pointing at codes that do not exist.
    tabela("regioes", "regiao", "COD_RE", "NOME_RE", true, 6);
    tabela("subregiao", "subregiao", "COD_RE", "NOME_RE", true, 30);
    tabela("paises", "pais", "COD_PA", "NOME_PA", true, 3);
    tabela("clientesgrupos", "clientegrupo", "COD_GC", "DESC_GC", true, 12);
    tabela("cores", "cores", "CODIGO", "DESCRICAO", false, int(kCores.size()));
    tabela("tipospedido", "tipopedido", "COD_TP", "NOME_TP", false, 4);
    tabela("tiposvisita", "tipovisita", "COD_VT", "DESC_VT", false, 4);
    tabela("tiposcliente", "tipocliente", "COD_TC", "NOME_TC", false, 5);
    tabela("tiposccrepres", "tipoccrepres", "COD_TC", "NOME_TC", false, 3);
    tabela("prioridadespedido", "prioridadepedido", "COD_PR", "DESC_PR", false, 3);
    tabela("departamentos", "departamento", "COD_DP", "NOME_DP", true, 6);
    tabela("linhas", "linha", "COD_LN", "NOME_LN", false, 20);
    tabela("grupos", "grupo", "COD_GR", "NOME_GR", false, 10);
    tabela("colecoes", "colecao", "COD_CL", "NOME_CL", false, 8);
    tabela("marcas", "marca", "COD_MC", "NOME_MC", false, 5);
}

void cidades(Gerador& g, const CatalogSize& t) {
    g.membro("cidades", "cidade", "codigo,uf,nome,regiao,subregiao,inativo");
    // City 7, for example, gets code 4300007, "RS", "Novo Hamburgo 7", region 2 and subregion 8.
    // The closing zero is the inativo column, which has no member in the document.
    for (int i = 1; i <= t.cidades; ++i)
        g.elemento("cidade",
                   Linha()
                       .inteiro("COD_CI", 4300000 + i)
                       .texto("UF_CI", kUfs[i % kUfs.size()])
                       .texto("NOME_CI", std::string(kCidades[i % kCidades.size()]) + ' ' + std::to_string(i))
                       .texto("REGIAO_CI", std::to_string(i % 6 + 1))
                       .texto("SUBREGIAO_CI", std::to_string(i % 30 + 1))
                       .soTabela(num(0)));
}

void clientes(Gerador& g, const CatalogSize& t) {
    // codigo stands last in the list because the baseline binds it as the row number i, while the
    // document identifies the customer by 100000 + i, kept in codigofabrica.
    g.membro(
        "clientes", "cliente",
        "nome,tipofrete,datacadastro,fantasia,datafundacao,marca,ie,cnpj,regimetributario,fax,tipo,grupo,"
        "suframainscricao,suframavalidade,homepage,email,obsrepres,bloqueado,bloq,regiao,fone,preposto,"
        "representante,codigofabrica,lcred,situacao,codigo");
    g.tabelaBase("clienteendereco", "rua,bairro,cidade,cep,tipo,numero,complemento,uf,pais,cliente");
    g.tabelaBase("clientecontato", "departamento,email,contato,fone,enviarnf,cliente");
    for (int i = 1; i <= t.clientes; ++i) {
        // t.cidades must not be zero, as it is the divisor here.
        const std::string cidade =
            std::string(kCidades[i % kCidades.size()]) + ' ' + std::to_string(i % t.cidades + 1);
        const std::string uf = kUfs[i % kUfs.size()];
        std::string enderecos = "[";
        // Two addresses per customer, differing in type alone, so clienteendereco gets twice as
        // many rows as cliente.
        for (const char* tipo : {"00", "02"}) {
            Linha e;
            e.texto("RUA_EN", "Rua " + nome(i))
                .texto("BAIRRO_EN", "Centro")
                .texto("CIDADE_EN", cidade)
                .texto("CEP_EN", std::to_string(90000000 + i))
                .texto("TIPO_EN", tipo)
                .texto("NUMERO_EN", std::to_string(i % 900 + 1))
                .texto("COMPL_EN", "")
                .texto("UF_EN", uf)
                .texto("PAIS_EN", "030")
                .soTabela(num(i));
            // The text is taken before the row is moved into its table on the next line. The
            // customer's number is a table value only, since in the document the nesting expresses
            // it.
            enderecos += (enderecos.size() > 1 ? "," : "") + e.json();
            g.linha("clienteendereco", std::move(e));
        }
        Linha contato;
        contato.texto("DEPARTAMENTO", "1")
            .texto("EMAIL", "compras" + std::to_string(i) + "@loja.com.br")
            .texto("CONTATO", nome(i + 7))
            .texto("TELEFONE", "51" + std::to_string(30000000 + i))
            .texto("ENVIARNF", "1")
            .soTabela(num(i));
        const std::string contatos = '[' + contato.json() + ']';
        g.linha("clientecontato", std::move(contato));
        // The chain yields a Linha&, so the row is copied into the parameter while the temporary
        // still lives. BLOQ_CL feeds two columns, bloqueado and bloq: customer 50 sends "S" and
        // binds 1 and "S", others such as 51 send "N" and bind 0 and "N". The empty PREPOS_CL is
        // bound as null.
        g.elemento("cliente", Linha()
                                  .soDocumento("COD_CL", '"' + std::to_string(100000 + i) + '"')
                                  .texto("NOME_CL", "Calçados " + nome(i) + " Ltda")
                                  .texto("TPFRETE_CL", i % 2 ? "1" : "2")
                                  .data("DTCADAST_CL", i % 28 + 1, i % 12 + 1, 2015 + i % 10)
                                  .texto("FANTAS_CL", "Loja " + nome(i))
                                  .data("DTFUND_CL", i % 28 + 1, (i + 5) % 12 + 1, 1980 + i % 40)
                                  .texto("MARCA_CL", std::to_string(i % 5 + 1))
                                  .texto("INSC_CL", std::to_string(100000000 + i))
                                  .texto("CGC_CL", cnpj(i))
                                  .texto("REGIME_TRIBUTARIO_CL", i % 3 ? "SI" : "LP")
                                  .texto("FAX_CL", "")
                                  .texto("TIPO_CL", std::to_string(i % 5 + 1))
                                  .texto("GRUPO_CL", std::to_string(i % 12 + 1))
                                  .texto("INSCSUF_CL", "")
                                  .data("DTVALID_SUFRAMA_CL", 30, 12, 1899)
                                  .texto("HPAGE_CL", "")
                                  .texto("EMAIL_CL", "contato" + std::to_string(i) + "@loja.com.br")
                                  .texto("OBSREPRES_CL", i % 10 ? "" : "Atende só à tarde")
                                  .soDocumento("BLOQ_CL", i % 50 ? "\"N\"" : "\"S\"")
                                  .soTabela(num(i % 50 ? 0 : 1))
                                  .soTabela(txt(i % 50 ? "N" : "S"))
                                  .texto("REGIAO_CL", std::to_string(i % 6 + 1))
                                  .texto("FONE_CL", "51" + std::to_string(33000000 + i))
                                  .soDocumento("PREPOS_CL", "\"\"")
                                  .soTabela(nulo())
                                  .inteiro("REPRES_CLIENTE", 10)
                                  .soTabela(txt(std::to_string(100000 + i)))
                                  .soTabela(num(0))
                                  .soTabela(txt("R"))
                                  .soTabela(num(i))
                                  .soDocumento("ENDERECOS", enderecos + ']')
                                  .soDocumento("CONTATOS", contatos));
    }
    g.membroSimples("clientes_atualizar", "[]");
}

// The code "R" + (10000 + r) is rebuilt by hand in the ranking, the variants, the boxes and the
// prices, so a change of its form must be made in all of them.
void produtos(Gerador& g, const CatalogSize& t) {
    g.membro(
        "produtos", "referencia",
        "referencia,marca,un,cxcolet,linha,bloqueado,emlinha,taminicial,tamfinal,tamanho,grade,grupo,colecao,"
        "descricao,gradepadrao,nome,buscargrpadraopedido,travargradepedido,unitario");
    for (int r = 1; r <= t.referencias; ++r)
        g.elemento("referencia",
                   Linha()
                       .soDocumento("REMOVED_PR", "0")
                       .texto("COD_PR", "R" + std::to_string(10000 + r))
                       .texto("MARCA_PR", std::to_string(r % 5 + 1))
                       .texto("UN_PR", "PR")
                       .texto("CXCOLET_PR", "12")
                       .texto("LINHA_PR", std::to_string(r % 20 + 1))
                       .texto("BLOQUEIO_PR", "0")
                       .texto("EMLINHA_PR", "S")
                       .texto("TAM_INI_PR", "33")
                       .texto("TAM_FIM_PR", "40")
                       .texto("TAMANHO_PR", "33 34 35 36 37 38 39 40")
                       .texto("GRADE_PR", "01")
                       .texto("GRUPO_PR", std::to_string(r % 10 + 1))
                       .texto("COLECAO_PR", std::to_string(r % 8 + 1))
                       .texto("TEXT_PR", "Calçado feminino em couro legítimo, modelo " + nome(r))
                       .texto("GPADRAO_PR", "1 1 2 2 2 2 1 1")
                       .texto("NOME_PR", "Modelo " + nome(r))
                       .texto("BUSCAR_GPADRAO_PEDIDO_PR", "0")
                       .texto("TRAVAR_GRADE_PEDIDO_PR", "0")
                       .soTabela(num(0)));
    g.membro("rankingprodutos", "rankingproduto", "regiao,produto,rank");
    // Six elements carry 300 rows: the region is written once on the outer object but bound in
    // each row.
    for (int regiao = 0; regiao < 6; ++regiao) {
        std::string lista = "[";
        for (int r = 1; r <= 50; ++r) {
            Linha p;
            // Stepping by 37 spreads the ranking over the products: with more than 37 references,
            // region 0 and rank 1 give R10038. The 50 products of a region are distinct when there
            // are at least 50 references and their count is not a multiple of 37. A count of zero
            // would divide by zero.
            p.soTabela(num(regiao))
                .texto("prod", "R" + std::to_string(10000 + (r * 37 + regiao) % t.referencias + 1))
                .inteiro("rank", r);
            lista += (lista.size() > 1 ? "," : "") + p.json();
            g.linha("rankingproduto", std::move(p));
        }
        g.elementoJson("{\"regiao\":" + std::to_string(regiao) + ",\"produtos\":" + lista + "]}");
    }
    g.membroSimples("produtos_bloqueados", "[]");
}

void variantes(Gerador& g, const CatalogSize& t) {
    g.membro("padronizacoes", "padronizacao",
             "codigo,descricao,ativo,personalizavel,bloqueio,personalizacoes,produto,padroniz");
    // Runs on across the references, so variant v of reference r has the id (r - 1) *
    // variantesPorReferencia + v. The blocked sizes below and the price rows in precos rely on
    // this numbering.
    int id = 0;
    for (int r = 1; r <= t.referencias; ++r)
        for (int v = 1; v <= t.variantesPorReferencia; ++v) {
            const std::string pad = doisDigitos(v);
            // PERSONALIZACOES_PA is a real array in the document but text in the table, hence the
            // separate "[]" bound for it.
            g.elemento("padronizacao", Linha()
                                           .inteiro("ID", ++id)
                                           .texto("DESC_PA", kCores[(r + v) % kCores.size()])
                                           .inteiro("ATIVO_PA", 1)
                                           .inteiro("PERSONALIZAVEL_PA", 0)
                                           .texto("BLOQUEIO_PA", "N")
                                           .soDocumento("PERSONALIZACOES_PA", "[]")
                                           .soTabela(txt("[]"))
                                           .texto("PROD_PA", "R" + std::to_string(10000 + r))
                                           .texto("COD_PA", pad)
                                           .soDocumento("APENAS_INFO", "\"0\""));
        }
    g.membro("padronizacoes_bloqueadas", "padronizacaobloqueado", "padronizacao,numero");
    // Blocks one size of variant "01" for the first half of the references, rounded down. The
    // document names product and variant, while the table needs the variant's id: with 4 variants
    // each, reference 3 gives (3 - 1) * 4 + 1 = 9.
    for (int i = 1; i <= t.referencias / 2; ++i)
        g.elemento("padronizacaobloqueado",
                   Linha()
                       .soDocumento("PROD_TB", "\"R" + std::to_string(10000 + i) + '"')
                       .soDocumento("PADRONIZ_TB", "\"01\"")
                       .soTabela(num((i - 1) * t.variantesPorReferencia + 1))
                       .texto("TAM_TB", "40"));
}

void caixas(Gerador& g, const CatalogSize& t) {
    g.membro("grades", "referenciacaixa", "codigo,descricao,referencia,tipo");
    g.tabelaBase("referenciacaixagrade", "grupo,numero,quantidade,referenciacaixa");
    // One box per reference, so r serves as the box code too, and each grade row binds it as its
    // link to the box.
    for (int r = 1; r <= t.referencias; ++r) {
        std::string grade = "[";
        for (int n = 33; n <= 40; ++n) {
            Linha l;
            // Sizes 35 to 38 get two pairs and the other four get one, 8 + 4 = 12, which agrees
            // with the box description and with CXCOLET_PR and GPADRAO_PR in produtos.
            l.texto("GRUPO_GN", "1")
                .texto("NUMERO_GN", std::to_string(n))
                .texto("QUANTIDADE_GN", n < 35 || n > 38 ? "1" : "2")
                .soTabela(num(r));
            grade += (grade.size() > 1 ? "," : "") + l.json();
            g.linha("referenciacaixagrade", std::move(l));
        }
        g.elemento("referenciacaixa", Linha()
                                          .texto("COD_PG", std::to_string(r))
                                          .texto("DESCRICAO_PG", "Caixa 12 pares")
                                          .texto("PROD_PG", "R" + std::to_string(10000 + r))
                                          .texto("TIPO_PG", "F")
                                          .soDocumento("GRUPOS_PG", grade + ']'));
    }
}

void precos(Gerador& g, const CatalogSize& t) {
    g.membro("tabela_precos", "tabelapreco",
             "id,codigo,descricao,descontopromocional,alterarcomissao,vigenciainicio,vigenciafim,"
             "diminuircomissdesc,"
             "diminuircomissdescprep,pdescdiminuircomiss,todosrepres,todosclientes,prontaentrega,bloqueada");
    // These three tables are filled from arrays nested in each price table's element, so they get
    // a statement here but no member of their own.
    g.tabelaBase("tabelaprecoprods",
                 "pdescto,preco,vrdesconto,pcomis,vrcomis,vrabatimento,precomin,precomax,referencia,"
                 "tpcomis,prodcli,bloqueio,desctopromocional,padronizacao,codtabpreco");
    g.tabelaBase("tabelaprecoufreg", "codigo,codregiao,tipo,codtabelapreco");
    g.tabelaBase("tabelaprecorepres", "codigo,codrepres,codtabelapreco");
    for (int tabela = 1; tabela <= t.tabelasPreco; ++tabela) {
        std::string produtos = "[";
        // An estimate of the text per entry that avoids repeated regrowth; a wrong figure costs
        // time or memory, not correctness. The cast comes first so that the product is computed in
        // size_t rather than int.
        produtos.reserve(size_t(t.referencias) * t.variantesPorReferencia * 340);
        // Starts again for each price table and counts in the same nesting as variantes,
        // references outside and variants inside, so it reproduces the variant ids. Changing one
        // loop order alone would price the wrong variants.
        int variante = 0;
        for (int r = 1; r <= t.referencias; ++r)
            for (int v = 1; v <= t.variantesPorReferencia; ++v) {
                const std::string pad = doisDigitos(v);
                // Whole prices run from 79 to 298 with ".90" appended as text: reference 1 in
                // table 1 gives 79 + (7 + 13) % 220 = 99, so "99.90". The variants of a reference
                // share one price within a table.
                const std::string preco = std::to_string(79 + (r * 7 + tabela * 13) % 220) + ".90";
                Linha p;
                p.texto("PDESCTO_TP", "0")
                    .texto("PRECO_TP", preco)
                    .texto("VRDESCTO_MAX_TP", "0")
                    .texto("PCOMIS_TP", "5")
                    .texto("VRCOMIS_TP", "0")
                    .texto("VRABATIMENTO_TP", "0")
                    .texto("PRECO_MIN_TP", "0")
                    .texto("PRECO_MAX_TP", "0")
                    .texto("PROD_TP", "R" + std::to_string(10000 + r))
                    .texto("TPCOMIS_TP", "P")
                    .texto("PRODCLI_TP", "")
                    .texto("BLOQUEIO_TP", "N")
                    .texto("PDESCTO_PROM_PROD_TP", "0")
                    .soDocumento("PADRON_TP", '"' + pad + '"')
                    .soTabela(num(++variante))
                    .soTabela(num(tabela));
                produtos += (produtos.size() > 1 ? "," : "") + p.json();
                g.linha("tabelaprecoprods", std::move(p));
            }
        Linha regiao, repres;
        regiao.texto("ID_UR", std::to_string(tabela))
            .texto("COD_UR", "RS")
            .texto("TIPO_UR", "U")
            .soTabela(num(tabela));
        repres.texto("ID_TR", std::to_string(tabela)).texto("REPRES_TR", "10").soTabela(num(tabela));
        // Both texts are built before the rows are moved away below.
        const std::string regioes = '[' + regiao.json() + ']', representantes = '[' + repres.json() + ']';
        g.linha("tabelaprecoufreg", std::move(regiao));
        g.linha("tabelaprecorepres", std::move(repres));
        g.elemento("tabelapreco", Linha()
                                      .inteiro("ID_TP", tabela)
                                      .texto("COD_TP", "T" + std::to_string(tabela))
                                      .texto("DESC_TP", "Tabela " + nome(tabela))
                                      .numero("PDESCTO_PROM_TP", 0)
                                      .booleano("ALTERAR_COMIS_TP", true)
                                      .data("VIGENCIA_INI_TP", 1, 1, 2026)
                                      .data("VIGENCIA_FIM_TP", 31, 12, 2026)
                                      .booleano("ABAT_COMIS_PROP_DESCTO_TP", false)
                                      .booleano("ABAT_COMIS_PROP_DESCTO_PREP_TP", false)
                                      .numero("PERC_DESCTO_ABAT_COMIS_TP", 10)
                                      .booleano("TODOS_REPRES_TP", tabela == 1, -1)
                                      .booleano("TODOS_CLIENTES_TP", true, -1)
                                      .booleano("PRONTA_ENTREGA_TP", false)
                                      .soDocumento("STATUS_TP", "\"L\"")
                                      .soTabela(num(0))
                                      .soDocumento("PRODUTOS_TP", produtos + ']')
                                      .soDocumento("REGIOES_TP", regioes)
                                      .soDocumento("DESCONTOS_TP", "[]")
                                      .soDocumento("CLIENTES_TP", "[]")
                                      .soDocumento("REPRESENTANTES_TP", representantes));
    }
    g.membroSimples("tabelas_precos_atualizar", "[]");
    g.membro("prazos_pagamento", "prazopagamento",
             "id,codigo,descontomax,descricao,qtdemin,status,valormin,valorminparc,qtdparcelas,"
             "validacaoparcelas,prazomedio");
    // The term number drives the rest: term 3 has code "90", description "90 dias", 3 instalments
    // and an average of "90".
    for (int i = 1; i <= 6; ++i)
        g.elemento("prazopagamento", Linha()
                                         .inteiro("ID_PP", i)
                                         .texto("COD_PP", std::to_string(i * 30))
                                         .numero("DESCTO_MAX_PP", 5)
                                         .texto("DESC_PP", std::to_string(i * 30) + " dias")
                                         .inteiro("QTDE_MIN_PP", 0)
                                         .texto("STATUS_PP", "L")
                                         .numero("VALOR_MIN_PP", 300)
                                         .numero("VALOR_MIN_PARCELA_PP", 150)
                                         .inteiro("QTDPARCELAS", i)
                                         .texto("VALIDACAO_PARCELAS_PP", "N")
                                         .texto("PRAZOMEDIO", std::to_string(i * 30)));
    g.membro("tabela_prazos", "tabelaprazo",
             "codigo,descontomax,percacrescimo,qtdemin,valormin,prazopagamento,tabelapreco");
    // Pairs each price table with the six terms above, so the bound of 6 must follow that loop.
    // codigo is not reset between tables: table 2 with term 4 gets code 10, and the surcharge of 2
    // that applies from term 4 on.
    for (int tabela = 1, codigo = 0; tabela <= t.tabelasPreco; ++tabela)
        for (int prazo = 1; prazo <= 6; ++prazo)
            g.elemento("tabelaprazo", Linha()
                                          .inteiro("ID_TP", ++codigo)
                                          .numero("DESCTO_MAX_TP", 3)
                                          .numero("PERC_ACRESC_TP", prazo > 3 ? 2 : 0)
                                          .inteiro("QTDE_MIN_TP", 0)
                                          .numero("VALOR_MIN_TP", 0)
                                          .inteiro("ID_PRAZOPAGTO_TP", prazo)
                                          .inteiro("ID_TABELA_PRECOS_TP", tabela));
}

} // namespace

// The same count as Gerador::linhas, but over the finished catalogue, whose tables have left the
// generator's map.
long long GeneratedCatalog::linhas() const {
    long long n = 0;
    for (const BaselineTable& t : tabelas)
        n += (long long)t.rows.size();
    return n;
}

// The calls write straight into the document, so their order is the order of its members.
GeneratedCatalog GerarCatalogo(const CatalogSize& tamanho) {
    Gerador g;
    g.membroSimples("datasincronia", "\"2026-01-02 10:00:00\"");
    lookups(g);
    g.membroSimples("filial", "[]");
    g.membroSimples("representantes", "[]");
    g.membroSimples("prepostos", "[]");
    g.membroSimples("transportadoras", "[]");
    cidades(g, tamanho);
    clientes(g, tamanho);
    produtos(g, tamanho);
    variantes(g, tamanho);
    caixas(g, tamanho);
    // Sent as empty arrays, so the document has these members although they bring no rows.
    for (const char* vazio : {"detalhes", "videos", "detalhes360", "detalhe_informacao", "materiais"})
        g.membroSimples(vazio, "[]");
    g.membroSimples("marketing", R"({"imagens":[],"videos":[]})");
    g.membroSimples("detalhe_informacao_removidos", "\"\"");
    precos(g, tamanho);
    // Must come after the last section that adds rows, since it writes the count reached at this
    // point.
    g.membroSimples("total", std::to_string(g.linhas()));
    g.membroSimples("imagens", "0");
    return g.concluir();
}
