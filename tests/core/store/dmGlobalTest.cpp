/*
 * Checks TdmGlobal on database files in a temporary root that each test gets new. SetUp opens
 * fabrica.db; the tests write rows through executar and read them back through contar, both on the
 * manager's own factory connection, so a fault armed there would hit these helpers as well as the
 * method under test. The two delete tests arm one fault per round and compare row counts around
 * it, while the others check defaults, exact key matching, refused names and the switch to another
 * factory file.
 */
#include "StoreHelpers.h"
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A data root with the manager database and one factory database, both with the full schema.
class DmGlobal : public ::testing::Test {
protected:
    // AbrirFabrica works on the file named in FBanco, so the name has to be set first.
    void SetUp() override {
        dm = std::make_unique<TdmGlobal>();
        dm->FBanco = QStringLiteral("fabrica.db");
        dm->AbrirFabrica();
    }
    // TearDown also runs when an ASSERT ended the test early, so a fault still armed cannot reach
    // the next test.
    void TearDown() override { SqlFaultInjector::disarm(); }
    void executar(const QString& sql) { ExecutarSQL(dm->sqlConn(), sql); }
    int contar(const QString& sql) { return Contar(dm->sqlConn(), sql); }

    // Members are destroyed in reverse order of declaration, so dm goes before the root its files
    // live in. Keep raiz declared first.
    TempDataRoot raiz;
    std::unique_ptr<TdmGlobal> dm;
};

} // namespace

TEST_F(DmGlobal, GetConfiguracaoDevolveOValorGravadoOuOPadraoExato) {
    executar(
        "insert into configuracoes values ('PEDVENDA', 'ABA_PADRAO', 'G'), ('PEDVENDA', 'BLOQUEAR_OBS', '')");
    // A matching row wins over the default even when its value is empty; the default comes back
    // only when no row has exactly this group and parameter.
    const struct {
        const char* grupo;
        const char* parametro;
        QString padrao;
        QString esperado;
    } casos[] = {
        {"PEDVENDA", "ABA_PADRAO", "L", "G"},
        {"PEDVENDA", "BLOQUEAR_OBS", "N", ""}, // a row with an empty value is a value, not a missing row
        {"PEDVENDA", "AGRUPAR_PRODUTOS_MOBILE", "-1", "-1"},
        {"CADASTRO_CLIENTE", "VALIDAR_INSCRICAO", "", ""},
        {"pedvenda", "ABA_PADRAO", "L", "L"}, // groups are matched exactly
    };
    for (const auto& c : casos)
        EXPECT_EQ(dm->getConfiguracao(c.grupo, c.parametro, c.padrao), c.esperado)
            << c.grupo << " " << c.parametro;
}

TEST_F(DmGlobal, SetConfiguracaoNuncaCriaUmaSegundaLinha) {
    dm->setConfiguracao("DATABASE", "ATUALIZADO", "N");
    dm->setConfiguracao("DATABASE", "ATUALIZADO", "S");
    dm->setConfiguracao("DATABASE", "VERSAO_APP", "2.0.48");
    // A row whose value is null still occupies its key, so the next set must update it instead of
    // taking it for missing and inserting another.
    executar("update configuracoes set valor = null where parametro = 'VERSAO_APP'");
    dm->setConfiguracao("DATABASE", "VERSAO_APP", "2.0.49");

    // Four sets on two keys leave two rows.
    EXPECT_EQ(contar("select count(*) from configuracoes"), 2);
    EXPECT_EQ(dm->getConfiguracao("DATABASE", "ATUALIZADO", "N"), "S");
    EXPECT_EQ(dm->getConfiguracao("DATABASE", "VERSAO_APP", ""), "2.0.49");
}

