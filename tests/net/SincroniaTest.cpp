// The background sender against the stand-in gateway: rounds, passes, held-back records, duplicates,
// intervals, skipped factories, sessions and the access log.
#include "SincroniaFixture.h"

#include "PrimeiraLinha.h"
#include "WorldStore.h"
#include "central/CentralInbox.h"
#include "gateway/ProtocolEngine.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "sync/FactoryFlagLock.h"
#include "sync/uSincronia.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The order and the visit belong to a customer the factory already has, so the new customer queued
// in the same round doesn't hold them back.
TEST_F(SincroniaTest, UmaRodadaEnviaNoPrimeiroPassoEConsultaNoSegundo) {
    const int cliente = ClienteAceito();
    const int pedido = Pedido(cliente);
    const int visita = Visita(cliente);
    const int novo = ClienteNovo();
    Enfileirar("P", pedido);
    Enfileirar("V", visita);
    Enfileirar("C", novo);

    Rodada();

    const QString numero = Registro("P", pedido).section('|', 1);
    // The number is read from the order row and then looked for in the message, which shows that
    // both were written from the same answer.
    EXPECT_EQ(Protocolo("P", pedido), "R|O pedido foi enviado com sucesso. O número do pedido é " + numero);
    EXPECT_EQ(Registro("P", pedido), "R|" + numero);
    EXPECT_FALSE(numero.isEmpty());
    EXPECT_EQ(Registro("V", visita).section('|', 0, 0), "R");
    EXPECT_FALSE(Registro("V", visita).section('|', 1).isEmpty());
    EXPECT_TRUE(Protocolo("C", novo).startsWith(
        "R|O cliente foi enviado com sucesso. O código do cliente na fábrica é "));
    // Each document must have exactly one accepted protocol, so a repeated send would fail here
    // even if the local rows looked right.
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido, true), 1);
    EXPECT_EQ(NoServidor("INCLUIRVISITA", visita, true), 1);
    EXPECT_EQ(NoServidor("INCLUIRCLIENTE", novo, true), 1);
    // The order went with the representative's code at the factory and the application's version.
    const auto envios = Pedidos(Listener::Gateway, "protocolo/novoprotocolo");
    // Stops the test before first() if the sends are missing. Three records with one send each
    // make three requests.
    ASSERT_EQ(envios.size(), 3);
    EXPECT_EQ(envios.first().form.value(0).second, QString::number(Repres));
}

// The order's upload record says who entered it: the kind of the factory row the sender works on, read
// again every round.
TEST_F(SincroniaTest, RegistroDoPedidoDizQuemEntrou) {
    struct Caso {
        const char* tipo;
        bool gerente;
    };
    // Only "G" counts as a manager; the other kinds must send GERENTE as false.
    const Caso casos[] = {{"R", false}, {"F", false}, {"P", false}, {"G", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The kind changes between rounds of the same sender, with no NovoProcesso, so a value
        // remembered from an earlier round would fail the next case.
        SqlQuery(Global->sqlGerenciador(), "update fabrica set tipo = :tipo where codigo = :codigo")
            .bind("tipo", c.tipo)
            .bind("codigo", Fabrica)
            .exec();
        const int pedido = Pedido(ClienteAceito());
        Enfileirar("P", pedido);
        Rodada();
        const auto envios = Pedidos(Listener::Gateway, "protocolo/novoprotocolo");
        ASSERT_FALSE(envios.isEmpty());
        // The request log grows through the loop, so the last request is the one of this case; the
        // CODIGO check below confirms it.
        const QJsonObject documento = QJsonDocument::fromJson(envios.last().field("envio").toUtf8()).object();
        EXPECT_EQ(documento.value("CODIGO").toInt(), pedido);
        EXPECT_EQ(documento.value("TIPOLOGIN").toString(), c.tipo);
        // toBool() gives false for a missing or non-boolean value, so without this check the three
        // false cases would pass with no GERENTE at all.
        ASSERT_TRUE(documento.value("GERENTE").isBool());
        EXPECT_EQ(documento.value("GERENTE").toBool(), c.gerente);
    }
}

TEST_F(SincroniaTest, PedidoEVisitaEsperamOClienteSerAceito) {
    // One pending answer spreads the work over three rounds: the customer is sent in the first,
    // accepted in the second, where the order goes out and gets its own pending answer, and the
    // order is accepted in the third.
    Servidores().protocols().setConsultasPendentes(1);
    const int novo = ClienteNovo();
    const int pedido = Pedido(novo);
    const int visita = Visita(novo);
    Enfileirar("C", novo);
    Enfileirar("P", pedido);
    Enfileirar("V", visita);

    Rodada(); // the customer is sent and still being processed: both passes hold the others back
    EXPECT_EQ(Protocolo("P", pedido), "A|Sincronizando. (Aguardando a sincronia do cliente)");
    EXPECT_EQ(Protocolo("V", visita), "A|Sincronizando. (Aguardando a sincronia do cliente)");
    // Counts protocols in any state, so zero means that the order never reached the gateway, not
    // just that it wasn't accepted.
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido), 0);
    EXPECT_EQ(NoServidor("INCLUIRVISITA", visita), 0);

    Rodada(); // the customer is accepted; then the order and the visit go
    EXPECT_EQ(Protocolo("P", pedido), "E|Enviado. Aguardando confirmação.");
    Rodada();
    EXPECT_EQ(Registro("P", pedido).section('|', 0, 0), "R");
    EXPECT_EQ(Registro("V", visita).section('|', 0, 0), "R");
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido, true), 1);
}

