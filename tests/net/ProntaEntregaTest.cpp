// A ready-delivery order sent in the foreground: confirmed, refused, or left to the background sender.
#include "SincroniaFixture.h"

#include "gateway/ProtocolEngine.h"
#include "orders/CarregarPedido.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"
#include "sync/ProntaEntrega.h"

namespace {

const QString kOperacao = QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE");

class ProntaEntregaTest : public SincroniaTest {
protected:
    // The base class goes first because Db, Repres, Config and Relogio come from it. The person
    // and the configuration get the same representative code, so the order and its sending speak
    // for one representative. Without a local address, the sending uses the gateway on which the
    // faults are set.
    void SetUp() override {
        SincroniaTest::SetUp();
        LoggedInPerson pessoa;
        pessoa.Codigo = Repres;
        pessoa.Tipo = QStringLiteral("R");
        Modulo = std::make_unique<OrderModule>(OrderContext{Db, {}, pessoa, Relogio});
        Config->Representante.Codigo = Repres;
        Config->FabricaGatewayLocal.clear();
    }
    // Teardown runs against the order of creation: the order, then the module it was loaded
    // through, and finally the base environment.
    void TearDown() override {
        Enviado.reset();
        Modulo.reset();
        SincroniaTest::TearDown();
    }

    // Creates a new order on every call, loads it and sends it in the foreground. The order stays
    // in Enviado so that a test can look up its code or send it again. True does not always mean
    // confirmed: an order left in the queue also returns true.
    bool Enviar() {
        const int codigo = Pedido(ClienteAceito(), 1);
        Enviado = CarregarPedido(*Modulo, codigo, true);
        return InserirProtocoloProntaEntrega(*Enviado, *Config, *Relogio, *Feedback, nullptr);
    }
    // The newest protocol row with its columns joined by '|'. Tests pick fields by position,
    // counting from 0: situacao is 2 and msg_notificacao is 5, so changing the column order breaks
    // them.
    QString Linha() {
        return Valor("select tipo, chave, situacao, lido, cod_retorno, msg_notificacao, titulo_notificacao "
                     "from protocolo order by codigo desc limit 1");
    }
    QString PedidoEnviado() { return Registro("P", Enviado->Codigo); }

    std::unique_ptr<OrderModule> Modulo;
    std::unique_ptr<TPedido> Enviado;
};

} // namespace

TEST_F(ProntaEntregaTest, ConfirmadoGravaONumeroNoPedidoEnviado) {
    // Leftovers of earlier attempts: one never reached the factory, one did (it has a protocol row).
    const int sobra = Pedido(ClienteAceito(), 1);
    const int emFila = Pedido(ClienteAceito(), 1);
    // The protocol row is the only difference between the two leftovers. Sending removes the order
    // without one and must keep this one, as the two counts near the end check.
    Sql(QString("insert into protocolo (tipo, chave, situacao, protocolo) values ('E', %1, 'E', 9)")
            .arg(emFila));

    ASSERT_TRUE(Enviar()) << Feedback->textos().join('\n').toStdString();
    const QString numero = PedidoEnviado().section('|', 1);
    EXPECT_EQ(PedidoEnviado(), "R|" + numero);
    // `%1` occurs twice and the first arg fills both places. For order 7 with number 12 the row
    // reads "E|7|R|0|0|", then the message ending in 12, then "Pronta Entrega 7".
    EXPECT_EQ(
        Linha(),
        QString("E|%1|R|0|0|O pedido de pronta entrega foi processado com sucesso. O número do pedido é "
                "%2|Pronta Entrega %1")
            .arg(Enviado->Codigo)
            .arg(numero));
    EXPECT_EQ(Feedback->textos(),
              QStringList{"Pedido de Pronta Entrega processado com sucesso.\n\rNúmero: " + numero});
    EXPECT_EQ(Feedback->aguarde,
              QStringList{"Aguarde. Consultando protocolo de pronta entrega. Este processo pode demorar."});
    EXPECT_GE(Feedback->aguardeFechados, 1);
    EXPECT_EQ(Valor(QString("select count(*) from pedido where codigo = %1").arg(sobra)), "0");
    EXPECT_EQ(Valor(QString("select count(*) from pedido where codigo = %1").arg(emFila)), "1");
    EXPECT_EQ(NoServidor(kOperacao, Enviado->Codigo, true), 1);
}

