#pragma once

#include <QByteArray>
#include <QString>

// Files that must survive a crash or a power loss: the new content is written beside its place, synced,
// and renamed over the old file in one step; the folder is then synced so that the rename is on disk too.
// At no moment is the file missing or half written.
namespace DurableFile {

// Writes `dados` as the whole content of `caminho`, readable by the user alone (0600). Raises AppError
// naming the file when it cannot.
void GravarPrivado(const QString& caminho, const QByteArray& dados);

// Puts the complete file `novo` in the place of `destino` (replacing it when present) with one rename,
// after syncing `novo`. False, with both files as they were, when it cannot.
bool Substituir(const QString& novo, const QString& destino);

} // namespace DurableFile
