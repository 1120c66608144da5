/*
 * Points the data root at a temporary folder through an environment variable, and helps tests open
 * a factory database and read a file's mode.
 */
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

TempDataRoot::TempDataRoot()
    : FAnterior(qgetenv("TRELVANOMIST_ROOT"))
    , FHaviaAnterior(qEnvironmentVariableIsSet("TRELVANOMIST_ROOT")) {
    qputenv("TRELVANOMIST_ROOT", FDir.path().toUtf8());
    QDir().mkpath(banco());
}

TempDataRoot::~TempDataRoot() {
    // An unset variable and an empty one both leave FAnterior empty, so only the flag tells them
    // apart.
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

int ModoArquivo(const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return -1;
    return int(info.st_mode & 07777);
}
