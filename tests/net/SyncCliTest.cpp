// "sync --once" of the command-line client against the stand-in gateway.
#include "CliRun.h"
#include "SincroniaFixture.h"

#include "PrimeiraLinha.h"
#include "gateway/ProtocolEngine.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "sync/FactoryFlagLock.h"

#include <functional>

// Queues an order for a customer the fixture reports as accepted, runs the client once and
// compares three views of that order: the stored row, the printed text and the gateway's count.
// The second half checks runs that have to stop with an error.
TEST_F(SincroniaTest, SyncOnceEnviaOPedidoEGravaONumeroDaFabrica) {
    const int pedido = Pedido(ClienteAceito());
    Enfileirar("P", pedido);
    // Has no --factory, so the successful run and the first two refusals can each append their
    // own.
    const QStringList base{
        "sync", "--once", "--root", DataRoot::caminho(), "--central", Servidores().centralUrl()};

    const ExecucaoCli execucao = ExecutarCli(base + QStringList{"--factory", QString::number(Fabrica)});
    ASSERT_EQ(execucao.codigo, 0) << execucao.texto().toStdString();
    // section('|', 1) keeps what follows the first bar: "R|123" gives "123". The next check
    // therefore pins the state to R, and the number must turn up again in the output below.
    const QString numero = Registro("P", pedido).section('|', 1);
    EXPECT_EQ(Registro("P", pedido), "R|" + numero);
    EXPECT_TRUE(execucao.saida.contains(
        QString("Enviado P %1 (%2): código 0, Enviado. Aguardando confirmação.").arg(pedido).arg(Arquivo)))
        << execucao.saida.toStdString();
    // The two-argument arg fills %2 and %3 in one pass, so a percent sign inside Arquivo can't be
    // taken for a placeholder.
    EXPECT_TRUE(execucao.saida.contains(
        QString("Resultado P %1 (%2): código 0, O pedido foi enviado com sucesso. O número do pedido é %3")
            .arg(pedido)
            .arg(Arquivo, numero)))
        << execucao.saida.toStdString();
    // Exactly one, because a repeated INCLUIRPEDIDO would enter the same order twice.
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido), 1);

    // Each entry has to exit non-zero and explain itself on the error stream. The last one drops
    // --central and --factory as well, since a root without gerenciador.db is expected to be
    // refused for that reason.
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

// The flag columns of fabrica look the same after a crash and during live work. What differs
// between the two halves is whether a FactoryFlagLock exists: without one the run syncs and leaves
// 0|0, with one it skips the factory and exits with 3.
TEST_F(SincroniaTest, SyncOnceLimpaAsMarcasDeExecucoesMortasEDizQualFabricaIgnorou) {
    const QStringList argumentos{"sync",      "--once",
                                 "--root",    DataRoot::caminho(),
                                 "--central", Servidores().centralUrl(),
                                 "--factory", QString::number(Fabrica)};
    const QSqlDatabase gerenciador = Global->sqlGerenciador();
    // What a killed "sync --once" and a killed "update" leave behind: nobody holds these flags any more.
    for (const char* marca : {"sincronizando = -1", "atualizando = 1"}) {
        SCOPED_TRACE(marca);
        // A new customer per round gives the run something to send, so the R below can't come from
        // the previous round.
        const int cliente = ClienteNovo();
        Enfileirar("C", cliente);
        ExecutarSQL(gerenciador, QString("update fabrica set %1").arg(marca));
        const ExecucaoCli execucao = ExecutarCli(argumentos);
        EXPECT_EQ(execucao.codigo, 0) << execucao.texto().toStdString();
        EXPECT_EQ(Registro("C", cliente).section('|', 0, 0), "R");
        EXPECT_EQ(PrimeiraLinha(gerenciador, "select sincronizando, atualizando from fabrica"), "0|0");
    }
    // An update that is alive: the factory is named with its reason, and the exit code tells it apart.
    const int cliente = ClienteNovo();
    Enfileirar("C", cliente);
    ExecutarSQL(gerenciador, "update fabrica set atualizando = 1");
    // The named local lives until the test ends, so the lock object exists while the client runs.
    // An unnamed temporary would be destroyed at the semicolon.
    const FactoryFlagLock atualizacao(DataRoot::banco(), FactoryFlagLock::Flag::Atualizando, Fabrica);
    const ExecucaoCli ignorada = ExecutarCli(argumentos);
    EXPECT_EQ(ignorada.codigo, 3) << ignorada.texto().toStdString();
    EXPECT_TRUE(
        ignorada.erros.contains(QString("Fábrica %1 ignorada: atualização em andamento.").arg(Fabrica)))
        << ignorada.texto().toStdString();
    // A customer is still queued, so a skipped factory must not be reported as having nothing to
    // sync; its row stays in state A.
    EXPECT_FALSE(ignorada.saida.contains("Nada a sincronizar."));
    EXPECT_EQ(Protocolo("C", cliente), "A|Sincronizando.");
}

