/*
 * Prepares failures one at a time and later gathers them into a single JSON document. The document
 * copies each failure's fields as they are, so the cleaning and hex encoding must already have
 * been done by NovaFalha.
 */
#include "ErrorReport.h"

#include "app/uFuncoes.h"
#include "json/uVXJson.h"

TFalha NovaFalha(const QString& Metodo, const QString& Mensagem, const QString& DataLog) {
    QString mensagem = Mensagem;
    mensagem.remove('"').remove('\'');
    return {Metodo, mensagem, StringToHex(DataLog)};
}

QString DocumentoFalhas(const QList<TFalha>& falhas, const QString& user, const QString& source,
                        const QString& marcador, const QString& versao) {
    TJSONObject doc;
    doc.put(QStringLiteral("user"), user);
    doc.put(QStringLiteral("source"), source);
    // The order of the three parts matters: the same texts joined differently give another hash.
    doc.put(QStringLiteral("key"), HashMD5(marcador + user + source));
    doc.put(QStringLiteral("version"), versao);
    doc.put(QStringLiteral("os"), QStringLiteral("Windows"));
    auto erros = std::make_unique<TJSONArray>();
    for (const TFalha& f : falhas) {
        // The reference points at the object inside the array, so filling it fills the document;
        // an empty list still sends an empty "errors" array.
        TJSONObject& item = erros->addJSONObject();
        item.put(QStringLiteral("method"), f.Metodo);
        item.put(QStringLiteral("message"), f.Mensagem);
        item.put(QStringLiteral("datalog"), f.DataLog);
    }
    doc.put(QStringLiteral("errors"), std::move(erros));
    return doc.ToString();
}
