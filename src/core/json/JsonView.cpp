#include "JsonView.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cstring>

namespace {

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* pularEspacos(const char* p, const char* fim) {
    while (p < fim && espaco(*p))
        ++p;
    return p;
}

// Past the closing quote of the string starting at `p` (validated text).
const char* fimDeTexto(const char* p, bool* escapado = nullptr) {
    for (++p;; ++p) {
        if (*p == '"')
            return p + 1;
        if (*p == '\\') {
            ++p;
            if (escapado)
                *escapado = true;
        }
    }
}

// Past the value starting at `p` (validated text); `limite` bounds a bare number at the end of the text.
const char* fimDeValor(const char* p, const char* limite) {
    switch (*p) {
    case '"':
        return fimDeTexto(p);
    case '{':
    case '[': {
        int profundidade = 0;
        for (;;) {
            const char c = *p;
            if (c == '"') {
                p = fimDeTexto(p);
                continue;
            }
            if (c == '{' || c == '[')
                ++profundidade;
            else if ((c == '}' || c == ']') && --profundidade == 0)
                return p + 1;
            ++p;
        }
    }
    default:
        while (p < limite && !espaco(*p) && *p != ',' && *p != '}' && *p != ']')
            ++p;
        return p;
    }
}

int hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char16_t codigoU(const char* p) { return char16_t((hex(p[0]) << 12) | (hex(p[1]) << 8) | (hex(p[2]) << 4) | hex(p[3])); }

// The text of a validated string value (quotes included in `s`), escapes resolved.
QString desescapar(JsonSpan s) {
    const char* p = s.inicio + 1;
    const char* fim = s.fim - 1;
    QString r;
    r.reserve(fim - p);
    while (p < fim) {
        const char* barra = static_cast<const char*>(std::memchr(p, '\\', fim - p));
        const char* ate = barra ? barra : fim;
        r += QString::fromUtf8(p, ate - p);
        if (!barra)
            break;
        const char c = barra[1];
        p = barra + 2;
        switch (c) {
        case 'b': r += QChar('\b'); break;
        case 'f': r += QChar('\f'); break;
        case 'n': r += QChar('\n'); break;
        case 'r': r += QChar('\r'); break;
        case 't': r += QChar('\t'); break;
        case 'u':
            r += QChar(codigoU(p));
            p += 4;
            break;
        default: r += QChar(c); break;
        }
    }
    return r;
}

class Validador {
public:
    explicit Validador(QByteArrayView texto)
        : FInicio(texto.data())
        , p(texto.data())
        , FFim(texto.data() + texto.size()) {}

    JsonSpan validar() {
        p = pularEspacos(p, FFim);
        const char* inicio = p;
        valor();
        const char* fim = p;
        if (pularEspacos(p, FFim) != FFim)
            falha();
        return {inicio, fim};
    }

private:
    [[noreturn]] void falha() const {
        throw AppError(QStringLiteral("Resposta inválida do servidor: JSON malformado na posição %1.").arg(p - FInicio));
    }
    char atual() const { return p < FFim ? *p : '\0'; }
    void esperar(char c) {
        p = pularEspacos(p, FFim);
        if (atual() != c)
            falha();
        ++p;
        p = pularEspacos(p, FFim);
    }

    // One value; containers are walked with an explicit stack, so deep nesting cannot exhaust ours.
    void valor() {
        std::vector<char> pilha;
        for (;;) {
            switch (atual()) {
            case '{':
                ++p;
                p = pularEspacos(p, FFim);
                if (atual() == '}') {
                    ++p;
                    break;
                }
                pilha.push_back('}');
                chave();
                continue;
            case '[':
                ++p;
                p = pularEspacos(p, FFim);
                if (atual() == ']') {
                    ++p;
                    break;
                }
                pilha.push_back(']');
                continue;
            case '"': texto(); break;
            case 't': literal("true"); break;
            case 'f': literal("false"); break;
            case 'n': literal("null"); break;
            default: numero(); break;
            }
            // After a value: close finished containers, or move to the next member or element.
            for (;;) {
                if (pilha.empty())
                    return;
                p = pularEspacos(p, FFim);
                if (atual() == pilha.back()) {
                    ++p;
                    pilha.pop_back();
                    continue;
                }
                if (atual() != ',')
                    falha();
                ++p;
                p = pularEspacos(p, FFim);
                if (pilha.back() == '}')
                    chave();
                break;
            }
        }
    }