TEST_F(SincroniaTest, SyncOnceDizOQueAconteceuComCadaRegistro) {
    const QStringList argumentos{"sync",      "--once",
                                 "--root",    DataRoot::caminho(),
                                 "--central", Servidores().centralUrl(),
                                 "--factory", QString::number(Fabrica)};
    // Longer than the 500 characters the output may keep. The case below expects the first 500
    // plus a note giving the full 2000, and forbids the first 501, which pins the cut.
    const QString longo(2000, QLatin1Char('y'));
    // esperados are patterns in which %1 becomes the customer and %2 Arquivo, while ausentes are
    // compared literally. codigo is the exit code: a refusal by the gateway still counts as 0, a
    // failure that outlasts the run as 1.
    struct Caso {
        const char* nome;
        std::function<void(int cliente)> preparar;
        int codigo;
        QStringList esperados; // in the output
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"recusado no envio",
         [&](int) {
             Servidores().protocols().forcar(Desfecho("envio", "INCLUIRCLIENTE", 5, 1, "CNPJ inválido"));
         },
         0,
         {"Recusado C %1 (%2): código 5, CNPJ inválido"},
         {"Enviado C"}},
        {"falha no primeiro passo, enviado no segundo",
         [&](int) {
             // With 1 as the last argument a failure is followed by a successful send, so the run
             // exits with 0. The next two cases pass 2 and expect the run to end in failure.
             Falhar(Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Status, 1));
         },
         0,
         {"Falha C %1 (%2): HTTP 500", "Enviado C %1 (%2): código 0"},
         {}},
        {"conexão caída depois do status 200",
         [&](int) {
             // The status line has already said 200 when the connection drops, so the message must
             // speak of the drop and not of HTTP 200.
             Falhar(Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Drop, 2));
         },
         1,
         {"Falha C %1 (%2): A conexão caiu antes do fim da resposta."},
         {"HTTP 200"}},
        {"resposta cortada",
         [&](int) {
             // The forbidden words belong to Qt's English JSON error texts, which must not leak
             // into the Portuguese message.
             Falhar(Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Malformed, 2));
         },
         1,
         {"Falha C %1 (%2): Resposta inválida do servidor: JSON malformado na posição"},
         {"unterminated", "illegal"}},
        {"texto longo do servidor",
         [&](int) { Servidores().protocols().forcar(Desfecho("envio", "INCLUIRCLIENTE", 6, 1, longo)); },
         0,
         {"Recusado C %1 (%2): código 6, " + longo.left(500) +
          " (texto do servidor cortado: 2000 caracteres)"},
         {longo.left(501)}},
        {"pedido aguardando o cliente, dito uma vez",
         [&](int cliente) {
             // Keeps the customer's answer pending for a while, so the order queued here has to
             // wait for it. The waiting line must still be printed once, which the count after the
             // run checks.
             Servidores().protocols().setConsultasPendentes(2);
             Enfileirar("P", Pedido(cliente));
         },
         0,
         {"Aguardando P"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must come before preparar, which sets the faults and pending answers of the new case.
        Servidores().faults().clear();
        Servidores().protocols().setConsultasPendentes(0);
        const int cliente = ClienteNovo();
        Enfileirar("C", cliente);
        c.preparar(cliente);
        const ExecucaoCli execucao = ExecutarCli(argumentos);
        EXPECT_EQ(execucao.codigo, c.codigo) << execucao.texto().toStdString();
        for (const QString& esperado : c.esperados)
            EXPECT_TRUE(execucao.texto().contains(esperado.arg(cliente).arg(Arquivo)))
                << esperado.toStdString() << "\n"
                << execucao.texto().toStdString();
        for (const QString& ausente : c.ausentes)
            EXPECT_FALSE(execucao.texto().contains(ausente)) << ausente.toStdString();
        // Selects the last case by the start of its name, so renaming that case has to keep the
        // prefix.
        if (QString(c.nome).startsWith("pedido")) {
            EXPECT_EQ(execucao.saida.count("Aguardando P"), 1) << execucao.saida.toStdString();
        }
        // Nothing of this case is left for the next one.
        ExecutarSQL(Db, "update protocolo set situacao = 'F' where situacao in ('A', 'E')");
    }
    Servidores().faults().clear();
}
