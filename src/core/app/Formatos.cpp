/*
 * Formats and parses numbers and dates by pattern, with separators and default patterns taken from
 * a TFormatSettings. Numbers pass through arredondarDecimal, which works on decimal digits;
 * FormatFloat first picks a pattern section and lets aplicarMascara lay the digits out, while
 * FloatToStr prints them directly. Date functions build on FormatDateTime, which calls itself for
 * the patterns held in the settings. ConfigurarFormatos fills the shared FormatSettings and has to
 * run before code that relies on the Brazilian separators.
 */
#include "Formatos.h"

#include "AppError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

TFormatSettings FormatSettings;

void ConfigurarFormatos() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.CurrencyDecimals = 2;
    fs.CurrencyString = QStringLiteral("R$");
    fs.DateSeparator = '/';
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.TimeSeparator = ':';
    fs.TimeAMString = QStringLiteral("AM");
    fs.TimePMString = QStringLiteral("PM");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    // Assigned in one go at the end, so fields not set above return to their defaults.
    FormatSettings = fs;
}

TFormatSettings FormatoInvariante() {
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    // A null separator makes agrupar return the digits ungrouped.
    fs.ThousandSeparator = QChar();
    fs.DateSeparator = '/';
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

namespace {

// The value's decimal digits rounded half away from zero to `decimais` places, working from its
// 15 significant digits so that binary noise (2.675 held as 2.67499…) never decides a rounding.
struct Decimal {
    QString inteiro; // no leading zeros; empty for zero
    QString fracao;  // exactly `decimais` digits
};

// Returns digits without a sign, so callers add the minus themselves. For 2.675 and 2 places the
// digits are 267500…, manter is 3 and the digit at index 3 is 5, so 267 becomes 268: "2" and "68".
Decimal arredondarDecimal(double valor, int decimais) {
    Decimal d;
    valor = std::fabs(valor);
    // Zero, infinity and NaN all give an empty integer part and a fraction of zeros; FloatToStr
    // deals with non-finite values before calling.
    if (valor == 0.0 || !std::isfinite(valor)) {
        d.fracao = QString(decimais, '0');
        return d;
    }
    const QString e = QString::number(valor, 'e', 14); // d.dddddddddddddde±XX
    QString digitos = QString(e.left(1) + e.mid(2, 14));
    int expoente = e.mid(e.indexOf('e') + 1).toInt();
    const int manter = expoente + 1 + decimais; // digits kept, counted from the first significant one
    // The value is below a tenth of the last place, so it rounds to zero: 0.0004 at 2 places has
    // exponent -4 and manter -1. With manter 0 the first digit still decides, so 0.006 becomes
    // 0.01.
    if (manter < 0) {
        d.fracao = QString(decimais, '0');
        return d;
    }
    if (manter < digitos.size()) {
        const bool sobe = digitos.at(manter) >= '5';
        digitos.truncate(manter);
        if (sobe) {
            int i = digitos.size() - 1;
            // Carries through trailing nines. 9.995 at 2 places keeps 999, which turns into 000,
            // gets a 1 in front and raises the exponent, giving "10" and "00".
            while (i >= 0 && digitos.at(i) == '9') {
                digitos[i] = '0';
                --i;
            }
            if (i >= 0)
                digitos[i] = QChar(digitos.at(i).unicode() + 1);
            else {
                digitos.prepend('1');
                ++expoente;
            }
        }
    }
    const int inteiros = expoente + 1;
    const int total = inteiros + decimais;
    // Places beyond the 15 digits are filled with zeros, as for 1e20.
    if (digitos.size() < total) digitos += QString(total - digitos.size(), '0');
    if (inteiros > 0) {
        d.inteiro = digitos.left(inteiros);
        d.fracao = digitos.mid(inteiros, decimais);
    } else {
        // Below 1, the zeros between the point and the first digit are put back: 0.05 has inteiros
        // -1, so "0" goes before "5".
        d.fracao = QString(QString(-inteiros, QChar(0x30)) + digitos).left(decimais);
    }
    while (d.inteiro.startsWith('0'))
        d.inteiro.remove(0, 1);
    return d;
}

QString agrupar(const QString& inteiro, QChar separador) {
    if (separador.isNull()) return inteiro;
    QString r;
    for (int i = 0; i < inteiro.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i
        // = 1 and i = 4, giving 1.234.567.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) r += separador;
        r += inteiro.at(i);
    }
    return r;
}

// Splits at semicolons outside quotes. The quotes stay in the text because lerMascara still has to
// interpret them, and the list has at least one section even for an empty pattern.
QStringList secoes(const QString& pattern) {
    QStringList r{QString()};
    QChar aspas;
    for (QChar c : pattern) {
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == ';') {
            r.append(QString());
            continue;
        }
        r.last() += c;
    }
    return r;
}

struct Mascara {
    QString prefixo, sufixo;
    int zerosInteiros = 0, minDecimais = 0, maxDecimais = 0;
    bool milhar = false;
};

// Literals before the first digit mark form the prefix and later ones the suffix. "R$ #,##0.00"
// gives prefix "R$ ", grouping on, one required integer digit, and 2 as both minimum and maximum
// of decimals.
Mascara lerMascara(const QString& s) {
    Mascara m;
    bool temDigito = false, depoisPonto = false;
    QChar aspas;
    for (QChar c : s) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                (temDigito ? m.sufixo : m.prefixo) += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == '0' || c == '#') {
            temDigito = true;
            if (depoisPonto) {
                ++m.maxDecimais;
                // A zero makes every place up to its own required, so ".#0" needs two decimals.
                if (c == '0') m.minDecimais = m.maxDecimais;
            } else if (c == '0') {
                ++m.zerosInteiros;
            }
        } else if (c == '.' && !depoisPonto) {
            depoisPonto = true;
            temDigito = true;
        } else if (c == ',' && !depoisPonto) {
            m.milhar = true;
        } else {
            (temDigito ? m.sufixo : m.prefixo) += c;
        }
    }
    return m;
}

