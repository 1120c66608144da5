/*
 * Parses JSON answers with Qt and reads their members by one set of conversion rules.
 * LerObjetoJson and LerListaJson parse the bytes, check the kind of the root and return a reader
 * that holds Qt's container. Its accessors look the key up and hand JsonRegras a pointer to the
 * value, or null when the key is missing; there it becomes text, a number, a boolean or a date, or
 * an AppError naming the key. getInt is the lenient one, giving 0 where the others complain about
 * a missing key.
 */
#include "JsonReader.h"

#include "NumeroForaDoAlcance.h"

#include "app/Formatos.h"

#include <QJsonDocument>
#include <charconv>
#include <cmath>

namespace {
// QJsonDocument writes arrays and objects, so the key is written as a one-element array and the
// brackets are cut off: ["a\"b"] leaves "a\"b", quotes and escapes included.
QString chaveComoJson(const QString& key) {
    const QByteArray doc = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(doc.mid(1, doc.size() - 2));
}

QJsonDocument analisar(const QByteArray& texto) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw AppError(
            QStringLiteral("Resposta inválida do servidor: JSON malformado na posição %1.").arg(erro.offset));
    return doc;
}
} // namespace

QString TextoJson(const QJsonValue& valor) {
    switch (valor.type()) {
    case QJsonValue::String:
        return valor.toString();
    case QJsonValue::Double: {
        const double d = valor.toDouble();
        // Below 2^53 whole numbers are exact in a double and fit qint64, so the cast loses nothing
        // and 1e3 gives "1000". Anything else gets the shortest text that reads back as the same
        // double.
        if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

namespace {
// "dd.MM.yyyy" at the start of the text, read by hand: the catalogue reads tens of thousands of dates and
// QDate::fromString with a format costs tens of microseconds each.
QDate dataComPontos(const QString& texto) {
    // What follows the tenth character is not looked at, so a date with a time behind it is
    // accepted.
    if (texto.size() < 10 || texto.at(2) != '.' || texto.at(5) != '.') return {};
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 3, 6}, tamanho[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
        for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
            const QChar c = texto.at(i);
            if (c < '0' || c > '9') return {};
            partes[p] = partes[p] * 10 + (c.unicode() - '0');
        }
    // QDate checks the calendar: "31.02.2024" passes the digit tests and still gives an invalid
    // date.
    return QDate(partes[2], partes[1], partes[0]);
}
} // namespace

NumeroIrrepresentavel::NumeroIrrepresentavel(const QString& key, const QString& texto)
    : AppError(JsonRegras::erro(key, QStringLiteral("holds a number out of range: %1.").arg(texto)))
    , FMembro(key)
    , FTexto(texto) {}

bool NumeroForaDoAlcance(QByteArrayView texto) {
    texto = texto.trimmed();
    // std::from_chars does not take a leading plus sign.
    if (texto.startsWith('+')) texto = texto.sliced(1);
    double valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Out of range covers both ends, 1e999 as well as 1e-999. The test after it catches "inf" and
    // "nan", which from_chars reads without an error.
    if (erro == std::errc::result_out_of_range) return true;
    return erro == std::errc() && !std::isfinite(valor);
}

namespace JsonRegras {

QString erro(const QString& key, const QString& fim) {
    return QStringLiteral("TJSONObject[") + chaveComoJson(key) + QStringLiteral("] ") + fim;
}

namespace {
// A null pointer means a missing key and raises the error; a JSON null is a value that is present,
// and passes.
const QJsonValue& exigir(const QString& key, const QJsonValue* valor) {
    if (!valor) throw AppError(erro(key, QStringLiteral("not found.")));
    return *valor;
}

// The date of getDateTime and, when asked for, its time; an invalid date when getDateTime gives the zero
// date.
QDate lerData(const QString& key, const QJsonValue* valor, QTime* horaLida) {
    const QString texto = TextoJson(exigir(key, valor)).trimmed();
    if (horaLida) *horaLida = QTime(0, 0);
    // A dotted date returns before the time is read: "05.03.2024 10:20" gives that day at
    // midnight.
    if (texto.size() > 2 && texto.at(2) == '.') return dataComPontos(texto);
    const int espaco = texto.indexOf(' ');
    const QDate d = StrToDateDef(espaco < 0 ? texto : texto.left(espaco));
    if (!d.isValid() || espaco < 0) return d;
    // Seconds are optional. A time that neither format reads voids the date too, even when the
    // caller asked for the date alone.
    QTime hora = QTime::fromString(texto.mid(espaco + 1), QStringLiteral("HH:mm:ss"));
    if (!hora.isValid()) hora = QTime::fromString(texto.mid(espaco + 1), QStringLiteral("HH:mm"));
    if (!hora.isValid()) return {};
    if (horaLida) *horaLida = hora;
    return d;
}
} // namespace

QString getString(const QString& key, const QJsonValue* valor) {
    return TextoJson(exigir(key, valor));
}

bool getBoolean(const QString& key, const QJsonValue* valor) {
    const QJsonValue& v = exigir(key, valor);
    // Numbers do not count as booleans: 1 and "1" both end in the error below.
    if (v.isBool()) return v.toBool();
    if (v.isString()) {
        if (v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    throw AppError(erro(key, QStringLiteral("is not a Boolean.")));
}

// Takes no key because it has no error to report: a missing member, a null, a boolean or
// unreadable text gives 0.
int getInt(const QJsonValue* valor) {
    if (!valor) return 0;
    double d = 0;
    if (valor->isDouble())
        d = valor->toDouble();
    else if (!valor->isString() || !TryStrToFloat(valor->toString(), d, FormatoInvariante()))
        return 0;
    // Converting a double outside the range of int is undefined, so the range is tested before the
    // cast. The bound is symmetrical: -2147483648 gives 0 as well. "12.9" gives 12 and -12.9 gives
    // -12.
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return 0;
    return int(std::trunc(d));
}

double getDouble(const QString& key, const QJsonValue* valor) {
    const QJsonValue& v = exigir(key, valor);
    if (v.isDouble()) {
        if (!std::isfinite(v.toDouble())) throw NumeroIrrepresentavel(key, TextoJson(v));
        return v.toDouble();
    }
    if (v.isString()) {
        double d = 0;
        if (TryStrToFloat(v.toString(), d, FormatoInvariante()) && std::isfinite(d)) return d;
        // Text such as "1e999" is a number that no double holds and gets its own exception type,
        // which lets a caller tell it from text that is no number.
        if (NumeroForaDoAlcance(v.toString().toUtf8())) throw NumeroIrrepresentavel(key, v.toString());
    }
    throw AppError(erro(key, QStringLiteral("is not a number.")));
}

QDateTime getDateTime(const QString& key, const QJsonValue* valor) {
    QTime hora;
    const QDate d = lerData(key, valor, &hora);
    return d.isValid() ? QDateTime(d, hora) : QDateTime();
}

QDate getDate(const QString& key, const QJsonValue* valor) {
    return lerData(key, valor, nullptr);
}

} // namespace JsonRegras

// Returns a copy, which the accessors keep in a local variable so that the pointer they pass to
// JsonRegras stays valid during the call.
std::optional<QJsonValue> JsonObjectReader::valor(const QString& key) const {
    const auto it = FObjeto.constFind(key);
    if (it == FObjeto.constEnd()) return std::nullopt;
    return QJsonValue(*it);
}

QString JsonObjectReader::getString(const QString& key) const {
    const auto v = valor(key);
    return JsonRegras::getString(key, v ? &*v : nullptr);
}

bool JsonObjectReader::getBoolean(const QString& key) const {
    const auto v = valor(key);
    return JsonRegras::getBoolean(key, v ? &*v : nullptr);
}

int JsonObjectReader::getInt(const QString& key) const {
    const auto v = valor(key);
    return JsonRegras::getInt(v ? &*v : nullptr);
}

double JsonObjectReader::getDouble(const QString& key) const {
    const auto v = valor(key);
    return JsonRegras::getDouble(key, v ? &*v : nullptr);
}

QDateTime JsonObjectReader::getDateTime(const QString& key) const {
    const auto v = valor(key);
    return JsonRegras::getDateTime(key, v ? &*v : nullptr);
}

JsonArrayReader JsonObjectReader::getJSONArray(const QString& key) const {
    const auto it = FObjeto.constFind(key);
    // A missing key and a value of another kind share this message; there is no separate "not
    // found." as in getString.
    if (it == FObjeto.constEnd() || !it->isArray())
        throw AppError(JsonRegras::erro(key, QStringLiteral("is not a TJSONArray.")));
    return JsonArrayReader(it->toArray());
}

JsonObjectReader JsonObjectReader::getJSONObject(const QString& key) const {
    const auto it = FObjeto.constFind(key);
    if (it == FObjeto.constEnd() || !it->isObject())
        throw AppError(JsonRegras::erro(key, QStringLiteral("is not a TJSONObject.")));
    return JsonObjectReader(it->toObject());
}

JsonObjectReader JsonArrayReader::getJSONObject(int indice) const {
    // QJsonArray::at gives Undefined for an index outside the list, so that case ends in this
    // error too.
    const QJsonValue v = FLista.at(indice);
    if (!v.isObject()) throw AppError(QStringLiteral("TJSONArray[%1] is not a TJSONObject.").arg(indice));
    return JsonObjectReader(v.toObject());
}

QString JsonArrayReader::getString(int indice) const {
    // An index outside the list gives an empty string, since TextoJson returns that for Undefined.
    return TextoJson(FLista.at(indice));
}

JsonObjectReader LerObjetoJson(const QByteArray& texto) {
    const QJsonDocument doc = analisar(texto);
    if (!doc.isObject())
        throw AppError(QStringLiteral("Resposta inválida do servidor: um objeto JSON era esperado."));
    return JsonObjectReader(doc.object());
}

JsonArrayReader LerListaJson(const QByteArray& texto) {
    const QJsonDocument doc = analisar(texto);
    if (!doc.isArray())
        throw AppError(QStringLiteral("Resposta inválida do servidor: uma lista JSON era esperada."));
    return JsonArrayReader(doc.array());
}
