/*
 * Adds two commands that print one stored record, a customer or a visit, as a JSON document. Both
 * take the same path: read the options, check the code, open the factory's database, load the
 * record and write it to stdout. A missing option, a bad code or an absent record leaves as an
 * AppError.
 */
#include "CliCommands.h"

#include "FactoryConnection.h"
#include "app/AppError.h"
#include "customers/CustomerStore.h"
#include "customers/uVisita.h"

namespace {

// Prints a stored customer's document as the upload sends it.
int customerDocument(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString cliente = ValorOpcao(args, QStringLiteral("--customer"));
    if (fabrica.isEmpty() || cliente.isEmpty())
        throw AppError(QStringLiteral("Informe --factory e --customer."));
    // Checked before the connection is opened, so a mistyped code ends the command without
    // touching the database.
    const int codigo = CodigoInformado(cliente, QStringLiteral("Código de cliente inválido"));
    FactoryConnection conexao(QStringLiteral("cli_customer"), fabrica, QStringLiteral("R"));
    const TCliente carregado = CarregarCliente(conexao.Pedidos().db(), codigo);
    // The loader signals an absent record with Codigo 0. CodigoInformado accepts only codes above
    // 0, so this cannot be mistaken for a record that was asked for.
    if (carregado.Codigo == 0) throw AppError(QStringLiteral("Cliente %1 não encontrado.").arg(codigo));
    Escrever(carregado.toJSON());
    return 0;
}

// Prints a stored visit's document as the upload sends it.
int visitDocument(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString visita = ValorOpcao(args, QStringLiteral("--visit"));
    if (fabrica.isEmpty() || visita.isEmpty()) throw AppError(QStringLiteral("Informe --factory e --visit."));
    const int codigo = CodigoInformado(visita, QStringLiteral("Código de visita inválido"));
    FactoryConnection conexao(QStringLiteral("cli_visit"), fabrica, QStringLiteral("R"));
    const TVisita carregada = CarregarVisita(conexao.Pedidos().db(), codigo);
    if (carregada.Codigo == 0) throw AppError(QStringLiteral("Visita %1 não encontrada.").arg(codigo));
    // Unlike the customer's document, this one takes the database as well as the loaded record, so
    // the connection has to stay open until the text is made.
    Escrever(DocumentoVisita(conexao.Pedidos().db(), carregada));
    return 0;
}

// Both words must be typed, in this order. They are removed before the call, so the function
// receives only what follows them.
const RegistrarComando registro{
    {{QStringLiteral("customer"), QStringLiteral("document")},
     QStringLiteral("customer document --factory FILE --customer N"),
     QStringLiteral("Mostra o documento JSON de um cliente gravado, como é enviado."),
     customerDocument}};
const RegistrarComando registroVisita{
    {{QStringLiteral("visit"), QStringLiteral("document")},
     QStringLiteral("visit document --factory FILE --visit N"),
     QStringLiteral("Mostra o documento JSON de uma visita gravada, como é enviado."),
     visitDocument}};

} // namespace