// Checks that an order whose answer was lost is sent again without becoming a second order: the
// gateway replies with code 80 and the sender takes over the protocol number of the first send.
TEST_F(SincroniaTest, ProcessoEncerradoEntreEnvioEGravacaoNaoDuplica) {
    const int pedido = Pedido(ClienteAceito());
    Enfileirar("P", pedido);
    // The process dies after the gateway stored the order and before the answer is written back.
    ExecutarSQL(Db, "create trigger processo_encerrado before update of situacao on protocolo "
                    "when old.situacao = 'A' begin select raise(abort, 'processo encerrado'); end");
    // The trigger aborts the first change of situacao away from 'A'. The gateway already has the
    // order by then, but the local row still looks unsent.
    const QList<TEventoSincronia> eventos = Rodada();
    ASSERT_FALSE(eventos.isEmpty());
    EXPECT_EQ(eventos.first().Evento, TEventoSincronia::Tipo::Falha);
    EXPECT_EQ(Protocolo("P", pedido), "A|Sincronizando.");
    // Kept to prove later that the row received the number of the first send and not a new one.
    const qint64 original = Servidores().protocols().protocolos().first().numero;

    ExecutarSQL(Db, "drop trigger processo_encerrado");
    NovoProcesso();
    const QList<TEventoSincronia> depois = Rodada();
    // The repeated send and its result each report an event; the size check guards the at(0)
    // below.
    ASSERT_GE(depois.size(), 2);
    EXPECT_EQ(depois.at(0).CodErro, 80);
    EXPECT_EQ(Valor(QString("select protocolo from protocolo where chave = %1").arg(pedido)),
              QString::number(original));
    EXPECT_EQ(Registro("P", pedido).section('|', 0, 0), "R");
    // Counted in any state, so a second protocol would show even if it had not been accepted.
    EXPECT_EQ(NoServidor("INCLUIRPEDIDO", pedido), 1);
}

// Code 80 on a send is not a failure: the record moves to "E" and waits for its result. The forced
// -1 keeps it there for one round. Both outcomes are used once, so the second round gets the real
// answer.
TEST_F(SincroniaTest, Codigo80ForcadoEsperaOResultado) {
    const int cliente = ClienteNovo();
    Enfileirar("C", cliente);
    Servidores().protocols().forcar(Desfecho("envio", "INCLUIRCLIENTE", 80, 1));
    Servidores().protocols().forcar(Desfecho("resultado", "INCLUIRCLIENTE", -1, 1));
    Rodada();
    EXPECT_EQ(Protocolo("C", cliente), "E|Enviado. Aguardando confirmação.");
    Rodada();
    EXPECT_EQ(Registro("C", cliente).section('|', 0, 0), "R");
}

TEST_F(SincroniaTest, MinutosSincroniaLimitaAFrequencia) {
    setConfiguracao(Db, "TRELVA_NOMIST", "MINUTOS_SINCRONIA", "5");
    // Rodada would set this back to true, so the loop calls CheckDatabases directly.
    Sincronizador->IgnorarIntervalo = false;
    const QDateTime inicio = Relogio->now();
    QList<int> minutos;
    for (int minuto = 0; minuto <= 12; ++minuto) {
        // Advances to an absolute minute counted from the start. Adding 60 seconds each time would
        // pile up the time that the rounds themselves take on the clock.
        Relogio->advance(inicio.addSecs(60 * minuto).toMSecsSinceEpoch() -
                         Relogio->now().toMSecsSinceEpoch());
        // A new record every minute makes sure that a round that runs has something to report, so
        // an empty event list means that the interval held it back.
        Enfileirar("C", ClienteNovo());
        Eventos.clear();
        Sincronizador->CheckDatabases();
        if (!Eventos.isEmpty()) minutos << minuto;
    }
    // First seen at minute 0; each round's own calls move its end a few seconds past the minute.
    EXPECT_EQ(minutos, (QList<int>{5, 11}));
}

