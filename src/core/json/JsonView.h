#pragma once

#include "app/AppError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <bitset>
#include <deque>
#include <memory>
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
class JsonObjectView;

// Where every container of a validated text ends, noted while validating: skipping a large array then costs
// a search instead of a pass over its bytes.
class JsonIndice {
public:
    // The end of the container starting at `inicio`, or nullptr when it is not known.
    const char* fimDe(const char* inicio) const;

private:
    friend JsonObjectView ValidarObjetoJson(QByteArrayView texto);
    const char* FBase = nullptr;
    std::vector<std::pair<quint32, quint32>> FConteineres; // start and end offsets, by start
};

// The same check for a text that must be one object, which is read in the same pass.
JsonObjectView ValidarObjetoJson(QByteArrayView texto);

// The members of one object, found by a single pass over its text.
class JsonObjectView {
public:
    JsonObjectView() = default;
    explicit JsonObjectView(JsonSpan objeto) { ler(objeto); }
    // Points this view at another object, keeping its storage (for walking long arrays).
    void ler(JsonSpan objeto);
    // The same for the object starting at `inicio` within text ending at `limite`; returns the object's end.
    const char* lerEm(const char* inicio, const char* limite);

    bool has(QLatin1String key) const { return achar(key) != nullptr; }
    QString getString(QLatin1String key) const;
    bool getBoolean(QLatin1String key) const;
    int getInt(QLatin1String key) const;
    double getDouble(QLatin1String key) const;
    QDateTime getDateTime(QLatin1String key) const;
    QDate getDate(QLatin1String key) const; // getDateTime's date alone
    JsonArrayView getJSONArray(QLatin1String key) const;
    JsonObjectView getJSONObject(QLatin1String key) const;

    // getString's text in UTF-8: a view into the document for a plain string, otherwise a copy this view
    // keeps until it is re-pointed.
    QByteArrayView texto(QLatin1String key) const;
    // getString(key) == "S", the flag convention of the server.
    bool simNao(QLatin1String key) const { return texto(key) == QByteArrayView("S"); }
    // True for a view into the document's own bytes (as `texto` gives for plain strings): it stays valid as
    // long as the document, whatever this view reads next.
    bool doDocumento(QByteArrayView v) const { return v.data() >= FSpan.inicio && v.data() <= FSpan.fim; }
    // The member's JSON text as written (the member must exist, as for getString).
    QByteArrayView json(QLatin1String key) const;
    JsonSpan span() const { return FSpan; }

private:
    struct Membro {
        QByteArrayView chave;
        JsonSpan valor;
        bool escapado = false; // a string value holding escapes
    };
    // Appends a member; a key written twice keeps its last value, as the tree reader reads it.
    void acrescentar(const Membro& m);
    const Membro* achar(QLatin1String key) const;
    const Membro& exigir(QLatin1String key) const;

    friend JsonObjectView ValidarObjetoJson(QByteArrayView texto);
    friend class JsonArrayView;
    JsonSpan FSpan;
    std::vector<Membro> FMembros;
    std::bitset<256> FChavesVistas; // by a hash of the key: most objects are checked for repeats at no cost
    const JsonIndice* FIndice = nullptr;           // of the document the object belongs to, when it has one
    std::shared_ptr<const JsonIndice> FDonoIndice; // held by the document's own view
    mutable size_t FProximo = 0;                   // where the next search starts
    std::deque<QByteArray> FChaves;                // unescaped keys that held escapes
    mutable std::deque<QByteArray> FCopias;        // texts that could not be views
};

// An array, walked element by element.
class JsonArrayView {
public:
    JsonArrayView() = default;
    explicit JsonArrayView(JsonSpan lista, const JsonIndice* indice = nullptr)
        : FSpan(lista)
        , FIndice(indice) {}

    // Calls f(const JsonObjectView&) for every element in order; an element that is not an object
    // raises "TJSONArray[i] is not a TJSONObject.". The view passed is reused between calls.
    template <typename F> void paraCada(F&& f) const {
        JsonObjectView elemento;
        elemento.FIndice = FIndice;
        int indice = 0;
        for (const char* p = primeiro(); p;) {
            exigirObjeto(p, indice++);
            const char* fim = elemento.lerEm(p, FSpan.fim);
            f(static_cast<const JsonObjectView&>(elemento));
            p = seguinte(fim);
        }
    }
    // Every element's span, objects or not.
    std::vector<JsonSpan> elementos() const;
    bool vazia() const { return primeiro() == nullptr; }
    JsonSpan span() const { return FSpan; }

private:
    // Where the first element starts, or nullptr; where the element after the one ending at `fimAnterior`
    // starts, or nullptr.
    const char* primeiro() const;
    const char* seguinte(const char* fimAnterior) const;
    static void exigirObjeto(const char* elemento, int indice);
    JsonSpan FSpan;
    const JsonIndice* FIndice = nullptr;
};
