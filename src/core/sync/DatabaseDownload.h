#pragma once

#include <QString>

class QUrl;
class TVXNetHTTPRequest;
class TdmGlobal;

// Database files that arrive whole from a server (store/DatabaseFiles checks and swaps them).

// TrocarBanco from any thread: the swap runs on the main thread, where the screens' connections (`telas`)
// live, and the caller waits for it.
bool TrocarBancoDaTarefa(const QString& original, const QString& novo, TdmGlobal* telas);

// Fetches the database at `url` into `arquivo` as every downloaded database arrives: streamed into a file
// beside it, checked as an SQLite file, then swapped in (TrocarBancoDaTarefa). False, with `arquivo`
// untouched, when a step failed.
bool BaixarBanco(TVXNetHTTPRequest& http, const QUrl& url, const QString& arquivo, TdmGlobal* telas);
