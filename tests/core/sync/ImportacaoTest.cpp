// The mapping of every import routine, one small fixture per behaviour that matters.
#include "CatalogoTeste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Rotina = std::function<void(CatalogImporter&, const JsonArrayView&)>;

// An element made of a base object with some members replaced; a null value removes the member.
QByteArray el(const char* base, const QJsonObject& alteracoes = {}) {
    // Text that does not parse gives an empty object and no error, so a typo in a base constant
    // shows up only later, as an element holding nothing but the replaced members.
    QJsonObject o = QJsonDocument::fromJson(base).object();
    for (auto it = alteracoes.begin(); it != alteracoes.end(); ++it) {
        // A default QJsonValue() is null, so {"ENDERECOS", QJsonValue()} takes that member out,
        // and an element containing a JSON null can't be built here. The insert below both
        // replaces and adds, which is how REMOVED_PR gets into a product whose base lacks it.
        if (it->isNull())
            o.remove(it.key());
        else
            o.insert(it.key(), *it);
    }
    // QJsonObject keeps its members sorted by key, so they come out in a different order from the
    // base text.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The elements are joined as raw text and not parsed, so each must already be valid JSON. An empty
// list gives "[]".
QByteArray lista(std::initializer_list<QByteArray> elementos) {
    QByteArray r = "[";
    // The size is 1 while only the opening bracket is there, so a comma goes in front of the
    // second and later elements but not the first.
    for (const QByteArray& e : elementos)
        r += (r.size() > 1 ? "," : "") + e;
    return r + ']';
}

// Flags and sizes are given as text, as in "TRAVAR_GRADE_PEDIDO_PR":"1", which is read back as 1.
// The base has no REMOVED_PR, and produtos_remocao_e_upsert adds it to tell the outcomes apart:
// with 1 the row R1 is deleted, with 2 the row R2 stays exactly as it was (unitario 5, emlinha
// NULL), and without it R3 is updated to "mudou" with unitario back at 0. With "0", R4 is inserted
// like any other product.
const char* const kProduto =
    R"({"COD_PR":"A","MARCA_PR":"AUR","UN_PR":"PR","CXCOLET_PR":"12","LINHA_PR":"01","BLOQUEIO_PR":"0",
        "EMLINHA_PR":"S","TAM_INI_PR":"33","TAM_FIM_PR":"40","TAMANHO_PR":"33-40","GRADE_PR":"01","GRUPO_PR":"F",
        "COLECAO_PR":"V26","TEXT_PR":"Sapatilha","GPADRAO_PR":"","NOME_PR":"Lia","BUSCAR_GPADRAO_PEDIDO_PR":"0",
        "TRAVAR_GRADE_PEDIDO_PR":"1"})";
// An existing variant is found by product and code, not by ID: the prepared row A/01 keeps codigo
// 5 although the element says 900. A new one, A/02, takes its own ID, 901. The element for product
// Z is skipped, as there is no such referencia. BLOQUEIO_PA "S" clears the three stored pictures
// of row 5, while "E" leaves them in place. PERSONALIZACOES_PA is stored as its JSON text, so an
// empty list is read back as "[]".
const char* const kVariante = R"({"ID":900,"PROD_PA":"A","COD_PA":"01","DESC_PA":"Preto","ATIVO_PA":1,
        "PERSONALIZAVEL_PA":0,"PERSONALIZACOES_PA":[],"BLOQUEIO_PA":"N","APENAS_INFO":"0"})";
// In detalhes_por_tipo, the existing picture 601 keeps its padronizacao 5, its extension and its
// blobs even though the element names variant 99 and an empty extension. Only the video 603 stores
// the extension it brings; the ".x" of 604, type 3, is dropped. Row 605, turned into a video,
// loses its picture but ends with a thumb it did not have. REMOVIDO must be present, since leaving
// it out is an error. In quadros_360, the detail 604 that the frames point to is created along
// with them.
const char* const kDetalhe = R"({"REMOVIDO":false,"COD_DT":"601","DESCRICAO_DT":"Lateral","TIPO_DT":"I",
        "TODAS_PADRONIZACOES_DT":false,"EXTENSAO_DT":"","PROD_DT":"A","PADRONIZ_DT":"01"})";
