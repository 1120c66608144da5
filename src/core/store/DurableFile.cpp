/*
 * Replaces files through a synced file and a rename, on POSIX calls. GravarPrivado builds the new
 * content in a temporary file beside the target, while Substituir takes a file that is already
 * complete. Both sync the content before the rename, then the folder.
 */
#include "DurableFile.h"

#include "app/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace DurableFile {
namespace {

bool sincronizar(const QString& caminho, int modo) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The rename is only durable once the folder that holds the name is synced.
bool sincronizarPasta(const QString& arquivo) {
    return sincronizar(QFileInfo(arquivo).absolutePath(), O_RDONLY | O_DIRECTORY);
}

bool renomear(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

} // namespace

void GravarPrivado(const QString& caminho, const QByteArray& dados) {
    const QString temporario = caminho + QStringLiteral(".tmp");
    QFile::remove(temporario); // left by an interrupted write
    QFile arquivo(temporario);
    // The order counts: NewOnly needs the old temporary gone, and flush() hands Qt's buffer to the
    // system before fsync. The first failing step skips the rest.
    const bool escrito =
        arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) &&
        arquivo.write(dados) == dados.size() && arquivo.flush() && ::fsync(arquivo.handle()) == 0;
    arquivo.close();
    if (!escrito || !renomear(temporario, caminho)) {
        QFile::remove(temporario);
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
    }
    sincronizarPasta(caminho);
}

bool Substituir(const QString& novo, const QString& destino) {
    // Without the sync before it, a power loss could leave the new name on incomplete content.
    if (!sincronizar(novo, O_RDONLY) || !renomear(novo, destino)) return false;
    sincronizarPasta(destino);
    return true;
}

} // namespace DurableFile
