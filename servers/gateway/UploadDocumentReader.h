#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace servers {

// Reads the `envio` documents of the uploads the way a factory server does.
namespace UploadDocumentReader {

// Every document (order, customer, visit) is standard JSON, read strictly: anything a strict parser refuses
// is an invalid document.
std::optional<QJsonObject> lerDocumento(const QString& envio);
// `OBSREPRES_CL` arrives as UTF-8 bytes re-read as Windows-1252 characters; this undoes it. Text that is not
// so encoded comes back unchanged.
QString desfazerDuplaCodificacao(const QString& texto);

} // namespace UploadDocumentReader

} // namespace servers
