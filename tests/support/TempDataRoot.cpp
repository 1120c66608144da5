#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QDir>

TempDataRoot::TempDataRoot()
    : FAnterior(qgetenv("TRELVANOMIST_ROOT"))
    , FHaviaAnterior(qEnvironmentVariableIsSet("TRELVANOMIST_ROOT")) {
    qputenv("TRELVANOMIST_ROOT", FDir.path().toUtf8());
    QDir().mkpath(banco());
}

TempDataRoot::~TempDataRoot() {
    if (FHaviaAnterior)
        qputenv("TRELVANOMIST_ROOT", FAnterior);
    else
        qunsetenv("TRELVANOMIST_ROOT");
}

QSqlDatabase AbrirFabricaDeTeste(const QString& nomeConexao, const QString& arquivo) {
    QSqlDatabase db = AbrirBanco(nomeConexao, arquivo);
    AplicarAtualizacoesFabrica(db);
    return db;
}
