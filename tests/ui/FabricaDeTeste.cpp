/*
 * Gives tests a new factory database through the global dmGlobal, which exists only while this
 * object lives; two instances must not overlap, since both would use that one pointer.
 */
#include "FabricaDeTeste.h"

#include "DataModules.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <QStringList>

FabricaDeTeste::FabricaDeTeste() {
    dmGlobal = new TdmGlobal;
    dmGlobal->FBanco = QStringLiteral("fabrica_teste.db");
    // A new file: opening it runs every factory script.
    dmGlobal->AbrirFabrica();
}

FabricaDeTeste::~FabricaDeTeste() {
    delete dmGlobal;
    dmGlobal = nullptr;
}

QSqlDatabase FabricaDeTeste::db() const {
    return dmGlobal->sqlConn();
}

// Builds the placeholders :v0, :v1 and so on, one per value, so valores must follow the order of
// colunas. Names enter the SQL as text; values are bound.
void FabricaDeTeste::Inserir(const QString& tabela, const QString& colunas, const QVariantList& valores) {
    QStringList marcadores;
    for (int i = 0; i < valores.size(); ++i)
        marcadores.append(QStringLiteral(":v%1").arg(i));
    SqlQuery q(db(), QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(tabela, colunas, marcadores.join(QLatin1Char(','))));
    for (int i = 0; i < valores.size(); ++i)
        q.bind(marcadores[i], valores[i]);
    q.exec();
}

void FabricaDeTeste::Configurar(const QString& grupo, const QString& parametro, const QString& valor) {
    setConfiguracao(db(), grupo, parametro, valor);
}

void FabricaDeTeste::Executar(const QString& sql) {
    ExecutarSQL(db(), sql);
}
