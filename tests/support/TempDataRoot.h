#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh data root for one test: sets TRELVANOMIST_ROOT while alive and restores it afterwards.
class TempDataRoot {
public:
    TempDataRoot();
    ~TempDataRoot();
    QString path() const { return FDir.path(); }
    QString banco() const { return FDir.path() + QStringLiteral("/banco"); }

private:
    QTemporaryDir FDir;
    QByteArray FAnterior;
    bool FHaviaAnterior;
};

// Opens (creating) a factory database file with the full schema on its own connection name.
QSqlDatabase AbrirFabricaDeTeste(const QString& nomeConexao, const QString& arquivo);

// The permission bits of a file or folder (0600, 0755…); -1 when it does not exist.
int ModoArquivo(const QString& caminho);
