/*
 * Gives each order test its own database file, filled with a small fixed catalogue, and an order
 * module working on it. The file is a copy of a model that went through the schema scripts once
 * per process; the constructor then opens it, loads the catalogue and builds the module. Helpers
 * create orders and items from the catalogue's fixed codes, so their numbers and the catalogue
 * rows must be changed together. The destructor undoes the set-up in reverse, since the connection
 * can be closed only after the module and the handle have let go of it.
 */
#include "OrderFixture.h"

#include "orders/Padronizacao.h"
#include "orders/Precos.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// One name for all fixtures, so two of them cannot be alive at once in a process: the connection
// has to be closed before the next test opens its own.
const QString kConexao = QStringLiteral("tests_orders");

// Applying every schema script takes seconds; each test copies a file that went through them once.
QString modeloComEsquema() {
    // Static, so the folder and the model in it last until the process ends; a local one would
    // delete the file before the first copy.
    static QTemporaryDir pasta;
    static const QString arquivo = [] {
        const QString caminho = pasta.path() + QStringLiteral("/modelo.db");
        AbrirFabricaDeTeste(QStringLiteral("tests_orders_modelo"), caminho);
        // Closed before anyone copies it, so that the file on disk is complete and no longer in
        // use.
        FecharBanco(QStringLiteral("tests_orders_modelo"));
        return caminho;
    }();
    return arquivo;
}

// Statements are split at every semicolon, so no text in here may contain one. Variant 15 is
// "001", without size 36 and with its own price of 48.50; variant 16 is "002", personalisable and
// priced by the product's 97. The standard grid matches the size list by position, so the two
// lists must keep the same length. Customer 1 is the one with a brand, and terms 1 to 3 are all
// attached to table 1.
const char* const kCatalogo = R"(
insert into marca (codigo, descricao) values ('M1', 'Marca Um');
insert into referencia (referencia, unitario, marca, un, cxcolet, grupo, linha, taminicial, tamfinal, tamanho,
    descricao, grade, gradepadrao, nome, buscargrpadraopedido, travargradepedido)
  values ('REF1', 0, 'M1', 'PR', '12 24', 'G1', 'L1', '34', '39', '33 34 35 36 37 38 39 40', 'Sapato', '01',
    '0 1 2 2 1 0 0 0', 'Sapato Um', 0, 0);
insert into padronizacao (codigo, ativo, descricao, produto, padroniz, personalizavel, personalizacoes)
  values (15, 1, 'Preto', 'REF1', '001', 0, '');
insert into padronizacao (codigo, ativo, descricao, produto, padroniz, personalizavel, personalizacoes)
  values (16, 1, 'Branco', 'REF1', '002', 1,
    '[{"TIPO":"A","IDENTIF":"FR","DESCRICAO":"Frente","MATERIAIS":[{"CODIGO":1,"DESCRICAO":"Couro","CORES":[{"CODIGO":"01","DESCRICAO":"Preto"},{"CODIGO":"02","DESCRICAO":"Branco"}]}]}]');
insert into padronizacaobloqueado (codigo, padronizacao, numero) values (1, 15, '36');
insert into tabelapreco (id, codigo, descricao, bloqueada, vigenciainicio, vigenciafim, descontopromocional,
    alterarcomissao, diminuircomissdescprep, diminuircomissdesc, pdescdiminuircomiss, todosrepres, todosclientes,
    prontaentrega)
  values (1, 'T1', 'Tabela Geral', 0, '2025-01-01', '2026-12-31', 0, 1, 0, 0, 0, -1, -1, 0);
insert into tabelaprecoprods (codigo, padronizacao, prodcli, pdescto, tpcomis, preco, vrdesconto, pcomis, vrcomis,
    vrabatimento, codtabpreco, referencia, precomin, precomax, desctopromocional)
  values (1, null, '', 0, 'P', 97.00, 0, 5, 0, 0, 1, 'REF1', 0, 0, 0);
insert into tabelaprecoprods (codigo, padronizacao, prodcli, pdescto, tpcomis, preco, vrdesconto, pcomis, vrcomis,
    vrabatimento, codtabpreco, referencia, precomin, precomax, desctopromocional)
  values (2, 15, 'CLI-15', 0, 'P', 48.50, 0, 6, 0, 0, 1, 'REF1', 40, 60, 0);
insert into prazopagamento (id, codigo, descricao, status, validacaoparcelas, valormin, valorminparc, qtdparcelas,
    descontomax, qtdemin, prazomedio) values (1, '1', 'A vista', 'L', '', 0, 0, 0, 0, 0, 0);
insert into prazopagamento (id, codigo, descricao, status, validacaoparcelas, valormin, valorminparc, qtdparcelas,
    descontomax, qtdemin, prazomedio) values (2, '2', '30/60/90', 'L', 'M', 0, 0, 3, 0, 0, 60);
insert into prazopagamento (id, codigo, descricao, status, validacaoparcelas, valormin, valorminparc, qtdparcelas,
    descontomax, qtdemin, prazomedio) values (3, '3', '120 dias', 'L', '', 0, 0, 1, 0, 0, 120);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (1, 1, 1, 0, 0, 0, 0);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (2, 1, 2, 0, 0, 0, 3);
