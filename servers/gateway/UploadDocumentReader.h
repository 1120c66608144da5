#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace servers {

// Reads the `envio` documents of the uploads the way a factory server does.
namespace UploadDocumentReader {

// The order documents come from the application's own writer, whose string escaping is not JSON's:
// one level of backslash escaping is removed first (a backslash and any character become that character),
// then the text is parsed leniently (raw control characters and unknown escapes are kept as written).
std::optional<QJsonObject> lerPedido(const QString& envio);
// Customer and visit documents are plain JSON (still read leniently).
std::optional<QJsonObject> lerDocumento(const QString& envio);
// `OBSREPRES_CL` arrives as UTF-8 bytes re-read as Windows-1252 characters; this undoes it. Text that is not
// so encoded comes back unchanged.
QString desfazerDuplaCodificacao(const QString& texto);

} // namespace UploadDocumentReader

} // namespace servers