TEST_F(DmGlobal, CacheGravaLeAtualizaERemoveSoAChavePedida) {
    const QString json = QStringLiteral("{\"cliente\":\"Calçados São João\",\"itens\":[1,2]}");
    // "d" and "água" are the two sides of the quote in "d'água", and the last key would match
    // every row if it were pasted unescaped into a where clause. Removing one key must therefore
    // leave its neighbours alone.
    const QStringList chaves = {"PEDIDO_RESTAURACAO", "d'água", "d", "água", "x' OR '1'='1"};
    for (const QString& chave : chaves)
        dm->updateCache(chave, chave + json);
    // The second write of this key replaces its value, which goes from key plus json to json
    // alone, and the row count stays at five.
    dm->updateCache("PEDIDO_RESTAURACAO", json);

    EXPECT_EQ(contar("select count(*) from cache"), chaves.size());
    EXPECT_EQ(dm->getCache("PEDIDO_RESTAURACAO", "-"), json);
    EXPECT_EQ(dm->getCache("CONSULTA_RANKING_TIPO", "0"), "0");

    dm->removeCache("d'água");
    dm->removeCache("x' OR '1'='1");
    EXPECT_EQ(dm->getCache("d'água", "removida"), "removida");
    for (const QString chave : {"d", "água"})
        EXPECT_EQ(dm->getCache(chave, "removida"), chave + json) << chave.toStdString();
    // Five keys less the two removed; a remove that matched too much would show here.
    EXPECT_EQ(contar("select count(*) from cache"), 3);
}

namespace {

// Two orders with items, sizes, installments and personalisations.
const char* const kPedidos[] = {
    "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal) "
    "values (1, 'N', 1, 1, 1, 15, 150), (2, 'N', 1, 1, 1, 3, 30)",
    "insert into pedidoitem (codigo, referencia, padronizacao, mult, pares, pedido) "
    "values (11, 'R1', 1, 1, 10, 1), (12, 'R2', 2, 1, 5, 1), (21, 'R1', 1, 1, 3, 2)",
    "insert into pedidoitemgrade (pedidoitem, numero, quantidade) "
    "values (11, '37', 5), (11, '38', 5), (12, '39', 5), (21, '37', 3)",
    "insert into pedidoparcelas (pedido, dias) values (1, 30), (1, 60), (2, 28)",
    "insert into pedidopersonalizacoes (item, tipo, identificacao, material, cor) "
    "values (11, 'L', 'A', 1, 'PRETO'), (12, 'L', 'B', 2, 'AZUL'), (21, 'L', 'A', 1, 'PRETO')",
};

} // namespace

