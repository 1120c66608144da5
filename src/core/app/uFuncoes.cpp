/*
 * Converts and checks small values for the rest of the program: hashes and hex text, rounding, day
 * counts, CPF and CNPJ numbers, quoted SQL and URL text, and pixel colours. The functions share no
 * changing state, so they can be called in any order. The currency text is the one result that
 * depends on outside settings, because it reads the process-wide FormatSettings.
 */
#include "uFuncoes.h"

#include "Formatos.h"

#include <QCryptographicHash>
#include <QUrl>
#include <cmath>

// Characters from 128 up are hashed as "?", so "é" and "?" give the same result. The digest comes
// back as 32 lowercase hex digits.
QString HashMD5(const QString& texto) {
    QByteArray ascii;
    ascii.reserve(texto.size());
    for (QChar c : texto)
        ascii.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex());
}

QByteArray HexToStream(const QString& texto) {
    if (texto.size() % 2 != 0) return {};
    // QByteArray::fromHex skips characters that are not hex digits, so they must be refused before
    // the call. Non-ASCII characters are passed as 0, which keeps the argument in the range
    // isxdigit accepts and fails the test.
    for (QChar c : texto)
        if (!std::isxdigit(c.unicode() < 128 ? int(c.unicode()) : 0)) return {};
    return QByteArray::fromHex(texto.toLatin1());
}

QString StreamToHex(const QByteArray& dados) {
    return QString::fromLatin1(dados.toHex().toUpper());
}

// Keeps the low 8 bits of each UTF-16 unit: "é" (U+00E9) becomes "E9".
QString StringToHex(const QString& texto) {
    QByteArray baixos;
    baixos.reserve(texto.size());
    for (QChar c : texto)
        baixos.append(char(c.unicode() & 0xFF));
    return StreamToHex(baixos);
}

bool SimNao(const QString& texto) {
    return texto == QLatin1String("S");
}

namespace {
// The fractional part keeps the value's sign, so a negative value always goes to the step below it.
// Floor and ceiling stay in double: no amount overflows.
double arredondarMeioAcima(double x) {
    return x - std::trunc(x) < 0.5 ? std::floor(x) : std::ceil(x);
}
} // namespace

double Arredondar(int decimais, double valor) {
    if (decimais < 1) return std::ceil(valor);
    const double escala = std::pow(10.0, decimais);
    // With one decimal, 1.25 scales to 12.5 and gives 1.3, while -1.21 scales to -12.1 and goes
    // down to -1.3.
    return arredondarMeioAcima(valor * escala) / escala;
}

// Counts full 24-hour periods in either direction: 47 hours give 1. The QDate overload counts
// calendar days instead.
int DiasEntre(const QDateTime& a, const QDateTime& b) {
    return int(std::llabs(a.msecsTo(b)) / (24LL * 60 * 60 * 1000));
}

int DiasEntre(const QDate& a, const QDate& b) {
    return int(std::llabs(a.daysTo(b)));
}

QString FormatarMoeda(double valor) {
    return FormatFloat(QStringLiteral("R$ #,###,##0.00"), valor);
}

namespace {

// Digit value for the check-digit sums: '0'..'9' and, in the new alphanumeric CNPJ, 'A'..'Z' (ASCII - 48).
int valorCaractere(QChar c) {
    return c.unicode() - 48;
}

// Weights fall by one per character down to 2, then restart at pesoReinicio. From 5 with restart
// 9, twelve characters get 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2.
QChar digitoVerificador(const QString& base, int pesoInicial, int pesoReinicio) {
    int soma = 0;
    int peso = pesoInicial;
    for (QChar c : base) {
        soma += valorCaractere(c) * peso;
        peso = peso == 2 ? pesoReinicio : peso - 1;
    }
    const int resto = soma % 11;
    // A sum of 162 leaves 8 and gives the digit 3. Remainders 0 and 1 give 0, because 11 minus
    // either would not fit in one digit.
    return QChar('0' + (resto < 2 ? 0 : 11 - resto));
}

bool soDigitos(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

bool soDigitosOuMaiusculas(const QString& s) {
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

// Expects bare text without punctuation: 11 digits for a CPF, or 12 digits or capitals plus 2
// digits for a CNPJ. Any other length fails.
bool ValidarCPFCNPJ(const QString& texto) {
    if (texto.size() <= 8) return false;
    if (texto.size() <= 11) {
        if (texto.size() < 11 || !soDigitos(texto)) return false;
        QString cpf = texto.left(9);
        cpf += digitoVerificador(cpf, 10, 10);
        // The second digit is computed over the base plus the first computed digit, so the two
        // appends must stay in this order.
        cpf += digitoVerificador(cpf, 11, 11);
        return cpf == texto;
    }
    if (texto.size() != 14 || !soDigitosOuMaiusculas(texto.left(12)) || !soDigitos(texto.mid(12)))
        return false;
    QString cnpj = texto.left(12);
    cnpj += digitoVerificador(cnpj, 5, 9);
    cnpj += digitoVerificador(cnpj, 6, 9);
    return cnpj == texto;
}

QString CodificarParametros(const QStringList& linhas) {
    if (linhas.isEmpty()) return {};
    QStringList pares;
    for (const QString& linha : linhas) {
        // Only the first "=" splits the line: "a=b=c" becomes "a=b%3Dc". A line without "=" is
        // sent as a bare name.
        const int igual = linha.indexOf('=');
        const QString nome = igual < 0 ? linha : linha.left(igual);
        QString par = QString::fromLatin1(QUrl::toPercentEncoding(nome));
        if (igual >= 0) par += '=' + QString::fromLatin1(QUrl::toPercentEncoding(linha.mid(igual + 1)));
        pares.append(par);
    }
    return '?' + pares.join('&');
}

QString Aspas(const QString& texto) {
    QString r = texto;
    r.replace('\'', QLatin1String("''"));
    return '\'' + r + '\'';
}

double ComporDesconto(double base, double percentual) {
    // The rounded product is in hundredths of a percent: 10 then 5 gives 90 * 5 = 450, so 4.5 is
    // added and the result is 14.5.
    return base + std::round((100 - base) * percentual) / 100;
}

QString RemoverAcentos(const QString& texto) {
    // The two texts are parallel tables: a character found at position i of the first is replaced
    // by position i of the second, so they must keep equal length and order.
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = texto;
    for (QChar& c : r) {
        const int i = com.indexOf(c);
        if (i >= 0) c = sem.at(i);
    }
    return r;
}

void RecolorirBitmap(QImage& imagem, QRgb cor) {
    // The loop below reads each pixel as one QRgb with colour not multiplied by alpha, which is
    // the ARGB32 layout.
    if (imagem.format() != QImage::Format_ARGB32) imagem = imagem.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = cor & 0x00FFFFFF;
    for (int y = 0; y < imagem.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x)
            if (linha[x] != 0) linha[x] = (linha[x] & 0xFF000000) | rgb;
    }
}