insert into tabelaprazo (codigo, tabelapreco, prazopagamento, descontomax, qtdemin, valormin, percacrescimo)
  values (3, 1, 3, 0, 0, 0, 5);
insert into representante (codigo, nome, cnpj, comissfat, comissrec) values (7, 'Representante Sete', '1', 4, 3);
insert into representante (codigo, nome, cnpj, comissfat, comissrec) values (8, 'Representante Oito', '2', 4, 3);
insert into preposto (codigo, nome, representante, comissfat, comissrec) values (3, 'Preposto Tres', 7, 1.8, 1.2);
insert into transportadora (codigo, cnpj, nome) values (9, '3', 'Transportes');
insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, marca, regiao, bloqueado, bloq)
  values (1, 501, 'Cliente Um', 0, '2020-01-01', '11222333000181', 'M1', 'SUL', 0, 'N');
insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, regiao, bloqueado, bloq)
  values (2, 502, 'Cliente Dois', 0, '2020-01-01', '2', 'SUL', 0, 'N');
insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, regiao, bloqueado, bloq)
  values (3, 503, 'Cliente Tres', 0, '2020-01-01', '3', 'SUL', 0, 'N');
)";
} // namespace

// Extra rows for tests that need records waiting to be sent; the fixture does not load them
// itself. They refer to customers, table and term of the catalogue, so they go in after it. The
// orders cover one with a customer number, one for the customer with a quote in the name and one
// for ready delivery. The doubled quote is SQL escaping for a single one.
const char* const kRegistrosParaEnviar = R"(
update cliente set situacao = 'R' where codigo in (1, 2);
update cliente set nome = 'Loja D''Ávila' where codigo = 3;
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega, numerocliente) values (10, 'N', 1, 1, 1, 1, 1, 'A', 0, 'OC-77');
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (11, 'N', 1, 1, 3, 1, 1, 'A', 0);
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (12, 'N', 1, 1, 1, 1, 1, 'A', 1);
insert into visita (codigo, data, tipo, situacao, cliente) values (20, '2026-01-02', 1, 'A', 2);
)";

// Code 7 and the commissions 4 and 3 match the representative's row in the catalogue.
LoggedInPerson RepresentantePadrao() {
    return {7, QStringLiteral("R"), 4, 3, QStringLiteral("2.0.48")};
}

// Sub-agent 3 works for representative 7, the last value, as in the catalogue's row.
LoggedInPerson PrepostoPadrao() {
    return {3, QStringLiteral("P"), 4, 3, QStringLiteral("2.0.48"), 7};
}

// The clock is passed as a plain pointer and stays the caller's, so it must outlive the module.
// Tests write settings after the module is built and expect them to count, so the settings handed
// over here must not be a one-time copy.
std::unique_ptr<OrderModule> ModuloPara(const QSqlDatabase& db, Clock* relogio, LoggedInPerson usuario) {
    return std::make_unique<OrderModule>(
        OrderContext{db, ConfiguracoesDoBanco(db), std::move(usuario), relogio});
}

// The file path is built from FRaiz, so FRaiz has to be constructed before FArquivo.
OrderFixture::OrderFixture()
    : FArquivo(FRaiz.banco() + QStringLiteral("/fabrica.db"))
    , FRelogio(std::make_shared<ManualClock>()) {
    // Copying comes before opening: QFile::copy does not overwrite, so a file created by opening
    // first would stay without the model's schema.
    QFile::copy(modeloComEsquema(), FArquivo);
    FDb = AbrirBanco(kConexao, FArquivo);
    // The shared machine's disk is slow; a test's file need not survive a power cut.
    ExecutarSQL(FDb, QStringLiteral("PRAGMA synchronous = OFF"));
    sql(QString::fromUtf8(kCatalogo));
    // Comes last because it takes the open connection, and the clock is kept by the fixture for as
    // long as the module lives.
    FDm = ModuloPara(FDb, FRelogio.get(), RepresentantePadrao());
}

// Members of a derived fixture, such as an order it holds, are destroyed before this body runs, so
// they are gone before the module they refer to.
OrderFixture::~OrderFixture() {
    // Done first, so that a fault left armed by a test cannot strike the clean-up.
    SqlFaultInjector::disarm();
    FDm.reset();
    // Qt expects no handle to a connection to be left when it is removed. The module's went with
    // the module, and this empties the fixture's own.
    FDb = QSqlDatabase();
    FecharBanco(kConexao);
}

// Runs several statements given in one text. The split ignores quoting, so a semicolon inside a
// literal would cut its statement in two. Blank pieces, such as the end of a script, are skipped.
void OrderFixture::sql(const QString& comandos) {
    for (const QString& comando : comandos.split(';', Qt::SkipEmptyParts))
        if (!comando.trimmed().isEmpty()) ExecutarSQL(FDb, comando);
}

