/*
 * Checks the text of two JSON documents, the device description and the error report. Each test
 * first compares the order of the top-level keys, which chavesEmOrdem reads from the raw text, and
 * then parses the same text to look at the values.
 */
#include "app/uFuncoes.h"
#include "net/DeviceInfo.h"
#include "net/ErrorReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Top-level keys in the order they were written (QJsonObject would sort them).
QStringList chavesEmOrdem(const QString& json) {
    // Scans the text once: nivel counts the open braces and brackets, emTexto tells whether the
    // position is inside a string. For {"a":1,"b":{"c":2}} the result is a, b, since c is met at
    // level 2.
    QStringList chaves;
    int nivel = 0;
    bool emTexto = false;
    for (int i = 0; i < json.size(); ++i) {
        const QChar c = json.at(i);
        if (emTexto) {
            // Skips the escaped character, so that an escaped quote doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                emTexto = false;
        } else if (c == '"') {
            // At level 1 a quote right after a brace or comma opens a key, while a text value
            // follows a colon. This relies on compact JSON: a space or line break before the quote
            // would hide the key. Level 1 also means a brace was already read, so i - 1 is in
            // range.
            if (nivel == 1 && (json.at(i - 1) == '{' || json.at(i - 1) == ','))
                chaves.append(json.mid(i + 1, json.indexOf('"', i + 1) - i - 1));
            emTexto = true;
        } else if (c == '{' || c == '[') {
            ++nivel;
        } else if (c == '}' || c == ']') {
            --nivel;
        }
    }
    return chaves;
}
} // namespace

TEST(DevInfo, ChavesNaOrdemEValores) {
    const QString doc = LerDispositivo("12345678000199").toJson();
    EXPECT_EQ(chavesEmOrdem(doc),
              QStringList({"cnpj", "data", "dispositivo", "plataforma", "arquitetura", "linguagem",
                           "orientacao", "tablet", "phablet", "tela_fisica", "tela_logica", "tela_escala",
                           "rede_operadora", "internet_tipo", "rede_tipo", "mac_address", "uid"}));
    const QJsonObject o = QJsonDocument::fromJson(doc.toUtf8()).object();
    // Text that can't be parsed gives an empty object, so the test stops here and prints the
    // document.
    ASSERT_FALSE(o.isEmpty()) << doc.toStdString();
    EXPECT_EQ(o["cnpj"].toString(), "12345678000199");
    // Date, orientation and screen size depend on when and where the test runs, so only their form
    // is checked.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(o["data"].toString()).hasMatch());
    EXPECT_TRUE(o["orientacao"].toString() == "Portrait" || o["orientacao"].toString() == "Landscape");
    EXPECT_TRUE(o["tablet"].isBool());
    // The default is true, so a missing or non-boolean value fails the check too.
    EXPECT_EQ(o["phablet"].toBool(true), false);
    EXPECT_TRUE(QRegularExpression("^\\d+ x \\d+$").match(o["tela_fisica"].toString()).hasMatch());
    EXPECT_TRUE(o["tela_escala"].isDouble());
    EXPECT_EQ(o["rede_operadora"].toString(), "Not support");
    EXPECT_EQ(o["uid"].toString(), "");
}

TEST(ErrorReport, FalhasSemAspasComDataLogHexEChave) {
    const TFalha f = NovaFalha("CLIENTES", "campo \"NOME\" n'existe", "AB");
    EXPECT_EQ(f.Mensagem, "campo NOME nexiste");
    // Two hex digits for each character: A is 41 and B is 42.
    EXPECT_EQ(f.DataLog, "4142");
    // The é gives the single byte E9, not the UTF-8 pair C3A9, and the line break keeps its
    // leading zero as 0A.
    EXPECT_EQ(NovaFalha("X", "", QString::fromUtf8("é\n")).DataLog, "E90A");

    const QString doc =
        DocumentoFalhas({f, NovaFalha("CONFIG", "falhou", "")}, "12345678000199", "K47", "marca", "2.0.48");
    EXPECT_EQ(chavesEmOrdem(doc), QStringList({"user", "source", "key", "version", "os", "errors"}));
    const QJsonObject o = QJsonDocument::fromJson(doc.toUtf8()).object();
    // The hash covers mark, CNPJ and key joined in that order, which isn't the order of the
    // arguments.
    EXPECT_EQ(o["key"].toString(), HashMD5("marca12345678000199K47"));
    EXPECT_EQ(o["os"].toString(), "Windows");
    EXPECT_EQ(o["version"].toString(), "2.0.48");
    const QJsonArray erros = o["errors"].toArray();
    ASSERT_EQ(erros.size(), 2);
    EXPECT_EQ(erros[0].toObject()["method"].toString(), "CLIENTES");
    EXPECT_EQ(erros[0].toObject()["message"].toString(), "campo NOME nexiste");
    EXPECT_EQ(erros[0].toObject()["datalog"].toString(), "4142");
    EXPECT_EQ(erros[1].toObject()["method"].toString(), "CONFIG");
}
