/*
 * Turns a list of order codes into one PDF and opens it. The codes are parsed first, then each
 * order is loaded and laid out, and the file is saved only after the last one, so an error on the
 * way leaves the previous file in place.
 */
#include "uDMImpressao.h"

#include "OrderDocument.h"
#include "app/AppError.h"
#include "orders/CarregarPedido.h"
#include "store/DataRoot.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool AbrirComAplicativoPadrao(const QString& arquivo) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

QList<int> CodigosDosPedidos(const QString& pedidos) {
    QList<int> codigos;
    // Apostrophes are dropped wherever they stand. An empty part, as in "12,,13", is not a number
    // and is refused like other bad codes.
    for (const QString& parte : QString(pedidos).remove(QLatin1Char('\'')).split(QLatin1Char(','))) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok)
            throw AppError(QStringLiteral("'%1' não é um código de pedido válido.").arg(parte.trimmed()));
        codigos.append(codigo);
    }
    return codigos;
}

void GravarPedidosImpressos(OrderModule& dm, const QByteArray& logo, const QList<int>& pedidos,
                            const QString& arquivo) {
    OrderDocument documento(dm, logo);
    for (int codigo : pedidos) {
        const auto pedido = CarregarPedido(dm, codigo, true);
        // A code of 0 in the loaded order is taken to mean that it does not exist.
        if (pedido->Codigo == 0) throw AppError(QStringLiteral("Pedido %1 não encontrado.").arg(codigo));
        documento.Adicionar(*pedido);
    }
    documento.Concluir().SaveToFile(arquivo);
}

TdmImpressao::TdmImpressao(Visualizador visualizador)
    : FVisualizador(std::move(visualizador)) {}

void TdmImpressao::ImprimirPedidoComFoto(OrderModule& dm, const QByteArray& logo, const QString& Pedidos) {
    const QList<int> codigos = CodigosDosPedidos(Pedidos);
    const QString pasta = DataRoot::reports();
    if (!QDir().mkpath(pasta))
        throw AppError(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QString arquivo = pasta + QStringLiteral("/Pedido.pdf");
    GravarPedidosImpressos(dm, logo, codigos, arquivo);
    Print(arquivo);
}

void TdmImpressao::Print(const QString& FileName) const {
    // An empty viewer is tested first, because calling an empty std::function would throw
    // std::bad_function_call instead of an AppError.
    if (!FVisualizador || !FVisualizador(FileName))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(FileName));
}