TEST_F(ProntaEntregaTest, RecusadoMarcaPedidoELinhaComoRecusados) {
    // Makes the server answer this operation with error 5 in place of processing the order.
    Servidores().protocols().forcar([] {
        servers::DesfechoForcado d;
        d.operacao = kOperacao;
        d.codErro = 5;
        d.erro = QStringLiteral("Estoque insuficiente");
        return d;
    }());
    EXPECT_FALSE(Enviar());
    // A refusal stores the server's code and text in the row and sets lido to 1, where a confirmed
    // order has 0. The order itself becomes F and gets no number.
    EXPECT_EQ(Linha(), QString("E|%1|F|1|5|Estoque insuficiente|Pronta Entrega %1").arg(Enviado->Codigo));
    EXPECT_EQ(PedidoEnviado(), "F|");
    EXPECT_EQ(Feedback->textos(),
              QStringList{"Falha ao gravar o pedido de Pronta entrega.\n\rEstoque insuficiente"});
    // A later attempt starts clean and keeps the refused one.
    EXPECT_TRUE(Enviar());
    // Two orders remain because the refused one has a protocol row, which keeps it out of the
    // cleaning of unsent leftovers.
    EXPECT_EQ(Valor("select count(*) from pedido where prontaentrega = 1"), "2");
}

TEST_F(ProntaEntregaTest, SemRespostaFicaParaASincronia) {
    servers::DesfechoForcado pendente;
    pendente.operacao = kOperacao;
    pendente.codErro = -1;
    // Exactly as many pending answers as the foreground makes queries. With 12, the last query
    // would already confirm the order; with the 13 used up, the background round gets the real
    // answer.
    pendente.vezes = 13;
    Servidores().protocols().forcar(pendente);
    // Time slept before this point is subsequently taken off, so only the sending is measured.
    const qint64 antes = Relogio->sleptMilliseconds();

    // Without an answer the call still succeeds, since the order is safely registered: row E and
    // order A mean that the background sender has to follow it.
    EXPECT_TRUE(Enviar());
    EXPECT_EQ(Linha().section('|', 2, 2), "E");
    EXPECT_EQ(PedidoEnviado(), "A|");
    EXPECT_EQ(Feedback->textos(),
              QStringList{"Pronta entrega em fila de validação na empresa.\n\rVerifique as "
                          "Notificações para acompanhar a confirmação."});
    // One second after the session, 13 queries a second apart plus ten seconds between them.
    EXPECT_EQ(Relogio->sleptMilliseconds() - antes, 1000 + 13 * 1000 + 12 * 10000);

    Rodada(); // the background sender finishes it
    const QString numero = PedidoEnviado().section('|', 1);
    EXPECT_FALSE(numero.isEmpty());
    // Section 5 to the end covers message and title. The background sender words its message
    // differently from the foreground one, so the two texts are not interchangeable.
    EXPECT_EQ(Linha().section('|', 5),
              "Pedido de Pronta Entrega processado com sucesso. O número do pedido é " + numero +
                  "|Pronta Entrega " + QString::number(Enviado->Codigo));
}

TEST_F(ProntaEntregaTest, SemConexaoNaoGeraProtocolo) {
    Falhar(Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Status));
    EXPECT_FALSE(Enviar());
    EXPECT_EQ(Feedback->textos(),
              QStringList{"Falha na geração do protocolo de pronta entrega, verifique sua "
                          "conexão com a internet."});
    // No row is left behind when the factory never gave a protocol, so the background sender has
    // nothing to follow.
    EXPECT_EQ(Valor("select count(*) from protocolo"), "0");
    // The sending gives up after four attempts.
    EXPECT_EQ(Pedidos(Listener::Gateway, "protocolo/novoprotocolo").size(), 4);
    Servidores().faults().clear();
}

TEST_F(ProntaEntregaTest, RepeticaoDepoisDeRespostasPerdidasNaoDuplicaNaFabrica) {
    // Every answer to the send is lost after the factory stored the order.
    Falhar(Falha(Listener::Gateway, "protocolo/novoprotocolo", servers::FaultKind::Drop, 4));
    // Four dropped answers use up all four attempts, so the call fails although the factory
    // already holds the order. The next request will be answered normally.
    EXPECT_FALSE(Enviar());
    const int codigo = Enviado->Codigo;

    // The representative tries again with the same order: the factory recognises it (80) and it is followed.
    Feedback->mensagens.clear();
    // Called directly because Enviar() would create a second order; the repeat has to carry the
    // same one.
    ASSERT_TRUE(InserirProtocoloProntaEntrega(*Enviado, *Config, *Relogio, *Feedback, nullptr))
        << Feedback->textos().join('\n').toStdString();
    // The code must not change between attempts, as it is what ties the repeat to the order
    // already stored.
    EXPECT_EQ(Enviado->Codigo, codigo);
    EXPECT_EQ(PedidoEnviado().section('|', 0, 0), "R");
    EXPECT_EQ(Valor("select count(*) from pedido where prontaentrega = 1"), "1");
    int naFabrica = 0;
    // Counts the operation over all protocols at the factory, whatever their order code, so a
    // duplicate under another code would show up too.
    for (const servers::Protocolo& p : Servidores().protocols().protocolos())
        naFabrica += p.operacao == kOperacao;
    EXPECT_EQ(naFabrica, 1);
    EXPECT_EQ(NoServidor(kOperacao, codigo, true), 1);
}
