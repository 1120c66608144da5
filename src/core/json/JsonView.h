#pragma once

#include "app/AppError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <deque>
#include <vector>

// Reading a large JSON text in place, without building a tree: a catalogue document of tens of megabytes
// is validated once and then walked element by element, every value a view into the text. The accessors
// follow JsonRegras, so values and error texts are those of JsonObjectReader.

enum class JsonKind { Object, Array, String, Number, True, False, Null };

// The bytes of one value of a validated text, from its first to its last character.
struct JsonSpan {
    const char* inicio = nullptr;
    const char* fim = nullptr;
    JsonKind kind() const;
    QByteArrayView bytes() const { return QByteArrayView(inicio, fim - inicio); }
    // The value as a QJsonValue (strings unescaped, containers parsed).
    QJsonValue toJsonValue() const;
};

// Checks that `texto` is exactly one well-formed JSON value in UTF-8 and returns it; otherwise raises
// AppError "Resposta inválida do servidor: …". The views below rely on this check.
JsonSpan ValidarJson(QByteArrayView texto);

class JsonArrayView;

// The members of one object, found by a single pass over its text.
class JsonObjectView {
public:
    JsonObjectView() = default;
    explicit JsonObjectView(JsonSpan objeto) { ler(objeto); }
    // Points this view at another object, keeping its storage (for walking long arrays).
    void ler(JsonSpan objeto);

    bool has(QLatin1String key) const { return achar(key) != nullptr; }
    QString getString(QLatin1String key) const;
    bool getBoolean(QLatin1String key) const;
    int getInt(QLatin1String key) const;
    double getDouble(QLatin1String key) const;
    QDateTime getDateTime(QLatin1String key) const;
    JsonArrayView getJSONArray(QLatin1String key) const;
    JsonObjectView getJSONObject(QLatin1String key) const;

    // getString's text in UTF-8: a view into the document for a plain string, otherwise a copy this view
    // keeps until it is re-pointed.
    QByteArrayView texto(QLatin1String key) const;
    // getString(key) == "S", the flag convention of the server.
    bool simNao(QLatin1String key) const { return texto(key) == QByteArrayView("S"); }
    // The member's JSON text as written (the member must exist, as for getString).
    QByteArrayView json(QLatin1String key) const;
    JsonSpan span() const { return FSpan; }

private:
    struct Membro {
        QByteArrayView chave;
        JsonSpan valor;
        bool escapado = false; // a string value holding escapes
    };
    const Membro* achar(QLatin1String key) const;
    const Membro& exigir(QLatin1String key) const;

    JsonSpan FSpan;
    std::vector<Membro> FMembros;
    std::deque<QByteArray> FChaves;         // unescaped keys that held escapes
    mutable std::deque<QByteArray> FCopias; // texts that could not be views
};

// An array, walked element by element.
class JsonArrayView {
public:
    JsonArrayView() = default;
    explicit JsonArrayView(JsonSpan lista)
        : FSpan(lista) {}

    // Calls f(const JsonObjectView&) for every element in order; an element that is not an object
    // raises "TJSONArray[i] is not a TJSONObject.". The view passed is reused between calls.
    template <typename F> void paraCada(F&& f) const {
        JsonObjectView elemento;
        int indice = 0;
        for (JsonSpan s = primeiro(); s.inicio; s = proximo(s)) {
            elemento.ler(exigirObjeto(s, indice++));
            f(static_cast<const JsonObjectView&>(elemento));
        }
    }
    // Every element's span, objects or not.
    std::vector<JsonSpan> elementos() const;
    bool vazia() const { return primeiro().inicio == nullptr; }
    JsonSpan span() const { return FSpan; }

private:
    // The first element, or an empty span; the element after `anterior`, or an empty span.
    JsonSpan primeiro() const;
    JsonSpan proximo(JsonSpan anterior) const;
    static JsonSpan exigirObjeto(JsonSpan elemento, int indice);
    JsonSpan FSpan;
};
