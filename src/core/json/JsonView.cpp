/*
 * Checks a JSON answer in one pass and then reads it in place, without first building a tree.
 * ValidarObjetoJson runs Validador over the text, which notes the root's members and the extent of
 * its containers, and hands both to a JsonObjectView. Nested objects and arrays are opened as
 * spans of the same text, and values are converted when an accessor asks for them, by the rules of
 * JsonRegras. The scanning helpers rely on the validation having passed, so they must not be given
 * unchecked text. Spans point into the caller's buffer, which has to outlive the views.
 */
#include "JsonView.h"

#include "JsonReader.h"
#include "NumeroForaDoAlcance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const char* pularEspacos(const char* p, const char* fim) {
    while (p < fim && espaco(*p))
        ++p;
    return p;
}

constexpr std::uint64_t kUns = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
constexpr std::uint64_t temZero(std::uint64_t x) {
    // A zero byte borrows in the subtraction and gets its high bit set, while ~x drops the bytes
    // that had that bit already. The borrow reaches the next byte, so a 01 right above a 00 is
    // marked as well; that is why the marks above the lowest cannot be relied on.
    return (x - kUns) & ~x & kAltos;
}

// Strings are scanned a word at a time: these masks have the high bit set in the bytes that need a look
// (for the lowest such byte exactly, which is the one that counts), so the scan jumps straight to it.
std::uint64_t palavra(const char* p) {
    // memcpy reads from any address, where a cast pointer would break the alignment and aliasing
    // rules. The caller makes sure that eight bytes are left.
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
std::uint64_t aspasOuBarra(std::uint64_t v) {
    // XOR with a character repeated in all eight bytes turns its matches into zero bytes, which
    // temZero finds.
    return temZero(v ^ (kUns * '"')) | temZero(v ^ (kUns * '\\'));
}
int primeiroMarcado(std::uint64_t mascara) {
    // Counting from the lowest bit follows the order of the text on a little-endian machine. The
    // mark is the top bit of its byte: in byte 2 that is bit 23, and 23 / 8 = 2. The mask must not
    // be zero, for which the builtin is undefined.
    return __builtin_ctzll(mascara) / 8;
}

// Past the closing quote of the string starting at `p` (validated text, so the quote exists before
// `limite`); `escapado` is set when the string holds an escape.
const char* fimDeTexto(const char* p, const char* limite, bool* escapado = nullptr) {
    ++p;
    for (;;) {
        // With fewer than eight bytes before `limite` the loop goes on byte by byte, so a load
        // does not pass the end of the enclosing text.
        if (limite - p >= 8) {
            const std::uint64_t mascara = aspasOuBarra(palavra(p));
            if (mascara == 0) {
                p += 8;
                continue;
            }
            p += primeiroMarcado(mascara);
        }
        if (*p == '"') return p + 1;
        if (*p == '\\') {
            if (escapado) *escapado = true;
            p += 2;
        } else
            ++p;
    }
}

// The characters that matter while skipping a container: strings and brackets.
constexpr auto kEstrutura = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'"', '{', '}', '[', ']'})
        t[c] = true;
    return t;
}();

