/*
 * Works out where the program keeps its databases, images, videos and reports, all below one root
 * folder that an environment variable can replace. The path functions only build text;
 * CriarPastaBanco alone creates folders. Names that come from outside are checked before they
 * become part of a path.
 */
#include "DataRoot.h"

#include "app/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace DataRoot {

namespace {
constexpr QFile::Permissions kSoDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder, created or found, open to its owner alone: the databases hold the password digests.
bool criarPrivada(const QString& pasta) {
    const QFileInfo info(pasta);
    if (!info.exists()) {
        // Parents get default permissions, and only the last folder gets kSoDono. A failure here
        // shows up as the mkdir below failing.
        QDir().mkpath(info.absolutePath());
        return QDir().mkdir(pasta, kSoDono);
    }
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // An existing folder passes when group and others have no rights, or when those rights can be
    // removed: 0755 is changed to 0700. A plain file of that name fails.
    return info.isDir() && (!(info.permissions() & outros) || QFile::setPermissions(pasta, kSoDono));
}
} // namespace

QString caminho() {
    const QString env = qEnvironmentVariable("TRELVANOMIST_ROOT");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trelvanomist");
}

QString banco() {
    return caminho() + QStringLiteral("/banco");
}
QString imgs() {
    return caminho() + QStringLiteral("/Imgs");
}
QString videos() {
    return caminho() + QStringLiteral("/videos");
}
QString reports() {
    return caminho() + QStringLiteral("/Reports");
}

QString ArquivoVideo(const QString& chave, OrigemVideo origem, const QString& id, const QString& extensao) {
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_-]+$"));
    static const QRegularExpression plana(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    const QString ext = extensao.isEmpty() ? QStringLiteral(".avi") : extensao;
    // Neither the key nor the id may hold a dot or a separator, which keeps the result exactly one
    // folder below videos(). Key "abc", Detalhe, id "12" and no extension give abc/det12.avi; a
    // rejected part gives an empty string, not an exception.
    if (!simples.match(chave).hasMatch() || !simples.match(id).hasMatch() || !plana.match(ext).hasMatch())
        return {};
    const QString prefixo = origem == OrigemVideo::Detalhe ? QStringLiteral("det") : QStringLiteral("mark");
    return videos() + '/' + chave + '/' + prefixo + id + ext;
}

bool NomeArquivoSeguro(const QString& nome) {
    // Besides separators, a colon is refused because Windows reads it as a drive or stream mark,
    // and a null character because system calls would end the name there.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
           !nome.contains('/') && !nome.contains('\\') && !nome.contains(QChar(0)) && !nome.contains(':');
}

QString DBPath(const QString& FileName) {
    if (!NomeArquivoSeguro(FileName))
        throw AppError(QStringLiteral("Nome de arquivo de banco de dados inválido: \"%1\".").arg(FileName));
    return banco() + '/' + FileName;
}

void CriarPastaBanco() {
    // The root must come first: if banco() did, mkpath would create the root as a mere parent,
    // with default permissions.
    for (const QString& pasta : {caminho(), banco()})
        if (!criarPrivada(pasta))
            throw AppError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
}

} // namespace DataRoot
