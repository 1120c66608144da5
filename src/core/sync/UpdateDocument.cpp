#include "UpdateDocument.h"

UpdateDocument::UpdateDocument(QByteArray texto)
    : FTexto(std::move(texto))
    , FRaiz(ValidarObjetoJson(FTexto)) {}