// Past the value starting at `p` (validated text); `limite` bounds the enclosing text. A container found
// in `indice` is not scanned.
const char* fimDeValor(const char* p, const char* limite, const JsonIndice* indice = nullptr) {
    switch (*p) {
    case '"':
        return fimDeTexto(p, limite);
    case '{':
    case '[': {
        // Without an index, or for a container it does not hold, the end is found by counting
        // brackets.
        if (const char* fim = indice ? indice->fimDe(p) : nullptr) return fim;
        // Braces and brackets share one counter because validated text has them correctly paired.
        // For [{"a":1}] it goes 1, 2, 1, 0, and the end lies past the last bracket.
        int profundidade = 0;
        for (;;) {
            // The cast matters: where char is signed, a byte from 0x80 up would be a negative
            // index.
            while (!kEstrutura[static_cast<unsigned char>(*p)])
                ++p;
            const char c = *p;
            if (c == '"') {
                // Strings are jumped whole, so that a bracket inside one is not counted.
                p = fimDeTexto(p, limite);
                continue;
            }
            if (c == '{' || c == '[')
                ++profundidade;
            else if (--profundidade == 0)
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

// Keys are short: compared a word at a time, without a call.
bool iguais(const char* a, const char* b, qsizetype n) {
    // Both sides must have `n` readable bytes; the callers compare the sizes first.
    for (; n >= 8; a += 8, b += 8, n -= 8)
        if (palavra(a) != palavra(b)) return false;
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char16_t codigoU(const char* p) {
    // The validator has already checked the four digits, so hex does not give -1 here. "00e9"
    // gives 0x00E9, the letter é.
    return char16_t((hex(p[0]) << 12) | (hex(p[1]) << 8) | (hex(p[2]) << 4) | hex(p[3]));
}

// The text of a validated string value (quotes included in `s`), escapes resolved.
QString desescapar(JsonSpan s) {
    const char* p = s.inicio + 1;
    const char* fim = s.fim - 1;
    QString r;
    // UTF-16 never needs more units than UTF-8 needs bytes, and escapes shrink, so one reservation
    // is enough.
    r.reserve(fim - p);
    while (p < fim) {
        const char* barra = static_cast<const char*>(std::memchr(p, '\\', fim - p));
        const char* ate = barra ? barra : fim;
        // The run up to the next backslash is decoded at once. This cannot cut a character in two,
        // because all bytes of a multi-byte UTF-8 sequence are 0x80 or above and a backslash is
        // not.
        r += QString::fromUtf8(p, ate - p);
        if (!barra) break;
        const char c = barra[1];
        p = barra + 2;
        switch (c) {
        case 'b':
            r += QChar('\b');
            break;
        case 'f':
            r += QChar('\f');
            break;
        case 'n':
            r += QChar('\n');
            break;
        case 'r':
            r += QChar('\r');
            break;
        case 't':
            r += QChar('\t');
            break;
        case 'u':
            r += QChar(codigoU(p));
            p += 4;
            break;
        default:
            // The quote, the backslash and the slash stand for themselves.
            r += QChar(c);
            break;
        }
    }
    return r;
}

// How the validator treats each byte inside a string.
enum ClasseByte : std::uint8_t { kComum, kAspas, kBarra, kControle, kMultibyte };
constexpr auto kClasse = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c < 0x20    ? kControle
               : c == '"'  ? kAspas
               : c == '\\' ? kBarra
               : c >= 0x80 ? kMultibyte
                           : kComum;
    return t;
}();

// Checks a whole text in one pass; for a root object it also notes where each member's key and value lie,
// so the document's own view costs no second pass over tens of megabytes.
class Validador {
public:
    explicit Validador(QByteArrayView texto)
        : FInicio(texto.data())
        , p(texto.data())
        , FFim(texto.data() + texto.size()) {}

    struct MembroRaiz {
        JsonSpan chave; // with its quotes
        JsonSpan valor;
    };
    // Filled only when the root is an object. A repeated key has two entries here;
    // JsonObjectView::acrescentar settles which one stays.
    std::vector<MembroRaiz> raiz;
    // Every container: where it starts and where it ends, as offsets in the text, in order of their starts.
    std::vector<std::pair<quint32, quint32>> conteineres;

    JsonSpan validar() {
        p = pularEspacos(p, FFim);
        const char* inicio = p;
        valor();
        const char* fim = p;
        // Whitespace may surround the root, but anything else after it is an error.
        if (pularEspacos(p, FFim) != FFim) falha();
        return {inicio, fim};
    }

private:
    [[noreturn]] void falha() const {
        throw AppError(
            QStringLiteral("Resposta inválida do servidor: JSON malformado na posição %1.").arg(p - FInicio));
    }
    // The end of the text reads as '\0', which no grammar rule accepts, so truncated text fails
    // through the ordinary tests.
    char atual() const { return p < FFim ? *p : '\0'; }
    void esperar(char c) {
        p = pularEspacos(p, FFim);
        if (atual() != c) falha();
        ++p;
        p = pularEspacos(p, FFim);
    }

    // One value; containers are walked with an explicit stack, so deep nesting cannot exhaust ours.
    void valor() {
        struct Aberto {
            char fecha;
            size_t conteiner; // its entry in `conteineres`
        };
        std::vector<Aberto> pilha;
        const auto abrir = [&](char fecha) {
            // The end stays 0 until the container closes. The stack keeps the entry's position,
            // not a pointer, because the vector may move as it grows. Entries are added when
            // containers open, which leaves them sorted for the binary search in
            // JsonIndice::fimDe.
            conteineres.push_back({quint32(p - FInicio), 0});
            pilha.push_back({fecha, conteineres.size() - 1});
            ++p;
            p = pularEspacos(p, FFim);
        };
        for (;;) {
            switch (atual()) {
            case '{':
                abrir('}');
                // An empty container leaves the switch and is closed by the loop below; otherwise
                // `continue` goes on to the first value inside. A stack of one means that the key
                // belongs to the root.
                if (atual() == '}') break;
                chave(pilha.size() == 1);
                continue;
            case '[':
                abrir(']');
                if (atual() == ']') break;
                continue;
            case '"':
                texto();
                break;
            case 't':
                literal("true");
                break;
            case 'f':
                literal("false");
                break;
            case 'n':
                literal("null");
                break;
            default:
                // Any other character, the end of the text included, is tried as a number and
                // rejected by digitos when it is not one.
                numero();
                break;
            }
            // After a value: close finished containers, or move to the next member or element.
            for (;;) {
                if (pilha.empty()) return;
                // With just the root object open, the value that ended belongs to a root member.
                // Its end is noted before whitespace is skipped, so the span stays tight. `raiz`
                // is empty here when the root is {}.
                if (pilha.size() == 1 && pilha.back().fecha == '}' && !raiz.empty())
                    raiz.back().valor.fim = p;
                p = pularEspacos(p, FFim);
                if (atual() == pilha.back().fecha) {
                    ++p;
                    conteineres[pilha.back().conteiner].second = quint32(p - FInicio);
                    pilha.pop_back();
                    // The closed container is itself a finished value of its parent, so the same
                    // checks run again one level up.
                    continue;
                }
                if (atual() != ',') falha();
                ++p;
                p = pularEspacos(p, FFim);
                // After a comma an object needs a key and an array a value, which rules out
                // trailing commas: {"a":1,} fails in chave, and [1,] fails in numero at the
                // bracket.
                if (pilha.back().fecha == '}') chave(pilha.size() == 1);
                break;
            }
        }
    }

    void chave(bool daRaiz) {
        if (atual() != '"') falha();
        const char* inicio = p;
        texto();
        if (daRaiz) raiz.push_back({{inicio, p}, {}});
        // The key's span is complete before this call; esperar skips the whitespace on both sides
        // of the colon, so `p` is then at the first byte of the value.
        esperar(':');
        if (daRaiz) raiz.back().valor.inicio = p;
    }

    void literal(const char* palavra) {
        const size_t n = std::strlen(palavra);
        // The length is tested first to keep memcmp inside the text. A longer word such as truex
        // stops at the x, which the caller then rejects.
        if (size_t(FFim - p) < n || std::memcmp(p, palavra, n) != 0) falha();
        p += n;
    }

    void digitos() {
        if (!(atual() >= '0' && atual() <= '9')) falha();
        while (atual() >= '0' && atual() <= '9')
            ++p;
    }

    void numero() {
        if (atual() == '-') ++p;
        // A leading zero ends the integer part, so 01 leaves the 1 behind for the caller to
        // reject. Both .5 and 1. fail in digitos, which wants at least one digit.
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
            if (atual() == '+' || atual() == '-') ++p;
            digitos();
        }
    }

    // The bytes among the 8 at `p` that end the string, start an escape, are control characters or start a
    // multi-byte sequence (see palavra).
    static std::uint64_t incomuns(std::uint64_t v) {
        // The last term marks the bytes below 0x20, which borrow when 0x20 is subtracted. A borrow
        // may also mark a byte further up, but texto goes to the lowest mark alone, and that one
        // is exact.
        return (v & kAltos) | aspasOuBarra(v) | ((v - kUns * 0x20) & ~v & kAltos);
    }

    void texto() {
        ++p;
        for (;;) {
            while (FFim - p >= 8) {
                const std::uint64_t mascara = incomuns(palavra(p));
                if (mascara != 0) {
                    p += primeiroMarcado(mascara);
                    break;
                }
                p += 8;
            }
            // Stops at once when the scan above has landed on a special byte; near the end of the
            // text, with fewer than eight bytes left, it does the search itself.
            while (p < FFim && kClasse[static_cast<unsigned char>(*p)] == kComum)
                ++p;
            if (p >= FFim) falha();
            switch (kClasse[static_cast<unsigned char>(*p)]) {
            case kAspas:
                ++p;
                return;
            case kBarra:
                escape();
                break;
            case kMultibyte:
                utf8();
                break;
            default:
                falha();
            }
        }
    }

    void escape() {
        ++p;
        const char c = atual();
        if (c == 'u') {
            // `p` is at the u, which makes five bytes with its digits; the length is tested first
            // so that p[4] lies inside the text.
            if (FFim - p < 5 || hex(p[1]) < 0 || hex(p[2]) < 0 || hex(p[3]) < 0 || hex(p[4]) < 0) falha();
            p += 5;
            return;
        }
        // strchr also finds the terminating zero of its list, so the end of the text has to be
        // ruled out before the call.
        if (!c || !std::strchr("\"\\/bfnrt", c)) falha();
        ++p;
    }

    // One multi-byte UTF-8 sequence: no overlong forms, no surrogates, nothing above U+10FFFF.
    void utf8() {
        // Past the end this gives 0, which is no continuation byte, so a sequence cut short fails.
        const auto b = [this](int i) { return p + i < FFim ? static_cast<unsigned char>(p[i]) : 0u; };
        const auto continuacao = [](unsigned c) { return (c & 0xC0) == 0x80; };
        const unsigned c = b(0);
        // The first byte sets the length, and the second has tighter limits after four of them:
        // below A0 after E0 or below 90 after F0 the form is overlong, above 9F after ED it is a
        // surrogate, above 8F after F4 it passes U+10FFFF. For é, the bytes C3 A9, `n` is 2.
        int n = 0;
        bool ok = false;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            ok = continuacao(b(1));
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            const unsigned c1 = b(1);
            ok = continuacao(c1) && continuacao(b(2)) && !(c == 0xE0 && c1 < 0xA0) &&
                 !(c == 0xED && c1 > 0x9F);
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            const unsigned c1 = b(1);
            ok = continuacao(c1) && continuacao(b(2)) && continuacao(b(3)) && !(c == 0xF0 && c1 < 0x90) &&
                 !(c == 0xF4 && c1 > 0x8F);
        }
        if (!ok) falha();
        p += n;
    }

    const char* FInicio;
    const char* p;
    const char* FFim;
};

} // namespace

JsonKind JsonSpan::kind() const {
    // The first byte decides, because the span starts exactly at a validated value; a digit or a
    // minus sign is what remains for Number.
    switch (*inicio) {
    case '{':
        return JsonKind::Object;
    case '[':
        return JsonKind::Array;
    case '"':
        return JsonKind::String;
    case 't':
        return JsonKind::True;
    case 'f':
        return JsonKind::False;
    case 'n':
        return JsonKind::Null;
    default:
        return JsonKind::Number;
    }
}

QJsonValue JsonSpan::toJsonValue() const {
    switch (kind()) {
    case JsonKind::String:
        return desescapar(*this);
    case JsonKind::True:
        return true;
    case JsonKind::False:
        return false;
    case JsonKind::Null:
        return QJsonValue::Null;
    case JsonKind::Array:
        return QJsonDocument::fromJson(bytes().toByteArray()).array();
    case JsonKind::Object:
        return QJsonDocument::fromJson(bytes().toByteArray()).object();
    case JsonKind::Number:
        break;
    }
    double d = 0;
    // from_chars leaves `d` alone when the number is out of range. getString and getDouble look
    // for that case before they convert; for getInt the resulting 0 is its usual answer.
    std::from_chars(inicio, fim, d);
    return d;
}

JsonSpan ValidarJson(QByteArrayView texto) {
    return Validador(texto).validar();
}

const char* JsonIndice::fimDe(const char* inicio) const {
    if (inicio < FBase) return nullptr;
    const quint32 deslocamento = quint32(inicio - FBase);
    const auto it =
        std::lower_bound(FConteineres.begin(), FConteineres.end(), deslocamento,
                         [](const std::pair<quint32, quint32>& c, quint32 d) { return c.first < d; });
    // The search gives the first container at or after the offset; it counts only when it starts
    // exactly there. Null tells the caller to scan.
    return it != FConteineres.end() && it->first == deslocamento ? FBase + it->second : nullptr;
}

JsonObjectView ValidarObjetoJson(QByteArrayView texto) {
    // Offsets are kept in 32 bits: a larger text is read without the index.
    const bool indexar = texto.size() < qsizetype(0xFFFFFFFF);
    Validador validador(texto);
    const JsonSpan raiz = validador.validar();
    if (raiz.kind() != JsonKind::Object)
        throw AppError(QStringLiteral("Resposta inválida do servidor: um objeto JSON era esperado."));
    JsonObjectView view;
    view.FSpan = raiz;
    if (indexar) {
        auto indice = std::make_shared<JsonIndice>();
        indice->FBase = texto.data();
        indice->FConteineres = std::move(validador.conteineres);
        // Nested views and arrays are given FIndice alone, so the index lives as long as its owner
        // in FDonoIndice, and this root view must be kept while they are in use.
        view.FIndice = indice.get();
        view.FDonoIndice = std::move(indice);
    }
    for (const Validador::MembroRaiz& m : validador.raiz) {
        bool escapada = false;
        fimDeTexto(m.chave.inicio, m.chave.fim, &escapada);
        if (escapada) { // a key written with escapes: let the view read it the usual way
            // ler clears the members added so far before it reads the whole object again, so none
            // is left twice. The index is already set and spares it the nested containers.
            view.ler(raiz);
            return view;
        }
        bool valorEscapado = false;
        if (m.valor.kind() == JsonKind::String) fimDeTexto(m.valor.inicio, m.valor.fim, &valorEscapado);
        // The key goes in without its quotes: "id" spans four bytes and leaves two.
        view.acrescentar(
            {QByteArrayView(m.chave.inicio + 1, m.chave.fim - m.chave.inicio - 2), m.valor, valorEscapado});
    }
    return view;
}

void JsonObjectView::ler(JsonSpan objeto) {
    lerEm(objeto.inicio, objeto.fim);
}

const char* JsonObjectView::lerEm(const char* inicio, const char* limite) {
    // A view can be read again for another object, so all that belonged to the last one goes, the
    // search position included. Views that texto gave out from FCopias end here.
    FMembros.clear();
    FChavesVistas.reset();
    FProximo = 0;
    FChaves.clear();
    FCopias.clear();
    const JsonSpan objeto{inicio, limite};
    const char* p = pularEspacos(objeto.inicio + 1, objeto.fim);
    // An empty object has its closing brace here and skips the loop.
    while (*p == '"') {
        bool chaveEscapada = false;
        const char* fimChave = fimDeTexto(p, objeto.fim, &chaveEscapada);
        Membro m;
        m.chave = QByteArrayView(p + 1, fimChave - p - 2);
        if (chaveEscapada) {
            // A key with escapes does not stand in the text in its real form, so the decoded bytes
            // are kept in FChaves for the member to point to.
            FChaves.push_back(desescapar({p, fimChave}).toUtf8());
            m.chave = FChaves.back();
        }
        // The inner call stops at the colon, + 1 passes it, and the outer call reaches the value.
        p = pularEspacos(pularEspacos(fimChave, objeto.fim) + 1, objeto.fim);
        m.valor.inicio = p;
        m.valor.fim = *p == '"' ? fimDeTexto(p, objeto.fim, &m.escapado) : fimDeValor(p, objeto.fim, FIndice);
        acrescentar(m);
        p = pularEspacos(m.valor.fim, objeto.fim);
        if (*p != ',') break;
        p = pularEspacos(p + 1, objeto.fim);
    }
    // `limite` may lie well past this object; its own end becomes known here and is returned, so
    // that a caller can go on from it.
    FSpan = {inicio, p + 1}; // p is at the closing brace
    return FSpan.fim;
}

// Members are mostly read in the order they were written, so the search starts after the last one found.
void JsonObjectView::acrescentar(const Membro& m) {
    const QByteArrayView k = m.chave;
    // A filter on length, first and last byte: "id" gives (2 * 131 + 105 * 31 + 100) % 256 = 33. A
    // clear bit proves that the key is new and saves the search; a set bit may be another key's,
    // so the members are then compared.
    const size_t hash =
        k.isEmpty() ? 0 : (size_t(k.size()) * 131 + uchar(k.front()) * 31 + uchar(k.back())) % 256;
    if (FChavesVistas.test(hash)) {
        const auto repetido = std::find_if(FMembros.begin(), FMembros.end(), [&](const Membro& outro) {
            return outro.chave.size() == k.size() && iguais(outro.chave.data(), k.data(), k.size());
        });
        // The last of two equal keys wins and takes its later place: {"a":1,"b":2,"a":3} leaves b,
        // then a with 3.
        if (repetido != FMembros.end()) FMembros.erase(repetido);
    }
    FChavesVistas.set(hash);
    FMembros.push_back(m);
}

const JsonObjectView::Membro* JsonObjectView::achar(QLatin1String key) const {
    const size_t n = FMembros.size();
    for (size_t passo = 0; passo < n; ++passo) {
        // Wraps round, so the order of reading affects speed and not the result: with five members
        // and FProximo at 3 it tries 3, 4, 0, 1, 2. FProximo may equal `n` after the last member,
        // which the remainder takes back to 0. It moves even through a const view.
        const size_t i = (FProximo + passo) % n;
        const Membro& m = FMembros[i];
        if (m.chave.size() == key.size() && iguais(m.chave.data(), key.data(), key.size())) {
            FProximo = i + 1;
            return &m;
        }
    }
    return nullptr;
}

const JsonObjectView::Membro& JsonObjectView::exigir(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m) throw AppError(JsonRegras::erro(QString(key), QStringLiteral("not found.")));
    return *m;
}

