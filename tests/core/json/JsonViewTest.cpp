/*
 * Checks the JSON view, which reads members straight from the validated text, against the reader
 * that builds objects. Both are asked for the same keys through every accessor used here, and
 * their values or error messages must match. Other tests cover raw slices of the text, nested
 * containers, repeated keys, malformed input and numbers outside the range of a double. A view
 * comes either from ValidarObjetoJson or from a JsonObjectView over the result of ValidarJson, and
 * both ways must read alike.
 */
#include "json/JsonView.h"
#include "json/JsonReader.h"
#include "json/NumeroForaDoAlcance.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// What an accessor gives, or the text of its error, so both readers can be compared.
template <typename F> QString resultado(F&& f) {
    try {
        QVariant v = f();
        // Dates are compared in one ISO form. An invalid date becomes an empty string here, which
        // keeps it apart from an accessor that threw.
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate);
        return v.toString();
    } catch (const AppError& e) {
        return QStringLiteral("erro: ") + e.mensagem();
    }
}

// The raw string leaves the backslashes for the JSON parsers to decode. The members include a
// surrogate pair, numbers written as text with spaces or a comma, a value above the 32-bit limit
// of 2147483647, and a key whose first letter is escaped.
const QByteArray kObjeto = R"({"s":"texto","esc":"a\"b\\c\u00e9\ud83d\ude00\n","n":12,"f":-1.5e2,"nulo":null,
    "b":"TRUE","bf":false,"bt":true,"ns":" 7.9 ","nv":"7,9","d":"05.02.2026","dr":"05/02/2026 10:30:00","dx":"ontem",
    "lista":[1,{"a":1}],"obj":{"x":"y"},"vazio":"","acentuado":"São João","grande":3000000000,"\u0063have":"escapada"})";

// No fixed values are expected here: a change to one reader's rules has to be made in the other as
// well, or this test fails.
TEST(JsonView, AcessoresDaoOMesmoQueOLeitorDeObjetos) {
    const JsonObjectReader leitor = LerObjetoJson(kObjeto);
    const JsonObjectView view(ValidarJson(kObjeto));
    // "chave" is found only if the escaped key is decoded before comparing, and "ausente"
    // exercises the path of a missing key.
    const QStringList chaves = {"s",   "esc",   "n",         "f",      "nulo",  "b",      "bf",
                                "bt",  "ns",    "nv",        "d",      "dr",    "dx",     "lista",
                                "obj", "vazio", "acentuado", "grande", "chave", "ausente"};
    for (const QString& chave : chaves) {
        // QLatin1String does not own its characters, so k has to live as long as key.
        const QByteArray k = chave.toLatin1();
        const QLatin1String key(k);
        SCOPED_TRACE(k.constData());
        EXPECT_EQ(resultado([&] { return QVariant(view.getString(key)); }),
                  resultado([&] { return QVariant(leitor.getString(chave)); }));
        EXPECT_EQ(resultado([&] { return QVariant(view.getInt(key)); }),
                  resultado([&] { return QVariant(leitor.getInt(chave)); }));
        EXPECT_EQ(resultado([&] { return QVariant(view.getDouble(key)); }),
                  resultado([&] { return QVariant(leitor.getDouble(chave)); }));
        EXPECT_EQ(resultado([&] { return QVariant(view.getBoolean(key)); }),
                  resultado([&] { return QVariant(leitor.getBoolean(chave)); }));
        EXPECT_EQ(resultado([&] { return QVariant(view.getDateTime(key)); }),
                  resultado([&] { return QVariant(leitor.getDateTime(chave)); }));
        // Most keys hold no list, so this compares mainly the error texts of the two readers.
        EXPECT_EQ(resultado([&] { return QVariant(view.getJSONArray(key).vazia()); }),
                  resultado([&] { return QVariant(leitor.getJSONArray(chave).length() == 0); }));
        EXPECT_EQ(resultado([&] { return QVariant(view.getJSONObject(key).has(QLatin1String("x"))); }),
                  resultado([&] { return QVariant(leitor.getJSONObject(chave).has("x")); }));
        EXPECT_EQ(view.has(key), leitor.has(chave));
        // getString throws on a missing key, and this call is not wrapped by resultado, so absent
        // keys are skipped.
        if (leitor.has(chave)) {
            EXPECT_EQ(QString::fromUtf8(view.texto(key)), leitor.getString(chave));
        }
    }
}

