#include "PdfSyntax.h"

#include "app/Formatos.h"

#include <cmath>

namespace PdfSyntax {

namespace {

// The characters Windows-1252 places at 0x80..0x9F (0 where the code is unused).
constexpr char16_t kWin1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char win1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kWin1252High[i] == c) return char(0x80 + i);
    return '?';
}

} // namespace

void appendInteger(QByteArray& out, qint64 value) {
    out.append(QByteArray::number(value));
}

void appendNumber(QByteArray& out, double value) {
    if (!std::isfinite(value)) value = 0; // a PDF number has no spelling for these
    // Whole numbers are the common case (coordinates on a point grid): skip the general formatter.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        appendInteger(out, qint64(value)); // -0.0 becomes 0
        return;
    }
    static const TFormatSettings invariante = FormatoInvariante();
    out.append(FloatToStr(value, invariante).toLatin1());
}

void appendStringBytes(QByteArray& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?'); // one code point outside the encoding, one "?"
            ++i;
            continue;
        }
        const char b = win1252Byte(c.unicode());
        if (b == '\\' || b == '(' || b == ')') out.append('\\');
        out.append(b);
    }
}

} // namespace PdfSyntax