namespace {
bool numeroForaDoAlcance(JsonSpan valor) {
    return valor.kind() == JsonKind::Number && NumeroForaDoAlcance(valor.bytes());
}
} // namespace

QString JsonObjectView::getString(QLatin1String key) const {
    const Membro& m = exigir(key);
    // A string without escapes is decoded straight from the text, with no QJsonValue in between.
    if (m.valor.kind() == JsonKind::String && !m.escapado)
        return QString::fromUtf8(m.valor.inicio + 1, m.valor.fim - m.valor.inicio - 2);
    // A number no double holds is read as written: its value would be 0 or infinity.
    if (numeroForaDoAlcance(m.valor)) return QString::fromUtf8(m.valor.bytes());
    const QJsonValue v = m.valor.toJsonValue();
    return JsonRegras::getString(QString(key), &v);
}

bool JsonObjectView::getBoolean(QLatin1String key) const {
    const Membro* m = achar(key);
    // A default QJsonValue is a JSON null, so it cannot stand for a missing key; the null pointer
    // passed below does.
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
    // Tested before the conversion, which would lose the number as it was written; the exception
    // carries that text.
    if (m && numeroForaDoAlcance(m->valor))
        throw NumeroIrrepresentavel(QString(key), QString::fromUtf8(m->valor.bytes()));
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getDouble(QString(key), m ? &v : nullptr);
}

