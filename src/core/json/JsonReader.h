#pragma once

#include "app/AppError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class JsonArrayReader;

// Reading server answers with the accessor rules the whole application relies on; a missing key or a
// value of the wrong kind raises AppError with the texts the catalogue steps report.
class JsonObjectReader {
public:
    JsonObjectReader() = default;
    explicit JsonObjectReader(QJsonObject objeto)
        : FObjeto(std::move(objeto)) {}

    bool has(const QString& key) const { return FObjeto.contains(key); }
    // A string without quotes, a number or literal as written, "null" for null.
    QString getString(const QString& key) const;
    // true/false literals or the strings "true"/"false" in any case.
    bool getBoolean(const QString& key) const;
    // A number's integer value, a decimal string truncated; 0 on any error.
    int getInt(const QString& key) const;
    // A number, or a string with "." as decimal separator.
    double getDouble(const QString& key) const;
    // "dd.MM.yyyy" when the third character is ".", otherwise the regional date format; an unreadable
    // text gives an invalid QDateTime (the zero date).
    QDateTime getDateTime(const QString& key) const;
    JsonArrayReader getJSONArray(const QString& key) const;
    JsonObjectReader getJSONObject(const QString& key) const;

    const QJsonObject& json() const { return FObjeto; }

private:
    std::optional<QJsonValue> valor(const QString& key) const;
    QJsonObject FObjeto;
};

class JsonArrayReader {
public:
    JsonArrayReader() = default;
    explicit JsonArrayReader(QJsonArray lista)
        : FLista(std::move(lista)) {}

    int length() const { return int(FLista.size()); }
    JsonObjectReader getJSONObject(int indice) const;
    // An element's text by the same rule as JsonObjectReader::getString.
    QString getString(int indice) const;
    const QJsonArray& json() const { return FLista; }

private:
    QJsonArray FLista;
};

// The text of a JSON value by the getString rule.
QString TextoJson(const QJsonValue& valor);

// The accessor rules on one member's value, `valor` being null when the key is missing. Shared by every
// reader of server answers, so values and error texts are the same whichever reader is used.
namespace JsonRegras {
QString getString(const QString& key, const QJsonValue* valor);
bool getBoolean(const QString& key, const QJsonValue* valor);
int getInt(const QJsonValue* valor);
double getDouble(const QString& key, const QJsonValue* valor);
QDateTime getDateTime(const QString& key, const QJsonValue* valor);
// getDateTime's date alone (invalid for the zero date), without building a local date-time.
QDate getDate(const QString& key, const QJsonValue* valor);
// "TJSONObject[" + key as a JSON string + "] " + fim.
QString erro(const QString& key, const QString& fim);
} // namespace JsonRegras

// Parses an answer that must be an object or an array; malformed text raises AppError.
JsonObjectReader LerObjetoJson(const QByteArray& texto);
JsonArrayReader LerListaJson(const QByteArray& texto);
