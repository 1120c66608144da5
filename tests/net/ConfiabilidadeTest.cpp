// Randomized rounds of the background sender with faults on every side: answers lost after the gateway
// stored the upload, server errors, hung servers, answers cut half-way, unreadable answers, a busy database
// and a process that dies between the send and the write-back (in this process, and a real command-line
// client killed while its send is at the gateway). Afterwards every record is accepted exactly once at the
// factory and marked accepted on the device.
#include "SincroniaFixture.h"

#include "gateway/ProtocolEngine.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include "Esperar.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <random>

namespace {

constexpr unsigned kSemente = 20261215;
constexpr int kClientesNovos = 70;
constexpr int kPedidosDeClientesAceitos = 90;
constexpr int kRodadasMaximas = 400;
constexpr int kRodadasEntreClisMortos = 4;

// Answers that must change nothing: a code that is not an integer in range, a missing code, an acceptance
// without the number it needs.
const char* const kEnviosIlegiveis[] = {R"({"codErro":null,"erro":"Pedido recusado","protocolo":7})",
                                        R"({"codErro":"0","erro":"","protocolo":7})",
                                        R"({"codErro":1e20,"erro":"","protocolo":7})",
                                        R"({"erro":"","protocolo":7})", R"({"codErro":0,"erro":""})"};
const char* const kResultadosIlegiveis[] = {
    R"({"codErro":null,"erro":"Pedido recusado"})", R"({"codErro":"1","erro":"Recusado"})",
    R"({"codErro":99999999999,"erro":""})", R"({"erro":"","NUM_PV":"1"})",
    R"({"codErro":0,"erro":"","NUM_PV":"","COD_CL":"","ID_CV":"","CHAVE":""})"};

struct RegistroEnviado {
    QString tipo;
    int chave;
};

QString Operacao(const QString& tipo) {
    return tipo == "C" ? "INCLUIRCLIENTE" : tipo == "V" ? "INCLUIRVISITA" : "INCLUIRPEDIDO";
}

// The run counts exchanges, not disk flushes: its files live in memory where the system offers it.
class Confiabilidade : public SincroniaTest {
protected:
    void SetUp() override {
        FTmpAnterior = qgetenv("TMPDIR");
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
        SincroniaTest::SetUp();
    }
    void TearDown() override {
        SincroniaTest::TearDown();
        qputenv("TMPDIR", FTmpAnterior);
    }

private:
    QByteArray FTmpAnterior;
};

} // namespace

