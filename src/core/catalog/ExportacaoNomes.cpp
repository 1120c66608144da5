/*
 * Builds names and paths for exported files: one function cleans a text, one picks an extension
 * from a picture's leading bytes, and the last joins the name to the folder and throws when the
 * result is not directly inside it.
 */
#include "ExportacaoNomes.h"

#include "app/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString NomeArquivoSeguro(const QString& texto) {
    // Single dots stay, so "a.b" is unchanged, while "../x" becomes "__x".
    static const QRegularExpression proibidos(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f\\x7f]|\\.{2,}"));
    QString nome = texto;
    nome.replace(proibidos, QStringLiteral("_"));
    // A lone "." passes the pattern but names the folder itself.
    return nome.isEmpty() || nome == QLatin1String(".") ? QStringLiteral("_") : nome;
}

QString ExtensaoImagem(const QByteArray& imagem) {
    struct Assinatura {
        int inicio;
        QByteArray bytes;
        const char* extensao;
    };
    static const Assinatura assinaturas[] = {
        {0, QByteArray("\x89PNG\r\n\x1a\n", 8), ".png"},
        {0, QByteArray("\xff\xd8\xff", 3), ".jpg"},
        {0, QByteArray("GIF8"), ".gif"},
        {8, QByteArray("WEBP"), ".webp"},
        {0, QByteArray("BM"), ".bmp"},
    };
    for (const Assinatura& a : assinaturas) {
        // WebP is a RIFF container: "RIFF", the size, then "WEBP".
        if (a.inicio > 0 && !imagem.startsWith("RIFF")) continue;
        // mid() returns fewer bytes when the input is short, so an empty picture matches nothing
        // and falls through to ".png".
        if (imagem.mid(a.inicio, a.bytes.size()) == a.bytes) return QString::fromLatin1(a.extensao);
    }
    return QStringLiteral(".png");
}

QString CaminhoNaPasta(const QString& pasta, const QString& nome) {
    const QString base = QDir::cleanPath(QDir(pasta).absolutePath());
    const QString caminho = QDir::cleanPath(base + '/' + nome);
    if (QFileInfo(caminho).absolutePath() != base)
        throw AppError(QStringLiteral("Nome de arquivo inválido para exportação: \"%1\".").arg(nome));
    return caminho;
}
