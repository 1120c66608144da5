// The records waiting to be queued for upload and their queueing.
#include "OrderFixture.h"

#include "store/Database.h"
#include "sync/UploadQueue.h"

namespace {
// Checks which records RegistrosParaSincronizar offers for upload and what EnfileirarRegistro
// writes for each. The constructor adds the shared sample records plus order 13, already accepted,
// which no list may show. Queueing changes the record to 'E' and inserts a protocol row as one
// unit, so the tests look at both tables after a success, after a record has vanished and after a
// failure halfway.
class FilaDeEnvio : public OrderFixture {
protected:
    FilaDeEnvio() {
        sql(QString::fromUtf8(kRegistrosParaEnviar));
        sql(QStringLiteral(
            "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
            "valortotal, situacao, prontaentrega) values (13, 'N', 1, 1, 1, 1, 1, 'R', 0)"));
    }

    // Name and message go into one arg() call, which fills both places in a single pass, so a
    // percent sign followed by a digit in a customer's name is not taken for a placeholder.
    QStringList listados() {
        QStringList linhas;
        for (const TRegistroEnvio& r : RegistrosParaSincronizar(FDb))
            linhas << QStringLiteral("%1 %2 | %3 | %4").arg(r.Tipo).arg(r.Chave).arg(r.Nome, r.Mensagem);
        return linhas;
    }
};
} // namespace

TEST_F(FilaDeEnvio, ListaClientesPedidosEVisitasProntosParaEnviar) {
    // Ready-delivery orders and accepted records are never listed; a refused upload is listed again,
    // one queued or waiting for its result is not.
    sql(QStringLiteral(R"(
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (14, 'N', 1, 1, 1, 1, 1, 'A', 0);
insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, valortotal, situacao,
  prontaentrega) values (15, 'N', 1, 1, 1, 1, 1, 'A', 0);
insert into protocolo (tipo, chave, situacao) values ('P', 14, 'E');
insert into protocolo (tipo, chave, situacao) values ('P', 15, 'E');
insert into protocolo (tipo, chave, situacao) values ('P', 15, 'F');
insert into protocolo (tipo, chave, situacao) values ('C', 10, 'A');
)"));
    // Order 15 has an 'E' row followed by an 'F' row, and the later one decides, so it is listed;
    // order 14 has just 'E' and is not. The 'A' row with key 10 is of type 'C', so it does not
    // hide order 10: type and key have to match together.
    EXPECT_EQ(
        listados(),
        (QStringList{
            "C 3 | Loja D'Ávila (3) | Código: 3 - Nome: Loja D'Ávila (3)",
            "P 10 | Cliente Um (11222333000181) | Código: 10 - Num. Ped. Cliente: OC-77 - Nome: Cliente Um "
            "(11222333000181)",
            "P 11 | Loja D'Ávila (3) | Código: 11 - Num. Ped. Cliente: Não Informado - Nome: Loja D'Ávila "
            "(3)",
            "P 15 | Cliente Um (11222333000181) | Código: 15 - Num. Ped. Cliente: Não Informado - Nome: "
            "Cliente Um (11222333000181)",
            "V 20 | Cliente Dois (2) | Código: 20 - Nome: Cliente Dois (2)",
        }));
}

TEST_F(FilaDeEnvio, EnfileirarGravaProtocoloEEstadoJuntos) {
    const QDateTime agora(QDate(2026, 1, 2), QTime(15, 3, 9));
    // Queues everything listed except order 10, which has to remain as the one record still
    // waiting at the end.
    for (const TRegistroEnvio& r : RegistrosParaSincronizar(FDb))
        if (r.Tipo != QLatin1String("P") || r.Chave == 11) EnfileirarRegistro(FDb, r, agora);

    SqlQuery q(FDb, QStringLiteral("select tipo, data, chave, situacao, nome, lido, msg_notificacao, "
                                   "titulo_notificacao from protocolo order by codigo"));
    q.exec();
    QStringList linhas;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 8; ++i)
            campos << q.value(i).toString();
        linhas << campos.join(QStringLiteral("|"));
    }
    // Protocol codes grow in queueing order, so sorting by codigo gives customer, order, visit,
    // the order of the list itself.
    EXPECT_EQ(linhas, (QStringList{
                          "C|2026-01-02 15:03:09|3|A|Loja D'Ávila (3)|0|Sincronizando.|Cliente 3",
                          "P|2026-01-02 15:03:09|11|A|Loja D'Ávila (3)|0|Sincronizando.|Pedido 11",
                          "V|2026-01-02 15:03:09|20|A|Cliente Dois (2)|0|Sincronizando.|Visita 20",
                      }));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cliente where codigo = 3 and situacao = 'E'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pedido where codigo = 11 and situacao = 'E'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from visita where codigo = 20 and situacao = 'E'")), 1);
    EXPECT_EQ(listados().size(), 1); // order 10, left unticked
}

TEST_F(FilaDeEnvio, RegistroQueNaoAguardaMaisNaoDeixaProtocolo) {
    const QList<TRegistroEnvio> registros = RegistrosParaSincronizar(FDb);
    sql(QStringLiteral("delete from pedido where codigo = 10"));
    try {
        // Position 1 is order 10, after customer 3 at position 0. The list was read before the
        // delete, so the call receives a record that is gone and has to notice it against the
        // table.
        EnfileirarRegistro(FDb, registros.at(1), QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
        // Reached just when nothing was thrown; without it the test could pass over a missing
        // exception.
        FAIL() << "a deleted order was queued";
    } catch (const AppError& e) {
        EXPECT_EQ(e.mensagem(), "Pedido 10 não está mais aguardando envio.");
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from protocolo")), 0);
}

TEST_F(FilaDeEnvio, FalhaNoMeioNaoDeixaMetadeDoRegistro) {
    const TRegistroEnvio cliente = RegistrosParaSincronizar(FDb).first();
    SqlFaultInjector::failAfter(FDb, 1); // the protocol row, after the state change
    EXPECT_THROW(EnfileirarRegistro(FDb, cliente, QDateTime(QDate(2026, 1, 2), QTime(10, 0))), AppError);
    SqlFaultInjector::disarm();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from protocolo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cliente where codigo = 3 and situacao = 'A'")), 1);
    // The rollback also has to leave the customer listed, at the same place, so that it can be
    // queued again.
    EXPECT_EQ(RegistrosParaSincronizar(FDb).first().Chave, 3);
}
