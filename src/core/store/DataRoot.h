#pragma once

#include <QString>

// The data root and its sub-paths. TRELVANOMIST_ROOT overrides the default
// (the user's data folder + "/Trelvanomist").
namespace DataRoot {
QString caminho();
QString banco();   // databases: the manager file and one file per factory
QString imgs();    // exported pictures
QString videos();  // downloaded videos
QString reports(); // the printed order
// Where a downloaded video lives: videos/<configuration key>/ + "det" (a product detail) or "mark" (a
// marketing item) + id + extension (".avi" when the server gives none). The downloads, the players and the
// export all take the path from here. Empty when the key, id or extension from the server is not a bare,
// plain name.
enum class OrigemVideo { Detalhe, Marketing };
QString ArquivoVideo(const QString& chave, OrigemVideo origem, const QString& id, const QString& extensao);
// Full path of a database file inside banco/. The name comes from the server, so only a bare file name
// is accepted; anything with a path separator or ".." raises AppError.
QString DBPath(const QString& FileName);
bool NomeArquivoSeguro(const QString& nome);
// Creates the data root and banco/ when missing, both private to the user (0700); existing ones open
// to others are closed.
void CriarPastaBanco();
} // namespace DataRoot
