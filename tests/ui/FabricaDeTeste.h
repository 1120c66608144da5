#pragma once

#include "TempDataRoot.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A new factory database opened as the application opens it (dmGlobal's sqlConn in a temporary data root,
// every factory script applied); the rows are the test's own.
class FabricaDeTeste {
public:
    FabricaDeTeste();
    ~FabricaDeTeste();
    QSqlDatabase db() const;
    // Inserts one row: `colunas` names the columns, `valores` their values in order.
    void Inserir(const QString& tabela, const QString& colunas, const QVariantList& valores);
    void Configurar(const QString& grupo, const QString& parametro, const QString& valor);
    void Executar(const QString& sql);

private:
    TempDataRoot FRaiz;
};
