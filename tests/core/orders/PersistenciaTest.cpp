// Saving, loading, deleting and copying orders on a real factory database.
#include "DocumentoEsperado.h"
#include "OrderFixture.h"

#include "app/AppError.h"
#include "orders/CarregarPedido.h"
#include "orders/CopiarPedido.h"
#include "orders/GravarPedido.h"
#include "orders/RestauracaoPedido.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "store/Exclusoes.h"

#include <QFile>
#include <QRegularExpression>

// Runs orders through saving, loading, deleting and copying, and checks both the rows left in the
// database and the objects in memory. The usual path builds an order with pedidoGravado, which
// saves it, then reads it back with CarregarPedido and compares the two JSON documents, or counts
// rows by table. Tests about failures take a text snapshot with estado before the operation and
// expect the same snapshot after it. The SQL fault injector acts on the shared connection, so it
// must be disarmed before a test queries that connection again.
class Persistencia : public OrderFixture {
protected:
    // Every row of the order tables, of the customers' last choices and of the cache, as text.
    QStringList estado() {
        QStringList linhas;
        for (const char* tabela : {"pedido", "pedidoitem", "pedidoitemgrade", "pedidopersonalizacoes",
                                   "pedidoparcelas", "cliente", "cache"}) {
            // Sorting by the first column keeps the row order stable, so two snapshots of the same
            // data compare equal.
            SqlQuery q(FDb, QStringLiteral("select * from %1 order by 1").arg(tabela));
            q.exec();
            while (q.next()) {
                QStringList valores;
                for (int i = 0; i < q.record().count(); ++i)
                    valores << q.value(i).toString();
                // A row reads like "pedido:1|...". The copy test relies on this prefix to pick out
                // the row of order 1 without matching pedidoitem or an order 10.
                linhas << QString::fromLatin1(tabela) + ':' + valores.join('|');
            }
        }
        return linhas;
    }

    // A saved order with two items (variant "002", then "001") and three installments.
    std::unique_ptr<TPedido> pedidoGravado() {
        auto pedido = pedidoCompleto();
        // Variant "001" has no size 36, so its grid has five sizes (34, 35, 37, 38, 39) and these
        // five quantities fill it, 6 in one set.
        adicionarItem(*pedido, "001", {1, 1, 1, 1, 2}, 1);
        // Total and quantity are recalculated after the second item joins and before the save.
        pedido->CalculaTotal();
        pedido->CalcularQuantidade();
        GravarPedido(*pedido);
        return pedido;
    }
};