// An empty PREPOS_CL becomes NULL on a new client but leaves the preposto 31 of an existing one
// alone. An empty DTFUND_CL is stored as 1899-12-30, and "15.03.2020" as 2020-03-15. BLOQ_CL "S"
// fills two columns, bloqueado 1 and bloq S. Clients match by codigofabrica as a number, so
// "05001" finds 5001. Addresses and contacts are replaced as a whole, but just for that client:
// the row of client 8 survives. Clients in situacao A or E keep their local name and addresses,
// while R is overwritten.
const char* const kCliente =
    R"({"COD_CL":"5001","NOME_CL":"Sapataria","PREPOS_CL":"","TPFRETE_CL":"1","DTCADAST_CL":"15.03.2020",
        "FANTAS_CL":"Sapa","DTFUND_CL":"","MARCA_CL":"AUR","INSC_CL":"1","CGC_CL":"11444777000161",
        "REGIME_TRIBUTARIO_CL":"SI","FAX_CL":"","TIPO_CL":"V","GRUPO_CL":"01","INSCSUF_CL":"","DTVALID_SUFRAMA_CL":"",
        "HPAGE_CL":"","EMAIL_CL":"","OBSREPRES_CL":"","BLOQ_CL":"S","REGIAO_CL":"S","FONE_CL":"",
        "REPRES_CLIENTE":"77","ENDERECOS":[{"RUA_EN":"Rua A","BAIRRO_EN":"Centro","CIDADE_EN":"Porto Alegre",
        "CEP_EN":"9","TIPO_EN":"00","NUMERO_EN":"1","COMPL_EN":"","UF_EN":"RS","PAIS_EN":"030"}],
        "CONTATOS":[{"DEPARTAMENTO":"CP","EMAIL":"a@b.c","CONTATO":"Ana","TELEFONE":"1","ENVIARNF":"1"}]})";
const char* const kTabela =
    R"({"ID_TP":21,"COD_TP":"T21","DESC_TP":"Sul","PDESCTO_PROM_TP":0,"ALTERAR_COMIS_TP":true,
        "VIGENCIA_INI_TP":"01.01.2026","VIGENCIA_FIM_TP":"31.12.2026","ABAT_COMIS_PROP_DESCTO_TP":false,
        "ABAT_COMIS_PROP_DESCTO_PREP_TP":"TRUE","PERC_DESCTO_ABAT_COMIS_TP":"10.5","TODOS_REPRES_TP":true,
        "TODOS_CLIENTES_TP":false,"STATUS_TP":"B","PRONTA_ENTREGA_TP":true,
        "PRODUTOS_TP":[{"PROD_TP":"A","PADRON_TP":"","PDESCTO_TP":"0","PRECO_TP":"129.90","VRDESCTO_MAX_TP":"0",
        "PCOMIS_TP":"5","VRCOMIS_TP":"0","VRABATIMENTO_TP":"0","PRECO_MIN_TP":"0","PRECO_MAX_TP":"0","TPCOMIS_TP":"P",
        "PRODCLI_TP":"","BLOQUEIO_TP":"N","PDESCTO_PROM_PROD_TP":"0"},
        {"PROD_TP":"A","PADRON_TP":"01","PDESCTO_TP":"0","PRECO_TP":"139.90","VRDESCTO_MAX_TP":"0","PCOMIS_TP":"5",
        "VRCOMIS_TP":"0","VRABATIMENTO_TP":"0","PRECO_MIN_TP":"0","PRECO_MAX_TP":"0","TPCOMIS_TP":"P",
        "PRODCLI_TP":"X","BLOQUEIO_TP":"S","PDESCTO_PROM_PROD_TP":"2.5"}],
        "REGIOES_TP":[{"ID_UR":"1","COD_UR":"RS","TIPO_UR":"U"}],
        "DESCONTOS_TP":[{"ID_TD":"11","COMIS_FAT_TD":"4","COMIS_REC_TD":"1","COMIS_FAT_PREP_TD":"2",
        "COMIS_REC_PREP_TD":"0.5","QTDE_MIN_TD":"0","VALOR_MIN_TD":"0","PDESCTO_TD":"5","ID_PRAZOPAGTO_TD":"3"}],
        "CLIENTES_TP":[{"ID_TC":"41","CLIENTE_TC":"5001"}],"REPRESENTANTES_TP":[{"ID_TR":"51","REPRES_TR":"10"}]})";
