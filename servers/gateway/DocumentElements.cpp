/*
 * Turns the demo structs into JSON elements, with one function per kind of element and a few
 * shared value formatters. The functions keep no state and read just their arguments, so callers
 * may use them in any order. Clients, boxes and price tables carry their child lists as nested
 * arrays. The value types vary on purpose of each element: a code or amount may be a number in one
 * and text in another, and changing one alters the produced document. QJsonObject sorts its keys,
 * so the order of the pairs here does not affect the output.
 */
#include "gateway/DocumentElements.h"

#include <QJsonDocument>

namespace servers::Elementos {

// Writes 1 January 2025 as "01.01.2025". An invalid date becomes an empty string, so the key stays
// present.
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString numeroTexto(double valor) {
    return QString::number(valor, 'g', 15);
}

// Text form of a flag, "S" or "N", for the elements that do not take a JSON boolean.
QString flag(bool valor) {
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

namespace {

// Gives the text "1" or "0", not a number; fields written as 1 or 0 without quotes are built in
// place instead.
QString umZero(bool valor) {
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// Holds the part that tabelaPreco and cabecalhoTabelaPreco have in common. The flags are left out
// because one of them writes booleans and the other "S" or "N".
QJsonObject cabecalhoComum(const DemoTabelaPreco& t) {
    return {{QStringLiteral("ID_TP"), t.id},
            {QStringLiteral("COD_TP"), t.codigo},
            {QStringLiteral("DESC_TP"), t.descricao},
            {QStringLiteral("PDESCTO_PROM_TP"), t.descontoPromocional},
            {QStringLiteral("VIGENCIA_INI_TP"), data(t.vigenciaInicio)},
            {QStringLiteral("VIGENCIA_FIM_TP"), data(t.vigenciaFim)},
            {QStringLiteral("PERC_DESCTO_ABAT_COMIS_TP"), t.pdescDiminuirComiss},
            {QStringLiteral("STATUS_TP"), t.status}};
}

} // namespace

// The caller supplies the key names too, so one function serves any plain list of codes and names.
// If both keys are equal, one pair would be lost.
QJsonObject codigoNome(const QString& chaveCodigo, const QString& chaveNome, const QString& codigo,
                       const QString& nome) {
    return {{chaveCodigo, codigo}, {chaveNome, nome}};
}

QJsonObject config(const DemoConfig& c) {
    return {{QStringLiteral("GRUPO_PA"), c.grupo},
            {QStringLiteral("PARAM_PA"), c.parametro},
            {QStringLiteral("VALOR_PA"), c.valor}};
}

QJsonObject filial(const DemoFilial& f) {
    return {{QStringLiteral("NOME"), f.nome},           {QStringLiteral("ENDERECO"), f.endereco},
            {QStringLiteral("CNPJ"), f.cnpj},           {QStringLiteral("NUMERO"), f.numero},
            {QStringLiteral("BAIRRO"), f.bairro},       {QStringLiteral("FONE"), f.fone},
            {QStringLiteral("INSCRICAO"), f.inscricao}, {QStringLiteral("UF"), f.uf},
            {QStringLiteral("CIDADE"), f.cidade},       {QStringLiteral("CEP"), f.cep}};
}

// The code and both commission rates go out as text here, while preposto writes the rates as
// numbers.
QJsonObject representante(const DemoRepresentante& r) {
    return {{QStringLiteral("COD_RE"), QString::number(r.codigo)},
            {QStringLiteral("NOME_RE"), r.nome},
            {QStringLiteral("CNPJ_RE"), r.cnpj},
            {QStringLiteral("COMISSFAT_RE"), numeroTexto(r.comissfat)},
            {QStringLiteral("COMISSREC_RE"), numeroTexto(r.comissrec)},
            {QStringLiteral("RUA_RE"), r.rua},
            {QStringLiteral("ENDER_NUMERO_RE"), r.numero},
            {QStringLiteral("ENDER_COMPL_RE"), r.complemento},
            {QStringLiteral("BAIRRO_RE"), r.bairro},
            {QStringLiteral("FONE_RE"), r.fone},
            {QStringLiteral("CIDADE_RE"), r.cidade},
            {QStringLiteral("CEP_RE"), r.cep},
            {QStringLiteral("UF_RE"), r.uf},
            {QStringLiteral("INSC_RE"), r.inscricao}};
}

// Uses the same _RE keys as a representative, so the keys alone do not tell the two apart.
// CODIDENTIFIC_RE carries the code of the representative that the sub-agent belongs to.
QJsonObject preposto(const DemoPreposto& p) {
    return {{QStringLiteral("COD_RE"), QString::number(p.codigo)},
            {QStringLiteral("NOME_RE"), p.nome},
            {QStringLiteral("CNPJ_RE"), p.cnpj},
            {QStringLiteral("CODIDENTIFIC_RE"), QString::number(p.representante)},
            {QStringLiteral("COMISSFAT_RE"), p.comissfat},
            {QStringLiteral("COMISSREC_RE"), p.comissrec}};
}

QJsonObject cidade(const DemoCidade& c) {
    return {{QStringLiteral("COD_CI"), c.codigo},
            {QStringLiteral("NOME_CI"), c.nome},
            {QStringLiteral("UF_CI"), c.uf},
            {QStringLiteral("REGIAO_CI"), c.regiao},
            {QStringLiteral("SUBREGIAO_CI"), c.subregiao}};
}

// The numeric code is sent as text, as it is for representatives and clients.
QJsonObject transportadora(const DemoTransportadora& t) {
    return {{QStringLiteral("COD_TR"), QString::number(t.codigo)},
            {QStringLiteral("CNPJ_TR"), t.cnpj},
            {QStringLiteral("NOME_TR"), t.nome},
            {QStringLiteral("CIDADE_TR"), t.cidade},
            {QStringLiteral("RUA_TR"), t.rua},
            {QStringLiteral("BAIRRO_TR"), t.bairro},
            {QStringLiteral("UF_TR"), t.uf}};
}

// Nests the addresses and contacts in the client element. A client without any still gets both
// keys, each with an empty array.
QJsonObject cliente(const DemoCliente& c) {
    QJsonArray enderecos;
    for (const DemoEndereco& e : c.enderecos)
        enderecos.append(QJsonObject{{QStringLiteral("RUA_EN"), e.rua},
                                     {QStringLiteral("BAIRRO_EN"), e.bairro},
                                     {QStringLiteral("CIDADE_EN"), e.cidade},
                                     {QStringLiteral("CEP_EN"), e.cep},
                                     {QStringLiteral("TIPO_EN"), e.tipo},
                                     {QStringLiteral("NUMERO_EN"), e.numero},
                                     {QStringLiteral("COMPL_EN"), e.complemento},
                                     {QStringLiteral("UF_EN"), e.uf},
                                     {QStringLiteral("PAIS_EN"), e.pais}});
    QJsonArray contatos;
    // ENVIARNF is the number 1 or 0, unlike the client's other flags, which are passed on as
    // stored.
    for (const DemoContato& k : c.contatos)
        contatos.append(QJsonObject{{QStringLiteral("DEPARTAMENTO"), k.departamento},
                                    {QStringLiteral("EMAIL"), k.email},
                                    {QStringLiteral("CONTATO"), k.contato},
                                    {QStringLiteral("TELEFONE"), k.telefone},
                                    {QStringLiteral("ENVIARNF"), k.enviarNF ? 1 : 0}});
    // A sub-agent code of 0 or less means none and is written as an empty string, never as "0".
    // Unset dates likewise become empty strings through data().
    return {{QStringLiteral("COD_CL"), QString::number(c.codigo)},
            {QStringLiteral("NOME_CL"), c.nome},
            {QStringLiteral("PREPOS_CL"), c.preposto > 0 ? QString::number(c.preposto) : QString()},
            {QStringLiteral("TPFRETE_CL"), c.tipofrete},
            {QStringLiteral("DTCADAST_CL"), data(c.cadastro)},
            {QStringLiteral("FANTAS_CL"), c.fantasia},
            {QStringLiteral("DTFUND_CL"), data(c.fundacao)},
            {QStringLiteral("MARCA_CL"), c.marca},
            {QStringLiteral("INSC_CL"), c.ie},
            {QStringLiteral("CGC_CL"), c.cnpj},
            {QStringLiteral("REGIME_TRIBUTARIO_CL"), c.regime},
            {QStringLiteral("FAX_CL"), c.fax},
            {QStringLiteral("TIPO_CL"), c.tipo},
            {QStringLiteral("GRUPO_CL"), c.grupo},
            {QStringLiteral("INSCSUF_CL"), c.inscricaoSuframa},
            {QStringLiteral("DTVALID_SUFRAMA_CL"), data(c.validadeSuframa)},
            {QStringLiteral("HPAGE_CL"), c.homepage},
            {QStringLiteral("EMAIL_CL"), c.email},
            {QStringLiteral("OBSREPRES_CL"), c.obs},
            {QStringLiteral("BLOQ_CL"), c.bloq},
            {QStringLiteral("REGIAO_CL"), c.regiao},
            {QStringLiteral("FONE_CL"), c.fone},
            {QStringLiteral("REPRES_CLIENTE"), c.representante},
            {QStringLiteral("ENDERECOS"), enderecos},
            {QStringLiteral("CONTATOS"), contatos}};
}

// The size range comes from the ends of the size list, which therefore has to be in order: 34, 35,
// 36 gives "34", "36" and the joined text "34 35 36". In an empty list value(0) yields an empty
// string, but constLast() needs an element, hence the explicit check. REMOVED_PR is a number,
// while the two grid flags at the end are text.
QJsonObject produto(const DemoProduto& p) {
    return {{QStringLiteral("REMOVED_PR"), p.removido ? 1 : 0},
            {QStringLiteral("COD_PR"), p.referencia},
            {QStringLiteral("MARCA_PR"), p.marca},
            {QStringLiteral("UN_PR"), p.un},
            {QStringLiteral("CXCOLET_PR"), p.cxcolet},
            {QStringLiteral("LINHA_PR"), p.linha},
            {QStringLiteral("BLOQUEIO_PR"), p.bloqueado},
            {QStringLiteral("EMLINHA_PR"), p.emlinha},
            {QStringLiteral("TAM_INI_PR"), p.tamanhos.value(0)},
            {QStringLiteral("TAM_FIM_PR"), p.tamanhos.isEmpty() ? QString() : p.tamanhos.constLast()},
            {QStringLiteral("TAMANHO_PR"), p.tamanhos.join(' ')},
            {QStringLiteral("GRADE_PR"), p.grade},
            {QStringLiteral("GRUPO_PR"), p.grupo},
            {QStringLiteral("COLECAO_PR"), p.colecao},
            {QStringLiteral("TEXT_PR"), p.descricao},
            {QStringLiteral("GPADRAO_PR"), p.gradepadrao},
            {QStringLiteral("NOME_PR"), p.nome},
            {QStringLiteral("BUSCAR_GPADRAO_PEDIDO_PR"), umZero(p.buscarGradePadrao)},
            {QStringLiteral("TRAVAR_GRADE_PEDIDO_PR"), umZero(p.travarGrade)}};
}

// A reduced product element with just the reference and its two blocking fields. The keys match
// those of produto, so renaming one there means renaming it here.
QJsonObject produtoBloqueado(const DemoProduto& p) {
    return {{QStringLiteral("COD_PR"), p.referencia},
            {QStringLiteral("BLOQUEIO_PR"), p.bloqueado},
            {QStringLiteral("EMLINHA_PR"), p.emlinha}};
}

// The customisations are held as JSON text and parsed here, so that they nest as an array and not
// as an escaped string. Text that is malformed or is not an array at the top gives an empty array,
// without an error.
QJsonObject padronizacao(const DemoPadronizacao& p) {
    return {
        {QStringLiteral("ID"), p.id},
        {QStringLiteral("PROD_PA"), p.produto},
        {QStringLiteral("COD_PA"), p.codigo},
        {QStringLiteral("DESC_PA"), p.descricao},
        {QStringLiteral("ATIVO_PA"), p.ativo},
        {QStringLiteral("PERSONALIZAVEL_PA"), p.personalizavel ? 1 : 0},
        {QStringLiteral("PERSONALIZACOES_PA"), QJsonDocument::fromJson(p.personalizacoes.toUtf8()).array()},
        {QStringLiteral("BLOQUEIO_PA"), p.bloqueio},
        {QStringLiteral("APENAS_INFO"), p.apenasInfo}};
}

// Identifies a blocked combination by product, colour code and size together; there is no id of
// its own.
QJsonObject padronizacaoBloqueada(const DemoPadronizacaoBloqueada& b) {
    return {{QStringLiteral("PROD_TB"), b.produto},
            {QStringLiteral("PADRONIZ_TB"), b.padroniz},
            {QStringLiteral("TAM_TB"), b.tamanho}};
}

// Puts the size grid of a box under GRUPOS_PG, one object per group and size with its quantity. A
// box without a grid gets an empty array.
QJsonObject caixa(const DemoCaixa& c) {
    QJsonArray grupos;
    for (const DemoCaixaGrade& g : c.grade)
        grupos.append(QJsonObject{{QStringLiteral("GRUPO_GN"), g.grupo},
                                  {QStringLiteral("NUMERO_GN"), g.numero},
                                  {QStringLiteral("QUANTIDADE_GN"), g.quantidade}});
    return {{QStringLiteral("COD_PG"), c.codigo},
            {QStringLiteral("DESCRICAO_PG"), c.descricao},
            {QStringLiteral("PROD_PG"), c.produto},
            {QStringLiteral("TIPO_PG"), c.tipo},
            {QStringLiteral("GRUPOS_PG"), grupos}};
}

// Also the base of frame360, so a key added here appears in the frame elements as well.
QJsonObject detalhe(const DemoDetalhe& d) {
    return {{QStringLiteral("REMOVIDO"), d.removido},
            {QStringLiteral("COD_DT"), QString::number(d.codigo)},
            {QStringLiteral("DESCRICAO_DT"), d.descricao},
            {QStringLiteral("TIPO_DT"), d.tipo},
            {QStringLiteral("TODAS_PADRONIZACOES_DT"), d.todasPadronizacoes},
            {QStringLiteral("INSTITUCIONAL_DT"), d.institucional},
            {QStringLiteral("EXTENSAO_DT"), d.extensao},
            {QStringLiteral("PROD_DT"), d.produto},
            {QStringLiteral("PADRONIZ_DT"), d.padroniz}};
}

// Starts from the element of the detail and adds the position of the frame. insert() replaces an
// existing key, so COD_DT ends up with the frame's detalhe instead of the code text that detalhe()
// wrote; the inserts must therefore follow that call.
QJsonObject frame360(const DemoFrame360& f, const DemoDetalhe& d) {
    QJsonObject elemento = detalhe(d);
    elemento.insert(QStringLiteral("ID_DT"), QString::number(f.id));
    elemento.insert(QStringLiteral("COD_DT"), f.detalhe);
    elemento.insert(QStringLiteral("LINHA_DT"), f.linha);
    elemento.insert(QStringLiteral("COLUNA_DT"), f.coluna);
    return elemento;
}

// The id is sent as text under the plain key ID, where padronizacao sends its id unconverted.
QJsonObject marketing(const DemoMarketing& m) {
    return {{QStringLiteral("ID"), QString::number(m.id)},
            {QStringLiteral("DESCRICAO"), m.descricao},
            {QStringLiteral("TIPO"), m.tipo},
            {QStringLiteral("EXTENSAO"), m.extensao}};
}

// The full price table: the common header, the flags as JSON booleans and five nested lists.
// cabecalhoTabelaPreco writes the same flag keys as "S" or "N", so the two forms are not
// interchangeable.
QJsonObject tabelaPreco(const DemoTabelaPreco& t) {
    QJsonObject elemento = cabecalhoComum(t);
    elemento.insert(QStringLiteral("ALTERAR_COMIS_TP"), t.alterarComissao);
    elemento.insert(QStringLiteral("ABAT_COMIS_PROP_DESCTO_TP"), t.diminuirComissDesc);
    elemento.insert(QStringLiteral("ABAT_COMIS_PROP_DESCTO_PREP_TP"), t.diminuirComissDescPrep);
    elemento.insert(QStringLiteral("TODOS_REPRES_TP"), t.todosRepres);
    elemento.insert(QStringLiteral("TODOS_CLIENTES_TP"), t.todosClientes);
    elemento.insert(QStringLiteral("PRONTA_ENTREGA_TP"), t.prontaEntrega);
    QJsonArray produtos;
    // Amounts and percentages in the price rows go through numeroTexto and are therefore text: a
    // price of 107.89 is sent as "107.89" and a discount of 0 as "0". PADRON_TP tells a colour's
    // own price from the general price of the reference.
    for (const DemoPrecoProduto& p : t.produtos)
        produtos.append(
            QJsonObject{{QStringLiteral("PROD_TP"), p.referencia},
                        {QStringLiteral("PADRON_TP"), p.padroniz},
                        {QStringLiteral("PDESCTO_TP"), numeroTexto(p.pdescto)},
                        {QStringLiteral("PRECO_TP"), numeroTexto(p.preco)},
                        {QStringLiteral("VRDESCTO_MAX_TP"), numeroTexto(p.vrdesconto)},
                        {QStringLiteral("PCOMIS_TP"), numeroTexto(p.pcomis)},
                        {QStringLiteral("VRCOMIS_TP"), numeroTexto(p.vrcomis)},
                        {QStringLiteral("VRABATIMENTO_TP"), numeroTexto(p.vrabatimento)},
                        {QStringLiteral("PRECO_MIN_TP"), numeroTexto(p.precoMin)},
                        {QStringLiteral("PRECO_MAX_TP"), numeroTexto(p.precoMax)},
                        {QStringLiteral("PDESCTO_PROM_PROD_TP"), numeroTexto(p.desctoPromocional)},
                        {QStringLiteral("TPCOMIS_TP"), p.tpcomis},
                        {QStringLiteral("PRODCLI_TP"), p.prodcli},
                        {QStringLiteral("BLOQUEIO_TP"), p.bloqueio}});
    QJsonArray regioes;
    // The type says how to read the code next to it: the regional demo table has "NE" with type
    // "R" and "ES" with type "U".
    for (const DemoTabelaUfRegiao& r : t.regioes)
        regioes.append(QJsonObject{{QStringLiteral("ID_UR"), r.codigo},
                                   {QStringLiteral("COD_UR"), r.codregiao},
                                   {QStringLiteral("TIPO_UR"), r.tipo}});
    QJsonArray descontos;
    // The tiers keep their numbers as JSON numbers, unlike the price rows above.
    for (const DemoTabelaDesconto& d : t.descontos)
        descontos.append(QJsonObject{{QStringLiteral("ID_TD"), d.codigo},
                                     {QStringLiteral("COMIS_FAT_TD"), d.comissfat},
                                     {QStringLiteral("COMIS_REC_TD"), d.comissrec},
                                     {QStringLiteral("COMIS_FAT_PREP_TD"), d.comissfatp},
                                     {QStringLiteral("COMIS_REC_PREP_TD"), d.comissrecp},
                                     {QStringLiteral("QTDE_MIN_TD"), d.qtdemin},
                                     {QStringLiteral("VALOR_MIN_TD"), d.valormin},
                                     {QStringLiteral("PDESCTO_TD"), d.desconto},
                                     {QStringLiteral("ID_PRAZOPAGTO_TD"), d.prazopagamento}});
    QJsonArray clientes;
    // The first member of the pair is the row's own id and the second the client's code. Swapping
    // the names in the binding would compile and silently exchange the two.
    for (const auto& [codigo, cliente] : t.clientes)
        clientes.append(
            QJsonObject{{QStringLiteral("ID_TC"), codigo}, {QStringLiteral("CLIENTE_TC"), cliente}});
    QJsonArray repres;
    // Same pair order as for the clients: row id first, then the code of the representative who
    // may use the table.
    for (const auto& [codigo, representante] : t.repres)
        repres.append(
            QJsonObject{{QStringLiteral("ID_TR"), codigo}, {QStringLiteral("REPRES_TR"), representante}});
    // QJsonArray is inserted by value, so the lists have to be complete at this point; a row
    // appended later would not reach the element. Empty lists are inserted too, which keeps all
    // five keys present.
    elemento.insert(QStringLiteral("PRODUTOS_TP"), produtos);
    elemento.insert(QStringLiteral("REGIOES_TP"), regioes);
    elemento.insert(QStringLiteral("DESCONTOS_TP"), descontos);
    elemento.insert(QStringLiteral("CLIENTES_TP"), clientes);
    elemento.insert(QStringLiteral("REPRESENTANTES_TP"), repres);
    return elemento;
}

// The header alone, without the nested lists. The flags become "S" or "N", so a true prontaEntrega
// reads "S" here and true in tabelaPreco.
QJsonObject cabecalhoTabelaPreco(const DemoTabelaPreco& t) {
    QJsonObject elemento = cabecalhoComum(t);
    elemento.insert(QStringLiteral("ALTERAR_COMIS_TP"), flag(t.alterarComissao));
    elemento.insert(QStringLiteral("ABAT_COMIS_PROP_DESCTO_TP"), flag(t.diminuirComissDesc));
    elemento.insert(QStringLiteral("ABAT_COMIS_PROP_DESCTO_PREP_TP"), flag(t.diminuirComissDescPrep));
    elemento.insert(QStringLiteral("TODOS_REPRES_TP"), flag(t.todosRepres));
    elemento.insert(QStringLiteral("TODOS_CLIENTES_TP"), flag(t.todosClientes));
    elemento.insert(QStringLiteral("PRONTA_ENTREGA_TP"), flag(t.prontaEntrega));
    return elemento;
}

// The average term is text while the number of instalments is not: the 28/56/84/112 term gives
// "70" and 4.
QJsonObject prazoPagamento(const DemoPrazoPagamento& p) {
    return {{QStringLiteral("ID_PP"), p.id},
            {QStringLiteral("COD_PP"), p.codigo},
            {QStringLiteral("DESCTO_MAX_PP"), p.descontoMax},
            {QStringLiteral("DESC_PP"), p.descricao},
            {QStringLiteral("QTDE_MIN_PP"), p.qtdeMin},
            {QStringLiteral("STATUS_PP"), p.status},
            {QStringLiteral("VALOR_MIN_PP"), p.valorMin},
            {QStringLiteral("VALOR_MIN_PARCELA_PP"), p.valorMinParcela},
            {QStringLiteral("QTDPARCELAS"), p.qtdParcelas},
            {QStringLiteral("VALIDACAO_PARCELAS_PP"), p.validacaoParcelas},
            {QStringLiteral("PRAZOMEDIO"), QString::number(p.prazoMedio)}};
}

// ID_TP is the id of this joining row, although the price table elements use the same key for the
// table id. The table is named by ID_TABELA_PRECOS_TP: with six terms for table 1, the first row
// of table 2 has ID_TP 7 and table id 2.
QJsonObject tabelaPrazo(const DemoTabelaPrazo& t) {
    return {{QStringLiteral("ID_TP"), t.codigo},
            {QStringLiteral("DESCTO_MAX_TP"), t.descontoMax},
            {QStringLiteral("PERC_ACRESC_TP"), t.percAcrescimo},
            {QStringLiteral("QTDE_MIN_TP"), t.qtdeMin},
            {QStringLiteral("VALOR_MIN_TP"), t.valorMin},
            {QStringLiteral("ID_PRAZOPAGTO_TP"), t.prazopagamento},
            {QStringLiteral("ID_TABELA_PRECOS_TP"), t.tabelapreco}};
}

// The colours are cast to double, the number type of JSON, which holds whole numbers exactly up to
// 2^53. A narrower cast could change large colour values.
QJsonObject detalheInfo(const DemoDetalheInfo& i) {
    return {{QStringLiteral("COD_IF"), i.codigo},
            {QStringLiteral("COR_IF"), double(i.cor)},
            {QStringLiteral("COR_CAIXA_IF"), double(i.corCaixa)},
            {QStringLiteral("COR_FONT_IF"), double(i.corFonte)},
            {QStringLiteral("CAIXA_LARGURA_IF"), i.caixaLargura},
            {QStringLiteral("CAIXA_ALTURA_IF"), i.caixaAltura},
            {QStringLiteral("TAMANHO_IF"), i.tamanho},
            {QStringLiteral("DETALHE_IF"), i.detalhe},
            {QStringLiteral("POSX_IF"), i.posX},
            {QStringLiteral("POSY_IF"), i.posY},
            {QStringLiteral("TEXTO_IF"), i.texto},
            {QStringLiteral("TITULO_IF"), i.titulo},
            {QStringLiteral("ALINHAMENTO_IF"), i.alinhamento},
            {QStringLiteral("FONT_SIZE_IF"), i.tamanhoFonte}};
}

// The rank is the position in the list counted from 1, so the caller must pass the products in
// ranking order: the first gets rank 1. A repeated product is listed twice, and an empty list
// gives an empty array.
QJsonObject rankingRegiao(int regiao, const QStringList& produtos) {
    QJsonArray lista;
    for (int i = 0; i < produtos.size(); ++i)
        lista.append(QJsonObject{{QStringLiteral("prod"), produtos.at(i)}, {QStringLiteral("rank"), i + 1}});
    return {{QStringLiteral("regiao"), regiao}, {QStringLiteral("produtos"), lista}};
}

} // namespace servers::Elementos