QString aplicarMascara(const QString& secao, double valor, bool comSinal, const TFormatSettings& fs) {
    const Mascara m = lerMascara(secao);
    Decimal d = arredondarDecimal(valor, m.maxDecimais);
    // Drops optional zeros: 1.5 under "0.##" becomes 1,5, and 2 loses the separator as well.
    while (d.fracao.size() > m.minDecimais && d.fracao.endsWith('0'))
        d.fracao.chop(1);
    QString inteiro = d.inteiro;
    // Without a 0 before the point, 0.5 has no integer digit: "#.00" gives ",50" and "0.00" gives
    // "0,50".
    if (inteiro.size() < m.zerosInteiros) inteiro = QString(m.zerosInteiros - inteiro.size(), '0') + inteiro;
    QString r = m.milhar ? agrupar(inteiro, fs.ThousandSeparator) : inteiro;
    if (!d.fracao.isEmpty()) r += fs.DecimalSeparator + d.fracao;
    const QString todos = d.inteiro + d.fracao;
    // Tested on the rounded digits, so -0.001 under "0.00" prints 0,00 without a minus.
    const bool zero = std::all_of(todos.begin(), todos.end(), [](QChar c) { return c == '0'; });
    return (comSinal && valor < 0 && !zero ? QStringLiteral("-") : QString()) + m.prefixo + r + m.sufixo;
}

} // namespace

// The section is chosen by the unrounded value. A negative or zero section carries its own marks,
// so no sign is added: -5 under "0.00;(0.00)" gives (5,00). An empty section falls back to the
// first, which does add the minus.
QString FormatFloat(const QString& pattern, double valor, const TFormatSettings& fs) {
    const QStringList s = secoes(pattern);
    if (valor < 0 && s.size() >= 2 && !s.at(1).isEmpty()) return aplicarMascara(s.at(1), valor, false, fs);
    if (valor == 0 && s.size() >= 3 && !s.at(2).isEmpty()) return aplicarMascara(s.at(2), valor, false, fs);
    return aplicarMascara(s.at(0), valor, true, fs);
}

QString FloatToStr(double valor, const TFormatSettings& fs) {
    if (!std::isfinite(valor))
        return std::isnan(valor) ? QStringLiteral("NAN")
                                 : (valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // 15 significant digits: enough places to the right of the first significant digit.
    const int expoente = valor == 0 ? 0 : int(std::floor(std::log10(std::fabs(valor))));
    // Leaves 15 significant digits: 1234.5 has exponent 3 and gets 11 places, whose trailing zeros
    // are then removed.
    const int decimais = std::max(0, 14 - expoente);
    Decimal d = arredondarDecimal(valor, decimais);
    while (d.fracao.endsWith('0'))
        d.fracao.chop(1);
    QString r = d.inteiro.isEmpty() ? QStringLiteral("0") : d.inteiro;
    if (!d.fracao.isEmpty()) r += fs.DecimalSeparator + d.fracao;
    if (valor < 0 && r != QLatin1String("0")) r.prepend('-');
    return r;
}

bool TryStrToFloat(const QString& texto, double& valor, const TFormatSettings& fs) {
    const QString t = texto.trimmed();
    QString normal;
    bool ponto = false, digito = false, expoente = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts digits of other scripts, so the range is limited to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            digito = true;
            normal += c;
        } else if ((c == '-' || c == '+') && (i == 0 || t.at(i - 1).toLower() == 'e')) {
            normal += c;
        } else if (c == fs.DecimalSeparator && !ponto && !expoente) {
            ponto = true;
            normal += '.';
        } else if (c.toLower() == 'e' && digito && !expoente) {
            expoente = true;
            normal += 'e';
        } else {
            return false;
        }
    }
    // Rejects empty text and a lone sign or separator.
    if (!digito) return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    if (ok) valor = v;
    return ok;
}

