/*
 * Exercises NovoPedido, which either starts an order for a client or refuses to, on a temporary
 * database with two representatives, a sub-agent for each and three clients. The person comes from
 * Config.PessoaAtual(), while the connection and the commissions come from the OrderContext given
 * to the OrderModule, so both must describe the same person. One test reads the refusal, the
 * warnings and whether an order came back; the other reads the values a new order is filled with.
 */
#include "menu/NovoPedido.h"
#include "TempDataRoot.h"
#include "net/TConfig.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <gtest/gtest.h>

namespace {
class NovoPedidoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Db = AbrirFabricaDeTeste("novo", Raiz.banco() + "/novo.db");
        ExecutarSQL(
            Db, "insert into representante (codigo, nome, cnpj) values (10, 'Rep', '1'), (11, 'Outro', '2')");
        // Sub-agent 5 belongs to representative 10, who is logged in; sub-agent 6 belongs to
        // representative 11.
        ExecutarSQL(Db, "insert into preposto (codigo, nome, representante, comissfat, comissrec) values "
                        "(5, 'Do rep', 10, 1, 0.5), (6, 'De outro', 11, 1, 1)");
        // Each client leads to a different outcome: 1 is free and has the representative's own
        // sub-agent, 2 is blocked and has none, 3 has the sub-agent of another representative.
        ExecutarSQL(Db, "insert into cliente (codigo, nome, lcred, datacadastro, cnpj, bloqueado, bloq, "
                        "preposto, tipofrete) "
                        "values (1, 'Livre', 0, '2024-01-01', '1', 0, '', 5, 'F'), "
                        "(2, 'Bloqueado', 0, '2024-01-01', '2', 1, 'X', 0, 'C'), "
                        "(3, 'Preposto alheio', 0, '2024-01-01', '3', 0, '', 6, 'C')");
        Config.Representante = {10, "Rep", "1", 3, 2, 0, "R"};
        Config.TipoRepres = "R";
        // Built last, because the context takes the open connection and the settings of this
        // database.
        Dm = std::make_unique<OrderModule>(
            OrderContext{Db, ConfiguracoesDoBanco(Db), {10, "R", 3, 2, "2.0.48"}});
    }
    void TearDown() override {
        // The module was given Db through its context, so it goes first, then the handle, then the
        // connection.
        Dm.reset();
        Db = {};
        FecharBanco("novo");
    }
    TempDataRoot Raiz;
    QSqlDatabase Db;
    TConfig Config;
    std::unique_ptr<OrderModule> Dm;
};
} // namespace

TEST_F(NovoPedidoTest, RecusasEAvisos) {
    struct Caso {
        const char* nome;
        const char* travar;
        QString cliente;
        QString recusa;
        QStringList avisos;
    };
    const QString bloqueado = "Este cliente está bloqueado.";
    const QString alheio =
        "Este cliente possui um preposto cadastrado que não está vinculado ao representante. "
        "Favor entrar em contato com a empresa para atualizar as informações.";
    // Client 2 is tried twice: with the setting at S the block refuses the order, with N the same
    // sentence becomes a warning and the order is still made.
    const Caso casos[] = {
        {"sem cliente", "N", "", "É necessário selecionar um cliente para continuar.", {}},
        {"livre", "S", "1", "", {}},
        {"bloqueado e travado", "S", "2", bloqueado, {}},
        {"bloqueado sem trava: avisa e segue", "N", "2", "", {bloqueado}},
        {"preposto de outro representante", "N", "3", "", {alheio}},
    };
    for (const Caso& c : casos) {
        // Dm already exists when this is written, so the cases also need NovoPedido to see the
        // current value.
        setConfiguracao(Db, "TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", c.travar);
        const TNovoPedido r = NovoPedido(*Dm, Config.PessoaAtual(), c.cliente, TTipoGaleria::tgPedido);
        EXPECT_EQ(r.Recusa, c.recusa) << c.nome;
        EXPECT_EQ(r.Avisos, c.avisos) << c.nome;
        // An order comes back exactly when the refusal is empty; warnings don't hold it back.
        EXPECT_EQ(r.Pedido != nullptr, c.recusa.isEmpty()) << c.nome;
    }
}

TEST_F(NovoPedidoTest, PadroesDaFabricaEPessoas) {
    // No PEDVENDA setting is stored yet, so this order shows the values used without any.
    const TNovoPedido vazio = NovoPedido(*Dm, Config.PessoaAtual(), "1", TTipoGaleria::tgPedido);
    ASSERT_TRUE(vazio.Pedido);
    // Freight and sub-agent are taken from the row of client 1.
    EXPECT_EQ(vazio.Pedido->TipoFrete, "F");
    EXPECT_EQ(vazio.Pedido->Preposto.Codigo(), 5);
    // Sub-agent 5 has comissfat 1 in its table, yet the order keeps 0 while the representative is
    // the one logged in.
    EXPECT_DOUBLE_EQ(vazio.Pedido->ComisFatP(), 0);
    EXPECT_EQ(vazio.Pedido->Representante.Codigo(), 10);
    EXPECT_DOUBLE_EQ(vazio.Pedido->ComissFat(), 3);
    EXPECT_EQ(vazio.Pedido->TipoPedido, "");
    EXPECT_EQ(vazio.Pedido->ProntaEntrega, 0);
    EXPECT_EQ(vazio.Pedido->Emissao, Dm->hoje());

    setConfiguracao(Db, "PEDVENDA", "TIPOPEDIDOPADRAO", "V");
    setConfiguracao(Db, "PEDVENDA", "TIPO_PRONTAENTREGA_PADRAO", "PE");
    setConfiguracao(Db, "PEDVENDA", "DTENTREGA_NDIAS_EMISSAO", "0");
    const TNovoPedido normal = NovoPedido(*Dm, Config.PessoaAtual(), "1", TTipoGaleria::tgPedido);
    EXPECT_EQ(normal.Pedido->TipoPedido, "V");
    // With 0 days configured, delivery falls on the issue date itself.
    EXPECT_EQ(normal.Pedido->PrevisaoEntrega(), normal.Pedido->Emissao);
    // The gallery type decides which default applies: PE is used here instead of V, and the order
    // starts in situation E.
    const TNovoPedido pronta = NovoPedido(*Dm, Config.PessoaAtual(), "1", TTipoGaleria::tgProntaEntrega);
    EXPECT_EQ(pronta.Pedido->TipoPedido, "PE");
    EXPECT_EQ(pronta.Pedido->ProntaEntrega, 1);
    EXPECT_EQ(pronta.Pedido->Situacao, "E");

    // A sub-agent works with its own commissions.
    Config.TipoRepres = "P";
    Config.Preposto = {5, "Do rep", "", 1, 0.5, 10, "P"};
    // A second module is needed because the context of Dm describes representative 10. This one
    // describes sub-agent 5, with 10 as the representative.
    OrderModule doPreposto(OrderContext{Db, ConfiguracoesDoBanco(Db), {5, "P", 3, 2, "2.0.48", 10}});
    // Client 3 brings a warning when the representative is logged in. Here the order takes the
    // logged-in sub-agent 5 instead of the client's 6, with that person's 0.5, and no warning is
    // given.
    const TNovoPedido preposto = NovoPedido(doPreposto, Config.PessoaAtual(), "3", TTipoGaleria::tgPedido);
    EXPECT_EQ(preposto.Pedido->Preposto.Codigo(), 5);
    EXPECT_DOUBLE_EQ(preposto.Pedido->ComisRecP(), 0.5);
    EXPECT_TRUE(preposto.Avisos.isEmpty());
}
