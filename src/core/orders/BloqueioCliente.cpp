/*
 * Decides whether a customer may order, may order with a notice or may not, from two columns of
 * the customer's row and up to two settings read through OrderModule; nothing is changed or kept
 * between calls.
 */
#include "BloqueioCliente.h"

#include "OrderModule.h"
#include "SqlValues.h"

TSituacaoBloqueio SituacaoBloqueioCliente(const OrderModule& dm, const QSqlRecord& cliente) {
    const QString bloq = cliente.value(QStringLiteral("bloq")).toString();
    const bool liberadoR = bloq == QLatin1String("R");
    const bool travar =
        dm.getConfiguracao(QStringLiteral("TRELVA_NOMIST"), QStringLiteral("TRAVAR_PEDIDO_CLIENTE_BLOQ"),
                           QStringLiteral("N")) == QLatin1String("S");
    // The rules concern blocked customers only: a customer who is not blocked always orders.
    if (!LerBooleano(cliente.value(QStringLiteral("bloqueado")))) return TSituacaoBloqueio::Liberado;
    if (travar) {
        const QString permitidos =
            dm.getConfiguracao(QStringLiteral("CADASTRO_CLIENTE"), QStringLiteral("VALIDAR_BLOQUEIO_CLIENTE"),
                               QStringLiteral("N"));
        // The emptiness test is needed because QString::contains finds an empty text in any
        // string. With permitidos "AC", a bloq of "C" passes and "B" does not.
        const bool permitido = !bloq.isEmpty() && permitidos.contains(bloq);
        return permitido || liberadoR ? TSituacaoBloqueio::Liberado : TSituacaoBloqueio::Bloqueado;
    }
    return liberadoR ? TSituacaoBloqueio::Liberado : TSituacaoBloqueio::Avisar;
}