const char* const kCabecalho =
    R"({"ID_TP":21,"COD_TP":"T21","DESC_TP":"Novo nome","PDESCTO_PROM_TP":1.5,"ALTERAR_COMIS_TP":"S",
        "VIGENCIA_INI_TP":"01.02.2026","VIGENCIA_FIM_TP":"28.02.2026","ABAT_COMIS_PROP_DESCTO_TP":"N",
        "ABAT_COMIS_PROP_DESCTO_PREP_TP":"S","PERC_DESCTO_ABAT_COMIS_TP":0,"TODOS_REPRES_TP":"S",
        "TODOS_CLIENTES_TP":"N","STATUS_TP":"A","PRONTA_ENTREGA_TP":"S"})";

// Product A with its variant 01 stored under codigo 5. The one-byte blobs let a case see whether
// the pictures were kept ("blob:1") or cleared ("NULL"). In tamanhos_bloqueados, the block for
// A/01 size 40 is resolved to "5|40", and the one for the unknown variant 99 is skipped.
const char* const kPreparoVariante =
    "insert into referencia (referencia, taminicial, tamfinal, tamanho) values ('A','33','40','x');"
    "insert into padronizacao (codigo, ativo, descricao, produto, padroniz, imagem, thumb, thumb_med)"
    " values (5, 1, 'velho', 'A', '01', x'01', x'02', x'03')";

// A routine called as the catalogue update calls it.
Rotina com(void (CatalogImporter::*rotina)(const JsonArrayView&, bool)) {
    // The fixed true fills the second parameter of these routines, so the table below does not
    // exercise them with false. The lambda holds a copy of the member pointer and can outlive this
    // call.
    return [rotina](CatalogImporter& i, const JsonArrayView& json) { (i.*rotina)(json, true); };
}
// For a routine that takes only the array, such as LimparPrazosTabelas. Both adapters give the
// same Rotina type, so a single table can hold both kinds.
Rotina sem(void (CatalogImporter::*rotina)(const JsonArrayView&)) {
    return [rotina](CatalogImporter& i, const JsonArrayView& json) { (i.*rotina)(json); };
}

// One import run: prepare the rows, call the routine with the JSON, then compare what the query
// returns, or the error message, with what is expected.
struct Caso {
    // Used as the suffix of the test's name, so it must be unique and hold only ASCII letters,
    // digits and underscores.
    const char* nome;
    // SQL statements separated by ";". The text is cut at every semicolon, so none may appear
    // inside a quoted value. Empty means that the case starts from the database as the fixture
    // made it.
    const char* preparo;
    Rotina rotina;
    // A whole JSON array, even when the case needs just one element.
    QByteArray json;
    // Left empty in the error cases, where it is not run.
    const char* consulta;
    QStringList esperado; // the rows, or the error text when `erro`
    // When true, the routine must throw an AppError whose message equals the first entry of
    // esperado.
    bool erro = false;
};

