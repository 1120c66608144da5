#include "DataRoot.h"

#include "app/AppError.h"

#include <QDir>
#include <QStandardPaths>

namespace DataRoot {

QString caminho() {
    const QString env = qEnvironmentVariable("TRELVANOMIST_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trelvanomist");
}

QString banco() { return caminho() + QStringLiteral("/banco"); }
QString imgs() { return caminho() + QStringLiteral("/Imgs"); }
QString videos() { return caminho() + QStringLiteral("/videos"); }
QString reports() { return caminho() + QStringLiteral("/Reports"); }

bool NomeArquivoSeguro(const QString& nome) {
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") && !nome.contains('/') &&
           !nome.contains('\\') && !nome.contains(QChar(0)) && !nome.contains(':');
}

QString DBPath(const QString& FileName) {
    if (!NomeArquivoSeguro(FileName))
        throw AppError(QStringLiteral("Nome de arquivo de banco de dados inválido: \"%1\".").arg(FileName));
    return banco() + '/' + FileName;
}

void CriarPastaBanco() {
    if (!QDir().mkpath(banco()))
        throw AppError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(banco()));
}

} // namespace DataRoot