TEST(JsonView, PercorreListasEGuardaOTextoComoVeio) {
    const QByteArray texto =
        R"({"itens": [ {"a": 1} , {"a": "2", "sub": [ {"b" : [1, 2]} ]} ], "outros": [1, "x"]})";
    const JsonObjectView raiz(ValidarJson(texto));
    QStringList vistos;
    // The number 1 and the text "2" both come out as strings.
    raiz.getJSONArray(QLatin1String("itens")).paraCada([&](const JsonObjectView& e) {
        vistos.append(e.getString(QLatin1String("a")));
    });
    EXPECT_EQ(vistos, QStringList({"1", "2"}));
    // json gives the slice as written, with the space after the comma kept, instead of writing the
    // value out again.
    EXPECT_EQ(raiz.json(QLatin1String("outros")), QByteArrayView(R"([1, "x"])"));
    EXPECT_EQ(raiz.getJSONArray(QLatin1String("outros")).elementos().size(), 2u);
    // paraCada accepts only objects. The first element is the number 1, so the error names index
    // 0.
    try {
        raiz.getJSONArray(QLatin1String("outros")).paraCada([](const JsonObjectView&) {});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.mensagem(), "TJSONArray[0] is not a TJSONObject.");
    }
    // White space between the brackets does not make the list count as filled.
    EXPECT_TRUE(JsonArrayView(ValidarJson("[ ]")).vazia());
}

// The document's own view comes from the validating pass, with the ends of its containers noted: it must
// read exactly what a view built by a second pass reads.
TEST(JsonView, ObjetoValidadoLeOMesmoQueUmaSegundaPassagem) {
    const QByteArray texto =
        R"( {"a" : [ {"x": "1", "l": [[], {"y": [1, {"z": "}]"}]}]}, {"x": "\"2\""} ], "b": {"c": []},
        "s": "t", "\u0064": 4 } )";
    const JsonObjectView indexado = ValidarObjetoJson(texto);
    const JsonObjectView relido(ValidarJson(texto));
    for (const JsonObjectView* v : {&indexado, &relido}) {
        QStringList vistos;
        v->getJSONArray(QLatin1String("a")).paraCada([&](const JsonObjectView& e) {
            vistos.append(e.getString(QLatin1String("x")));
            // Only the first element has "l". Its raw text, brackets within the string included,
            // must come back unchanged.
            if (e.has(QLatin1String("l"))) vistos.append(QString::fromUtf8(e.json(QLatin1String("l"))));
        });
        vistos.append(QString::fromUtf8(v->getJSONObject(QLatin1String("b")).json(QLatin1String("c"))));
        // "t" from "s" and 4 from the escaped key "d" join into "t4".
        vistos.append(v->getString(QLatin1String("s")) + v->getString(QLatin1String("d")));
        EXPECT_EQ(vistos, QStringList({"1", R"([[], {"y": [1, {"z": "}]"}]}])", "\"2\"", "[]", "t4"}));
    }
    // An array is valid JSON but not an object, so this entry point refuses it.
    EXPECT_THROW(ValidarObjetoJson("[1]"), AppError);
}

// A key written twice reads its last value, every time and in every view, as the tree reader reads it
// (found by fuzzing: the search that resumes after the last member found used to alternate between them).
TEST(JsonView, ChaveRepetidaLeOUltimoValor) {
    // "download" appears three times, as 1, 0 and 2, the last one with its first letter escaped.
    // The answer is 2 only if the escaped spelling counts as the same key.
    const QByteArray texto =
        R"({"download":1,"fabrica":"A","download":0,"\u0064ownload":2,"lista":[{"a":1,"a":3}]})";
    const JsonObjectReader leitor = LerObjetoJson(texto);
    const JsonObjectView indexado = ValidarObjetoJson(texto);
    const JsonObjectView relido(ValidarJson(texto));
    for (const JsonObjectView* v : {&indexado, &relido}) {
        // "fabrica" lies between the first two "download" members, so asking for them in turn
        // moves the place where a resumed search starts.
        for (int vez = 0; vez < 3; ++vez) {
            EXPECT_EQ(v->getInt(QLatin1String("download")), leitor.getInt("download"));
            EXPECT_EQ(v->getString(QLatin1String("fabrica")), "A");
        }
        v->getJSONArray(QLatin1String("lista")).paraCada([](const JsonObjectView& e) {
            EXPECT_EQ(e.getInt(QLatin1String("a")), 3);
        });
    }
    // Comparing the readers with each other would pass if both were wrong in the same way, so the
    // value itself is checked too.
    EXPECT_EQ(leitor.getInt("download"), 2);
}