TEST_F(SincroniaTest, FabricasForaDaRodada) {
    const int cliente = ClienteNovo();
    Enfileirar("C", cliente);
    const QSqlDatabase gerenciador = Global->sqlGerenciador();
    // Gives "sincronizando|atualizando". No filter is needed because the fixture registers a
    // single factory.
    const auto marcas = [&] {
        return PrimeiraLinha(gerenciador, "select sincronizando, atualizando from fabrica");
    };
    // Inactive factories and missing files are left out silently.
    for (const char* estado : {"inativo = 1", "caminhobanco = 'nao_existe.db'"}) {
        SCOPED_TRACE(estado);
        ExecutarSQL(gerenciador, QString("update fabrica set %1").arg(estado));
        EXPECT_TRUE(Rodada().isEmpty());
        EXPECT_EQ(Protocolo("C", cliente), "A|Sincronizando.");
        // Puts both columns back, so each case tests one reason alone.
        ExecutarSQL(gerenciador, QString("update fabrica set inativo = 0, caminhobanco = '%1'").arg(Arquivo));
    }
    // A flag that a live run holds keeps the factory out, and the round says why.
    const struct {
        const char* estado;
        FactoryFlagLock::Flag marca;
        const char* motivo;
    } vivas[] = {
        {"atualizando = 1", FactoryFlagLock::Flag::Atualizando,
         "Fábrica %1 ignorada: atualização em andamento."},
        {"sincronizando = -1", FactoryFlagLock::Flag::Sincronizando,
         "Fábrica %1 ignorada: sincronização em andamento."},
    };
    for (const auto& v : vivas) {
        SCOPED_TRACE(v.estado);
        ExecutarSQL(gerenciador, QString("update fabrica set %1").arg(v.estado));
        // The column only says that a run began; the held lock shows that it is still alive. The
        // lock ends with each pass of the loop while the column stays set, so in the second case
        // the atualizando flag is already a leftover and only sincronizando is reported.
        const FactoryFlagLock viva(DataRoot::banco(), v.marca, Fabrica);
        ASSERT_TRUE(viva.held());
        const QList<TEventoSincronia> eventos = Rodada();
        ASSERT_EQ(eventos.size(), 1);
        EXPECT_EQ(eventos.first().Evento, TEventoSincronia::Tipo::Ignorada);
        EXPECT_EQ(eventos.first().Mensagem, QString::fromUtf8(v.motivo).arg(Fabrica));
        EXPECT_EQ(Protocolo("C", cliente), "A|Sincronizando.");
    }
    // The same flags left by runs that died: cleared, and the factory goes.
    EXPECT_EQ(marcas(), "-1|1");
    Rodada();
    EXPECT_EQ(Registro("C", cliente).section('|', 0, 0), "R");
    EXPECT_EQ(marcas(), "0|0");
}

// A failed release of the factory must not undo the work of the round or lock the factory out for
// good.
TEST_F(SincroniaTest, LiberacaoQueFalhaETentadaDeNovoNaRodadaSeguinte) {
    const int primeiro = ClienteNovo();
    Enfileirar("C", primeiro);
    // The manager database refuses the end-of-round reset, as when it stays busy past its time-out.
    ExecutarSQL(Global->sqlGerenciador(),
                "create trigger ocupado before update of sincronizando on fabrica when new.sincronizando = 0 "
                "begin select raise(abort, 'database is locked'); end");
    // The trigger refuses only a change to 0, so the round can still set its mark and send the
    // customer. Just the reset at the end fails.
    const QList<TEventoSincronia> eventos = Rodada();
    EXPECT_EQ(Registro("C", primeiro).section('|', 0, 0), "R");
    EXPECT_EQ(PrimeiraLinha(Global->sqlGerenciador(), "select sincronizando from fabrica"), "-1");
    ASSERT_FALSE(eventos.isEmpty());
    // The failure comes after the record's own events because the release is the last step of the
    // round.
    EXPECT_EQ(eventos.last().Evento, TEventoSincronia::Tipo::Falha);
    EXPECT_TRUE(eventos.last().Mensagem.contains("nova tentativa na próxima rodada"))
        << eventos.last().Mensagem.toStdString();

    ExecutarSQL(Global->sqlGerenciador(), "drop trigger ocupado");
    const int segundo = ClienteNovo();
    Enfileirar("C", segundo);
    // NovoProcesso is not called, so the same sender has to get past the -1 that it left itself.
    Rodada(); // the same sender's next round, as the thread goes on
    EXPECT_EQ(Registro("C", segundo).section('|', 0, 0), "R");
    EXPECT_EQ(PrimeiraLinha(Global->sqlGerenciador(), "select sincronizando from fabrica"), "0");
}

