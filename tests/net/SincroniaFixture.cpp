/*
 * Runs the sender's rounds on the test's own thread against a temporary factory database and lets
 * tests compare the local rows with what the gateway holds. SetUp picks a representative,
 * customers, a price list and stock from the demo world, so the seeded records refer to things the
 * gateway knows. A test inserts records, queues them, runs a round and reads the outcome from the
 * protocol row, the record itself or the gateway's list. The factory row must be in the manager
 * database before a round can find the factory.
 */
#include "SincroniaFixture.h"

#include "PrimeiraLinha.h"
#include "WorldStore.h"
#include "gateway/ProtocolEngine.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"
#include "sync/UploadQueue.h"

namespace {
const QString kConexao = QStringLiteral("sincronia_teste");
}

void SincroniaTest::SetUp() {
    NetTest::SetUp();
    // With no pending answers the first result query is already final, so a record can be sent and
    // accepted within a single round.
    Servidores().protocols().setConsultasPendentes(0);
    Servidores().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoFactory& f = *w.fabrica(Fabrica);
        // The first customer's representative is used, so the list collected below has at least
        // that customer and the modulo in ClienteAceito never divides by zero.
        Repres = f.clientes.first().representante;
        for (const servers::DemoCliente& c : f.clientes)
            if (c.representante == Repres) FClientesDaFabrica.append(c.codigo);
        FTabela = f.tabelasPreco.first().id;
        // FEstoque doubles as the "not found yet" mark: the first row with a full box wins, and
        // its product and packing are kept together so that order items match real stock.
        for (const servers::DemoEstoque& e : f.estoque)
            if (e.caixas >= 1 && FEstoque == 0) {
                FEstoque = e.codigo;
                FProduto = e.produto;
                FPadronizacao = e.padroniz;
            }
    });
    Db = AbrirBanco(kConexao, DataRoot::DBPath(Arquivo));
    AplicarAtualizacoesFabrica(Db);
    // The row holds the bare file name while Db was opened by its full path. Both flags and
    // inativo start at 0, so nothing keeps the factory out of a round.
    SqlQuery(Global->sqlGerenciador(),
             QStringLiteral(
                 "insert into fabrica (codigo, fabrica, codrepresfabrica, siglarepresfabrica, webservice, "
                 "tipo, caminhobanco, inativo, webservicelocal, atualizando, sincronizando) values "
                 "(:codigo, 'Fábrica', :repres, 'RP', :webservice, 'R', :arquivo, 0, '', 0, 0)"))
        .bind(QStringLiteral("codigo"), Fabrica)
        .bind(QStringLiteral("repres"), Repres)
        .bind(QStringLiteral("webservice"), Servidores().gatewayUrl(Fabrica))
        .bind(QStringLiteral("arquivo"), Arquivo)
        .exec();
    NovoProcesso();
}

void SincroniaTest::TearDown() {
    SqlFaultInjector::disarm();
    // The sender refers to the module, so it goes first. Db then drops its handle, because Qt
    // expects no copy of a connection to be in use when it is removed.
    Sincronizador.reset();
    Dm.reset();
    Db = QSqlDatabase();
    FecharBanco(kConexao);
    NetTest::TearDown();
}

// Factory codes are taken in rotation, so they repeat once the list is used up. The cnpj is a 7
// and the local code padded to 13 digits: code 1 gives 70000000000001.
int SincroniaTest::ClienteAceito() {
    const int codigo = Valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from cliente")).toInt();
    const int fabrica = FClientesDaFabrica.at(FClientesUsados++ % FClientesDaFabrica.size());
    Sql(QStringLiteral(
            "insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, situacao) values "
            "(%1, %2, 'Loja D''Ávila %1', 0, '2020-01-01', '%3', 'R')")
            .arg(codigo)
            .arg(fabrica)
            .arg(QStringLiteral("7%1").arg(codigo, 13, 10, QLatin1Char('0'))));
    return codigo;
}

int SincroniaTest::ClienteNovo() {
    const int codigo = Valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from cliente")).toInt();
    Sql(QStringLiteral(
            "insert into cliente (codigo, nome, lcred, datacadastro, cnpj, situacao, representante) "
            "values (%1, 'Calçados Novos %1', 0, '2026-01-02', '%2', 'A', %3)")
            .arg(codigo)
            .arg(QStringLiteral("9%1").arg(codigo, 13, 10, QLatin1Char('0')))
            .arg(Repres));
    return codigo;
}

