// The two JSON readers: the tree reader of small answers and the in-place reader of update documents. A
// malformed text must be refused with AppError; a text both accept must read the same through both, as
// the in-place reader promises.
#include "FuzzSupport.h"

#include "json/JsonReader.h"
#include "json/JsonView.h"

#include <QJsonArray>
#include <cmath>
#include <cstring>
#include <optional>

namespace {
constexpr int kProfundidade = 6;

// A reading's outcome: the value, or the error text.
template <typename F> QString resultado(F&& ler) {
    try {
        return QStringLiteral("=") + ler();
    } catch (const AppError& e) {
        return QStringLiteral("!") + e.mensagem();
    }
}

QString numero(double v) {
    return std::isnan(v) ? QStringLiteral("nan") : QString::number(v, 'g', 17);
}

void comparar(const JsonObjectReader& arvore, const JsonObjectView& vista, int profundidade);

void compararListas(const JsonArrayReader& arvore, const JsonArrayView& vista, int profundidade) {
    const std::vector<JsonSpan> elementos = vista.elementos();
    if (qsizetype(elementos.size()) != arvore.length()) Violacao("as listas têm tamanhos diferentes");
    for (int i = 0; i < arvore.length(); ++i) {
        if (resultado([&] { return arvore.getString(i); }) !=
            resultado([&] { return TextoJson(elementos[size_t(i)].toJsonValue()); }))
            Violacao("um elemento de lista é lido de modos diferentes");
        if (arvore.json().at(i).isObject())
            comparar(arvore.getJSONObject(i), JsonObjectView(elementos[size_t(i)]), profundidade + 1);
    }
}

void comparar(const JsonObjectReader& arvore, const JsonObjectView& vista, int profundidade) {
    if (profundidade > kProfundidade) return;
    for (const QString& chave : arvore.json().keys()) {
        const QByteArray utf8 = chave.toUtf8();
        // The in-place reader takes Latin-1 keys, as every key the servers send is. A key that does not
        // come back the same from its bytes (a lone surrogate escape turns into "?") cannot be asked for.
        if (utf8.size() != chave.size() || QString::fromLatin1(utf8) != chave) continue;
        const QLatin1String k(utf8);
        if (!vista.has(k)) Violacao("um membro some no leitor no lugar");
        if (resultado([&] { return arvore.getString(chave); }) !=
            resultado([&] { return vista.getString(k); }))
            Violacao("getString difere");
        if (arvore.getInt(chave) != vista.getInt(k)) Violacao("getInt difere");
        if (resultado([&] { return numero(arvore.getDouble(chave)); }) !=
            resultado([&] { return numero(vista.getDouble(k)); }))
            Violacao("getDouble difere");
        if (resultado([&] { return QString::number(arvore.getBoolean(chave)); }) !=
            resultado([&] { return QString::number(vista.getBoolean(k)); }))
            Violacao("getBoolean difere");
        if (resultado([&] { return arvore.getDateTime(chave).toString(Qt::ISODateWithMs); }) !=
            resultado([&] { return vista.getDateTime(k).toString(Qt::ISODateWithMs); }))
            Violacao("getDateTime difere");
        const QJsonValue valor = arvore.json().value(chave);
        if (valor.isObject())
            comparar(arvore.getJSONObject(chave), vista.getJSONObject(k), profundidade + 1);
        else if (valor.isArray())
            compararListas(arvore.getJSONArray(chave), vista.getJSONArray(k), profundidade + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray texto = Entrada(data, size);
    std::optional<JsonObjectReader> arvore;
    try {
        arvore = LerObjetoJson(texto);
    } catch (const AppError&) {
    }
    // The in-place reader is the stricter one (raw control characters, broken UTF-8): what it accepts and
    // the tree reader also accepts must read the same.
    try {
        const JsonObjectView vista = ValidarObjetoJson(texto);
        if (arvore) comparar(*arvore, vista, 0);
    } catch (const AppError&) {
    }
    try {
        const JsonArrayReader lista = LerListaJson(texto);
        compararListas(lista, JsonArrayView(ValidarJson(texto)), 0);
    } catch (const AppError&) {
    }
    return 0;
}
