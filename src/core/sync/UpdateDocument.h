#pragma once

#include "json/JsonView.h"

#include <QByteArray>

// The update document of the factory gateway, validated whole before anything is applied and then read in
// place: a large catalogue costs its own bytes and little more.
class UpdateDocument {
public:
    // Raises AppError when the text is not one well-formed JSON object.
    explicit UpdateDocument(QByteArray texto);
    UpdateDocument(const UpdateDocument&) = delete;
    UpdateDocument& operator=(const UpdateDocument&) = delete;

    const JsonObjectView& raiz() const { return FRaiz; }
    // The server's time of this document, recorded as every area's date after a clean run.
    QString datasincronia() const { return FRaiz.getString(QLatin1String("datasincronia")); }
    int total() const { return FRaiz.getInt(QLatin1String("total")); }
    int imagens() const { return FRaiz.getInt(QLatin1String("imagens")); }
    qsizetype tamanho() const { return FTexto.size(); }

private:
    QByteArray FTexto;
    JsonObjectView FRaiz;
};
