#pragma once

#include "orders/OrderModule.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

// `arquivo` as a command names it: a path as given, or a bare file name inside the data root's banco/.
// AppError when neither exists.
QString LocalizarBanco(const QString& arquivo);

// A factory database opened for one command and closed however the command ends, with the order
// routines of a representative of type `tipo` on it.
class FactoryConnection {
public:
    // `arquivo`: a path as given, or a bare file name inside the data root's banco/.
    FactoryConnection(const QString& nomeConexao, const QString& arquivo, const QString& tipo);
    ~FactoryConnection();
    FactoryConnection(const FactoryConnection&) = delete;
    FactoryConnection& operator=(const FactoryConnection&) = delete;

    OrderModule& Pedidos() { return *FPedidos; }

private:
    QString FNome;
    QSqlDatabase FDb;
    std::unique_ptr<OrderModule> FPedidos;
};
