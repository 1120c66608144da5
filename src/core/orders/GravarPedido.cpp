/*
 * Writes an order and the rows that hang from it to SQLite inside one transaction, then copies the
 * order to a JSON file. The header goes first, because its key is stored in each item and
 * installment; an item likewise precedes its sizes and personalisations. Header, items,
 * installments and sizes are updated when their row is found in the database and inserted
 * otherwise, after which items and installments missing from the order are deleted. New keys are
 * put into the order as rows are written, so the old ones are noted beforehand and restored if the
 * save throws.
 */
#include "GravarPedido.h"

#include "OrderModule.h"
#include "Padronizacao.h"
#include "RestauracaoPedido.h"
#include "SqlValues.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "uPedido.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Colunas = std::vector<std::pair<QString, QVariant>>;

// One statement serves a new row and an existing one: the same columns, inserted or updated by key.
QString insercao(const QString& tabela, const Colunas& colunas) {
    // Column names double as parameter names: dias and pedido for pedidoparcelas give "insert into
    // pedidoparcelas (dias,pedido) values (:dias,:pedido)".
    QStringList nomes, valores;
    for (const auto& [nome, valor] : colunas) {
        nomes << nome;
        valores << ':' + nome;
    }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, nomes.join(','), valores.join(','));
}

// The list must not hold a column named codigo, since that parameter carries the key of the row.
// The same two columns give "update pedidoparcelas set dias=:dias,pedido=:pedido where
// codigo=:codigo".
QString atualizacao(const QString& tabela, const Colunas& colunas) {
    QStringList atribuicoes;
    for (const auto& [nome, valor] : colunas)
        atribuicoes << nome + QStringLiteral("=:") + nome;
    return QStringLiteral("update %1 set %2 where codigo=:codigo").arg(tabela, atribuicoes.join(','));
}

// The statements of one save, each prepared once and run for every row.
class Comandos {
public:
    explicit Comandos(const QSqlDatabase& db)
        : FDb(db) {}
    const QSqlDatabase& db() const { return FDb; }
    // Statements are cached by their exact text, so the insert and the update of one table are two
    // entries. The reference stays valid as long as this object, but the same text gives the same
    // query again: read its rows to the end before asking for it anew.
    SqlQuery& operator()(const QString& sql) {
        auto& q = FPreparados[sql];
        if (!q) q = std::make_unique<SqlQuery>(FDb, sql);
        return *q;
    }

private:
    QSqlDatabase FDb;
    std::map<QString, std::unique_ptr<SqlQuery>> FPreparados;
};

// Writes the row and returns its key: the existing one, or the one SQLite gave the new row.
int gravarLinha(Comandos& sql, const QString& tabela, const Colunas& colunas, int codigo, bool existe) {
    // A key without a row is dropped here: the insert gets a new one, which the caller must store.
    SqlQuery& q = sql(existe ? atualizacao(tabela, colunas) : insercao(tabela, colunas));
    for (const auto& [nome, valor] : colunas)
        q.bind(nome, valor);
    if (existe) q.bind(QStringLiteral("codigo"), codigo);
    q.exec();
    return existe ? codigo : q.lastInsertId().toInt();
}

QSet<int> codigosExistentes(Comandos& sql, const QString& consulta, int chave) {
    SqlQuery& q = sql(consulta);
    q.bind(QStringLiteral("chave"), chave).exec();
    QSet<int> codigos;
    while (q.next())
        codigos.insert(q.value(0).toInt());
    return codigos;
}