double StrToFloat(const QString& texto, const TFormatSettings& fs) {
    double v = 0;
    if (!TryStrToFloat(texto, v, fs))
        throw AppError(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    return v;
}

namespace {

QString doisDigitos(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QChar('0'));
}

bool temAmPm(const QString& p) {
    return p.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           p.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

} // namespace

// Reads the pattern in runs of one letter, ignoring case, and the run length picks the form:
// "dd/mm/yyyy" on 2 January 2026 gives 02/01/2026. A pattern in fs must not refer back to itself
// through ddddd, t or c, or the recursion would not end.
QString FormatDateTime(const QString& pattern, const QDateTime& valor, const TFormatSettings& fs) {
    static const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    const QDate data = valor.date();
    const QTime hora = valor.time();
    const bool doze = temAmPm(pattern);
    QString r;
    bool depoisHora = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar l = c.toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == l)
            ++n;
        if (c == '"' || c == '\'') {
            const int fim = pattern.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the pattern literally.
            const int ate = fim < 0 ? pattern.size() : fim;
            r += pattern.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        if (l == 'a' && doze) {
            const bool ampm = pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0;
            r += hora.hour() < 12 ? fs.TimeAMString : fs.TimePMString;
            i += ampm ? 5 : 4;
            continue;
        }
        switch (l.unicode()) {
        case 'd':
            if (n == 1)
                r += QString::number(data.day());
            else if (n == 2)
                r += doisDigitos(data.day());
            else if (n == 3)
                r += pt.dayName(data.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                r += pt.dayName(data.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                r += FormatDateTime(fs.ShortDateFormat, valor, fs);
            else
                r += FormatDateTime(fs.LongDateFormat, valor, fs);
            break;
        case 'm':
            // After an hour field, m or mm means minutes: "hh:mm" shows the minute and "dd/mm" the
            // month.
            if (depoisHora && n <= 2) {
                r += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute());
            } else if (n == 1)
                r += QString::number(data.month());
            else if (n == 2)
                r += doisDigitos(data.month());
            else if (n == 3)
                r += pt.monthName(data.month(), QLocale::ShortFormat);
            else
                r += pt.monthName(data.month(), QLocale::LongFormat);
            break;
        case 'y':
            r += n <= 2 ? doisDigitos(data.year() % 100)
                        : QStringLiteral("%1").arg(data.year(), 4, 10, QChar('0'));
            break;
        case 'h': {
            int h = hora.hour();
            // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
            if (doze) h = h % 12 == 0 ? 12 : h % 12;
            r += n == 1 ? QString::number(h) : doisDigitos(h);
            break;
        }
        case 'n':
            r += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute());
            break;
        case 's':
            r += n == 1 ? QString::number(hora.second()) : doisDigitos(hora.second());
            break;
        case 'z':
            r += n >= 3 ? QStringLiteral("%1").arg(hora.msec(), 3, 10, QChar('0'))
                        : QString::number(hora.msec());
            break;
        case 't':
            r += FormatDateTime(n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, valor, fs);
            break;
        case 'c':
            r += FormatDateTime(fs.ShortDateFormat, valor, fs) + ' ' +
                 FormatDateTime(fs.LongTimeFormat, valor, fs);
            break;
        case '/':
            r += QString(n, fs.DateSeparator);
            break;
        case ':':
            r += QString(n, fs.TimeSeparator);
            break;
        default:
            r += pattern.mid(i, n);
            break;
        }
        // Punctuation and m itself leave the flag alone, so it survives the colon in "hh:mm"; any
        // other letter clears it.
        if (l == 'h')
            depoisHora = true;
        else if (l.isLetter() && l != 'm')
            depoisHora = false;
        i += n;
    }
    return r;
}

QString FormatDateTime(const QString& pattern, const QDate& valor, const TFormatSettings& fs) {
    return FormatDateTime(pattern, QDateTime(valor, QTime(0, 0)), fs);
}

QString DateToStr(const QDate& data, const TFormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, data, fs);
}

QString DateTimeToStr(const QDateTime& valor, const TFormatSettings& fs) {
    // Midnight counts as a date without a time, so a value at exactly 00:00 prints no time.
    if (valor.time() == QTime(0, 0)) return DateToStr(valor.date(), fs);
    return FormatDateTime(fs.ShortDateFormat + ' ' + fs.LongTimeFormat, valor, fs);
}

// Gives a null date unless there are three numeric parts. Their order comes from the short date
// format: "dd/mm/yyyy" gives "dmy" and "yyyy/mm/dd" gives "ymd".
QDate StrToDateDef(const QString& texto, const TFormatSettings& fs) {
    const QStringList partes = texto.trimmed().split(fs.DateSeparator);
    if (partes.size() != 3) return {};
    // Field order follows the short date format: the first letter of each of its fields.
    QString ordem;
    for (const QChar c : fs.ShortDateFormat.toLower())
        if ((c == 'd' || c == 'm' || c == 'y') && !ordem.contains(c)) ordem += c;
    if (ordem.size() != 3) ordem = QStringLiteral("dmy");
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = partes.at(i).toInt(&ok);
        if (!ok || partes.at(i).isEmpty()) return {};
        // A year of one or two digits gets its century here: 49 becomes 2049 and 50 becomes 1950.
        if (ordem.at(i) == 'd')
            d = v;
        else if (ordem.at(i) == 'm')
            m = v;
        else
            y = partes.at(i).size() <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
    }
    // An impossible day such as 31/02/2026 gives an invalid QDate, so callers test isValid.
    return QDate(y, m, d);
}
