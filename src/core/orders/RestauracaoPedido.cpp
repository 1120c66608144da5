/*
 * Keeps the order being changed as one cache entry and rebuilds an order from it. Writing goes
 * from the order's complete document through a conversion to standard JSON into the cache; reading
 * parses that text and checks whether the order's saved row is still editable. The cache has a
 * single key, so each write replaces the order stored before.
 */
#include "RestauracaoPedido.h"

#include "CarregarPedido.h"
#include "OrderModule.h"
#include "app/AppError.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "json/JsonReader.h"
#include "json/uVXJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Declared ahead because objects and arrays convert each other recursively.
QJsonObject padrao(const TJSONObject& objeto);

// Takes each element as an object, which holds for the order document: items, sizes,
// personalisations and installments are all objects. An array of plain values would need its own
// branch.
QJsonArray padrao(const TJSONArray& lista) {
    QJsonArray r;
    for (int i = 0; i < lista.length(); ++i)
        r.append(padrao(lista.getJSONObject(i)));
    return r;
}

// The same members in standard JSON: the upload writer's escaping cannot be read back for every text.
QJsonObject padrao(const TJSONObject& objeto) {
    // QJsonObject sorts its keys by name, so the result is fit for reading back but not for the
    // upload, where key order counts.
    QJsonObject r;
    for (int i = 0; i < objeto.count(); ++i) {
        const TJSONValue& v = objeto.item(i);
        switch (v.Kind) {
        case TJSONValueType::jvObject:
            r.insert(v.Key, v.Object ? padrao(*v.Object) : QJsonObject());
            break;
        case TJSONValueType::jvArray:
            r.insert(v.Key, v.Array ? padrao(*v.Array) : QJsonArray());
            break;
        case TJSONValueType::jvInteger:
            r.insert(v.Key, v.Value.toLongLong());
            break;
        case TJSONValueType::jvDouble:
            r.insert(v.Key, v.Value.toDouble());
            break;
        case TJSONValueType::jvBoolean:
            r.insert(v.Key, v.Value.toBool());
            break;
        case TJSONValueType::jvString:
        case TJSONValueType::jvDateTime:
            r.insert(v.Key, v.Value.toString());
            break;
        }
    }
    return r;
}

// The order the cached one was saved as can no longer be edited (or is gone): restore it as a new one.
bool podeEditar(const OrderModule& dm, int codigo) {
    SqlQuery q(dm.db(), QStringLiteral("select situacao from pedido where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    // A missing row and a situation other than "A" give the same answer.
    return q.next() && q.value(0).toString() == QLatin1String("A");
}

} // namespace

void AtualizarCacheRestauracao(const TPedido& pedido) {
    const OrderModule& dm = pedido.dm();
    // The default "S" leaves restoration on where nothing is configured.
    if (dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("RESTAURACAO_PEDIDO"),
                           QStringLiteral("S")) != QLatin1String("S"))
        return;
    // Leaves before the write, so an entry of another order stays in the cache.
    if (pedido.ProntaEntrega != 0) return;
    updateCache(dm.db(), ChaveRestauracaoPedido, DocumentoPadrao(pedido));
}

QString DocumentoPadrao(const TPedido& pedido) {
    const QJsonDocument documento(padrao(*pedido.DocumentoJSON(true)));
    return QString::fromUtf8(documento.toJson(QJsonDocument::Compact));
}

QString LerCacheRestauracao(const OrderModule& dm) {
    return getCache(dm.db(), ChaveRestauracaoPedido, QString());
}

void RemoverCacheRestauracao(const OrderModule& dm) {
    removeCache(dm.db(), ChaveRestauracaoPedido);
}

void RemoverCacheRestauracao(const OrderModule& dm, int codigo) {
    const QString dados = LerCacheRestauracao(dm);
    if (dados.isEmpty()) return;
    // Text that cannot be parsed gives an empty object, which the test below relies on.
    const QJsonObject documento = QJsonDocument::fromJson(dados.toUtf8()).object();
    // An entry that cannot be read is of no order and restores nothing: it goes too.
    if (documento.isEmpty() || documento.value(QStringLiteral("CODIGO")).toInt() == codigo)
        RemoverCacheRestauracao(dm);
}

std::unique_ptr<TPedido> RestaurarPedido(OrderModule& dm, const QString& dados) {
    try {
        auto pedido = CarregarPedido(dm, LerObjetoJson(dados.toUtf8()), true);
        // An order with code 0 was never saved and needs no check. For the others, code 0 and
        // situation "A" detach the restored order from its old row, so RecusaAlterarPedido no
        // longer takes it for one already sent.
        if (pedido->Codigo > 0 && !podeEditar(dm, pedido->Codigo)) {
            pedido->Codigo = 0;
            pedido->Situacao = QStringLiteral("A");
        }
        return pedido;
    } catch (const std::exception&) {
        throw AppError(QStringLiteral("Falha ao restaurar o pedido"));
    }
}