// A key of 0 or less is taken as not saved and needs no query. A positive key without a row also
// gives false, so the order is inserted under a new key.
bool pedidoExiste(const QSqlDatabase& db, int codigo) {
    if (codigo <= 0) return false;
    SqlQuery q(db, QStringLiteral("select codigo from pedido where codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    return q.next();
}

// Serves both the insert and the update, so a column added here reaches both. The key is left out
// because the update binds it separately and an insert gets it from SQLite.
Colunas colunasPedido(const TPedido& p) {
    return {
        {QStringLiteral("latitude"), p.Latitude},
        {QStringLiteral("longitude"), p.Longitude},
        {QStringLiteral("emissao"), DataSql(p.Emissao)},
        {QStringLiteral("previsaoentrega"), DataSql(p.PrevisaoEntrega())},
        {QStringLiteral("numerocliente"), TextoSql(p.NumeroCliente)},
        {QStringLiteral("tipo"), TextoSql(p.TipoPedido)},
        {QStringLiteral("desconto"), p.Desconto()},
        {QStringLiteral("descontotabela"), p.DescontoTabela()},
        {QStringLiteral("comissfat"), p.ComissFat()},
        {QStringLiteral("comissrec"), p.ComissRec()},
        {QStringLiteral("comisfatp"), p.ComisFatP()},
        {QStringLiteral("comisrecp"), p.ComisRecP()},
        {QStringLiteral("observacoes"), TextoSql(p.Observacoes)},
        {QStringLiteral("tipofrete"), TextoSql(p.TipoFrete)},
        {QStringLiteral("representante"), p.Representante.Codigo()},
        {QStringLiteral("preposto"), p.Preposto.Codigo()},
        {QStringLiteral("tabelapreco"), p.TabelaPreco.Codigo()},
        {QStringLiteral("prazopagamento"), p.PrazoPagamento.Codigo()},
        {QStringLiteral("cliente"), p.Cliente.Codigo},
        {QStringLiteral("quantidadetotal"), p.QuantidadeTotal},
        {QStringLiteral("valortotal"), p.ValorTotal},
        {QStringLiteral("situacao"), TextoSql(p.Situacao)},
        {QStringLiteral("transportadora"), p.Transportadora.Codigo()},
        {QStringLiteral("nftriangular"), p.NFTriangular.Codigo()},
        {QStringLiteral("marca"), TextoSql(p.CodigoMarca)},
        {QStringLiteral("prontaentrega"), p.ProntaEntrega},
        {QStringLiteral("digitacao"), DataHoraSql(p.Digitacao)},
        {QStringLiteral("prioridade"), TextoSql(p.Prioridade)},
    };
}

Colunas colunasItem(const OrderModule& dm, const TListaCompraItem& i, int pedido) {
    // The column takes the code of the variant found by product and variant; -1 is stored when the
    // lookup finds none.
    const auto variante = PadronizacaoPorProduto(dm, i.Referencia, i.Padronizacao);
    return {
        {QStringLiteral("referencia"), TextoSql(i.Referencia)},
        {QStringLiteral("prodcli"), TextoSql(i.ProdCli)},
        {QStringLiteral("pcomis"), i.PComis},
        {QStringLiteral("vrcomis"), i.VrComis},
        {QStringLiteral("tpcomis"), TextoSql(i.TpComis)},
        {QStringLiteral("padronizacao"), variante ? variante->Codigo : -1},
        {QStringLiteral("mult"), i.Mult},
        {QStringLiteral("pares"), i.Pares()},
        {QStringLiteral("total"), i.Total},
        {QStringLiteral("obs"), TextoSql(i.Obs)},
        {QStringLiteral("obsproduto"), TextoSql(i.ObsProduto)},
        {QStringLiteral("marca"), TextoSql(i.CodigoMarca)},
        {QStringLiteral("situacao"), TextoSql(i.Situacao)},
        {QStringLiteral("dataentrega"), DataSql(i.DataEntrega)},
        {QStringLiteral("unitario"), i.Unitario},
        {QStringLiteral("pedido"), pedido},
        {QStringLiteral("unitariobruto"), i.UnitarioBruto()},
        {QStringLiteral("unitariodesconto"), i.UnitarioDesconto},
        {QStringLiteral("vrabatimento"), i.VrAbatimento()},
        {QStringLiteral("vrdesconto"), i.VrDesconto()},
        {QStringLiteral("pdesconto"), i.PDesconto()},
        {QStringLiteral("descontopromocional"), i.DescontoPromocional()},
        {QStringLiteral("descontopedido"), i.DescontoPedido()},
        {QStringLiteral("descontotabelapedido"), i.DescontoTabelaPedido()},
        {QStringLiteral("codestoque"), i.CodEstoque},
        {QStringLiteral("estoqueavulso"), TextoSql(i.EstoqueAvulso)},
        {QStringLiteral("desctopromoprod"), i.DesctoPromoProd()},
    };
}

// The size rows of the order's items as stored: item → size → row key. Read at once because the table
// has no index by item.
QHash<int, QHash<QString, int>> gradesGravadas(Comandos& sql, int pedido) {
    SqlQuery& q =
        sql(QStringLiteral("select pedidoitem, numero, codigo from pedidoitemgrade where pedidoitem in "
                           "(select codigo from pedidoitem where pedido = :pedido)"));
    q.bind(QStringLiteral("pedido"), pedido).exec();
    QHash<int, QHash<QString, int>> grades;
    while (q.next())
        grades[q.value(0).toInt()].insert(q.value(1).toString(), q.value(2).toInt());
    return grades;
}

// Sizes of the grid are written even with quantity 0; rows of sizes no longer in the grid stay.
void gravarGrade(Comandos& sql, const TListaCompraItem& item, const QHash<QString, int>& existentes) {
    for (const TNumero& n : item.Grade) {
        const auto existente = existentes.constFind(n.Numero);
        const bool existe = existente != existentes.constEnd();
        const Colunas colunas{{QStringLiteral("pedidoitem"), item.Codigo},
                              {QStringLiteral("numero"), TextoSql(n.Numero)},
                              {QStringLiteral("quantidade"), n.Quantidade}};
        gravarLinha(sql, QStringLiteral("pedidoitemgrade"), colunas, existe ? *existente : 0, existe);
    }
}

QString listaDeCodigos(const QList<int>& codigos) {
    QStringList textos;
    for (int c : codigos)
        textos << QString::number(c);
    return textos.join(',');
}

// The personalisations of the items written are replaced; those of items no longer in the order stay.
void excluirPersonalizacoes(const QSqlDatabase& db, const QList<int>& itens) {
    if (!itens.isEmpty())
        ExecutarSQL(db, QStringLiteral("DELETE FROM pedidopersonalizacoes WHERE item in (") +
                            listaDeCodigos(itens) + ')');
}

// Rows are inserted without looking for old ones, which excluirPersonalizacoes has removed before
// the items are written. An item that is no longer personalisable therefore ends with none.
void gravarPersonalizacoes(Comandos& sql, const TListaCompraItem& item) {
    if (!item.Personalizavel) return;
    for (const TPersonalizacao& p : item.Personalizacoes) {
        const Colunas colunas{{QStringLiteral("item"), item.Codigo},
                              {QStringLiteral("tipo"), TextoSql(p.Tipo)},
                              {QStringLiteral("identificacao"), TextoSql(p.Identif)},
                              {QStringLiteral("material"), p.Material},
                              {QStringLiteral("cor"), TextoSql(p.Cor)}};
        gravarLinha(sql, QStringLiteral("pedidopersonalizacoes"), colunas, 0, false);
    }
}

// Deletes the rows of the order that were not written now; the keys are our own numbers.
void excluirOutros(const QSqlDatabase& db, const QString& tabela, int pedido, const QList<int>& mantidos) {
    // Order 7 with rows 3 and 5 kept runs "DELETE FROM pedidoitem where pedido=:pedido and codigo
    // not in (3,5)". With an empty list the second condition is left out and all rows of the order
    // go. It must run after the writes, with the new keys in the list, or it would delete the rows
    // just inserted.
    QString sql = QStringLiteral("DELETE FROM %1 where pedido=:pedido").arg(tabela);
    if (!mantidos.isEmpty()) sql += QStringLiteral(" and codigo not in (") + listaDeCodigos(mantidos) + ')';
    SqlQuery(db, sql).bind(QStringLiteral("pedido"), pedido).exec();
}

void gravarItens(Comandos& sql, const OrderModule& dm, TPedido& pedido) {
    // Only rows of this order count, so an item that carries a key from another order is inserted
    // as a new one.
    const QSet<int> existentes = codigosExistentes(
        sql, QStringLiteral("select codigo from pedidoitem where pedido=:chave"), pedido.Codigo);
    const QHash<int, QHash<QString, int>> grades = gradesGravadas(sql, pedido.Codigo);
    QList<int> reescritos;
    for (const auto& item : pedido.ListaCompra())
        if (existentes.contains(item->Codigo)) reescritos << item->Codigo;
    // The old personalisations must go before the loop below, which inserts the current ones;
    // deleting afterwards would remove those too.
    excluirPersonalizacoes(dm.db(), reescritos);
    QList<int> gravados;
    for (const auto& item : pedido.ListaCompra()) {
        const bool existe = existentes.contains(item->Codigo);
        // The key returned must be in the item before its sizes and personalisations are written,
        // since they store it as their link to the item.
        item->Codigo = gravarLinha(sql, QStringLiteral("pedidoitem"), colunasItem(dm, *item, pedido.Codigo),
                                   item->Codigo, existe);
        gravados << item->Codigo;
        // A new item gets an empty map, so all its sizes are inserted.
        gravarGrade(sql, *item, existe ? grades.value(item->Codigo) : QHash<QString, int>());
        gravarPersonalizacoes(sql, *item);
    }
    excluirOutros(sql.db(), QStringLiteral("pedidoitem"), pedido.Codigo, gravados);
}

// Follows the same steps as the items: read the stored keys, write each installment and note its
// key, then delete the rest. If keys 10, 11 and 12 are stored and the order now holds 10 and 11,
// two rows are updated and 12 is deleted.
void gravarParcelas(Comandos& sql, TPedido& pedido) {
    const QSet<int> existentes = codigosExistentes(
        sql, QStringLiteral("select codigo from pedidoparcelas where pedido=:chave"), pedido.Codigo);
    QList<int> gravadas;
    for (int i = 0; i < pedido.Parcelas().Count(); ++i) {
        TParcela& parcela = pedido.Parcelas().getItem(i);
        const Colunas colunas{{QStringLiteral("dias"), parcela.Dias},
                              {QStringLiteral("pedido"), pedido.Codigo}};
        parcela.Codigo = gravarLinha(sql, QStringLiteral("pedidoparcelas"), colunas, parcela.Codigo,
                                     existentes.contains(parcela.Codigo));
        gravadas << parcela.Codigo;
    }
    excluirOutros(sql.db(), QStringLiteral("pedidoparcelas"), pedido.Codigo, gravadas);
}

// Runs in the same transaction as the order, so a failed save leaves the customer's previous table
// and term in place.
void lembrarEscolhasDoCliente(const QSqlDatabase& db, const TPedido& pedido) {
    SqlQuery(db, QStringLiteral(
                     "update cliente set ultimatabela=:tabela, ultimoprazo=:prazo where codigo=:cliente"))
        .bind(QStringLiteral("tabela"), pedido.TabelaPreco.Codigo())
        .bind(QStringLiteral("prazo"), pedido.PrazoPagamento.Codigo())
        .bind(QStringLiteral("cliente"), pedido.Cliente.Codigo)
        .exec();
}

// The keys the order held before a save, put back when the save fails.
class ChavesDoPedido {
public:
    // Keys are kept by position, so the save must not add, remove or reorder items or installments
    // before restaurar runs.
    explicit ChavesDoPedido(const TPedido& pedido)
        : FPedido(pedido.Codigo) {
        for (const auto& item : pedido.ListaCompra())
            FItens << item->Codigo;
        for (const TParcela& p : pedido.Parcelas())
            FParcelas << p.Codigo;
    }
    // A key left from an undone insert names no row now, and SQLite may give it to another order
    // later; pedidoExiste would then find that order and the next save would overwrite it.
    void restaurar(TPedido& pedido) const {
        pedido.Codigo = FPedido;
        for (int i = 0; i < pedido.ListaCompra().Count(); ++i)
            pedido.ListaCompra().getItem(i).Codigo = FItens.at(i);
        for (int i = 0; i < pedido.Parcelas().Count(); ++i)
            pedido.Parcelas().getItem(i).Codigo = FParcelas.at(i);
    }

private:
    int FPedido;
    QList<int> FItens;
    QList<int> FParcelas;
};

// Written whole or not at all: a cut write must not replace the previous copy.
void copiarParaArquivo(const TPedido& pedido) {
    QSaveFile arquivo(ArquivoCopiaPedido(pedido));
    if (arquivo.open(QIODevice::WriteOnly)) {
        arquivo.write(pedido.toJSON(true).toUtf8());
        arquivo.commit();
    }
}

} // namespace

// The last three characters of the database's file name are cut as its extension: vendas.db and
// order 12 give vendasP12.json. An extension of another length would leave part of itself behind
// or cut into the name. The order must already hold its final key, because the name is built from
// it.
QString ArquivoCopiaPedido(const TPedido& pedido) {
    const QString banco = QFileInfo(pedido.dm().db().databaseName()).fileName();
    return DataRoot::banco() + '/' + banco.left(banco.size() - 3) + 'P' + QString::number(pedido.Codigo) +
           QStringLiteral(".json");
}

void GravarPedido(TPedido& pedido) {
    const OrderModule& dm = pedido.dm();
    const ChavesDoPedido chaves(pedido);
    try {
        // The transaction is declared before the statements, so on an error the prepared
        // statements are destroyed first.
        Transacao transacao(dm.db());
        Comandos sql(dm.db());
        pedido.Codigo = gravarLinha(sql, QStringLiteral("pedido"), colunasPedido(pedido), pedido.Codigo,
                                    pedidoExiste(dm.db(), pedido.Codigo));
        gravarItens(sql, dm, pedido);
        gravarParcelas(sql, pedido);
        lembrarEscolhasDoCliente(dm.db(), pedido);
        // Removed inside the transaction, so the restoration cache survives a failed save.
        removeCache(dm.db(), ChaveRestauracaoPedido);
        transacao.commit();
    } catch (...) {
        chaves.restaurar(pedido);
        throw;
    }
    // Outside the try block because the rows are committed by now: a failure here must not put the
    // old keys back.
    copiarParaArquivo(pedido);
}