// A round shares one login among its records, but logs in again when the session has grown too old
// in the middle of the round.
TEST_F(SincroniaTest, SessaoRenovadaDepoisDeDezMinutos) {
    for (int i = 0; i < 3; ++i)
        Enfileirar("C", ClienteNovo());
    Rodada();
    EXPECT_EQ(Pedidos(Listener::Gateway, "sistema/login").size(), 1);

    // Clears the first round's login from the log, so the count below covers the second round
    // only.
    Servidores().requestLog().clear();
    for (int i = 0; i < 3; ++i)
        Enfileirar("C", ClienteNovo());
    bool avancou = false;
    // This replaces the fixture's handler, so Eventos stays empty here. The clock jumps 11 minutes
    // at the first event only; a jump at each event would age the session again and raise the
    // number of logins.
    Sincronizador->AoRegistrar = [&](const TEventoSincronia&) {
        if (!avancou) Relogio->advance(11 * 60 * 1000);
        avancou = true;
    };
    Rodada();
    // One login opens the round and one follows the jump.
    EXPECT_EQ(Pedidos(Listener::Gateway, "sistema/login").size(), 2);
}

TEST_F(SincroniaTest, RegistroDeAcessosEnviadoUmaVez) {
    ExecutarSQL(
        Global->sqlGerenciador(),
        "insert into representante (codigo, nome, cnpj, senha) values (7, 'Ana', '11222333000181', 'x')");
    // Rows 1 and 3 are waiting and row 2 is already marked as sent. The mark is the text 'true' or
    // 'false', not a number.
    ExecutarSQL(Global->sqlGerenciador(),
                "insert into log_acesso (usuario, mv, horario, enviado) values "
                "(7, 47, '2026-01-02 09:15:00', 'false'), (7, 47, '2026-01-02 09:20:00', "
                "'true'), (7, 48, '2026-01-02 09:30:00', 'false')");
    // The first delivery fails once, so the rows must stay unmarked and go out in the next round.
    Falhar(Falha(Listener::Central, "sistema/acessos_mobile", servers::FaultKind::Status, 1));
    Rodada();
    EXPECT_EQ(Servidores().inbox().accessRows().size(), 0);

    Rodada();
    const QJsonArray recebidos = Servidores().inbox().accessRows();
    ASSERT_EQ(recebidos.size(), 2);
    const QJsonObject primeiro = recebidos.at(0).toObject();
    // toString() gives an empty string for a JSON number, so these checks also require the values
    // to be sent as text.
    EXPECT_EQ(primeiro.value("ID").toString(), "1");
    EXPECT_EQ(primeiro.value("USUARIO").toString(), "7");
    EXPECT_EQ(primeiro.value("CNPJ").toString(), "11222333000181");
    EXPECT_EQ(primeiro.value("MV").toString(), "47");
    EXPECT_EQ(primeiro.value("DATA").toString(), "2026-01-02 09:15:00");
    EXPECT_EQ(primeiro.value("VERSAO").toString(), Dm->FConfig.VersaoApp);
    EXPECT_EQ(primeiro.value("ID_DISPOSITIVO").toString(), "WINDOWS");
    // The second row received is the third one inserted, since the row already marked was skipped.
    EXPECT_EQ(recebidos.at(1).toObject().value("MV").toString(), "48");

    // A further round must add nothing: the two rows were marked once the delivery succeeded.
    Rodada();
    EXPECT_EQ(Servidores().inbox().accessRows().size(), 2);
}

TEST_F(SincroniaTest, ThreadParaEmTempoLimitadoMesmoComEnvioPendurado) {
    const int cliente = ClienteNovo();
    Enfileirar("C", cliente);
    TConfig config;
    config.VarnixGateway = Servidores().centralUrl();
    // No lock stands behind this mark, so the thread has to clear it and carry on.
    ExecutarSQL(Global->sqlGerenciador(), "update fabrica set sincronizando = -1"); // left by a killed run
    {
        TSincronia sincronia(DataRoot::banco(), config, *Relogio);
        sincronia.start();
        EXPECT_TRUE(Esperar([&] { return Registro("C", cliente).startsWith("R|"); }));
        sincronia.Parar();
    }
    // A send that hangs on the server is abandoned at once when the thread stops.
    const int outro = ClienteNovo();
    Enfileirar("C", outro);
    // The reply takes 3000 ms, longer than the 2000 ms given to Parar and the 1500 ms allowed
    // below, so a stop that waited for it would fail.
    servers::FaultRule pendurado =
        Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Delay);
    pendurado.delayMs = 3000;
    Falhar(pendurado);
    TSincronia sincronia(DataRoot::banco(), config, *Relogio);
    sincronia.start();
    // Waits until the request has reached the gateway, so that the stop meets a send in progress
    // and not an idle thread.
    EXPECT_TRUE(Esperar([&] { return !Pedidos(Listener::Gateway, "protocolo/novoprotocolo").isEmpty(); }));
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_TRUE(sincronia.Parar(2000));
    EXPECT_LT(tempo.elapsed(), 1500);
    EXPECT_FALSE(sincronia.Sincronizando());
    Servidores().faults().clear();
}

