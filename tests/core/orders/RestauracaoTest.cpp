// The restoration cache of the order being entered.
#include "OrderFixture.h"

#include "app/AppError.h"
#include "orders/GravarPedido.h"
#include "orders/RestauracaoPedido.h"
#include "store/Configuracoes.h"

class Restauracao : public OrderFixture {};

TEST_F(Restauracao, TextosHostisVoltamIdenticos) {
    auto pedido = pedidoCompleto();
    pedido->Observacoes = "Aspas \"duplas\", 'simples', barra \\ e \\\" juntas\nsegunda linha\ttab";
    pedido->NumeroCliente = "\\\"'\\";
    pedido->setPrevisaoEntrega(QDate(2026, 2, 15));
    AtualizarCacheRestauracao(*pedido);
    const QString cache = LerCacheRestauracao(*FDm);
    ASSERT_FALSE(cache.isEmpty());
    const auto restaurado = RestaurarPedido(*FDm, cache);
    EXPECT_EQ(restaurado->Observacoes, pedido->Observacoes);
    EXPECT_EQ(restaurado->NumeroCliente, pedido->NumeroCliente);
    EXPECT_EQ(restaurado->toJSON(true), pedido->toJSON(true));
    EXPECT_EQ(restaurado->PrevisaoEntrega(), QDate(2026, 2, 15));
    EXPECT_EQ(restaurado->NFTriangular.Codigo(), 2); // factory code 502 back to the local customer
    EXPECT_EQ(restaurado->Cliente.Nome, "Cliente Um");
    EXPECT_EQ(restaurado->ListaCompra().getItem(0).Codigo, 0);
    EXPECT_EQ(restaurado->ListaCompra().getItem(0).Personalizacoes.at(0).Cor, "02");
    EXPECT_EQ(restaurado->Parcelas().Count(), 3);
}

// New and reopened orders are cached; ready-delivery ones are not.
TEST_F(Restauracao, SoPedidosComunsVaoParaOCache) {
    auto pedido = pedidoCompleto();
    pedido->ProntaEntrega = 1;
    AtualizarCacheRestauracao(*pedido);
    EXPECT_EQ(LerCacheRestauracao(*FDm), "");
    pedido->ProntaEntrega = 0;
    setConfiguracao("PEDVENDA", "RESTAURACAO_PEDIDO", "N");
    AtualizarCacheRestauracao(*pedido);
    EXPECT_EQ(LerCacheRestauracao(*FDm), "");
    setConfiguracao("PEDVENDA", "RESTAURACAO_PEDIDO", "S");
    AtualizarCacheRestauracao(*pedido);
    EXPECT_NE(LerCacheRestauracao(*FDm), "");
    GravarPedido(*pedido); // a save removes the entry
    EXPECT_EQ(LerCacheRestauracao(*FDm), "");
    AtualizarCacheRestauracao(*pedido); // an edit of the reopened order must survive a crash too
    const QString cache = LerCacheRestauracao(*FDm);
    ASSERT_NE(cache, "");
    EXPECT_EQ(RestaurarPedido(*FDm, cache)->Codigo, pedido->Codigo);
}

// A cache that still names a saved order saves into that row while it is open, else as a new order.
TEST_F(Restauracao, PedidoJaGravadoNoCache) {
    auto pedido = pedidoCompleto();
    pedido->NumeroCliente = "PC1"; // no quote nor apostrophe: the writer's bytes are standard JSON then
    GravarPedido(*pedido);
    const QString cache = pedido->toJSON(true);
    auto restaurado = RestaurarPedido(*FDm, cache);
    EXPECT_EQ(restaurado->Codigo, pedido->Codigo);
    GravarPedido(*restaurado);
    EXPECT_EQ(contar("select count(*) from pedido"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoitem"), 1); // the item rows were replaced
    sql("update pedido set situacao = 'E'");
    restaurado = RestaurarPedido(*FDm, cache);
    EXPECT_EQ(restaurado->Codigo, 0);
    GravarPedido(*restaurado);
    EXPECT_EQ(contar("select count(*) from pedido"), 2);
}

TEST_F(Restauracao, CacheIlegivel) {
    for (const QString& dados : {QString("{"), QString("{\"CODIGO\":1}"), QString("[]")}) {
        try {
            RestaurarPedido(*FDm, dados);
            ADD_FAILURE() << dados.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.mensagem(), "Falha ao restaurar o pedido");
        }
    }
}

// A reopened order that is saved, given up or deleted takes out only its own entry.
TEST_F(Restauracao, SoAEntradaDoPedidoSaiComEle) {
    auto reaberto = pedidoCompleto();
    reaberto->Codigo = 40;
    AtualizarCacheRestauracao(*reaberto);
    RemoverCacheRestauracao(*FDm, 41);
    EXPECT_NE(LerCacheRestauracao(*FDm), "") << "another order's entry stays";
    RemoverCacheRestauracao(*FDm, 40);
    EXPECT_EQ(LerCacheRestauracao(*FDm), "");

    auto novo = pedidoCompleto();
    AtualizarCacheRestauracao(*novo); // a new order is cached with code 0
    RemoverCacheRestauracao(*FDm, 40);
    EXPECT_NE(LerCacheRestauracao(*FDm), "");
    updateCache(FDb, ChaveRestauracaoPedido, "{não é JSON");
    RemoverCacheRestauracao(*FDm, 40);
    EXPECT_EQ(LerCacheRestauracao(*FDm), "") << "an unreadable entry restores nothing and goes";
}
