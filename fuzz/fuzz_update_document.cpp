// The catalogue import: an update document from the gateway applied to an empty factory database. A
// malformed document or a bad element must end as AppError or as the failed steps the import reports.
#include "FuzzSupport.h"

#include "sync/CatalogImport.h"
#include "sync/MediaFiles.h"
#include "sync/UpdateDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QSqlDatabase db = FabricaVazia();
    try {
        const UpdateDocument documento(Entrada(data, size));
        ListaMidias(documento.raiz());
        ImportarDocumento(db, documento, 10);
    } catch (const AppError&) {
    }
    return 0;
}