    void chave() {
        if (atual() != '"')
            falha();
        texto();
        esperar(':');
    }

    void literal(const char* palavra) {
        const size_t n = std::strlen(palavra);
        if (size_t(FFim - p) < n || std::memcmp(p, palavra, n) != 0)
            falha();
        p += n;
    }

    void digitos() {
        if (!(atual() >= '0' && atual() <= '9'))
            falha();
        while (atual() >= '0' && atual() <= '9')
            ++p;
    }

    void numero() {
        if (atual() == '-')
            ++p;
        if (atual() == '0')
            ++p;
        else
            digitos();
        if (atual() == '.') {
            ++p;
            digitos();
        }
        if (atual() == 'e' || atual() == 'E') {
            ++p;
            if (atual() == '+' || atual() == '-')
                ++p;
            digitos();
        }
    }

    void texto() {
        ++p;
        for (;;) {
            if (p >= FFim)
                falha();
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return;
            }
            if (c < 0x20)
                falha();
            if (c == '\\')
                escape();
            else if (c < 0x80)
                ++p;
            else
                utf8();
        }
    }

    void escape() {
        ++p;
        const char c = atual();
        if (c == 'u') {
            if (FFim - p < 5 || hex(p[1]) < 0 || hex(p[2]) < 0 || hex(p[3]) < 0 || hex(p[4]) < 0)
                falha();
            p += 5;
            return;
        }
        if (!c || !std::strchr("\"\\/bfnrt", c))
            falha();
        ++p;
    }

    // One multi-byte UTF-8 sequence: no overlong forms, no surrogates, nothing above U+10FFFF.
    void utf8() {
        const auto b = [this](int i) { return p + i < FFim ? static_cast<unsigned char>(p[i]) : 0u; };
        const auto continuacao = [](unsigned c) { return (c & 0xC0) == 0x80; };
        const unsigned c = b(0);
        int n = 0;
        bool ok = false;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            ok = continuacao(b(1));
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            const unsigned c1 = b(1);
            ok = continuacao(c1) && continuacao(b(2)) && !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 > 0x9F);
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            const unsigned c1 = b(1);
            ok = continuacao(c1) && continuacao(b(2)) && continuacao(b(3)) && !(c == 0xF0 && c1 < 0x90) &&
                 !(c == 0xF4 && c1 > 0x8F);
        }
        if (!ok)
            falha();
        p += n;
    }

    const char* FInicio;
    const char* p;
    const char* FFim;
};

} // namespace

JsonKind JsonSpan::kind() const {
    switch (*inicio) {
    case '{': return JsonKind::Object;
    case '[': return JsonKind::Array;
    case '"': return JsonKind::String;
    case 't': return JsonKind::True;
    case 'f': return JsonKind::False;
    case 'n': return JsonKind::Null;
    default: return JsonKind::Number;
    }
}

QJsonValue JsonSpan::toJsonValue() const {
    switch (kind()) {
    case JsonKind::String: return desescapar(*this);
    case JsonKind::True: return true;
    case JsonKind::False: return false;
    case JsonKind::Null: return QJsonValue::Null;
    case JsonKind::Array: return QJsonDocument::fromJson(bytes().toByteArray()).array();
    case JsonKind::Object: return QJsonDocument::fromJson(bytes().toByteArray()).object();
    case JsonKind::Number: break;
    }
    double d = 0;
    std::from_chars(inicio, fim, d);
    return d;
}

JsonSpan ValidarJson(QByteArrayView texto) { return Validador(texto).validar(); }