TEST_F(Confiabilidade, NadaPerdidoNadaDuplicadoSobFalhas) {
    std::printf("[ confiabilidade ] semente %u\n", kSemente);
    std::mt19937 sorteio(kSemente);
    Servidores().faults().seed(kSemente);
    Servidores().protocols().setConsultasPendentes(1);
    TempoReduzido tempo(0.0025); // the sender's 60 s time-outs become 150 ms: a hung server costs little

    QList<RegistroEnviado> registros;
    for (int i = 0; i < kClientesNovos; ++i) {
        const int cliente = ClienteNovo();
        registros << RegistroEnviado{"C", cliente} << RegistroEnviado{"P", Pedido(cliente)}
                  << RegistroEnviado{"V", Visita(cliente)};
    }
    for (int i = 0; i < kPedidosDeClientesAceitos; ++i) {
        const int cliente = ClienteAceito();
        registros << RegistroEnviado{"P", Pedido(cliente)} << RegistroEnviado{"V", Visita(cliente)};
    }
    for (const RegistroEnviado& r : registros)
        Enfileirar(r.tipo, r.chave);

    const auto falha = [&](const QString& caminho, servers::FaultKind tipo, double chance,
                           const QByteArray& corpo = {}) {
        servers::FaultRule regra = Falha(Listener::Gateway, caminho, tipo);
        regra.pathPattern = caminho;
        regra.chance = chance;
        regra.delayMs = 400;
        regra.body = corpo;
        if (tipo == servers::FaultKind::Status) regra.status = 503;
        Falhar(regra);
    };
    const QString envio = QStringLiteral("protocolo/novoprotocolo$");
    const QString resultado = QStringLiteral("consultarprotocolo$");
    const auto armarFalhas = [&] {
        for (const char* corpo : kEnviosIlegiveis)
            falha(envio, servers::FaultKind::Custom, 0.01, corpo);
        for (const char* corpo : kResultadosIlegiveis)
            falha(resultado, servers::FaultKind::Custom, 0.01, corpo);
        for (const QString& caminho : {envio, resultado}) {
            falha(caminho, servers::FaultKind::Drop, 0.25);      // stored, the answer lost half-way
            falha(caminho, servers::FaultKind::Status, 0.25);    // 5xx, nothing stored
            falha(caminho, servers::FaultKind::Malformed, 0.15); // stored, the answer cut in half
            falha(caminho, servers::FaultKind::Delay,
                  0.004); // stored, then the server hangs past the time-out
        }
        falha(QStringLiteral("sistema/login$"), servers::FaultKind::Status, 0.1);
    };
    armarFalhas();
    // A command-line round killed (-9) once its send is stored at the gateway, before the answer is written
    // back: it leaves its row in "A" and its factory flagged as being synchronised.
    int clisMortos = 0;
    const auto matarCliNoEnvio = [&] {
        const int falhasAntes = Servidores().faults().hits();
        Servidores().faults().clear();
        servers::FaultRule pendurado =
            Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Delay, 1);
        pendurado.delayMs = 3000;
        Falhar(pendurado);
        QProcess cli;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TRELVANOMIST_SEM_PAUSAS"), QStringLiteral("1"));
        cli.setProcessEnvironment(ambiente);
        cli.start(QStringLiteral(TRELVANOMIST_BUILD_DIR "/src/cli/trelvanomist-cli"),
                  {"sync", "--once", "--root", DataRoot::caminho(), "--central", Servidores().centralUrl(),
                   "--factory", QString::number(Fabrica)});
        // A child with nothing to send ends on its own.
        Esperar([&] { return Servidores().faults().hits() > 0 || cli.state() == QProcess::NotRunning; });
        if (Servidores().faults().hits() > 0) {
            QThread::msleep(200); // the gateway stores the upload, then hangs
            ++clisMortos;
        }
        cli.kill();
        cli.waitForFinished();
        Servidores().faults().clear();
        armarFalhas();
        return falhasAntes;
    };
    int falhasDeClis = 0;

    const QString arquivo = DataRoot::DBPath(Arquivo);
    int rodadas = 0, mortes = 0, ocupado = 0, outrasFalhas = 0;
    const auto pendentes = [&] {
        return Valor("select (select count(*) from cliente where situacao <> 'R') + "
                     "(select count(*) from pedido where situacao <> 'R') + "
                     "(select count(*) from visita where situacao <> 'R')")
            .toInt();
    };
    while (pendentes() > 0 && rodadas < kRodadasMaximas) {
        ++rodadas;
        // The process dies right after the gateway stored one of a few queued records.
        QStringList aEnviar;
        {
            SqlQuery fila(Db, "select codigo from protocolo where situacao = 'A' order by codigo");
            fila.exec();
            while (fila.next())
                aEnviar << fila.value(0).toString();
        }
        if (!aEnviar.isEmpty() && rodadas % kRodadasEntreClisMortos == 0) {
            falhasDeClis += matarCliNoEnvio();
            continue;
        }
        const bool matar = !aEnviar.isEmpty() && sorteio() % 3 != 0;
        if (matar) {
            QStringList alvos;
            for (int i = 0; i < 8; ++i)
                alvos << aEnviar.at(int(sorteio() % aEnviar.size()));
            ExecutarSQL(
                Db, QString("create trigger processo_encerrado before update of situacao on protocolo when "
                            "old.situacao = 'A' and old.codigo in (%1) "
                            "begin select raise(abort, 'processo encerrado'); end")
                        .arg(alvos.join(',')));
        }
        // A statement somewhere in the round finds the database busy.
        SqlFaultInjector::failAfter(arquivo, int(sorteio() % 400));
        Sincronizador->AoRegistrar = [this](const TEventoSincronia& e) {
            Eventos.append(e);
            Encerrado = Encerrado || e.Mensagem.contains("processo encerrado"); // nothing more this run
        };
        const QList<TEventoSincronia> eventos = Rodada();
        SqlFaultInjector::disarm();
        for (const TEventoSincronia& e : eventos) {
            if (e.Evento != TEventoSincronia::Tipo::Falha) continue;
            if (e.Mensagem.contains("processo encerrado"))
                ++mortes;
            else if (e.Mensagem.contains("falha simulada"))
                ++ocupado;
            else
                ++outrasFalhas;
        }
        if (matar) {
            ExecutarSQL(Db, "drop trigger processo_encerrado");
            NovoProcesso();
        }
    }
    const int falhasHttp = falhasDeClis + Servidores().faults().hits();
    const int trocas = Pedidos(Listener::Gateway, "novoprotocolo").size() +
                       Pedidos(Listener::Gateway, "consultarprotocolo").size() +
                       Pedidos(Listener::Gateway, "sistema/login").size();
    std::printf(
        "[ confiabilidade ] %d registros, %d rodadas, %d trocas com o gateway, %d falhas de rede, "
        "%d bancos ocupados, %d processos encerrados entre envio e gravação (%d deles clientes de linha de "
        "comando mortos) (%d falhas vistas pelo envio)\n",
        int(registros.size()), rodadas, trocas, falhasHttp, ocupado, mortes + clisMortos, clisMortos,
        outrasFalhas);
    EXPECT_GE(falhasHttp + ocupado + mortes, 1000);
    EXPECT_GE(clisMortos, 3);

    int perdidos = 0, duplicados = 0;
    for (const RegistroEnviado& r : registros) {
        SCOPED_TRACE(QString("%1 %2").arg(r.tipo).arg(r.chave).toStdString());
        const bool aceitoAqui =
            Registro(r.tipo, r.chave).startsWith("R|") && Protocolo(r.tipo, r.chave).startsWith("R|");
        const int noServidor = NoServidor(Operacao(r.tipo), r.chave);
        const int aceitosLa = NoServidor(Operacao(r.tipo), r.chave, true);
        if (!aceitoAqui || aceitosLa == 0) ++perdidos;
        if (noServidor > 1) ++duplicados;
        EXPECT_TRUE(aceitoAqui);
        EXPECT_EQ(aceitosLa, 1);
        EXPECT_EQ(noServidor, 1);
    }
    // The factory numbers on the device are the factory's own.
    for (const servers::Protocolo& p : Servidores().protocols().protocolos()) {
        if (p.operacao == "INCLUIRPEDIDO") {
            EXPECT_EQ(Registro("P", p.codigoDocumento), "R|" + p.numPV);
        }
    }
    std::printf("[ confiabilidade ] %d perdidos, %d duplicados\n", perdidos, duplicados);
}
