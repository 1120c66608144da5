#pragma once

#include <QByteArray>
#include <QString>

// Names of exported files. Codes and descriptions come from the server, so they are made safe as file names
// before they reach a path.

// `texto` as one bare file name: path separators, characters that file systems reserve and control
// characters become "_", and so does every run of two or more dots; an empty text becomes "_".
QString NomeArquivoSeguro(const QString& texto);

// The extension of a stored picture by its first bytes: ".png", ".jpg", ".gif", ".webp" or ".bmp"; a format
// not recognised keeps ".png".
QString ExtensaoImagem(const QByteArray& imagem);

// The full path of `nome` (already made safe) in `pasta`. Raises AppError when it would fall outside it.
QString CaminhoNaPasta(const QString& pasta, const QString& nome);
