// The command line queues every record waiting, as the synchronisation screen does.
#include "CliRun.h"
#include "OrderFixture.h"

// Runs the queue command on the fixture's file and compares its output, exit code and resulting
// rows. The setup accepts customers 1 and 2, which leaves customer 3, order 10 and visit 20 to be
// queued, while ready-delivery order 12 has to stay at 'A'. Later checks build on the first run.
TEST_F(OrderFixture, LinhaDeComandoEnfileiraTodosOsRegistrosAguardando) {
    sql(QStringLiteral(R"(
update cliente set situacao = 'R' where codigo in (1, 2);
update cliente set nome = 'Loja D''Ávila' where codigo = 3;
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (10, 'N', 1, 1, 3, 1, 1, 'A', 0);
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (12, 'N', 1, 1, 1, 1, 1, 'A', 1);
insert into visita (codigo, data, tipo, situacao, cliente) values (20, '2026-01-02', 1, 'A', 2);
)"));
    const ExecucaoCli fila = ExecutarCli({"sync", "queue", "--all", "--factory", FArquivo});
    EXPECT_EQ(fila.codigo, 0) << fila.erros.toStdString();
    EXPECT_EQ(fila.saida, "Enfileirado: Cliente 3 - Loja D'Ávila (3)\n"
                          "Enfileirado: Pedido 10 - Loja D'Ávila (3)\n"
                          "Enfileirado: Visita 20 - Cliente Dois (2)\n"
                          "3 registro(s) em fila de sincronização.\n");
    // Customer 3 and its order 10 share this name, which makes two; the third row, the visit,
    // carries Cliente Dois.
    EXPECT_EQ(contar("select count(*) from protocolo where situacao = 'A' and lido = 0 and "
                     "msg_notificacao = 'Sincronizando.' and nome = 'Loja D''Ávila (3)'"),
              2);
    EXPECT_EQ(contar("select count(*) from pedido where codigo = 10 and situacao = 'E'"), 1);
    EXPECT_EQ(contar("select count(*) from pedido where codigo = 12 and situacao = 'A'"),
              1); // ready delivery
    EXPECT_EQ(contar("select count(*) from visita where situacao = 'E'"), 1);

    // The first run moved the records to 'E', so a second finds nothing and adds no rows: the
    // count stays at 3.
    const ExecucaoCli deNovo = ExecutarCli({"sync", "queue", "--all", "--factory", FArquivo});
    EXPECT_EQ(deNovo.saida, "0 registro(s) em fila de sincronização.\n");
    EXPECT_EQ(contar("select count(*) from protocolo"), 3);

    // Without --all the command stops with exit code 1 and queues nothing by default.
    const ExecucaoCli semTodos = ExecutarCli({"sync", "queue", "--factory", FArquivo});
    EXPECT_EQ(semTodos.codigo, 1);
    EXPECT_EQ(semTodos.erros, "Informe --all e --factory.\n");
}
