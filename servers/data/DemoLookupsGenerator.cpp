/*
 * Fills the small reference tables of a factory, then its carriers, its branch and its
 * configuration rows. The factory's name and tax number must already be set, because brands and
 * branch are derived from them. It has to run before the customers and the history are generated,
 * since those pick codes from these tables. Most tables are assigned, but colours, materials and
 * carriers are appended, so a second run on the same factory would duplicate them.
 */
#include "data/DemoLookupsGenerator.h"

#include "data/DemoFaker.h"
#include "data/TaxIds.h"

namespace servers {

// A fixed moment rather than the current time, so the generated data does not depend on the day it
// is made. Customers take it as the base of their change time.
QDateTime DemoDataCarga() {
    return QDateTime(QDate(2025, 3, 1), QTime(8, 0));
}

namespace {

using Lista = QList<DemoCodigoDescricao>;

// Each row is group, parameter and value. Values are text even when they hold a number or an S/N
// switch, so whoever reads them has to convert them.
QList<DemoConfig> configuracoesPadrao() {
    // fromLatin1 reads one character per byte, which is enough for these plain ASCII rows; an
    // accented value in a UTF-8 source would come out garbled.
    const auto linha = [](const char* grupo, const char* parametro, const char* valor) {
        return DemoConfig{QString::fromLatin1(grupo), QString::fromLatin1(parametro),
                          QString::fromLatin1(valor)};
    };
    return {
        linha("TRELVA_NOMIST", "SEGUNDOS_ATUALIZACAO", "10"),
        linha("TRELVA_NOMIST", "MINUTOS_SINCRONIA", "1"),
        linha("TRELVA_NOMIST", "PRONTA_ENTREGA_CONSULTA_ONLINE", "S"),
        linha("TRELVA_NOMIST", "PRONTA_ENTREGA_CADASTRO_ONLINE", "S"),
        linha("TRELVA_NOMIST", "CONSULTA_CCREPRES", "S"),
        linha("TRELVA_NOMIST", "EXPORTAR_IMAGENS_CATALOGO", "S"),
        linha("CADASTRO_CLIENTE", "PESQUISAR_CEP", "S"),
        linha("CADASTRO_CLIENTE", "UTILIZAR_CIDADES_ATENDIDAS", "N"),
        linha("CADASTRO_CLIENTE", "TIPO_FRETE_PADRAO", "1"),
        linha("PEDVENDA", "ABA_PADRAO", "L"),
        linha("PEDVENDA", "BUSCAR_GPADRAO", "S"),
        linha("PEDVENDA", "HABILITAR_DESCONTO_ITEM", "S"),
        linha("PEDVENDA", "EXIBIR_TRANSPORTADORA", "S"),
        linha("PEDVENDA", "RESTAURACAO_PEDIDO", "S"),
        linha("PEDVENDA", "QTDE_NUM_GRADE_IMPR", "16"),
        linha("PEDVENDA", "TIPOPEDIDOPADRAO", "1"),
    };
}

} // namespace

void GerarCadastrosBasicos(DemoFactory& f, DemoRandom& random) {
    f.paises = Lista{{QStringLiteral("030"), QStringLiteral("Brasil")},
                     {QStringLiteral("031"), QStringLiteral("Argentina")},
                     {QStringLiteral("032"), QStringLiteral("Paraguai")},
                     {QStringLiteral("033"), QStringLiteral("Uruguai")}};
    // Customers pick their group from this table, so it must not be empty when GerarClientes runs;
    // the same holds for customer types, brands and departments.
    f.clientesGrupos = Lista{{QStringLiteral("01"), QStringLiteral("Lojas de Rua")},
                             {QStringLiteral("02"), QStringLiteral("Redes e Magazines")},
                             {QStringLiteral("03"), QStringLiteral("Shopping Centers")},
                             {QStringLiteral("04"), QStringLiteral("Atacadistas")}};
    for (const DemoCodigoNome& cor : CoresCalcados())
        f.cores.append({cor.codigo, cor.nome});
    // Code "1" has to stay in this table: the generated past orders all carry it as their type.
    f.tiposPedido = Lista{{QStringLiteral("1"), QStringLiteral("Venda")},
                          {QStringLiteral("2"), QStringLiteral("Bonificação")},
                          {QStringLiteral("3"), QStringLiteral("Amostra")},
                          {QStringLiteral("4"), QStringLiteral("Programado")}};
    // Keep these codes consecutive from 1. The visit generator draws a number between 1 and the
    // table size and uses it directly as the type.
    f.tiposVisita = Lista{{QStringLiteral("1"), QStringLiteral("Venda realizada")},
                          {QStringLiteral("2"), QStringLiteral("Cliente sem estoque para compra")},
                          {QStringLiteral("3"), QStringLiteral("Apresentação de coleção")},
                          {QStringLiteral("4"), QStringLiteral("Cobrança")},
                          {QStringLiteral("5"), QStringLiteral("Loja fechada")}};
    f.tiposCliente = Lista{{QStringLiteral("1"), QStringLiteral("Varejo")},
                           {QStringLiteral("2"), QStringLiteral("Atacado")},
                           {QStringLiteral("3"), QStringLiteral("Franquia")}};
    f.tiposCCRepres = Lista{{QStringLiteral("C"), QStringLiteral("Comissão")},
                            {QStringLiteral("A"), QStringLiteral("Adiantamento")},
                            {QStringLiteral("E"), QStringLiteral("Estorno")}};
    f.prioridades = Lista{{QStringLiteral("N"), QStringLiteral("Normal")},
                          {QStringLiteral("A"), QStringLiteral("Alta")},
                          {QStringLiteral("U"), QStringLiteral("Urgente")}};
    // Order matters here: a customer's first contact takes the first department and a second
    // contact takes the next one.
    f.departamentos = Lista{{QStringLiteral("01"), QStringLiteral("Compras")},
                            {QStringLiteral("02"), QStringLiteral("Financeiro")},
                            {QStringLiteral("03"), QStringLiteral("Fiscal")},
                            {QStringLiteral("04"), QStringLiteral("Gerência")}};
    f.linhas = Lista{{QStringLiteral("FEM"), QStringLiteral("Feminina")},
                     {QStringLiteral("MAS"), QStringLiteral("Masculina")},
                     {QStringLiteral("INF"), QStringLiteral("Infantil")},
                     {QStringLiteral("ESP"), QStringLiteral("Esportiva")}};
    f.grupos = Lista{{QStringLiteral("10"), QStringLiteral("Sandálias")},
                     {QStringLiteral("20"), QStringLiteral("Tênis")},
                     {QStringLiteral("30"), QStringLiteral("Sapatos")},
                     {QStringLiteral("40"), QStringLiteral("Botas")},
                     {QStringLiteral("50"), QStringLiteral("Rasteiras e Chinelos")}};
    f.colecoes = Lista{{QStringLiteral("V25"), QStringLiteral("Verão 2025")},
                       {QStringLiteral("I25"), QStringLiteral("Inverno 2025")},
                       {QStringLiteral("V26"), QStringLiteral("Verão 2026")}};
    // The first three letters of the first word, in capitals. A factory called "Modelo Calçados
    // Ltda" gets the brands "Modelo Calçados", "MOD Comfort" and "MOD Kids".
    const QString sigla = f.nome.section(' ', 0, 0).left(3).toUpper();
    f.marcas = Lista{{QStringLiteral("01"), f.nome.section(' ', 0, 1)},
                     {QStringLiteral("02"), sigla + QStringLiteral(" Comfort")},
                     {QStringLiteral("03"), sigla + QStringLiteral(" Kids")}};
    // Material codes are positions in the list, starting at 1 and without padding, so inserting a
    // material in the middle renumbers those after it.
    int codigoMaterial = 1;
    for (const QString& material : MateriaisCalcados())
        f.materiais.append({QString::number(codigoMaterial++), material});

    static const QList<QString> nomesTransportadoras = {
        QStringLiteral("Transportes Rodovia Sul"), QStringLiteral("Expresso Mercúrio"),
        QStringLiteral("Rápido Cargas Brasil"), QStringLiteral("TransNordeste Logística"),
        QStringLiteral("Via Serrana Transportes")};
    // Carriers are numbered from 1. Past orders use 0 to mean no carrier, so 0 must not become a
    // carrier's code.
    int codigoTransportadora = 1;
    for (const QString& nome : nomesTransportadoras) {
        // City and address are drawn together so that the street, district and state of a carrier
        // agree. The complement and postal code of the address are not kept.
        const DemoCidade& cidade = DemoFaker::cidade(random);
        const DemoEndereco endereco = DemoFaker::endereco(random, cidade, QStringLiteral("00"));
        f.transportadoras.append({codigoTransportadora++, GerarCNPJ(random), nome + QStringLiteral(" Ltda"),
                                  cidade.nome, endereco.rua + QStringLiteral(", ") + endereco.numero,
                                  endereco.bairro, cidade.uf});
    }

    // The result is dereferenced at once, so the city list must contain this code; cidadePorCodigo
    // returns nullptr for an unknown one.
    const DemoCidade& sede = *DemoFaker::cidadePorCodigo(4313409); // Novo Hamburgo, where shoes are made
    const DemoEndereco endereco = DemoFaker::endereco(random, sede, QStringLiteral("00"));
    // Values go in by position, so their order must follow the fields of the branch type. The
    // left() calls cap the text at a fixed number of characters and leave shorter text alone: a
    // district of 20 letters keeps its first 15. Braced values are evaluated from left to right,
    // so the phone is drawn before the state registration.
    f.filial = {f.nome.left(40),
                endereco.rua.left(30),
                f.cnpj,
                endereco.numero,
                endereco.bairro.left(15),
                DemoFaker::telefone(random, sede.uf),
                DemoFaker::inscricaoEstadual(random).left(14),
                sede.uf,
                sede.nome.left(20),
                endereco.cep};
    // Replaces whatever configuration the factory had, so rows particular to one factory must be
    // added after this call.
    f.config = configuracoesPadrao();
}

} // namespace servers