TEST(JsonView, RecusaTextoMalformado) {
    const QList<QByteArray> invalidos = {"",
                                         "{",
                                         R"({"a":})",
                                         R"({"a":1,})",
                                         "[1,]",
                                         R"({"a" 1})",
                                         "{'a':1}",
                                         "01",
                                         "1.",
                                         "-",
                                         "1e",
                                         "tru",
                                         "nul",
                                         R"("\x")",
                                         R"("\u12")",
                                         "\"a\nb\"",
                                         "\"\xff\"",
                                         "\"\xc3\"",
                                         "\"\xe0\x80\x80\"",
                                         "\"\xed\xa0\x80\"",
                                         "[1] [2]",
                                         "{\"a\":1}x",
                                         "[[[[",
                                         "]"};
    for (const QByteArray& texto : invalidos) {
        SCOPED_TRACE(texto.constData());
        EXPECT_THROW(ValidarJson(texto), AppError);
    }
    // A bare value is a whole document, outer white space is allowed, and 500 nested arrays must
    // still be accepted.
    const QList<QByteArray> validos = {"0",
                                       "-0.5e+3",
                                       " true ",
                                       "null",
                                       R"("\u00e9\/")",
                                       "\"S\xc3\xa3o\"",
                                       "[]",
                                       "{}",
                                       QByteArray(500, '[') + QByteArray(500, ']')};
    for (const QByteArray& texto : validos) {
        SCOPED_TRACE(texto.constData());
        EXPECT_NO_THROW(ValidarJson(texto));
    }
}

} // namespace

// A number no double holds is never read as 0 or infinity: both readers name the member, as written by the
// server, whether it came as text or (in the catalogue's reader) as a JSON number.
TEST(JsonView, NumeroQueNenhumDoubleGuardaERecusado) {
    // The largest double is about 1.8e308, so 1e309 would turn into infinity, and 1e-400 lies
    // below the smallest one and would turn into 0. The inner quotes are part of each sample and
    // decide whether it arrives as text or as a number.
    for (const char* valor :
         {R"("1e309")", R"("-1e309")", R"("NaN")", R"("Infinity")", "1e309", "-1e309", "1e-400"}) {
        SCOPED_TRACE(valor);
        const QByteArray texto = QByteArray(R"({"PRECO":)") + valor + "}";
        const JsonObjectView view(ValidarJson(texto));
        EXPECT_THROW(view.getDouble(QLatin1String("PRECO")), NumeroIrrepresentavel);
        // Only the conversion to a number fails; the text stays readable, so it can be shown as
        // the server wrote it.
        EXPECT_EQ(view.getString(QLatin1String("PRECO")), QString::fromUtf8(valor).remove('"'));
        EXPECT_TRUE(NumeroForaDoAlcance(view.texto(QLatin1String("PRECO"))));
        // The object reader is held to this rule only for values that came as text.
        if (valor[0] == '"') {
            EXPECT_THROW(LerObjetoJson(texto).getDouble("PRECO"), NumeroIrrepresentavel);
        }
    }
    // Values near the limits still pass, and a real 0 must not be mistaken for a number too small
    // to hold.
    for (const char* valor : {"1e308", R"("-2.5e-300")", R"("12.50")", "0"}) {
        const QByteArray texto = QByteArray(R"({"PRECO":)") + valor + "}";
        EXPECT_NO_THROW(JsonObjectView(ValidarJson(texto)).getDouble(QLatin1String("PRECO"))) << valor;
        // The check takes the bare number, so the JSON quotes are removed first.
        EXPECT_FALSE(NumeroForaDoAlcance(QByteArray(valor).replace('"', ""))) << valor;
    }
}