void JsonObjectView::ler(JsonSpan objeto) {
    FSpan = objeto;
    FMembros.clear();
    FChaves.clear();
    FCopias.clear();
    const char* p = pularEspacos(objeto.inicio + 1, objeto.fim);
    while (*p == '"') {
        bool chaveEscapada = false;
        const char* fimChave = fimDeTexto(p, &chaveEscapada);
        Membro m;
        m.chave = QByteArrayView(p + 1, fimChave - p - 2);
        if (chaveEscapada) {
            FChaves.push_back(desescapar({p, fimChave}).toUtf8());
            m.chave = FChaves.back();
        }
        p = pularEspacos(pularEspacos(fimChave, objeto.fim) + 1, objeto.fim);
        m.valor.inicio = p;
        m.valor.fim = *p == '"' ? fimDeTexto(p, &m.escapado) : fimDeValor(p, objeto.fim);
        FMembros.push_back(m);
        p = pularEspacos(m.valor.fim, objeto.fim);
        if (*p != ',')
            break;
        p = pularEspacos(p + 1, objeto.fim);
    }
}

const JsonObjectView::Membro* JsonObjectView::achar(QLatin1String key) const {
    for (const Membro& m : FMembros)
        if (m.chave.size() == key.size() && std::memcmp(m.chave.data(), key.data(), key.size()) == 0)
            return &m;
    return nullptr;
}

const JsonObjectView::Membro& JsonObjectView::exigir(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m)
        throw AppError(JsonRegras::erro(QString(key), QStringLiteral("not found.")));
    return *m;
}

QString JsonObjectView::getString(QLatin1String key) const {
    const Membro& m = exigir(key);
    if (m.valor.kind() == JsonKind::String && !m.escapado)
        return QString::fromUtf8(m.valor.inicio + 1, m.valor.fim - m.valor.inicio - 2);
    const QJsonValue v = m.valor.toJsonValue();
    return JsonRegras::getString(QString(key), &v);
}

bool JsonObjectView::getBoolean(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getBoolean(QString(key), m ? &v : nullptr);
}

int JsonObjectView::getInt(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getInt(m ? &v : nullptr);
}

double JsonObjectView::getDouble(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getDouble(QString(key), m ? &v : nullptr);
}

QDateTime JsonObjectView::getDateTime(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getDateTime(QString(key), m ? &v : nullptr);
}

JsonArrayView JsonObjectView::getJSONArray(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m || m->valor.kind() != JsonKind::Array)
        throw AppError(JsonRegras::erro(QString(key), QStringLiteral("is not a TJSONArray.")));
    return JsonArrayView(m->valor);
}

JsonObjectView JsonObjectView::getJSONObject(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m || m->valor.kind() != JsonKind::Object)
        throw AppError(JsonRegras::erro(QString(key), QStringLiteral("is not a TJSONObject.")));
    return JsonObjectView(m->valor);
}

QByteArrayView JsonObjectView::texto(QLatin1String key) const {
    const Membro& m = exigir(key);
    if (m.valor.kind() == JsonKind::String && !m.escapado)
        return QByteArrayView(m.valor.inicio + 1, m.valor.fim - m.valor.inicio - 2);
    FCopias.push_back(getString(key).toUtf8());
    return FCopias.back();
}

QByteArrayView JsonObjectView::json(QLatin1String key) const { return exigir(key).valor.bytes(); }

JsonSpan JsonArrayView::primeiro() const {
    const char* p = pularEspacos(FSpan.inicio + 1, FSpan.fim);
    if (*p == ']')
        return {};
    return {p, fimDeValor(p, FSpan.fim)};
}

JsonSpan JsonArrayView::proximo(JsonSpan anterior) const {
    const char* p = pularEspacos(anterior.fim, FSpan.fim);
    if (*p != ',')
        return {};
    p = pularEspacos(p + 1, FSpan.fim);
    return {p, fimDeValor(p, FSpan.fim)};
}

JsonSpan JsonArrayView::exigirObjeto(JsonSpan elemento, int indice) {
    if (elemento.kind() != JsonKind::Object)
        throw AppError(QStringLiteral("TJSONArray[%1] is not a TJSONObject.").arg(indice));
    return elemento;
}

std::vector<JsonSpan> JsonArrayView::elementos() const {
    std::vector<JsonSpan> r;
    for (JsonSpan s = primeiro(); s.inicio; s = proximo(s))
        r.push_back(s);
    return r;
}
