#include "gateway/UploadDocumentReader.h"

#include <QHash>
#include <QJsonDocument>
#include <QStringDecoder>

namespace servers::UploadDocumentReader {

namespace {

// Qt's parser takes an unknown escape such as \' as the character itself; a strict reader refuses it, as it
// refuses a raw control character inside a string.
bool textosEstritos(const QString& texto) {
    static const QString escapesJson = QStringLiteral("\"\\/bfnrtu");
    bool dentro = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!dentro) {
            dentro = c == QLatin1Char('"');
        } else if (c == QLatin1Char('\\')) {
            if (++i >= texto.size() || !escapesJson.contains(texto.at(i))) return false;
        } else if (c == QLatin1Char('"')) {
            dentro = false;
        } else if (c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

std::optional<QJsonObject> analisar(const QString& texto) {
    if (!textosEstritos(texto)) return std::nullopt;
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject()) return std::nullopt;
    return documento.object();
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
const QHash<char16_t, uchar>& cp1252() {
    static const QHash<char16_t, uchar> tabela = {
        {0x20AC, 0x80},
        {0x201A, 0x82},
        {0x0192, 0x83},
        {0x201E, 0x84},
        {0x2026, 0x85},
        {0x2020, 0x86},
        {0x2021, 0x87},
        {0x02C6, 0x88},
        {0x2030, 0x89},
        {0x0160, 0x8A},
        {0x2039, 0x8B},
        {0x0152, 0x8C},
        {0x017D, 0x8E},
        {0x2018, 0x91},
        {0x2019, 0x92},
        {0x201C, 0x93},
        {0x201D, 0x94},
        {0x2022, 0x95},
        {0x2013, 0x96},
        {0x2014, 0x97},
        {0x02DC, 0x98},
        {0x2122, 0x99},
        {0x0161, 0x9A},
        {0x203A, 0x9B},
        {0x0153, 0x9C},
        {0x017E, 0x9E},
        {0x0178, 0x9F},
        // The five bytes the code page leaves undefined travel as the control characters of the same
        // number (the second byte of "Á", "Í", "Ï", "Ð" and "Ý" in UTF-8).
        {0x0081, 0x81},
        {0x008D, 0x8D},
        {0x008F, 0x8F},
        {0x0090, 0x90},
        {0x009D, 0x9D}};
    return tabela;
}

} // namespace

std::optional<QJsonObject> lerDocumento(const QString& envio) {
    return analisar(envio);
}

QString desfazerDuplaCodificacao(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            bytes.append(char(u));
        else if (cp1252().contains(u))
            bytes.append(char(cp1252().value(u)));
        else
            return texto;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decodificado = utf8.decode(bytes);
    return utf8.hasError() ? texto : decodificado;
}

} // namespace servers::UploadDocumentReader
