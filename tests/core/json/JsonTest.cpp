/*
 * Fixes how JSON members are read as text, numbers, booleans, dates and containers, and the exact
 * text the writer produces. The reading tests parse one small object and question it member by
 * member, with errors compared by their message. The writing test builds a document by chained
 * puts and compares it whole, then hands it to Qt's parser to show that the escaping is standard.
 */
#include "json/JsonReader.h"
#include "json/uVXJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
// Only AppError is turned into text. Another exception type escapes and fails the test, and the
// fixed text for no error keeps a call that did not throw from matching an expected message.
QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.mensagem();
    }
    return QStringLiteral("(no error)");
}
} // namespace

TEST(JsonReader, AcessoresSeguemAsRegrasDeLeitura) {
    const JsonObjectReader o = LerObjetoJson(R"({"s":"texto","n":12,"f":1.5,"nulo":null,"b":"TRUE","bf":false,
        "i":"12.9","ruim":"x","d1":"05.03.2019","d2":"05/03/2019","d3":"ontem","lista":[{"a":1}],"obj":{}})");
    EXPECT_EQ(o.getString("s"), "texto");
    EXPECT_EQ(o.getString("n"), "12");
    EXPECT_EQ(o.getString("f"), "1.5");
    // A JSON null reads as the four letters "null", not as an empty string.
    EXPECT_EQ(o.getString("nulo"), "null");
    EXPECT_TRUE(o.getBoolean("b"));
    EXPECT_FALSE(o.getBoolean("bf"));
    // getInt cuts the fraction, so "12.9" gives 12, and it answers 0 for text that is no number
    // and for a missing key.
    EXPECT_EQ(o.getInt("i"), 12);
    EXPECT_EQ(o.getInt("ruim"), 0);
    EXPECT_EQ(o.getInt("ausente"), 0);
    EXPECT_DOUBLE_EQ(o.getDouble("f"), 1.5);
    EXPECT_DOUBLE_EQ(o.getDouble("i"), 12.9);
    EXPECT_EQ(o.getDateTime("d1").date(), QDate(2019, 3, 5));
    EXPECT_EQ(o.getDateTime("d2").date(), QDate(2019, 3, 5));
    // An unreadable date comes back invalid and does not throw, so callers must check isValid.
    EXPECT_FALSE(o.getDateTime("d3").isValid());
    EXPECT_EQ(o.getJSONArray("lista").getJSONObject(0).getInt("a"), 1);
    EXPECT_FALSE(o.getJSONObject("obj").has("a"));
}

TEST(JsonReader, MensagensDeErro) {
    const JsonObjectReader o = LerObjetoJson(R"({"s":"x","lista":{}})");
    // Unlike getInt, getString throws on a missing key. A missing object, further down, is
    // reported as being of the wrong type, not as absent.
    EXPECT_EQ(mensagemDe([&] { o.getString("falta"); }), "TJSONObject[\"falta\"] not found.");
    EXPECT_EQ(mensagemDe([&] { o.getBoolean("s"); }), "TJSONObject[\"s\"] is not a Boolean.");
    EXPECT_EQ(mensagemDe([&] { o.getDouble("s"); }), "TJSONObject[\"s\"] is not a number.");
    EXPECT_EQ(mensagemDe([&] { o.getJSONArray("lista"); }), "TJSONObject[\"lista\"] is not a TJSONArray.");
    EXPECT_EQ(mensagemDe([&] { o.getJSONObject("falta"); }), "TJSONObject[\"falta\"] is not a TJSONObject.");
    EXPECT_NE(mensagemDe([] { LerObjetoJson("{quebrado"); }), "(no error)");
}

TEST(uVXJson, BytesDoDocumento) {
    TJSONObject o;
    // 0.1 * 3 is 0.30000000000000004 as a double but must be written 0.3, and 3.0 loses its
    // fraction.
    o.put("codigo", 12).put("valor", 0.1 * 3).put("total", 3.0).put("ok", true);
    o.put("obs", QStringLiteral("d'Ávila \"x\" c:\\\n\tfim\x01"));
    auto itens = std::make_unique<TJSONArray>();
    // This is 2^53 + 1, which no double holds; passing through one would end it in 992.
    itens->addJSONObject().put("a", qint64(9007199254740993LL));
    // The parent takes ownership, so itens is null from here on.
    o.put("itens", std::move(itens));
    o.put("vazio", std::make_unique<TJSONObject>());
    o.put("codigo", 13); // replaced in place
    EXPECT_EQ(o.ToString(),
              QStringLiteral(
                  R"({"codigo":13,"valor":0.3,"total":3,"ok":true,)"
                  R"("obs":"d'Ávila \"x\" c:\\\n\tfim\u0001","itens":[{"a":9007199254740993}],"vazio":{}})"));
    // Standard JSON: any strict reader gets the text back as typed.
    EXPECT_EQ(QJsonDocument::fromJson(o.ToString().toUtf8()).object().value("obs").toString(),
              o.getString("obs"));
    EXPECT_EQ(o.getInt("codigo"), 13);
    EXPECT_EQ(mensagemDe([&] { o.getString("nada"); }),
              "Não existe um elemento JSON com a chave especificada.");
    EXPECT_EQ(TJSONArray().ToString(), "[]");
}
