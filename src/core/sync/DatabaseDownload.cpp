/*
 * Streams a database to a ".download" file beside the target and hands it over for the swap only
 * after it passes the SQLite check, so a broken transfer never reaches the target.
 */
#include "DatabaseDownload.h"

#include "net/MainThread.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/DatabaseFiles.h"

#include <QFile>

bool TrocarBancoDaTarefa(const QString& original, const QString& novo, TdmGlobal* telas) {
    bool trocado = false;
    RunOnMainThreadAndWait([&] { trocado = TrocarBanco(original, novo, telas); });
    return trocado;
}

bool BaixarBanco(TVXNetHTTPRequest& http, const QUrl& url, const QString& arquivo, TdmGlobal* telas) {
    const QString temporario = arquivo + QStringLiteral(".download");
    QFile recebido(temporario);
    if (!recebido.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    http.Destino = &recebido;
    // The flush comes before the size test so that bytes still buffered count, and a failed write
    // is caught.
    const bool gravado = http.Get(url).Sucesso && recebido.flush() && recebido.size() > 0;
    // `http` outlives this function but `recebido` does not, so the pointer is cleared on success
    // and failure alike.
    http.Destino = nullptr;
    recebido.close();
    if (gravado && ProblemaArquivoSqlite(temporario).isEmpty() &&
        TrocarBancoDaTarefa(arquivo, temporario, telas))
        return true;
    QFile::remove(temporario);
    return false;
}
