#include "CliCommands.h"

#include "FactoryConnection.h"
#include "app/AppError.h"
#include "orders/CarregarPedido.h"

namespace {

// Prints the order's document as the upload (or, with --full, the restoration) writes it, after loading
// the order from the factory database. The logged-in type is given with --tipo (default "R").
int orderDocument(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString pedido = ValorOpcao(args, QStringLiteral("--order"));
    if (fabrica.isEmpty() || pedido.isEmpty()) throw AppError(QStringLiteral("Informe --factory e --order."));
    const int codigo = CodigoInformado(pedido, QStringLiteral("Número de pedido inválido"));
    FactoryConnection conexao(QStringLiteral("cli_order"), fabrica,
                              ValorOpcao(args, QStringLiteral("--tipo"), QStringLiteral("R")));
    const auto carregado = CarregarPedido(conexao.Pedidos(), codigo, true);
    if (carregado->Codigo == 0) throw AppError(QStringLiteral("Pedido %1 não encontrado.").arg(codigo));
    Escrever(carregado->toJSON(args.contains(QStringLiteral("--full"))));
    return 0;
}

const RegistrarComando registro{
    {{QStringLiteral("order"), QStringLiteral("document")},
     QStringLiteral("order document --factory FILE --order N [--full] [--tipo T]"),
     QStringLiteral("Mostra o documento JSON de um pedido gravado (com --full, o de restauração)."),
     orderDocument}};

} // namespace
