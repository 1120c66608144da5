#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The application's own writer for upload documents: members keep the order they were put in and the
// bytes of ToString are part of the contract with the factory servers.
enum class TJSONValueType { jvObject, jvArray, jvString, jvInteger, jvDouble, jvBoolean, jvDateTime };

class TJSONObject;
class TJSONArray;

struct TJSONValue {
    QString Key;
    TJSONValueType Kind = TJSONValueType::jvString;
    QVariant Value;
    std::unique_ptr<TJSONObject> Object;
    std::unique_ptr<TJSONArray> Array;
};

class TJSONObject {
public:
    TJSONObject();
    ~TJSONObject();
    TJSONObject(const TJSONObject&) = delete;
    TJSONObject& operator=(const TJSONObject&) = delete;

    // A key already present keeps its place and takes the new value; a new key is appended.
    TJSONObject& put(const QString& key, bool valor);
    TJSONObject& put(const QString& key, int valor);
    TJSONObject& put(const QString& key, qint64 valor);
    TJSONObject& put(const QString& key, double valor);
    TJSONObject& put(const QString& key, const QString& valor);
    TJSONObject& put(const QString& key, const char* valor) { return put(key, QString::fromUtf8(valor)); }
    TJSONObject& put(const QString& key, std::unique_ptr<TJSONObject> valor);
    TJSONObject& put(const QString& key, std::unique_ptr<TJSONArray> valor);

    bool has(const QString& key) const;
    // Each raises AppError "Não existe um elemento JSON com a chave especificada." for a missing key.
    int getInt(const QString& key) const;
    double getDouble(const QString& key) const;
    QString getString(const QString& key) const;
    bool getBoolean(const QString& key) const;
    QDateTime getDateTime(const QString& key) const;
    TJSONObject& getJSONObject(const QString& key) const;
    TJSONArray& getJSONArray(const QString& key) const;

    int count() const { return FValues.size(); }
    const TJSONValue& item(int indice) const { return *FValues.at(indice); }

    QString ToString() const;

private:
    TJSONValue& slot(const QString& key, TJSONValueType kind);
    const TJSONValue& existente(const QString& key) const;
    QList<std::shared_ptr<TJSONValue>> FValues;
};

class TJSONArray {
public:
    int length() const { return FItems.size(); }
    TJSONObject& getJSONObject(int indice) const { return *FItems.at(indice); }
    // Takes ownership and returns the added object.
    TJSONObject& addJSONObject(std::unique_ptr<TJSONObject> objeto);
    TJSONObject& addJSONObject();
    QString ToString() const;

private:
    QList<std::shared_ptr<TJSONObject>> FItems;
};

// A text as a standard JSON string: the factory servers read the documents with a strict JSON parser, so
// a quote, a backslash, a line break or a tab typed by the user arrives as typed.
QString EscreverStringJSON(const QString& texto);
