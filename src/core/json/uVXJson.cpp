/*
 * Builds JSON documents in memory and writes them as compact text. Each put overload goes through
 * slot, which finds or creates the member and sets its kind, and then stores a scalar in Value or
 * a child in Object or Array. The getters look the key up through existente, which raises an
 * AppError when it is missing. ToString walks the members in list order, and valorComoTexto calls
 * back into ToString for nested containers, so the output follows insertion order at each level.
 */
#include "uVXJson.h"

#include "app/AppError.h"
#include "app/Formatos.h"

namespace {
// Being noreturn lets existente end with this call instead of a return value.
[[noreturn]] void chaveAusente() {
    throw AppError(QStringLiteral("Não existe um elemento JSON com a chave especificada."));
}
} // namespace

QString EscreverStringJSON(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 2);
    r += '"';
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '"':
            r += QLatin1String("\\\"");
            break;
        case '\\':
            r += QLatin1String("\\\\");
            break;
        case '\n':
            r += QLatin1String("\\n");
            break;
        case '\r':
            r += QLatin1String("\\r");
            break;
        case '\t':
            r += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    return r + '"';
}

TJSONObject::TJSONObject() = default;
TJSONObject::~TJSONObject() = default;

// Linear search by key. A reused member loses its old child and value first, so a key changed from
// object to text keeps nothing of the object. References obtained earlier to that child are then
// dangling.
TJSONValue& TJSONObject::slot(const QString& key, TJSONValueType kind) {
    for (const auto& v : FValues) {
        if (v->Key == key) {
            v->Object.reset();
            v->Array.reset();
            v->Value.clear();
            v->Kind = kind;
            return *v;
        }
    }
    // The member lives on the heap behind a shared_ptr because its unique_ptr fields make it
    // non-copyable; its address also stays the same when the list grows.
    auto novo = std::make_shared<TJSONValue>();
    novo->Key = key;
    novo->Kind = kind;
    FValues.append(novo);
    return *novo;
}

const TJSONValue& TJSONObject::existente(const QString& key) const {
    for (const auto& v : FValues)
        if (v->Key == key) return *v;
    chaveAusente();
}

TJSONObject& TJSONObject::put(const QString& key, bool valor) {
    slot(key, TJSONValueType::jvBoolean).Value = valor;
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, int valor) {
    // Widened so that both integer overloads store the same type, which valorComoTexto reads with
    // toLongLong.
    slot(key, TJSONValueType::jvInteger).Value = qint64(valor);
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, qint64 valor) {
    slot(key, TJSONValueType::jvInteger).Value = valor;
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, double valor) {
    slot(key, TJSONValueType::jvDouble).Value = valor;
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, const QString& valor) {
    slot(key, TJSONValueType::jvString).Value = valor;
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, std::unique_ptr<TJSONObject> valor) {
    slot(key, TJSONValueType::jvObject).Object = std::move(valor);
    return *this;
}

TJSONObject& TJSONObject::put(const QString& key, std::unique_ptr<TJSONArray> valor) {
    slot(key, TJSONValueType::jvArray).Array = std::move(valor);
    return *this;
}

bool TJSONObject::has(const QString& key) const {
    return std::any_of(FValues.begin(), FValues.end(), [&](const auto& v) { return v->Key == key; });
}

// The scalar getters rely on QVariant conversion and do not check Kind: text that is not a number
// reads as 0, and so does a member holding a container, whose Value is empty.
int TJSONObject::getInt(const QString& key) const {
    return existente(key).Value.toInt();
}
double TJSONObject::getDouble(const QString& key) const {
    return existente(key).Value.toDouble();
}
QString TJSONObject::getString(const QString& key) const {
    return existente(key).Value.toString();
}
bool TJSONObject::getBoolean(const QString& key) const {
    return existente(key).Value.toBool();
}
QDateTime TJSONObject::getDateTime(const QString& key) const {
    return existente(key).Value.toDateTime();
}

TJSONObject& TJSONObject::getJSONObject(const QString& key) const {
    const TJSONValue& v = existente(key);
    // A member that exists but holds no object is reported with the same error as a missing key.
    if (!v.Object) chaveAusente();
    return *v.Object;
}

TJSONArray& TJSONObject::getJSONArray(const QString& key) const {
    const TJSONValue& v = existente(key);
    if (!v.Array) chaveAusente();
    return *v.Array;
}

namespace {
QString valorComoTexto(const TJSONValue& v) {
    switch (v.Kind) {
    case TJSONValueType::jvObject:
        // A member put with a null pointer is written as an empty container.
        return v.Object ? v.Object->ToString() : QStringLiteral("{}");
    case TJSONValueType::jvArray:
        return v.Array ? v.Array->ToString() : QStringLiteral("[]");
    case TJSONValueType::jvString:
        return EscreverStringJSON(v.Value.toString());
    case TJSONValueType::jvInteger:
        return QString::number(v.Value.toLongLong());
    case TJSONValueType::jvDouble:
        return FloatToStr(v.Value.toDouble(), FormatoInvariante());
    case TJSONValueType::jvBoolean:
        return v.Value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TJSONValueType::jvDateTime:
        return EscreverStringJSON(v.Value.toString());
    }
    return {};
}
} // namespace

// For example, put("a", 1), put("b", true) and then put("a", 2) gives {"a":2,"b":true}, with no
// spaces.
QString TJSONObject::ToString() const {
    QString r = QStringLiteral("{");
    for (int i = 0; i < FValues.size(); ++i) {
        if (i > 0) r += ',';
        r += '"' + FValues.at(i)->Key + QStringLiteral("\":") + valorComoTexto(*FValues.at(i));
    }
    return r + '}';
}

// The returned reference survives later additions, since the list holds pointers and not the
// objects themselves.
TJSONObject& TJSONArray::addJSONObject(std::unique_ptr<TJSONObject> objeto) {
    FItems.append(std::shared_ptr<TJSONObject>(std::move(objeto)));
    return *FItems.last();
}

TJSONObject& TJSONArray::addJSONObject() {
    return addJSONObject(std::make_unique<TJSONObject>());
}

QString TJSONArray::ToString() const {
    QString r = QStringLiteral("[");
    for (int i = 0; i < FItems.size(); ++i) {
        if (i > 0) r += ',';
        r += FItems.at(i)->ToString();
    }
    return r + ']';
}