QDateTime JsonObjectView::getDateTime(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getDateTime(QString(key), m ? &v : nullptr);
}

QDate JsonObjectView::getDate(QLatin1String key) const {
    const Membro* m = achar(key);
    const QJsonValue v = m ? m->valor.toJsonValue() : QJsonValue();
    return JsonRegras::getDate(QString(key), m ? &v : nullptr);
}

JsonArrayView JsonObjectView::getJSONArray(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m || m->valor.kind() != JsonKind::Array)
        throw AppError(JsonRegras::erro(QString(key), QStringLiteral("is not a TJSONArray.")));
    return JsonArrayView(m->valor, FIndice);
}

JsonObjectView JsonObjectView::getJSONObject(QLatin1String key) const {
    const Membro* m = achar(key);
    if (!m || m->valor.kind() != JsonKind::Object)
        throw AppError(JsonRegras::erro(QString(key), QStringLiteral("is not a TJSONObject.")));
    JsonObjectView objeto;
    // Has to be set before ler, which uses the index to jump over nested containers.
    objeto.FIndice = FIndice;
    objeto.ler(m->valor);
    return objeto;
}

QByteArrayView JsonObjectView::texto(QLatin1String key) const {
    const Membro& m = exigir(key);
    if (m.valor.kind() == JsonKind::String && !m.escapado)
        return QByteArrayView(m.valor.inicio + 1, m.valor.fim - m.valor.inicio - 2);
    if (numeroForaDoAlcance(m.valor)) return m.valor.bytes();
    // Escaped strings and other converted values have no bytes in the source to point to, so the
    // text is stored in FCopias. Each such call adds a copy, kept until the view is read again or
    // goes away.
    FCopias.push_back(getString(key).toUtf8());
    return FCopias.back();
}

