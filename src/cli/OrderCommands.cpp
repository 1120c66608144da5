#include "CliCommands.h"

#include "app/AppError.h"
#include "orders/OrderModule.h"
#include "orders/uCarregarPedido.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QFileInfo>

namespace {

const QString kConexao = QStringLiteral("cli_order");

// The connection is closed however the command ends.
struct FecharAoSair {
    ~FecharAoSair() { FecharBanco(kConexao); }
};

// A path as given, or a bare file name inside the data root's banco/.
QString localizarBanco(const QString& arquivo) {
    if (QFileInfo::exists(arquivo)) return arquivo;
    if (DataRoot::NomeArquivoSeguro(arquivo) && QFileInfo::exists(DataRoot::DBPath(arquivo)))
        return DataRoot::DBPath(arquivo);
    throw AppError(QStringLiteral("Banco de dados não encontrado: %1").arg(arquivo));
}

int codigoDoPedido(const QString& texto) {
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok || codigo <= 0) throw AppError(QStringLiteral("Número de pedido inválido: %1").arg(texto));
    return codigo;
}

// Prints the order's document as the upload (or, with --full, the restoration) writes it, after loading
// the order from the factory database. The logged-in type is given with --tipo (default "R").
int orderDocument(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    const QString pedido = ValorOpcao(args, QStringLiteral("--order"));
    if (fabrica.isEmpty() || pedido.isEmpty()) throw AppError(QStringLiteral("Informe --factory e --order."));
    const int codigo = codigoDoPedido(pedido);
    const LoggedInPerson usuario{0, ValorOpcao(args, QStringLiteral("--tipo"), QStringLiteral("R")), 0, 0,
                                 QStringLiteral(TRELVANOMIST_VERSION)};
    const FecharAoSair fechar;
    const QSqlDatabase db = AbrirBanco(kConexao, localizarBanco(fabrica));
    OrderModule dm(OrderContext{db, ConfiguracoesDoBanco(db), usuario, nullptr});
    const auto carregado = CarregarPedido(dm, codigo, true);
    if (carregado->Codigo == 0) throw AppError(QStringLiteral("Pedido %1 não encontrado.").arg(codigo));
    Escrever(carregado->toJSON(args.contains(QStringLiteral("--full"))));
    return 0;
}

const RegistrarComando registro{
    {{QStringLiteral("order"), QStringLiteral("document")},
     QStringLiteral("order document --factory FILE --order N [--full] [--tipo T]"),
     orderDocument}};

} // namespace