// GoogleTest finds this function by argument lookup and uses it when it prints a parameter, so a
// failure shows the case's name and not the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// Expected rows follow the text form of linhas, so "2|Outra|RS||0" means an empty subregiao, while
// a missing value would read NULL. Numbers are accepted as numbers or as text with a point: "0.75"
// is stored as 0.75, but "2,25" is an error. Routines differ in what they do to older rows: the
// ranking is emptied first, so region 9 disappears, while cities are updated or inserted one by
// one and one without a name is skipped. AtualizarReferencias changes known products only, so Z is
// not added.
const Caso kCasos[] = {
    {"tabela_com_nome",
     "",
     com(&CatalogImporter::ImportarClienteGrupo),
     R"([{"COD_GC":"01","DESC_GC":"Lojas"}])",
     "select codigo, nome from clientegrupo",
     {"01|Lojas"}},
    {"tabela_com_descricao",
     "",
     com(&CatalogImporter::ImportarCores),
     R"([{"CODIGO":7,"DESCRICAO":"Preto"}])",
     "select codigo, descricao from cores",
     {"7|Preto"}},
    {"representante_numeros_em_texto",
     "",
     com(&CatalogImporter::ImportarRepresentante),
     R"([{"COD_RE":"10","NOME_RE":"Marina","CNPJ_RE":"1","COMISSFAT_RE":"4.5","COMISSREC_RE":"1.5","RUA_RE":"Av",
          "ENDER_NUMERO_RE":"4","ENDER_COMPL_RE":"","BAIRRO_RE":"J","FONE_RE":"","CIDADE_RE":"Porto Alegre",
          "CEP_RE":"9","UF_RE":"RS","INSC_RE":"ISENTO"}])",
     "select codigo, nome, comissfat, comissrec, endereco, cidade, inscricao from representante",
     {"10|Marina|4.5|1.5|Av|Porto Alegre|ISENTO"}},
    {"preposto_numeros",
     "",
     com(&CatalogImporter::ImportarPreposto),
     R"([{"COD_RE":"31","NOME_RE":"Caio","CNPJ_RE":"9","CODIDENTIFIC_RE":"10","COMISSFAT_RE":2.25,"COMISSREC_RE":"0.75"}])",
     "select codigo, representante, comissfat, comissrec from preposto",
     {"31|10|2.25|0.75"}},
    {"preposto_numero_invalido",
     "",
     com(&CatalogImporter::ImportarPreposto),
     R"([{"COD_RE":"31","NOME_RE":"Caio","CNPJ_RE":"9","CODIDENTIFIC_RE":"10","COMISSFAT_RE":"2,25","COMISSREC_RE":0}])",
     "",
     {R"(TJSONObject["COMISSFAT_RE"] is not a number.)"},
     true},
    {"cidades_atualiza_insere_e_ignora_sem_nome",
     "insert into cidade (codigo, nome, uf, regiao, inativo) values (1, 'Velha', 'SC', 'S', 1)",
     com(&CatalogImporter::ImportarCidade),
     R"([{"COD_CI":1,"NOME_CI":"Nova","UF_CI":"RS","REGIAO_CI":"S","SUBREGIAO_CI":"SR"},
         {"COD_CI":"2","NOME_CI":"Outra","UF_CI":"RS","REGIAO_CI":"S","SUBREGIAO_CI":""},
         {"COD_CI":3,"NOME_CI":"","UF_CI":"RS","REGIAO_CI":"S","SUBREGIAO_CI":""}])",
     "select codigo, nome, uf, subregiao, inativo from cidade order by codigo",
     {"1|Nova|RS|SR|0", "2|Outra|RS||0"}},
    {"cliente_novo",
     "",
     com(&CatalogImporter::ImportarCliente),
     lista({el(kCliente)}),
     "select codigofabrica, nome, preposto, bloqueado, bloq, datacadastro, datafundacao, representante, "
     "situacao, lcred "
     "from cliente",
     {"5001|Sapataria|NULL|1|S|2020-03-15|1899-12-30|77|R|0"}},
    {"cliente_existente_mantem_preposto_e_troca_enderecos",
     "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, preposto, situacao) "
     "values (7, 5001, 'Antigo', 100, '2000-01-01', '1', 31, 'R');"
     "insert into clienteendereco (rua, cliente, tipo) values ('Velha', 7, '00');"
     "insert into clientecontato (departamento, contato, cliente) values ('X', 'Velho', 7);"
     "insert into clienteendereco (rua, cliente, tipo) values ('De outro', 8, '00')",
     com(&CatalogImporter::ImportarCliente),
     lista({el(kCliente, {{"COD_CL", "05001"}, {"BLOQ_CL", "N"}, {"CONTATOS", QJsonArray()}})}),
     "select c.codigo, c.nome, c.preposto, c.bloqueado, c.lcred, c.situacao, "
     "(select group_concat(rua) from clienteendereco where cliente = c.codigo), "
     "(select count(*) from clientecontato where cliente = c.codigo), (select count(*) from clienteendereco) "
     "from cliente c",
     {"7|Sapataria|31|0|0|R|Rua A|0|2"}},
    {"cliente_editado_ou_em_envio_mantem_os_dados_locais",
     "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, situacao) values "
     "(7, 5001, 'Editado', 0, '2000-01-01', '1', 'A'), (8, 5002, 'Esperando', 0, '2000-01-01', '2', 'E'), "
     "(9, 5003, 'Recebido', 0, '2000-01-01', '3', 'R');"
     "insert into clienteendereco (rua, cliente, tipo) values ('Minha', 7, '00')",
     com(&CatalogImporter::ImportarCliente),
     lista({el(kCliente), el(kCliente, {{"COD_CL", "5002"}}), el(kCliente, {{"COD_CL", "5003"}})}),
     "select c.codigo, c.nome, c.situacao, (select group_concat(rua) from clienteendereco where cliente = "
     "c.codigo) from cliente c order by c.codigo",
     {"7|Editado|A|Minha", "8|Esperando|E|NULL", "9|Sapataria|R|Rua A"}},
    {"cliente_sem_enderecos_falha",
     "",
     com(&CatalogImporter::ImportarCliente),
     lista({el(kCliente, {{"ENDERECOS", QJsonValue()}})}),
     "",
     {R"(TJSONObject["ENDERECOS"] is not a TJSONArray.)"},
     true},
    {"produtos_remocao_e_upsert",
     "insert into referencia (referencia, taminicial, tamfinal, tamanho, nome, unitario) values "
     "('R1','1','2','x','um',5), ('R2','1','2','x','dois',5), ('R3','1','2','x','tres',5)",
     com(&CatalogImporter::ImportarReferencias),
     lista({el(kProduto, {{"COD_PR", "R1"}, {"REMOVED_PR", 1}}),
            el(kProduto, {{"COD_PR", "R2"}, {"REMOVED_PR", 2}}),
            el(kProduto, {{"COD_PR", "R3"}, {"NOME_PR", "mudou"}}),
            el(kProduto, {{"COD_PR", "R4"}, {"REMOVED_PR", "0"}})}),
     "select referencia, nome, unitario, emlinha, travargradepedido from referencia order by 1",
     {"R2|dois|5|NULL|NULL", "R3|mudou|0|S|1", "R4|Lia|0|S|1"}},
    {"produtos_bloqueados_atualiza_existentes",
     "insert into referencia (referencia, taminicial, tamfinal, tamanho, bloqueado, emlinha) values "
     "('A','1','2','x',0,'S')",
     com(&CatalogImporter::AtualizarReferencias),
     R"([{"COD_PR":"A","BLOQUEIO_PR":"1","EMLINHA_PR":"N"},{"COD_PR":"Z","BLOQUEIO_PR":"1","EMLINHA_PR":"N"}])",
     "select referencia, bloqueado, emlinha from referencia",
     {"A|1|N"}},
    {"ranking",
     "insert into rankingproduto (regiao, rank, produto) values (9, 9, 'velho')",
     com(&CatalogImporter::ImportarRanking),
     R"([{"regiao":5,"produtos":[{"prod":"A","rank":1},{"prod":"B","rank":"2"}]},{"regiao":"0","produtos":[]}])",
     "select regiao, produto, rank from rankingproduto order by rank",
     {"5|A|1", "5|B|2"}},
    {"variantes",
     kPreparoVariante,
     com(&CatalogImporter::ImportarPadronizacao),
     lista(
         {el(kVariante, {{"BLOQUEIO_PA", "S"}, {"DESC_PA", "Preto novo"}}),
          el(kVariante,
             {{"ID", 901}, {"COD_PA", "02"}, {"PERSONALIZACOES_PA", QJsonArray{QJsonObject{{"TIPO", "C"}}}}}),
          el(kVariante, {{"ID", 902}, {"PROD_PA", "Z"}})}),
     "select codigo, padroniz, descricao, bloqueio, imagem, thumb, thumb_med, personalizacoes from "
     "padronizacao order by 1",
     {"5|01|Preto novo|S|NULL|NULL|NULL|[]", R"(901|02|Preto|N|NULL|NULL|NULL|[{"TIPO":"C"}])"}},
    {"variante_liberada_mantem_fotos",
     kPreparoVariante,
     com(&CatalogImporter::ImportarPadronizacao),
     lista({el(kVariante, {{"BLOQUEIO_PA", "E"}})}),
     "select codigo, imagem, thumb, thumb_med from padronizacao",
     {"5|blob:1|blob:1|blob:1"}},
    {"tamanhos_bloqueados",
     kPreparoVariante,
     com(&CatalogImporter::BloquearPadronizacao),
     R"([{"PROD_TB":"A","PADRONIZ_TB":"01","TAM_TB":"40"},{"PROD_TB":"A","PADRONIZ_TB":"99","TAM_TB":"33"}])",
     "select padronizacao, numero from padronizacaobloqueado",
     {"5|40"}},
    {"caixas",
     "insert into referencia (referencia, taminicial, tamfinal, tamanho) values ('A','33','40','x');"
     "insert into referenciacaixa (codigo, referencia, descricao) values (71, 'A', 'velha');"
     "insert into referenciacaixagrade (referenciacaixa, numero, quantidade) values (71, '33', 1), (70, "
     "'33', 1)",
     com(&CatalogImporter::ImportarCaixas),
     R"([{"COD_PG":"71","DESCRICAO_PG":"Caixa 12","PROD_PG":"A","TIPO_PG":"F","GRUPOS_PG":[
          {"GRUPO_GN":"1","NUMERO_GN":"34","QUANTIDADE_GN":"4"},{"GRUPO_GN":"1","NUMERO_GN":"35","QUANTIDADE_GN":8}]},
         {"COD_PG":"72","DESCRICAO_PG":"Sem produto","PROD_PG":"Z","TIPO_PG":"F","GRUPOS_PG":[]}])",
     "select c.codigo, c.descricao, c.tipo, g.numero, g.quantidade, g.grupo from referenciacaixa c "
     "join referenciacaixagrade g on g.referenciacaixa = c.codigo order by g.numero",
     {"71|Caixa 12|F|34|4|1", "71|Caixa 12|F|35|8|1"}},
    {"detalhes_por_tipo",
     "insert into padronizacaodetalhe (codigo, padronizacao, imagem, thumb, extensao) values "
     "(601, 5, x'0102', x'03', 'antiga'), (605, null, x'01', null, null), (606, null, null, null, null)",
     com(&CatalogImporter::ImportarDetalhes),
     lista({el(kDetalhe, {{"PADRONIZ_DT", "99"}, {"INSTITUCIONAL_DT", "true"}}),
            el(kDetalhe, {{"COD_DT", "603"}, {"TIPO_DT", "V"}, {"EXTENSAO_DT", ".mp4"}}),
            el(kDetalhe, {{"COD_DT", "604"},
                          {"TIPO_DT", "3"},
                          {"EXTENSAO_DT", ".x"},
                          {"TODAS_PADRONIZACOES_DT", "TRUE"}}),
            el(kDetalhe, {{"COD_DT", "605"}, {"TIPO_DT", "V"}, {"EXTENSAO_DT", ""}}),
            el(kDetalhe, {{"COD_DT", "606"}, {"REMOVIDO", true}})}),
     "select codigo, tipo, padronizacao, extensao, length(imagem), thumb is not null, todaspadronizacoes, "
     "institucional "
     "from padronizacaodetalhe order by 1",
     {"601|I|5|antiga|2|1|0|1", "603|V|NULL|.mp4|NULL|1|0|0", "604|3|NULL||NULL|1|1|0",
      "605|V|NULL||NULL|1|0|0"}},
    {"detalhe_sem_removido_falha",
     "",
     com(&CatalogImporter::ImportarDetalhes),
     lista({el(kDetalhe, {{"REMOVIDO", QJsonValue()}})}),
     "",
     {R"(TJSONObject["REMOVIDO"] not found.)"},
     true},
    {"quadros_360",
     "insert into detalhe360 (id, detalhe, linha, coluna) values (7009, 604, 1, 9)",
     com(&CatalogImporter::ImportarDetalhes360),
     lista({el(kDetalhe,
               {{"ID_DT", "7001"}, {"COD_DT", 604}, {"LINHA_DT", 1}, {"COLUNA_DT", 1}, {"TIPO_DT", "3"}}),
            el(kDetalhe,
               {{"ID_DT", "7002"}, {"COD_DT", 604}, {"LINHA_DT", "1"}, {"COLUNA_DT", 2}, {"TIPO_DT", "3"}}),
            el(kDetalhe,
               {{"ID_DT", "7009"}, {"COD_DT", 604}, {"LINHA_DT", 1}, {"COLUNA_DT", 9}, {"REMOVIDO", true}})}),
     "select d.id, d.detalhe, d.linha, d.coluna, p.tipo from detalhe360 d join padronizacaodetalhe p on "
     "p.codigo = d.detalhe "
     "order by 1",
     {"7001|604|1|1|3", "7002|604|1|2|3"}},
    {"marketing_extensao_so_de_video",
     "",
     com(&CatalogImporter::ImportarMarketing),
     R"([{"ID":"801","DESCRICAO":"Campanha","TIPO":"I","EXTENSAO":".jpg"},{"ID":802,"DESCRICAO":"Desfile","TIPO":"V","EXTENSAO":".mp4"},
         {"ID":"803","DESCRICAO":"Sem extensão","TIPO":"I"}])",
     "select codigo, descricao, tipo, extensao from marketing order by 1",
     {"801|Campanha|I|", "802|Desfile|V|.mp4", "803|Sem extensão|I|"}},
    {"tabela_de_precos",
     "insert into padronizacao (codigo, ativo, descricao, produto, padroniz) values (5, 1, 'x', 'A', '01');"
     "insert into tabelaprecoprods (codigo, codtabpreco, referencia, preco) values (1, 21, 'velho', 1), (2, "
     "22, 'outra', 2);"
     "insert into tabelaprazo (codigo, tabelapreco, prazopagamento) values (1, 21, 3), (2, 22, 3)",
     com(&CatalogImporter::ImportarTabelaPrecos),
     lista({el(kTabela)}),
     "select 'H', id, codigo, alterarcomissao, diminuircomissdesc, diminuircomissdescprep, todosrepres, "
     "todosclientes, "
     "bloqueada, prontaentrega, vigenciainicio, vigenciafim, pdescdiminuircomiss from tabelapreco "
     "union all select 'P', codtabpreco, referencia, padronizacao, preco, bloqueio, prodcli, "
     "desctopromocional, '', '', '', '', '' "
     "from tabelaprecoprods "
     "union all select 'R', codtabelapreco, codigo, codregiao, tipo, '', '', '', '', '', '', '', '' from "
     "tabelaprecoufreg "
     "union all select 'D', codtabelapreco, codigo, desconto, comissfatp, prazopagamento, '', '', '', '', "
     "'', '', '' from tabelaprecodescontos "
     "union all select 'C', codtabelapreco, codigo, codcliente, '', '', '', '', '', '', '', '', '' from "
     "tabelaprecoclientes "
     "union all select 'E', codtabelapreco, codigo, codrepres, '', '', '', '', '', '', '', '', '' from "
     "tabelaprecorepres "
     "union all select 'Z', tabelapreco, codigo, '', '', '', '', '', '', '', '', '', '' from tabelaprazo",
     {"H|21|T21|1|0|1|-1|0|1|1|2026-01-01|2026-12-31|10.5", "P|22|outra|NULL|2|NULL|NULL|NULL|||||",
      "P|21|A|NULL|129.9|N||0|||||", "P|21|A|5|139.9|S|X|2.5|||||", "R|21|1|RS|U||||||||",
      "D|21|11|5|2|3|||||||", "C|21|41|5001|||||||||", "E|21|51|10|||||||||", "Z|21|1||||||||||",
      "Z|22|2||||||||||"}},
    {"tabela_sem_lista_filha_falha",
     "",
     com(&CatalogImporter::ImportarTabelaPrecos),
     lista({el(kTabela, {{"REPRESENTANTES_TP", QJsonValue()}})}),
     "",
     {R"(TJSONObject["REPRESENTANTES_TP"] is not a TJSONArray.)"},
     true},
    {"cabecalho_de_tabela_conhecida_le_S_N",
     "insert into tabelapreco (id, codigo, descricao, alterarcomissao, todosrepres, prontaentrega) values "
     "(21, 'T21', 'Sul', 0, 0, 0)",
     com(&CatalogImporter::AtualizarTabelaPreco),
     lista({el(kCabecalho)}),
     "select id, descricao, descontopromocional, alterarcomissao, diminuircomissdesc, "
     "diminuircomissdescprep, "
     "todosrepres, todosclientes, prontaentrega, bloqueada, vigenciafim from tabelapreco",
     {"21|Novo nome|1.5|1|0|1|-1|0|1|0|2026-02-28"}},
    {"cabecalho_de_tabela_nova_le_booleanos",
     "",
     com(&CatalogImporter::AtualizarTabelaPreco),
     lista({el(kCabecalho, {{"ALTERAR_COMIS_TP", true},
                            {"ABAT_COMIS_PROP_DESCTO_TP", false},
                            {"ABAT_COMIS_PROP_DESCTO_PREP_TP", "false"},
                            {"TODOS_REPRES_TP", "true"},
                            {"TODOS_CLIENTES_TP", false},
                            {"PRONTA_ENTREGA_TP", false}})}),
     "select id, alterarcomissao, diminuircomissdescprep, todosrepres, prontaentrega from tabelapreco",
     {"21|1|0|-1|0"}},
    {"cabecalho_novo_com_S_falha",
     "",
     com(&CatalogImporter::AtualizarTabelaPreco),
     lista({el(kCabecalho)}),
     "",
     {R"(TJSONObject["ALTERAR_COMIS_TP"] is not a Boolean.)"},
     true},
    {"prazos_de_pagamento",
     "",
     com(&CatalogImporter::ImportarPrazosPagamento),
     R"([{"ID_PP":3,"COD_PP":"30/60","DESCTO_MAX_PP":5,"DESC_PP":"30 e 60","QTDE_MIN_PP":"2","STATUS_PP":"L",
          "VALOR_MIN_PP":"300.50","VALOR_MIN_PARCELA_PP":150,"QTDPARCELAS":2,"VALIDACAO_PARCELAS_PP":"M","PRAZOMEDIO":"45"}])",
     "select id, codigo, descontomax, qtdemin, status, valormin, valorminparc, qtdparcelas, "
     "validacaoparcelas, prazomedio "
     "from prazopagamento",
     {"3|30/60|5|2|L|300.5|150|2|M|45"}},
    {"prazos_das_tabelas_do_documento_saem",
     "insert into tabelaprazo (codigo, tabelapreco, prazopagamento) values (1, 21, 3), (2, 22, 3)",
     sem(&CatalogImporter::LimparPrazosTabelas),
     lista({el(kTabela)}),
     "select codigo, tabelapreco from tabelaprazo",
     {"2|22"}},
    {"prazos_por_tabela_upsert",
     "insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax) values (61, 1, 1, 9)",
     com(&CatalogImporter::ImportarTabelaPrazos),
     R"([{"ID_TP":61,"DESCTO_MAX_TP":3,"PERC_ACRESC_TP":"1.5","QTDE_MIN_TP":0,"VALOR_MIN_TP":0,"ID_PRAZOPAGTO_TP":3,
          "ID_TABELA_PRECOS_TP":21},{"ID_TP":"62","DESCTO_MAX_TP":0,"PERC_ACRESC_TP":0,"QTDE_MIN_TP":1,"VALOR_MIN_TP":10,
          "ID_PRAZOPAGTO_TP":4,"ID_TABELA_PRECOS_TP":21}])",
     "select codigo, tabelapreco, prazopagamento, descontomax, percacrescimo, valormin from tabelaprazo "
     "order by 1",
     {"61|21|3|3|1.5|0", "62|21|4|0|0|10"}},
};