TEST_F(DmGlobal, ExcluirPedidoApagaOPedidoETudoQueDependeDeleSoDele) {
    for (const char* sql : kPedidos)
        executar(sql);
    // Rows of each order: the order, items, sizes, installments, personalisations.
    const auto linhas = [this](int pedido) {
        // Once the items of an order are gone this subquery is empty, so sizes and
        // personalisations read as 0 even if orphans were left behind. The two counts over whole
        // tables at the end of the test catch such orphans.
        const QString itens = QStringLiteral("(select codigo from pedidoitem where pedido = %1)").arg(pedido);
        return QList<int>{
            contar(QStringLiteral("select count(*) from pedido where codigo = %1").arg(pedido)),
            contar(QStringLiteral("select count(*) from pedidoitem where pedido = %1").arg(pedido)),
            contar(QStringLiteral("select count(*) from pedidoitemgrade where pedidoitem in ") + itens),
            contar(QStringLiteral("select count(*) from pedidoparcelas where pedido = %1").arg(pedido)),
            contar(QStringLiteral("select count(*) from pedidopersonalizacoes where item in ") + itens),
        };
    };
    // Order 1 has items 11 and 12, with two sizes plus one, two installments and one
    // personalisation per item, hence 1, 2, 3, 2, 2.
    const QList<int> pedido1 = {1, 2, 3, 2, 2}, pedido2 = {1, 1, 1, 1, 1};
    ASSERT_EQ(linhas(1), pedido1);

    // Whichever of its statements fails, nothing is deleted and the error reaches the caller.
    for (int falha = 0; falha < 5; ++falha) {
        // failAfter lets that many statements through and fails the next: 0 fails the first, 4 the
        // fifth. The loop thus requires ExcluirPedido to run at least five statements on this
        // connection; if that number changes, adjust the bound.
        SqlFaultInjector::failAfter(dm->sqlConn(), falha);
        EXPECT_THROW(dm->ExcluirPedido(1), DatabaseError) << falha;
        // Disarm before counting, because linhas queries the same connection and would run into a
        // fault that had not fired yet.
        SqlFaultInjector::disarm();
        EXPECT_EQ(linhas(1), pedido1) << falha;
    }

    // With no fault armed the same order now goes completely, which also shows that the failed
    // attempts left the connection usable.
    dm->ExcluirPedido(1);
    EXPECT_EQ(linhas(1), QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(linhas(2), pedido2);
    // Deleting the items' children must not rely on the item codes of other orders.
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade"), 1);
    // Only the row of item 21, which belongs to order 2, may remain.
    EXPECT_EQ(contar("select count(*) from pedidopersonalizacoes"), 1);
}

TEST_F(DmGlobal, ExcluirClienteApagaEnderecosEContatosSoDele) {
    executar("insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj) "
             "values (1, 501, 'Loja Um', 0, '2024-01-02', '11222333000181'), "
             "(2, 502, 'Loja Dois', 0, '2024-01-02', '52998224725')");
    executar("insert into clienteendereco (cliente, rua) values (1, 'Rua A'), (1, 'Rua B'), (2, 'Rua C')");
    executar("insert into clientecontato (cliente, departamento, contato) values (1, 'COMPRAS', 'Ana'), "
             "(2, 'COMPRAS', 'Bia')");
    // Counts the customer, its addresses and its contacts, in that order. All three filter on the
    // customer code directly, so orphans would be seen here.
    const auto linhas = [this](int cliente) {
        return QList<int>{
            contar(QStringLiteral("select count(*) from cliente where codigo = %1").arg(cliente)),
            contar(QStringLiteral("select count(*) from clienteendereco where cliente = %1").arg(cliente)),
            contar(QStringLiteral("select count(*) from clientecontato where cliente = %1").arg(cliente)),
        };
    };
    const QList<int> cliente1 = {1, 2, 1}, cliente2 = {1, 1, 1};

    // One round for each of the first three statements; each must throw and leave the customer
    // with its two addresses and its contact.
    for (int falha = 0; falha < 3; ++falha) {
        SqlFaultInjector::failAfter(dm->sqlConn(), falha);
        EXPECT_THROW(dm->ExcluirCliente(1), DatabaseError) << falha;
        SqlFaultInjector::disarm();
        EXPECT_EQ(linhas(1), cliente1) << falha;
    }

    dm->ExcluirCliente(1);
    EXPECT_EQ(linhas(1), QList<int>({0, 0, 0}));
    EXPECT_EQ(linhas(2), cliente2);
}

TEST_F(DmGlobal, ClienteFabricaDevolveOCodigoNaFabricaOuMenosUm) {
    executar("insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj) "
             "values (7, 501, 'Loja', 0, '2024-01-02', '11222333000181')");
    EXPECT_EQ(dm->ClienteFabrica(7), 501);
    // No customer has code 8, and a missing row yields -1 instead of an error.
    EXPECT_EQ(dm->ClienteFabrica(8), -1);
}

TEST_F(DmGlobal, LimparTabelaPreservaOsGruposDaAplicacaoEAceitaSoTabelasDoEsquema) {
    // Two of these groups must survive the clearing and two must go, so the test needs rows of
    // both kinds.
    executar("insert into configuracoes values ('DATABASE', 'ATUALIZADO', 'S'), ('PROXY', 'SERVIDOR', 'p'), "
             "('PEDVENDA', 'ABA_PADRAO', 'G'), ('TRELVA_NOMIST', 'MINUTOS_SINCRONIA', '5')");
    executar("insert into cores values ('01', 'PRETO'), ('02', 'AZUL')");

    dm->LimparTabela("configuracoes");
    dm->LimparTabela("cores");

    // The total and the filtered count are both 2, so the surviving rows are exactly the DATABASE
    // and PROXY ones.
    EXPECT_EQ(contar("select count(*) from configuracoes"), 2);
    EXPECT_EQ(contar("select count(*) from configuracoes where grupo in ('DATABASE', 'PROXY')"), 2);
    EXPECT_EQ(contar("select count(*) from cores"), 0);

    executar("insert into cores values ('01', 'PRETO')");
    // Pasted after "delete from", the third name would still be a valid statement and empty cores.
    // The single row inserted above is the witness that nothing ran, and the check on cliente
    // covers the drop.
    for (const char* nome : {"nao_existe", "cores; drop table cliente", "cores where 1=0 or 1", ""}) {
        EXPECT_THROW(dm->LimparTabela(nome), DatabaseError) << nome;
    }
    EXPECT_EQ(contar("select count(*) from cores"), 1);
    EXPECT_TRUE(dm->TabelaExiste("cliente"));
}

TEST_F(DmGlobal, ProximoCodigoEUmAMaisQueOMaiorOuUmParaTabelaVazia) {
    EXPECT_EQ(dm->ProximoCodigo("cores", "codigo"), 1);
    // The highest code is in the middle on purpose: 42 can come neither from the last row (7 + 1)
    // nor from the row count (3 + 1).
    executar("insert into transportadora (codigo, cnpj, nome) values (3, '1', 'A'), (41, '2', 'B'), (7, '3', "
             "'C')");
    EXPECT_EQ(dm->ProximoCodigo("transportadora", "codigo"), 42);

    const struct {
        const char* tabela;
        const char* coluna;
    } recusados[] = {
        {"transportadora", "nao_existe"},
        {"nao_existe", "codigo"},
        {"transportadora", "codigo) from cliente; --"},
        {"transportadora", ""},
    };
    // The column name is checked as well as the table: an unknown, empty or SQL-carrying name
    // throws and never yields a code.
    for (const auto& r : recusados)
        EXPECT_THROW(dm->ProximoCodigo(r.tabela, r.coluna), DatabaseError) << r.tabela << " " << r.coluna;
}

// Each name exists in one database only, so a lookup on the wrong connection fails in both
// directions.
TEST_F(DmGlobal, TabelaExisteOlhaCadaBancoPorSi) {
    EXPECT_TRUE(dm->TabelaExiste("pedido"));
    EXPECT_FALSE(dm->TabelaExiste("fabrica"));
    EXPECT_TRUE(dm->TabelaExisteGerenciador("fabrica"));
    EXPECT_FALSE(dm->TabelaExisteGerenciador("pedido"));
}

TEST_F(DmGlobal, GetBancoInfoPreencheDaFabricaOuDevolveORegistroRecebido) {
    ExecutarSQL(
        dm->sqlGerenciador(),
        "insert into fabrica (codigo, fabrica, codrepresfabrica, siglarepresfabrica, webservice, tipo, "
        "caminhobanco, webservicelocal, representante) values (12, 'Fábrica', 345, 'AB', "
        "'https://ws.exemplo', 'R', 'f12.db', 'http://10.0.0.2', 9)");
    // Taken before the call, as Sincronia has to be this moment or later; the inserted row gives
    // no such time.
    const QDateTime antes = QDateTime::currentDateTime();

    const TBancoInfo info = dm->getBancoInfo("f12.db");
    EXPECT_EQ(info.MV, 12);
    EXPECT_EQ(info.Webservice, "https://ws.exemplo");
    EXPECT_EQ(info.WebserviceLocal, "http://10.0.0.2");
    EXPECT_EQ(info.Banco, "f12.db");
    EXPECT_EQ(info.Repres, 9);
    EXPECT_EQ(info.RepresFabrica, 345);
    EXPECT_EQ(info.Tipo, "R");
    EXPECT_GE(info.Sincronia, antes);

    // With no row for the file, the record passed in comes back unchanged: Banco stays "outro.db"
    // rather than the name asked for, and Sincronia stays invalid.
    TBancoInfo recebido;
    recebido.MV = 77;
    recebido.Banco = "outro.db";
    const TBancoInfo ausente = dm->getBancoInfo("nao_existe.db", recebido);
    EXPECT_EQ(ausente.MV, 77);
    EXPECT_EQ(ausente.Banco, "outro.db");
    EXPECT_FALSE(ausente.Sincronia.isValid());
}

// Selecting another factory closes the current file and opens the other one, creating it with the full
// schema when it does not exist; the grouping setting is read from whichever factory is open.
TEST_F(DmGlobal, TrocarParaFabricaSemArquivoCriaUmBancoCompleto) {
    // FAgrupar is read when the factory opens, so the new value is expected only after
    // AbrirFabrica is called again.
    dm->setConfiguracao("PEDVENDA", "AGRUPAR_PRODUTOS_MOBILE", "S");
    dm->AbrirFabrica();
    EXPECT_EQ(dm->FAgrupar, "S");

    dm->FBanco = QStringLiteral("nova_fabrica.db");
    // Without this the later exists check could pass on a file that was already there.
    ASSERT_FALSE(QFile::exists(raiz.banco() + "/nova_fabrica.db"));
    dm->AbrirFabrica();
    EXPECT_TRUE(QFile::exists(raiz.banco() + "/nova_fabrica.db"));
    EXPECT_TRUE(dm->UltimaAtualizacaoFabrica.falhas.isEmpty());
    // Script 1 leaves no record of its own, so a complete database starts at 2. A new script in
    // the factory list changes the upper end.
    EXPECT_EQ(CodigosRegistrados(dm->sqlConn()), "2-115");
    // The new file has no row for this setting, so the "S" of the previous factory must give way
    // to the default.
    EXPECT_EQ(dm->FAgrupar, "-1");
}
