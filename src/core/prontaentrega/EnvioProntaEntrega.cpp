/*
 * Sends a ready-delivery order from a worker thread. De reduces the live order to plain values,
 * and EnviarProntaEntrega rebuilds an equal order from them on a connection of its own, so the two
 * threads share no order or connection.
 */
#include "EnvioProntaEntrega.h"

#include "net/ServiceFeedback.h"
#include "orders/CarregarPedido.h"
#include "orders/OrderModule.h"
#include "orders/RestauracaoPedido.h"
#include "orders/uPedido.h"
#include "store/Database.h"
#include "sync/ProntaEntrega.h"
#include "json/JsonReader.h"

#include <QAtomicInt>

namespace {

// Qt connection names are global to the process; the atomic counter keeps simultaneous sends from
// taking each other's connection.
QString nomeConexao() {
    static QAtomicInt contador;
    return QStringLiteral("pronta-entrega-%1").arg(contador.fetchAndAddRelaxed(1));
}

} // namespace

TPedidoParaEnvio TPedidoParaEnvio::De(const TPedido& pedido) {
    return {pedido.dm().db().databaseName(), pedido.dm().usuario(), DocumentoPadrao(pedido)};
}

TResultadoEnvioPronta EnviarProntaEntrega(const TPedidoParaEnvio& envio, const TConfig& config,
                                          Clock& relogio, ServiceFeedback& feedback, QObject* Layout) {
    const QString conexao = nomeConexao();
    TResultadoEnvioPronta resultado;
    try {
        const QSqlDatabase db = AbrirBanco(conexao, envio.ArquivoBanco);
        {
            // The inner block destroys the order before its module, and the try block then drops
            // `db`, so none of them still uses the connection when FecharBanco runs.
            OrderModule dm(OrderContext{db, ConfiguracoesDoBanco(db), envio.Usuario, &relogio});
            const std::unique_ptr<TPedido> pedido =
                CarregarPedido(dm, LerObjetoJson(envio.Documento.toUtf8()), true);
            resultado.Sucesso = InserirProtocoloProntaEntrega(*pedido, config, relogio, feedback, Layout);
            // Copied while the order still exists, and also when the send returned false.
            resultado.Codigo = pedido->Codigo;
            resultado.Situacao = pedido->Situacao;
            resultado.Numero = pedido->Numero;
        }
    } catch (const std::exception& e) {
        feedback.FecharAguarde(Layout);
        feedback.Mensagem(TTipoMensagem::Erro, QString::fromUtf8(e.what()));
        resultado.Sucesso = false;
    }
    FecharBanco(conexao);
    return resultado;
}