// Each case runs on a fixture of its own, so the rows it prepares can reuse codes such as 5 or 21
// without meeting those of another case.
class Mapeamento : public CatalogoTeste, public ::testing::WithParamInterface<Caso> {};

TEST_P(Mapeamento, GravaAsColunasDoDocumento) {
    const Caso& c = GetParam();
    // SkipEmptyParts makes an empty preparo run nothing, and a trailing semicolon harmless.
    for (const QString& sql : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts))
        executar(sql);
    // The text stays in a local variable until the end of the test, so it outlives the array view
    // built from it in the next line.
    const QByteArray texto = c.json;
    // This is done before the try block on purpose of the check below: malformed JSON in a case
    // fails the test and can't pass for the error that the routine is expected to raise.
    const JsonArrayView json(ValidarJson(texto));
    if (c.erro) {
        try {
            c.rotina(*FImportador, json);
            // Reached only when the routine did not throw. FAIL records the failure and returns
            // from the test, so the handler below does not see it.
            FAIL() << "sem erro";
        } catch (const AppError& e) {
            // The whole message is compared, including the name of the member at fault. An
            // exception of another type is not caught here, and GoogleTest reports it as a
            // failure.
            EXPECT_EQ(e.mensagem(), c.esperado.first());
        }
        // What a failed routine left in the tables is not looked at.
        return;
    }
    c.rotina(*FImportador, json);
    // The lists are compared in order, which is why cases with several rows, such as the cities,
    // sort them in their query.
    EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.esperado);
}

// The last argument replaces the default numbering, so a single case can be picked by name, for
// example Rotinas/Mapeamento.GravaAsColunasDoDocumento/ranking.
INSTANTIATE_TEST_SUITE_P(Rotinas, Mapeamento, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