void OrderFixture::setConfiguracao(const QString& grupo, const QString& parametro, const QString& valor) {
    ::setConfiguracao(FDb, grupo, parametro, valor);
}

// Reads the first column of the first row. A query without rows gives -1, which keeps it apart
// from a count of 0.
int OrderFixture::contar(const QString& consulta) {
    SqlQuery q(FDb, consulta);
    q.exec();
    return q.next() ? q.value(0).toInt() : -1;
}

// An order of customer 1 and representative 7 on table 1, without items. The commissions are typed
// in and equal the representative's 4 and 3. The caller owns the order and must drop it before the
// fixture, whose module it refers to.
std::unique_ptr<TPedido> OrderFixture::novoPedido(int prazo) {
    auto pedido = std::make_unique<TPedido>(*FDm);
    pedido->Cliente.Load(1);
    pedido->Representante.setCodigo(7);
    pedido->setComissFat(4);
    pedido->setComissRec(3);
    pedido->TipoPedido = QStringLiteral("1");
    pedido->TipoFrete = QStringLiteral("1");
    pedido->TabelaPreco.setCodigo(1);
    pedido->PrazoPagamento.setCodigo(prazo);
    return pedido;
}

// Builds an item of REF1 the way the program would, from the catalogue's variant, and gives it to
// the order. Quantities are placed by position from the first size on: {1, 2, 3} for "002" fills
// 34, 35 and 36, but for "001", which has no 36, it fills 34, 35 and 37.
TListaCompraItem& OrderFixture::adicionarItem(TPedido& pedido, const QString& padronizacao,
                                              const QList<int>& quantidades, int mult) {
    auto item = std::make_unique<TListaCompraItem>(*FDm);
    item->Referencia = QStringLiteral("REF1");
    item->Padronizacao = padronizacao;
    // Used without a check, so the variant must exist in the catalogue: "001" or "002".
    const auto variante = PadronizacaoPorProduto(*FDm, item->Referencia, padronizacao);
    item->Cor = variante->Descricao;
    item->CxColet = variante->CxColet;
    item->Personalizavel = variante->Personalizavel;
    item->Personalizacoes = LerPersonalizacoes(variante->Personalizacoes);
    item->Grade = GradePadronizacao(*FDm, item->Referencia, padronizacao, false, false);
    item->DataEntrega = pedido.PrevisaoEntrega();
    // The order's discounts are copied in before the prices are updated, so that they are in place
    // for the calculation.
    item->setDescontoPedido(pedido.Desconto());
    item->setDescontoTabelaPedido(pedido.DescontoTabela());
    AtualizarPrecos(pedido, *item);
    int pares = 0;
    for (int i = 0; i < quantidades.size(); ++i) {
        // No bounds check: at most 5 quantities fit variant "001" and 6 fit "002".
        item->Grade[i].Quantidade = quantidades[i];
        pares += quantidades[i];
    }
    item->Mult = mult;
    // Writing to Grade does not touch the unit count, so the sum is passed on separately. It is
    // per set and leaves the multiplier out.
    item->setPares(pares);
    // Ownership moves to the order; the reference returned is to the item inside it and is valid
    // only while the order keeps it.
    return pedido.AdicionarItem(std::move(item));
}

// An order with nearly every part filled in, for tests that need the whole of it. It has 6 units
// per set in 2 sets, a personalised item, a discount and three installments.
std::unique_ptr<TPedido> OrderFixture::pedidoCompleto() {
    auto pedido = novoPedido(2);
    pedido->Preposto.setCodigo(3);
    pedido->setComisFatP(1.8);
    pedido->setComisRecP(1.2);
    // Contains a double quote, an apostrophe and a backslash, characters that have to be escaped
    // when the order is written out as text.
    pedido->NumeroCliente = QStringLiteral("PC\"1'\\");
    pedido->Observacoes = QStringLiteral("Entregar à tarde");
    pedido->Prioridade = QStringLiteral("2");
    pedido->CodigoMarca = QStringLiteral("M1");
    pedido->Marca = QStringLiteral("Marca Um");
    // Both coordinates are exact in binary, so they can be compared after a round trip without a
    // tolerance.
    pedido->Latitude = -23.5;
    pedido->Longitude = -46.625;
    pedido->Transportadora.setCodigo(9);
    pedido->NFTriangular.setCodigo(2);
    TListaCompraItem& item = adicionarItem(*pedido, QStringLiteral("002"), {1, 2, 2, 1}, 2);
    // The slot's material 1 offers colours "01" and "02", so this choice exists in the catalogue.
    item.Personalizacoes[0].Material = 1;
    item.Personalizacoes[0].Cor = QStringLiteral("02");
    item.PersonalizacaoConfirmada = true;
    pedido->setDesconto(5);
    // Follows the item and the discount, so that the totals take both into account: 6 × 2 = 12
    // units.
    pedido->CalcularQuantidade();
    // The days match term 2, 30/60/90, chosen at the top; the first value of each installment is
    // left at 0.
    for (int dias : {30, 60, 90})
        pedido->Parcelas().Add({0, dias});
    return pedido;
}
