/*
 * Builds the text that names an item: RotuloItem puts the reference before whatever DescricaoItem
 * chooses from the settings.
 */
#include "DescricaoItem.h"

#include "ListaCompraItem.h"
#include "OrderModule.h"
#include "store/Database.h"

namespace {

QString nomeProduto(const OrderModule& dm, const QString& referencia) {
    SqlQuery q(dm.db(), QStringLiteral("select nome from referencia where referencia = :ref"));
    q.bind(QStringLiteral("ref"), referencia).exec();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

QString DescricaoItem(const OrderModule& dm, const TListaCompraItem& item) {
    const bool produto =
        dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("IMPRIMIR_DESCR_PRODUTO"),
                           QStringLiteral("N")) == QLatin1String("S");
    // The product table is queried only with the setting on. A reference not found there gives an
    // empty description, so the label ends after " - ".
    return produto ? nomeProduto(dm, item.Referencia) : item.Cor;
}

QString RotuloItem(const OrderModule& dm, const TListaCompraItem& item) {
    return item.Referencia + QStringLiteral(" - ") + DescricaoItem(dm, item);
}