QByteArrayView JsonObjectView::json(QLatin1String key) const {
    // The value exactly as written, with the quotes and escapes of a string.
    return exigir(key).valor.bytes();
}

const char* JsonArrayView::primeiro() const {
    const char* p = pularEspacos(FSpan.inicio + 1, FSpan.fim);
    // Null stands for an empty array and ends a loop before its first turn.
    return *p == ']' ? nullptr : p;
}

const char* JsonArrayView::seguinte(const char* fimAnterior) const {
    // `fimAnterior` must be just past the element before; then a comma or the closing bracket
    // follows, and the bracket gives null.
    const char* p = pularEspacos(fimAnterior, FSpan.fim);
    return *p == ',' ? pularEspacos(p + 1, FSpan.fim) : nullptr;
}

void JsonArrayView::exigirObjeto(const char* elemento, int indice) {
    if (*elemento != '{') throw AppError(QStringLiteral("TJSONArray[%1] is not a TJSONObject.").arg(indice));
}

std::vector<JsonSpan> JsonArrayView::elementos() const {
    std::vector<JsonSpan> r;
    // seguinte runs after the body has added an element, so r.back() exists. [1, {"a":2}] gives
    // two spans, 1 and {"a":2}.
    for (const char* p = primeiro(); p; p = seguinte(r.back().fim))
        r.push_back({p, fimDeValor(p, FSpan.fim, FIndice)});
    return r;
}
