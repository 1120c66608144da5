// "sync --once" of the command-line client against the stand-in gateway.
#include "CliRun.h"
#include "SincroniaFixture.h"

#include "store/DataRoot.h"

TEST_F(SincroniaTest, SyncOnceEnviaOPedidoEGravaONumeroDaFabrica) {
    const int pedido = Pedido(ClienteAceito());
    Enfileirar("P", pedido);
    const QStringList base{
        "sync", "--once", "--root", DataRoot::caminho(), "--central", Servidores().centralUrl()};

    const ExecucaoCli execucao = ExecutarCli(base + QStringList{"--factory", QString::number(Fabrica)});
    ASSERT_EQ(execucao.codigo, 0) << execucao.texto().toStdString();
    const QString numero = Registro("P", pedido).section('|', 1);
    EXPECT_EQ(Registro("P", pedido), "R|" + numero);
    EXPECT_TRUE(execucao.saida.contains(
        QString("Enviado P %1 (%2): código 0, Enviado. Aguardando confirmação.").arg(pedido).arg(Arquivo)))
        << execucao.saida.toStdString();
    EXPECT_TRUE(execucao.saida.contains(
        QString("Resultado P %1 (%2): código 0, O pedido foi enviado com sucesso. O número do pedido é %3")
            .arg(pedido)
            .arg(Arquivo, numero)))
        << execucao.saida.toStdString();
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido), 1);

    const struct {
        QStringList argumentos;
        QString mensagem;
    } recusas[] = {
        {base + QStringList{"--factory", "abc"}, "Código de fábrica inválido em --factory: abc"},
        {base + QStringList{"--factory", "999"}, "Fábrica 999 não encontrada em gerenciador.db."},
        {QStringList{"sync", "--once", "--root", DataRoot::caminho() + "/vazia"},
         "Banco gerenciador.db não encontrado"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.argumentos.join(' ').toStdString());
        const ExecucaoCli recusada = ExecutarCli(r.argumentos);
        EXPECT_NE(recusada.codigo, 0);
        EXPECT_TRUE(recusada.erros.contains(r.mensagem)) << recusada.texto().toStdString();
    }
}
