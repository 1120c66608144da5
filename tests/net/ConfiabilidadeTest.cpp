// Randomized rounds of the background sender with faults on every side: answers lost after the gateway
// stored the upload, server errors, hung servers, answers cut half-way, a busy database and a process that
// dies between the send and the write-back. Afterwards every record is accepted exactly once at the factory
// and marked accepted on the device.
#include "SincroniaFixture.h"

#include "gateway/ProtocolEngine.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QFileInfo>
#include <cstdio>
#include <random>

namespace {

constexpr unsigned kSemente = 20261215;
constexpr int kClientesNovos = 70;
constexpr int kPedidosDeClientesAceitos = 90;
constexpr int kRodadasMaximas = 400;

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

    const auto falha = [&](const QString& caminho, servers::FaultKind tipo, double chance) {
        servers::FaultRule regra = Falha(Listener::Gateway, caminho, tipo);
        regra.pathPattern = caminho;
        regra.chance = chance;
        regra.delayMs = 400;
        if (tipo == servers::FaultKind::Status) regra.status = 503;
        Falhar(regra);
    };
    for (const QString& caminho :
         {QStringLiteral("protocolo/novoprotocolo$"), QStringLiteral("consultarprotocolo$")}) {
        falha(caminho, servers::FaultKind::Drop, 0.25);      // stored, the answer lost half-way
        falha(caminho, servers::FaultKind::Status, 0.25);    // 5xx, nothing stored
        falha(caminho, servers::FaultKind::Malformed, 0.15); // stored, the answer cut in half
        falha(caminho, servers::FaultKind::Delay, 0.004); // stored, then the server hangs past the time-out
    }
    falha(QStringLiteral("sistema/login$"), servers::FaultKind::Status, 0.1);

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
    const int falhasHttp = Servidores().faults().hits();
    const int trocas = Pedidos(Listener::Gateway, "novoprotocolo").size() +
                       Pedidos(Listener::Gateway, "consultarprotocolo").size() +
                       Pedidos(Listener::Gateway, "sistema/login").size();
    std::printf(
        "[ confiabilidade ] %d registros, %d rodadas, %d trocas com o gateway, %d falhas de rede, "
        "%d bancos ocupados, %d processos encerrados entre envio e gravação (%d falhas vistas pelo envio)\n",
        int(registros.size()), rodadas, trocas, falhasHttp, ocupado, mortes, outrasFalhas);
    EXPECT_GE(falhasHttp + ocupado + mortes, 1000);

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