TEST_F(SincroniaTest, PausaNaoComecaFabrica) {
    const int cliente = ClienteNovo();
    Enfileirar("C", cliente);
    TConfig config;
    config.VarnixGateway = Servidores().centralUrl();
    TSincronia sincronia(DataRoot::banco(), config, *Relogio);
    {
        // The pause is taken before the thread starts, so no round can slip in ahead of it.
        TSincronia::Pausa pausa(&sincronia);
        sincronia.start();
        // The wait is expected to run out: 300 ms without a login shows that the factory was not
        // started.
        EXPECT_FALSE(Esperar([&] { return !Pedidos(Listener::Gateway, "sistema/login").isEmpty(); }, 300));
        EXPECT_EQ(Protocolo("C", cliente), "A|Sincronizando.");
    }
    // The pause ended with the block above, and the same thread now sends the record without being
    // started again.
    EXPECT_TRUE(Esperar([&] { return Registro("C", cliente).startsWith("R|"); }));
    EXPECT_TRUE(sincronia.Parar());
}

TEST_F(SincroniaTest, TextosChegamAFabricaComoDigitados) {
    // Quotes, an apostrophe, a backslash, a line break and a tab all need care in SQL or JSON, so
    // one missing or doubled escape changes the text.
    const QString texto = QStringLiteral("Loja \"Top\" D'Ávila \\ filial\nsegunda linha\tfim");
    const int cliente = ClienteNovo();
    const int aceito = ClienteAceito();
    const int pedido = Pedido(aceito);
    const int visita = Visita(aceito);
    const auto gravar = [&](const QString& sql, int codigo) {
        // The text is bound because its apostrophe would end a literal in a statement put together
        // as the fixture's inserts are.
        SqlQuery(Db, sql).bind("texto", texto).bind("codigo", codigo).exec();
    };
    gravar("update cliente set nome = :texto, obsrepres = :texto where codigo = :codigo", cliente);
    gravar("update pedido set observacoes = :texto, numerocliente = :texto where codigo = :codigo", pedido);
    gravar("update visita set motivo = :texto where codigo = :codigo", visita);
    Enfileirar("C", cliente);
    Enfileirar("P", pedido);
    Enfileirar("V", visita);

    Rodada();

    for (const auto& [tipo, chave] :
         {std::pair{"C", cliente}, std::pair{"P", pedido}, std::pair{"V", visita}})
        EXPECT_EQ(Registro(tipo, chave).section('|', 0, 0), "R")
            << tipo << Protocolo(tipo, chave).toStdString();
    // Keyed by operation, which is enough here because one document of each kind is sent; a second
    // would replace the first.
    QMap<QString, QJsonObject> documentos;
    for (const servers::Protocolo& p : Servidores().protocols().protocolos())
        documentos.insert(p.operacao, p.documento);
    EXPECT_EQ(documentos["INCLUIRCLIENTE"].value("NOME_CL").toString(), texto);
    EXPECT_EQ(documentos["INCLUIRPEDIDO"].value("OBS_PV").toString(), texto);
    EXPECT_EQ(documentos["INCLUIRVISITA"].value("MOTIVO_CV").toString(), texto);
    const QString codigoFabrica = Registro("C", cliente).section('|', 1);
    Servidores().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoCliente* c = w.fabrica(Fabrica)->cliente(codigoFabrica.toInt());
        // Guards the uses of the pointer below. A failed ASSERT leaves only this lambda, not the
        // whole test.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nome, texto);
        EXPECT_EQ(c->obs, texto);
        const QString numero = Registro("P", pedido).section('|', 1);
        for (const servers::DemoPedidoHistorico& p : w.fabrica(Fabrica)->pedidos)
            if (p.numero == numero) {
                EXPECT_EQ(p.numeroCliente, texto);
            }
    });
}