TEST_F(Persistencia, GravarPedidoNovoDaChavesATudo) {
    // Puts a restoration entry in the cache first, so that the empty cache checked below shows
    // that the save removed it.
    updateCache(FDb, ChaveRestauracaoPedido, "{}");
    const auto pedido = pedidoGravado();
    EXPECT_EQ(pedido->Codigo, 1);
    EXPECT_GT(pedido->ListaCompra().getItem(0).Codigo, 0);
    // Items receive their keys in list order, so the second key is the higher one.
    EXPECT_GT(pedido->ListaCompra().getItem(1).Codigo, pedido->ListaCompra().getItem(0).Codigo);
    for (const TParcela& p : pedido->Parcelas())
        EXPECT_GT(p.Codigo, 0);
    EXPECT_EQ(contar("select count(*) from pedido"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoitem where pedido = 1"), 2);
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade"), 6 + 5); // every size of both grids, also 0
    EXPECT_EQ(contar("select count(*) from pedidopersonalizacoes"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoparcelas where pedido = 1"), 3);
    EXPECT_EQ(
        contar("select count(*) from cliente where codigo = 1 and ultimatabela = 1 and ultimoprazo = 2"), 1);
    EXPECT_EQ(contar("select count(*) from cache"), 0);
    // The row holds the variant's database key 16, not its code "002", and pares is the content of
    // one set (6), not of the 2 sets ordered.
    EXPECT_EQ(
        contar("select count(*) from pedidoitem where padronizacao = 16 and unitario = 95 and pares = 6"), 1);
    // The complete document is copied next to the database with the writer's bytes.
    QFile copia(FRaiz.banco() + "/fabricaP1.json");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(copia.readAll()), pedido->toJSON(true));
}

// Comparing the two documents covers what the JSON contains; the checks after it look at single
// fields of the loaded object, including names and boxes that come from the catalogue.
TEST_F(Persistencia, CarregarDevolveOMesmoDocumento) {
    const auto gravado = pedidoGravado();
    const auto carregado = CarregarPedido(*FDm, gravado->Codigo, true);
    EXPECT_EQ(carregado->toJSON(true), gravado->toJSON(true));
    const TListaCompraItem& item = carregado->ListaCompra().getItem(0);
    EXPECT_EQ(item.Cor, "Branco");
    EXPECT_EQ(item.CxColet, "12 24");
    EXPECT_TRUE(item.Personalizavel);
    EXPECT_TRUE(item.PersonalizacaoConfirmada);
    EXPECT_EQ(item.Personalizacoes.at(0).Materiais.at(0).Cores.at(1).Descricao, "Branco");
    EXPECT_EQ(carregado->ListaCompra().getItem(1).PrecoMax, 60);
    EXPECT_EQ(carregado->NumUltItem, 2);
    EXPECT_EQ(carregado->Cliente.Marca.Descricao, "Marca Um");
    EXPECT_EQ(carregado->Marca, "Marca Um");
    EXPECT_EQ(carregado->PrevisaoEntrega(), gravado->PrevisaoEntrega());
    EXPECT_EQ(carregado->Digitacao, FRelogio->now());

    // With false as the last argument the items are left out, but the installments and commissions
    // are still loaded.
    const auto cabecalho = CarregarPedido(*FDm, gravado->Codigo, false);
    EXPECT_EQ(cabecalho->ListaCompra().Count(), 0);
    EXPECT_EQ(cabecalho->Parcelas().Count(), 3);
    EXPECT_EQ(cabecalho->ComissFat(), 4);

    // An order that does not exist comes back as a blank one with key 0 and situation "A", not as
    // an exception, so callers have to check Codigo.
    const auto inexistente = CarregarPedido(*FDm, 99, true);
    EXPECT_EQ(inexistente->Codigo, 0);
    EXPECT_EQ(inexistente->Situacao, "A");
}

// A load keeps the stored commissions even when the table's brackets would give others.
TEST_F(Persistencia, CarregarNaoRecalculaComissoes) {
    const auto gravado = pedidoGravado();
    // The bracket is added after the save: had it existed while the order was built, it could have
    // changed the 4 and 3 that must come back.
    sql("insert into tabelaprecodescontos (codigo, codtabelapreco, desconto, comissfat, comissrec, "
        "prazopagamento) "
        "values (1, 1, 10, 1, 1, 0)");
    const auto carregado = CarregarPedido(*FDm, gravado->Codigo, true);
    EXPECT_EQ(carregado->ComissFat(), 4);
    EXPECT_EQ(carregado->ComissRec(), 3);
}

// Saving an order that already has a key updates its row and deletes the item and installment rows
// whose entries have left the lists.
TEST_F(Persistencia, GravarDeNovoAtualizaEApagaOQueSaiu) {
    const auto pedido = pedidoGravado();
    // The key is read before the removal, because afterwards the list no longer holds the item
    // whose size rows are looked up below.
    const int itemRemovido = pedido->ListaCompra().getItem(1).Codigo;
    pedido->ListaCompra().Remove(1);
    pedido->Parcelas().Remove(0);
    pedido->Observacoes = "alterado";
    GravarPedido(*pedido);
    EXPECT_EQ(contar("select count(*) from pedido"), 1);
    EXPECT_EQ(contar("select count(*) from pedido where observacoes = 'alterado'"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoitem"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoparcelas"), 2);
    // the removed item's sizes stay behind, the kept item's sizes are updated in place
    EXPECT_EQ(
        contar(
            QStringLiteral("select count(*) from pedidoitemgrade where pedidoitem = %1").arg(itemRemovido)),
        5);
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade"), 11);
    EXPECT_EQ(contar("select count(*) from pedidopersonalizacoes where cor = '02'"),
              1); // replaced, not doubled

    // Empty lists are a case of their own: with no keys left to keep, the save must delete every
    // item and installment of the order.
    pedido->ListaCompra().Clear();
    pedido->Parcelas().Clear();
    GravarPedido(*pedido);
    EXPECT_EQ(contar("select count(*) from pedidoitem"), 0);
    EXPECT_EQ(contar("select count(*) from pedidoparcelas"), 0);
}

// Failing each statement of a save in turn: the database stays as it was, the keys are given back, and
// the next save succeeds.
TEST_F(Persistencia, FalhaNoMeioNaoDeixaNadaPelaMetade) {
    for (const bool existente : {false, true}) {
        SCOPED_TRACE(existente ? "pedido existente" : "pedido novo");
        auto pedido = pedidoCompleto();
        adicionarItem(*pedido, "001", {1, 1}, 1);
        if (existente) {
            GravarPedido(*pedido);
            // The extra installment and item have no keys yet, so this save mixes updates of old
            // rows with inserts of new ones.
            pedido->Parcelas().Add({0, 120});
            adicionarItem(*pedido, "002", {3}, 1);
        }
        // Taken after the preparation, these two are what every failed save must return to: the
        // rows, and the keys held by the order and its items.
        const QStringList antes = estado();
        QList<int> chaves{pedido->Codigo};
        for (const auto& item : pedido->ListaCompra())
            chaves << item->Codigo;
        int falhas = 0;
        // n moves the failure one statement further each round. The loop has no limit of its own;
        // it ends when n exceeds the statements of a save and GravarPedido returns.
        for (int n = 0;; ++n) {
            SqlFaultInjector::failAfter(FDb, n);
            try {
                GravarPedido(*pedido);
                SqlFaultInjector::disarm();
                break;
            } catch (const DatabaseError&) {
                ++falhas;
            }
            // Disarmed before the checks, because estado queries the same connection and could hit
            // the fault itself.
            SqlFaultInjector::disarm();
            ASSERT_EQ(estado(), antes) << "falha no comando " << n;
            QList<int> depois{pedido->Codigo};
            for (const auto& item : pedido->ListaCompra())
                depois << item->Codigo;
            // A key left behind by a failed save would make the next attempt treat a row that was
            // rolled back as an existing one.
            ASSERT_EQ(depois, chaves) << "falha no comando " << n;
            // Picks the last installment, which has never been saved: position 2 of three for the
            // new order, position 3 of four for the existing one. Its key must still be 0.
            ASSERT_EQ(pedido->Parcelas().getItem(3 - (existente ? 0 : 1)).Codigo, 0);
        }
        // Guards the loop itself: if the first save went through, the checks above would never
        // have run.
        EXPECT_GT(falhas, 10);
        EXPECT_EQ(CarregarPedido(*FDm, pedido->Codigo, true)->toJSON(true), pedido->toJSON(true));
    }
}

TEST_F(Persistencia, ExcluirLevaTudoDoPedidoEmUmaTransacao) {
    const auto primeiro = pedidoGravado();
    const auto segundo = pedidoGravado();
    const QStringList antes = estado();
    // Lets the deletion begin and then fail, so the unchanged snapshot shows that the earlier
    // statements were rolled back.
    SqlFaultInjector::failAfter(FDb, 3);
    EXPECT_THROW(ExcluirPedido(FDb, primeiro->Codigo), DatabaseError);
    SqlFaultInjector::disarm();
    EXPECT_EQ(estado(), antes);
    ExcluirPedido(FDb, primeiro->Codigo);
    EXPECT_EQ(contar("select count(*) from pedido"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoitem where pedido = 1"), 0);
    EXPECT_EQ(contar("select count(*) from pedidoparcelas where pedido = 1"), 0);
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade"), 11);      // the second order's
    EXPECT_EQ(contar("select count(*) from pedidopersonalizacoes"), 1); // the second order's
    EXPECT_EQ(CarregarPedido(*FDm, segundo->Codigo, true)->ListaCompra().Count(), 2);
}

TEST_F(Persistencia, CopiarParaClientesComUmBloqueado) {
    const auto original = pedidoGravado();
    const QStringList linhaOriginal = estado().filter(QRegularExpression("^pedido:1\\|"));
    // Customers 2 and 3 are both flagged as blocked, but only customer 2 gets the block code 'B';
    // in the first copy it is the one refused.
    sql("update cliente set bloq = 'B', bloqueado = 1 where codigo = 2; update cliente set bloqueado = 1 "
        "where codigo = 3");
    setConfiguracao("TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", "S");
    // Two days in milliseconds move the clock to 2026-01-04, which separates the copies' issue
    // date from the original's.
    FRelogio->advance(2LL * 24 * 60 * 60 * 1000);
    const TResultadoCopia copia = CopiarPedido(*FDm, original->Codigo, {3, 2, 1});
    EXPECT_EQ(
        copia.Mensagens,
        QStringList{"O cliente Cliente Dois está bloqueado. O pedido não foi copiado para este cliente."});
    // Keys follow the order of the customer list {3, 2, 1}. Customer 2 is skipped without using up
    // a key, so customer 3 gets order 2 and customer 1 gets order 3.
    EXPECT_EQ(copia.Pedidos, (QList<int>{2, 3}));
    EXPECT_EQ(contar("select count(*) from pedido"), 3);
    EXPECT_EQ(contar("select count(*) from pedido where codigo in (2, 3) and situacao = 'A' and emissao = "
                     "'2026-01-04' "
                     "and numero is null and prontaentrega = 0 and tabelapreco = 1 and prazopagamento = 2"),
              2);
    EXPECT_EQ(contar("select count(*) from pedido where codigo = 2 and cliente = 3"), 1);
    EXPECT_EQ(contar("select count(*) from pedido where codigo = 3 and cliente = 1"), 1);
    // Three orders now exist, each with 2 items, 3 installments and 6 + 5 size rows, hence 6, 9
    // and 33.
    EXPECT_EQ(contar("select count(*) from pedidoitem"), 6);
    EXPECT_EQ(contar("select count(*) from pedidoparcelas"), 9);
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade"), 33);
    EXPECT_EQ(estado().filter(QRegularExpression("^pedido:1\\|")), linhaOriginal);

    // Without the lock a blocked customer is only reported; an empty block code never matches the list.
    setConfiguracao("TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", "N");
    EXPECT_EQ(CopiarPedido(*FDm, original->Codigo, {2}).Mensagens,
              QStringList{"O cliente Cliente Dois está bloqueado."});
    setConfiguracao("TRELVA_NOMIST", "TRAVAR_PEDIDO_CLIENTE_BLOQ", "S");
    // Customer 3 could be copied to above with its bloq untouched; with an empty text there, the
    // same lock refuses it.
    sql("update cliente set bloq = '' where codigo = 3");
    EXPECT_TRUE(CopiarPedido(*FDm, original->Codigo, {3}).Pedidos.isEmpty());
}

TEST_F(Persistencia, CopiarSemEscolha) {
    const auto original = pedidoGravado();
    // Returns the message of the AppError, or an empty text if the copy goes through, so a missing
    // exception fails the comparison.
    auto mensagem = [&](int pedido, const QList<int>& clientes) {
        try {
            CopiarPedido(*FDm, pedido, clientes);
        } catch (const AppError& e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(0, {1}), "É necessário selecionar um pedido para continuar.");
    // Key 0 and a key that is not in the database give the same message, so a missing order counts
    // as none selected.
    EXPECT_EQ(mensagem(99, {1}), "É necessário selecionar um pedido para continuar.");
    EXPECT_EQ(mensagem(original->Codigo, {}), "É necessário selecionar um cliente para continuar.");
}

// The upload thread reads orders on its own connection with its own identity.
TEST_F(Persistencia, OutraConexaoOutraIdentidade) {
    const auto gravado = pedidoCompleto();
    GravarPedido(*gravado);
    {
        // The inner block destroys the module and this handle before the connection is closed; Qt
        // expects no QSqlDatabase copy to be in use when a connection is removed.
        QSqlDatabase db = AbrirBanco("tests_orders_sincronia", FArquivo);
        const auto dm = ModuloPara(db, FRelogio.get(), {5, "G", 0, 0, "2.0.48"});
        // The order was saved by representative 7 and is read by a login of type "G". Only the two
        // login fields of the expected document change; the rest must stay as saved.
        EXPECT_EQ(CarregarPedido(*dm, gravado->Codigo, true)->toJSON(false),
                  DocumentoEsperado(false, 1)
                      .replace(R"("GERENTE":false)", R"("GERENTE":true)")
                      .replace(R"("TIPOLOGIN":"R")", R"("TIPOLOGIN":"G")"));
    }
    FecharBanco("tests_orders_sincronia");
}

// Empty texts are written as '' (a null text would be NULL, which `tipo` and `referencia` refuse).
TEST_F(Persistencia, PedidoComTextosVazios) {
    // Built directly instead of through novoPedido, so texts such as numerocliente are still unset
    // when the order is saved.
    TPedido pedido(*FDm);
    pedido.Cliente.Load(1);
    pedido.TabelaPreco.setCodigo(1);
    auto item = std::make_unique<TListaCompraItem>(*FDm);
    // QString() is a null string, which Qt would bind as NULL, so this row tests the conversion
    // for the size number as well.
    item->Grade.push_back({QString(), 0, QString(), false});
    pedido.AdicionarItem(std::move(item));
    GravarPedido(pedido);
    EXPECT_EQ(contar("select count(*) from pedido where tipo = '' and numerocliente = ''"), 1);
    // An item without a variant is stored with -1 as its variant key.
    EXPECT_EQ(contar("select count(*) from pedidoitem where referencia = '' and padronizacao = -1"), 1);
    EXPECT_EQ(contar("select count(*) from pedidoitemgrade where numero = ''"), 1);
}
