/*
 * Checks the whole text once on construction; FRaiz then reads from FTexto, which must stay
 * unchanged.
 */
#include "UpdateDocument.h"

UpdateDocument::UpdateDocument(QByteArray texto)
    : FTexto(std::move(texto)) {
    const JsonSpan raiz = ValidarJson(FTexto);
    if (raiz.kind() != JsonKind::Object)
        throw AppError(QStringLiteral("Resposta inválida do servidor: um objeto JSON era esperado."));
    FRaiz.ler(raiz);
}
