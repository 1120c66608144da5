/*
 * Implements order print, which writes one PDF for the orders named on the command line. The
 * options, order numbers and logo are dealt with before the database is opened, so a mistake in
 * them ends the command early. The path is printed only once GravarPedidosImpressos has returned
 * without an exception.
 */
#include "CliCommands.h"

#include "FactoryConnection.h"
#include "app/AppError.h"
#include "printing/uDMImpressao.h"

#include <QFile>

namespace {

// No path gives an empty array, which stands for printing without a logo; a path that cannot be
// opened is an error and stops the command.
QByteArray lerLogo(const QString& arquivo) {
    if (arquivo.isEmpty()) return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Não foi possível ler o logotipo %1: %2").arg(arquivo, f.errorString()));
    return f.readAll();
}

// Writes the order document of one or more orders ("12" or "12,13") to a file, without opening it.
int orderPrint(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString pedidos = ValorOpcao(args, QStringLiteral("--order"));
    const QString saida = ValorOpcao(args, QStringLiteral("--out"));
    if (fabrica.isEmpty() || pedidos.isEmpty() || saida.isEmpty())
        throw AppError(QStringLiteral("Informe --factory, --order e --out."));
    const QList<int> codigos = CodigosDosPedidos(pedidos);
    const QByteArray logo = lerLogo(ValorOpcao(args, QStringLiteral("--logo")));
    FactoryConnection conexao(QStringLiteral("cli_print"), fabrica, QStringLiteral("R"));
    GravarPedidosImpressos(conexao.Pedidos(), logo, codigos, saida);
    Escrever(saida);
    return 0;
}

const RegistrarComando registro{{{QStringLiteral("order"), QStringLiteral("print")},
                                 QStringLiteral("order print --factory FILE --order N[,N…] --out FILE.pdf "
                                                "[--logo PICTURE]"),
                                 QStringLiteral("Grava em PDF a impressão de um ou mais pedidos gravados."),
                                 orderPrint}};

} // namespace
