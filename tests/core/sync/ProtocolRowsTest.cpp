// The write-back of the gateway's answers into protocol rows and their records, and the records that wait
// for their customer.
#include "OrderFixture.h"
#include "PrimeiraLinha.h"

#include "store/Database.h"
#include "sync/ProtocolRows.h"
#include "sync/udmSincronia.h"

#include <QFileInfo>

namespace {

// Checks how a gateway answer moves a protocol row and the record behind it from state to state.
// The usual path is that linha() leaves a single open row and returns it as read, LerRespostaEnvio
// or LerResultado parses the JSON, and GravarRespostaEnvio or GravarResultado writes it;
// protocolo() and registro() then read both tables back as text joined by "|". Parsing comes
// before writing, so an unreadable answer throws with nothing stored. The rest covers stale rows,
// a failure halfway, records that wait for their customer and the documents to be sent.
class LinhasDeProtocolo : public OrderFixture {
protected:
    LinhasDeProtocolo() {
        // Customer 4 was registered on the device and the factory has not accepted it yet.
        sql(QStringLiteral(R"(
insert into cliente (codigo, nome, lcred, datacadastro, cnpj, situacao) values (4, 'Loja D''Ávila', 0, '2026-01-02',
  '11444777000161', 'E');
update cliente set situacao = 'E' where codigo = 3;
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (10, 'N', 1, 1, 1, 1, 1, 'E', 0);
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (11, 'N', 1, 1, 4, 1, 1, 'E', 0);
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (12, 'N', 1, 1, 1, 1, 1, 'E', 1);
insert into visita (codigo, data, tipo, situacao, cliente) values (20, '2026-01-02', 1, 'E', 2);
insert into visita (codigo, data, tipo, situacao, cliente) values (21, '2026-01-02', 1, 'E', 4);
)"));
    }

    // Empties the table first, so code 1 can be used again and protocolo() finds a single row. The
    // row starts with protocol 77, no title and lido 1, which makes a write visible: a stored
    // answer sets the title and turns lido back to 0. With a situation that ProtocolosAbertos does
    // not return, value(0) would give a default-constructed row.
    TLinhaProtocolo linha(const QString& tipo, int chave, const QString& situacao) {
        sql(QStringLiteral(
                "delete from protocolo; insert into protocolo (codigo, tipo, chave, situacao, protocolo, "
                "msg_notificacao, lido) values (1, '%1', %2, '%3', 77, 'Sincronizando.', 1)")
                .arg(tipo)
                .arg(chave)
                .arg(situacao));
        return ProtocolosAbertos(FDb).value(0);
    }

    QString texto(const QString& consulta) { return PrimeiraLinha(FDb, consulta); }
    // Has no where clause and so relies on linha() having left one row. The columns come in select
    // order: "E|77|0||Sincronizando.||1" is situation, protocol, return code, empty return
    // message, notification, empty title and lido.
    QString protocolo() {
        return texto(QStringLiteral("select situacao, protocolo, cod_retorno, msg_retorno, msg_notificacao, "
                                    "titulo_notificacao, lido from protocolo"));
    }
    // Types 'P' and 'E' both live in pedido, so anything other than 'C' or 'V' falls through to
    // that table and its numero column.
    QString registro(const QString& tipo, int chave) {
        const QString tabela = tipo == "C" ? "cliente" : tipo == "V" ? "visita" : "pedido";
        const QString numero = tipo == "C" || tipo == "V" ? "codigofabrica" : "numero";
        return texto(
            QStringLiteral("select situacao, %1 from %2 where codigo = %3").arg(numero, tabela).arg(chave));
    }
};

struct Caso {
    const char* tipo;
    int chave;
    const char* situacao; // of the protocol row: "A" is answered by a send, "E" by a result query
    const char* resposta;
    const char* linhaEsperada;
    const char* registroEsperado;
};

// On a send, code 0 or 80 takes the row to 'E' with the new protocol number and stores return code
// 0; code 3 takes it to 'F', keeps 77 and puts the record back to 'A'. On a result query, -1
// leaves everything as it was, 0 accepts and stores the factory's number, and 6 refuses and
// returns the record to 'A'.
TEST_F(LinhasDeProtocolo, CadaRespostaLevaALinhaEORegistroAoEstadoDaTabela) {
    const Caso casos[] = {
        {"P", 10, "A", R"({"codErro":0,"erro":"","protocolo":501})",
         "E|501|0||Enviado. Aguardando confirmação.|Pedido 10|0", "E|"},
        {"C", 3, "A", R"({"codErro":80,"erro":"Protocolo já recebido","protocolo":"502"})",
         "E|502|0|Protocolo já recebido|Enviado. Aguardando confirmação.|Cliente 3|0", "E|503"},
        {"V", 20, "A", R"({"codErro":3,"erro":"Tabela de preços não encontrada","protocolo":0})",
         "F|77|3|Tabela de preços não encontrada|Tabela de preços não encontrada|Visita 20|0", "A|"},
        {"P", 10, "E", R"({"codErro":-1,"erro":"Em processamento"})", "E|77|0||Sincronizando.||1", "E|"},
        {"P", 10, "E", R"({"codErro":0,"erro":"","NUM_PV":"100007","COD_CL":"","ID_CV":"","CHAVE":"10"})",
         "R|77|0||O pedido foi enviado com sucesso. O número do pedido é 100007|Pedido 10|0", "R|100007"},
        {"E", 12, "E", R"({"codErro":0,"erro":"","NUM_PV":"100008","CHAVE":"12"})",
         "R|77|0||Pedido de Pronta Entrega processado com sucesso. O número do pedido é 100008|Pronta "
         "Entrega 12|0",
         "R|100008"},
        {"C", 4, "E", R"({"codErro":0,"erro":"","NUM_PV":"","COD_CL":"9001","ID_CV":""})",
         "R|77|0||O cliente foi enviado com sucesso. O código do cliente na fábrica é 9001|Cliente 4|0",
         "R|9001"},
        {"V", 20, "E", R"({"codErro":0,"erro":"","ID_CV":"3001"})",
         "R|77|0||A visita foi enviada com sucesso. O código da visita na fábrica é 3001|Visita 20|0",
         "R|3001"},
        {"C", 3, "E", R"({"codErro":6,"erro":"CNPJ/CPF já cadastrado para outro cliente"})",
         "F|77|6|CNPJ/CPF já cadastrado para outro cliente|CNPJ/CPF já cadastrado para outro cliente|Cliente "
         "3|0",
         "A|503"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.situacao + " " + c.resposta);
        // Resets the situations but not the numbers, so the cases depend on their order: the
        // pending answer for order 10 expects an empty number and has to run before the one that
        // stores 100007. Customer 3 shows 503 in both its cases because neither answer writes a
        // new code.
        sql(QStringLiteral("update cliente set situacao = 'E' where codigo in (3, 4); "
                           "update pedido set situacao = 'E'; update visita set situacao = 'E'"));
        const TLinhaProtocolo l = linha(c.tipo, c.chave, c.situacao);
        // The situation read back from the row picks the reader, because a send answer and a
        // result answer carry different fields.
        if (l.Situacao == "A")
            GravarRespostaEnvio(FDb, l, LerRespostaEnvio(c.resposta));
        else
            GravarResultado(FDb, l, LerResultado(c.resposta, l.Tipo));
        EXPECT_EQ(protocolo(), QString::fromUtf8(c.linhaEsperada));
        EXPECT_EQ(registro(c.tipo, c.chave), QString::fromUtf8(c.registroEsperado));
    }
}

TEST_F(LinhasDeProtocolo, RespostaIlegivelNaoMudaNada) {
    // A code that is not an integer in range must not read as "accepted" (nor as a refusal), and an
    // acceptance must carry the number its kind needs: anything else leaves the row to be asked again.
    for (const char* resposta :
         {"<html>Bem-vindo</html>", "{}", R"({"codErro":0,"erro":""})", R"({"codErro":0,)",
          R"({"codErro":null,"erro":"Pedido recusado","protocolo":9})", R"({"codErro":"0","protocolo":9})",
          R"({"codErro":"1","erro":"x","protocolo":9})", R"({"codErro":1e20,"protocolo":9})",
          R"({"codErro":0.5,"protocolo":9})", R"({"erro":"","protocolo":9})",
          R"({"codErro":0,"protocolo":"9a"})", R"({"codErro":0,"protocolo":-9})",
          R"({"codErro":0,"erro":7,"protocolo":9})", "[0]"}) {
        SCOPED_TRACE(resposta);
        EXPECT_THROW(LerRespostaEnvio(resposta), AppError);
    }
    const struct {
        const char* tipo;
        const char* resposta;
    } resultados[] = {
        {"P", R"({"codErro":null,"erro":"Pedido recusado…"})"},
        {"P", R"({"codErro":"0","NUM_PV":"100007"})"},
        {"P", R"({"codErro":99999999999,"NUM_PV":"100007"})"},
        {"P", R"({"erro":"","NUM_PV":"100007"})"},
        {"P", R"({"codErro":0,"erro":""})"},
        {"P", R"({"codErro":0,"NUM_PV":""})"},
        {"P", R"({"codErro":0,"NUM_PV":null})"},
        {"E", R"({"codErro":0,"COD_CL":"9001"})"},
        {"C", R"({"codErro":0,"NUM_PV":"100007","COD_CL":""})"},
        {"C", R"({"codErro":0,"COD_CL":"abc"})"},
        {"C", R"({"codErro":0,"COD_CL":0})"},
        {"V", R"({"codErro":0,"ID_CV":""})"},
        {"V", R"({"codErro":0,"ID_CV":true})"},
    };
    // Each kind needs its own number: NUM_PV for 'P' and 'E', COD_CL for 'C', ID_CV for 'V'. A
    // number meant for another kind does not count, so 'E' with just COD_CL throws, and so does
    // 'C' with NUM_PV and an empty COD_CL. Zero, letters and booleans are no number either.
    for (const auto& r : resultados) {
        SCOPED_TRACE(std::string(r.tipo) + " " + r.resposta);
        EXPECT_THROW(LerResultado(r.resposta, r.tipo), AppError);
    }
    // A number given as a JSON number reads as the same number.
    EXPECT_EQ(LerResultado(R"({"codErro":0,"COD_CL":9001})", "C").CodCL, "9001");
    EXPECT_EQ(LerRespostaEnvio(R"({"codErro":80,"protocolo":"502"})").Protocolo, 502);
    // A pending answer needs neither a number nor a text: with -1 a null "erro" is accepted.
    EXPECT_EQ(LerResultado(R"({"codErro":-1,"erro":null})", "P").CodErro, -1);
}

TEST_F(LinhasDeProtocolo, TextoLongoDoServidorECortadoEAvisado) {
    const QString longo(5000, QLatin1Char('x'));
    const TRespostaEnvio r =
        LerRespostaEnvio(QStringLiteral(R"({"codErro":3,"erro":"%1"})").arg(longo).toUtf8());
    // The note is added after the first kLimiteTextoServidor characters, so the stored text is
    // longer than the limit by the length of the note, which gives the original length of 5000. A
    // short text comes through unchanged.
    EXPECT_EQ(r.Erro, QString(QString(kLimiteTextoServidor, QLatin1Char('x')) +
                              " (texto do servidor cortado: 5000 caracteres)"));
    EXPECT_EQ(LerResultado(R"({"codErro":4,"erro":"curto"})", "P").Erro, "curto");
}

TEST_F(LinhasDeProtocolo, GravacaoSoMoveALinhaDoEstadoQueLeu) {
    // Another sender answered this row after it was read: the late answer changes nothing.
    const TLinhaProtocolo enviada = linha("P", 10, "A");
    // Changes the table behind the copy held in enviada, which still says 'A'. The write has to
    // compare that with the stored situation, or protocol 777 would replace 501.
    sql("update protocolo set situacao = 'E', protocolo = 501");
    EXPECT_THROW(GravarRespostaEnvio(FDb, enviada, LerRespostaEnvio(R"({"codErro":0,"protocolo":777})")),
                 AppError);
    EXPECT_EQ(protocolo(), "E|501|0||Sincronizando.||1");

    // linha() replaces the row left by the first half, so protocol 77 is back. If the late refusal
    // were written, it would send the accepted order 10 back to 'A'; order and row both have to
    // stay at 'R'.
    const TLinhaProtocolo consultada = linha("P", 10, "E");
    sql("update protocolo set situacao = 'R'; update pedido set situacao = 'R', numero = '100007'");
    EXPECT_THROW(GravarResultado(FDb, consultada, LerResultado(R"({"codErro":5,"erro":"x"})", "P")),
                 AppError);
    EXPECT_EQ(protocolo(), "R|77|0||Sincronizando.||1");
    EXPECT_EQ(registro("P", 10), "R|100007");
}

TEST_F(LinhasDeProtocolo, GravacaoDaRespostaEUmaTransacao) {
    const TLinhaProtocolo l = linha("P", 10, "E");
    // The first write succeeds and the second fails, so the row would already be at 'R' with no
    // number on the order unless both are rolled back together.
    SqlFaultInjector::failAfter(FDb, 1); // the order's number, after the protocol row
    EXPECT_THROW(GravarResultado(FDb, l, LerResultado(R"({"codErro":0,"NUM_PV":"100007"})", "P")), AppError);
    // Disarmed before the checks, which query the same database.
    SqlFaultInjector::disarm();
    EXPECT_EQ(protocolo(), "E|77|0||Sincronizando.||1");
    EXPECT_EQ(registro("P", 10), "E|");
}

// Whether a record waits depends on the customer behind it: order 11 and visit 21 wait for
// customer 4, while order 10 and visit 20 do not wait. Customer 4's own row does not wait either,
// or it could not be sent first.
TEST_F(LinhasDeProtocolo, PedidoEVisitaAguardamOClienteDizendoOQueEsperam) {
    const struct {
        const char* tipo;
        int chave;
        bool aguarda;
    } casos[] = {{"P", 11, true}, {"V", 21, true}, {"P", 10, false}, {"V", 20, false}, {"C", 4, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.chave));
        const TLinhaProtocolo l = linha(c.tipo, c.chave, "A");
        EXPECT_EQ(!AguardaCliente(FDb, l).isEmpty(), c.aguarda);
    }
    // What the order waits for: the customer on its way, refused, or not queued at all.
    const struct {
        const char* protocoloDoCliente; // the customer's latest protocol row, "" for none
        const char* mensagem;
    } esperas[] = {
        {"E", "Sincronizando. (Aguardando a sincronia do cliente)"},
        {"F", "Sincronizando. (Aguardando a sincronia do cliente 4, recusado pela fábrica: corrija o "
              "cliente e envie-o de novo)"},
        {"", "Sincronizando. (Aguardando a sincronia do cliente 4, que não está na fila de envio)"},
    };
    for (const auto& e : esperas) {
        SCOPED_TRACE(e.protocoloDoCliente);
        const TLinhaProtocolo l = linha("P", 11, "A");
        // Has to come after linha(), which empties the table. The empty string skips the insert,
        // leaving customer 4 with no protocol row, which is the "not in the queue" case.
        if (*e.protocoloDoCliente)
            sql(QStringLiteral(
                    "insert into protocolo (codigo, tipo, chave, situacao) values (2, 'C', 4, '%1')")
                    .arg(e.protocoloDoCliente));
        // Noted once: a second pass leaves the same text.
        AnotarAguardandoCliente(FDb, l, AguardaCliente(FDb, l));
        AnotarAguardandoCliente(FDb, l, AguardaCliente(FDb, l));
        EXPECT_EQ(texto("select situacao, msg_notificacao from protocolo where codigo = 1"),
                  QString("A|") + QString::fromUtf8(e.mensagem));
    }
}

TEST_F(LinhasDeProtocolo, DocumentosDeEnvioDasTresEspecies) {
    const QFileInfo arquivo(FArquivo);
    TdmSincronia dm(arquivo.path(), TConfig(), *FRelogio);
    ASSERT_TRUE(dm.AtualizarConexao(arquivo.fileName()));
    // A name with a folder part is refused even where it ends in the right file name. The
    // connection is then made again, so the documents below do not depend on what the refused call
    // left open.
    EXPECT_FALSE(dm.AtualizarConexao(QStringLiteral("../") + arquivo.fileName()));
    ASSERT_TRUE(dm.AtualizarConexao(arquivo.fileName()));
    // The rows are written out here and not read from protocolo, since type and key are enough to
    // find the record. The documents carry the factory's customer code, not the device's: order 10
    // of customer 1 gives 501, and visit 20 of customer 2 gives 502.
    const QString pedido = dm.Documento({1, "P", 10, "A", 0});
    EXPECT_TRUE(pedido.contains("\"CODIGO\":10,")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("\"CODCLI_PV\":501")) << pedido.toStdString();
    const QString cliente = dm.Documento({2, "C", 4, "A", 0});
    EXPECT_TRUE(cliente.contains("\"CGC_CL\":\"11444777000161\"")) << cliente.toStdString();
    const QString visita = dm.Documento({3, "V", 20, "A", 0});
    EXPECT_TRUE(visita.contains("\"CLIENTE_CV\":502")) << visita.toStdString();
}

} // namespace
