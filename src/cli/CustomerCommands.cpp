#include "CliCommands.h"

#include "FactoryConnection.h"
#include "app/AppError.h"
#include "customers/CustomerStore.h"

namespace {

// Prints a stored customer's document as the upload sends it.
int customerDocument(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString cliente = ValorOpcao(args, QStringLiteral("--customer"));
    if (fabrica.isEmpty() || cliente.isEmpty())
        throw AppError(QStringLiteral("Informe --factory e --customer."));
    const int codigo = CodigoInformado(cliente, QStringLiteral("Código de cliente inválido"));
    FactoryConnection conexao(QStringLiteral("cli_customer"), fabrica, QStringLiteral("R"));
    const TCliente carregado = CarregarCliente(conexao.Pedidos().db(), codigo);
    if (carregado.Codigo == 0) throw AppError(QStringLiteral("Cliente %1 não encontrado.").arg(codigo));
    Escrever(carregado.toJSON());
    return 0;
}

const RegistrarComando registro{
    {{QStringLiteral("customer"), QStringLiteral("document")},
     QStringLiteral("customer document --factory FILE --customer N"),
     QStringLiteral("Mostra o documento JSON de um cliente gravado, como é enviado."),
     customerDocument}};

} // namespace