// The totals agree with each other: 2 pairs at 49.95 make 99.9, and the grid holds the same 2
// pairs. last_insert_rowid() needs the item insert to come directly before the grid insert on the
// same connection.
int SincroniaTest::Pedido(int cliente, int prontaEntrega) {
    const int codigo = Valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from pedido")).toInt();
    Sql(QStringLiteral(
            "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
            "valortotal, situacao, prontaentrega, representante, emissao) values (%1, '1', %2, 1, %3, 2, "
            "99.9, 'A', %4, %5, '2026-01-02');"
            "insert into pedidoitem (referencia, padronizacao, mult, pares, pedido, unitario, total, "
            "codestoque, dataentrega) values ('%6', '%7', 1, 2, %1, 49.95, 99.9, %8, '2026-02-01');"
            "insert into pedidoitemgrade (pedidoitem, numero, quantidade) values "
            "(last_insert_rowid(), '37', 2)")
            .arg(codigo)
            .arg(FTabela)
            .arg(cliente)
            .arg(prontaEntrega)
            .arg(Repres)
            .arg(FProduto, FPadronizacao)
            .arg(FEstoque));
    return codigo;
}

int SincroniaTest::Visita(int cliente) {
    const int codigo = Valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from visita")).toInt();
    Sql(QStringLiteral("insert into visita (codigo, data, tipo, representante, situacao, cliente) values "
                       "(%1, '2026-01-02', 1, %2, 'A', %3)")
            .arg(codigo)
            .arg(Repres)
            .arg(cliente));
    return codigo;
}

void SincroniaTest::Enfileirar(const QString& tipo, int chave) {
    TRegistroEnvio registro;
    registro.Tipo = tipo;
    registro.Chave = chave;
    registro.Nome = QStringLiteral("Registro %1").arg(chave);
    EnfileirarRegistro(Db, registro, Relogio->now());
}

void SincroniaTest::NovoProcesso() {
    // Destroys the old sender before the module it refers to. Db stays open and its rows stay as
    // they were, which is what a restarted process would find.
    Sincronizador.reset();
    Dm.reset();
    TConfig config;
    config.VarnixGateway = Servidores().centralUrl();
    Dm = std::make_unique<TdmSincronia>(DataRoot::banco(), config, *Relogio);
    Encerrado = false;
    Sincronizador = std::make_unique<TSincronizador>(*Dm, [this] { return Encerrado; });
    Sincronizador->AoRegistrar = [this](const TEventoSincronia& e) { Eventos.append(e); };
}

QList<TEventoSincronia> SincroniaTest::Rodada() {
    Eventos.clear();
    // This stays set after the call, so a test of the interval must clear it and call
    // CheckDatabases itself.
    Sincronizador->IgnorarIntervalo = true;
    Sincronizador->CheckDatabases();
    return Eventos;
}

QString SincroniaTest::Valor(const QString& consulta) {
    return PrimeiraLinha(Db, consulta);
}

void SincroniaTest::Sql(const QString& comandos) {
    // The split ignores quotes, so a semicolon inside a text value would cut the statement in two.
    for (const QString& comando : comandos.split(';', Qt::SkipEmptyParts))
        if (!comando.trimmed().isEmpty()) ExecutarSQL(Db, comando);
}

QString SincroniaTest::Protocolo(const QString& tipo, int chave) {
    return Valor(
        QStringLiteral("select situacao, msg_notificacao from protocolo where tipo = '%1' and chave = %2 "
                       "order by codigo desc limit 1")
            .arg(tipo)
            .arg(chave));
}

QString SincroniaTest::Registro(const QString& tipo, int chave) {
    // Any type other than "C" or "V" is read as an order.
    const QString tabela = tipo == "C" ? "cliente" : tipo == "V" ? "visita" : "pedido";
    const QString numero = tipo == "C" || tipo == "V" ? "codigofabrica" : "numero";
    return Valor(
        QStringLiteral("select situacao, %1 from %2 where codigo = %3").arg(numero, tabela).arg(chave));
}

int SincroniaTest::NoServidor(const QString& operacao, int codigo, bool soAceitos) const {
    int n = 0;
    for (const servers::Protocolo& p : Servidores().protocols().protocolos())
        if (p.fabrica == Fabrica && p.operacao == operacao && p.codigoDocumento == codigo &&
            (!soAceitos || p.estado == servers::Protocolo::Estado::Aceito))
            ++n;
    return n;
}

servers::DesfechoForcado Desfecho(const QString& etapa, const QString& operacao, int codErro, int vezes,
                                  const QString& erro) {
    servers::DesfechoForcado d;
    d.etapa = etapa;
    d.operacao = operacao;
    d.codErro = codErro;
    d.vezes = vezes;
    d.erro = erro;
    return d;
}
