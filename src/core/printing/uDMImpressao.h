#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class OrderModule;

// Prints stored orders as the order document with pictures and opens the file in the system's viewer.
class TdmImpressao {
public:
    // Opens a file with the platform's default application; false when none could be started.
    using Visualizador = std::function<bool(const QString& arquivo)>;
    explicit TdmImpressao(Visualizador visualizador);

    // `Pedidos`: order codes separated by "," (apostrophes allowed). Lays them out in that order into
    // <data root>/Reports/Pedido.pdf, replacing the previous file, and opens it. Throws AppError, with no
    // new file written, for a code that is not a whole number or an order that does not exist.
    void ImprimirPedidoComFoto(OrderModule& dm, const QByteArray& logo, const QString& Pedidos);
    // Throws AppError when the viewer cannot be started: the file stays where it was written.
    void Print(const QString& FileName) const;

private:
    Visualizador FVisualizador;
};

// The platform's default application for the file (QDesktopServices).
bool AbrirComAplicativoPadrao(const QString& arquivo);

// "12, '13'" → {12, 13}; AppError naming the first code that is not a whole number.
QList<int> CodigosDosPedidos(const QString& pedidos);

// Lays out the orders, in the order given, into one document written atomically to `arquivo`.
void GravarPedidosImpressos(OrderModule& dm, const QByteArray& logo, const QList<int>& pedidos,
                            const QString& arquivo);
