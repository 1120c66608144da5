/*
 * Makes the servers fail on purpose, by rules that can be read from JSON. FaultInjector keeps the
 * rules, the hit count and the random generator under one mutex; take() picks the first rule that
 * matches a request and uses it up. applyFault() then turns that rule into a reply, calling the
 * real handler only for the kinds that alter a genuine answer.
 */
#include "http/FaultInjector.h"

#include <cstring>

namespace servers {

namespace {

// One table serves both directions of the name conversion; a kind missing here has an empty name
// and cannot be read from JSON.
const QList<QPair<FaultKind, QString>>& kindNames() {
    static const QList<QPair<FaultKind, QString>> names = {
        {FaultKind::Status, QStringLiteral("status")},
        {FaultKind::Drop, QStringLiteral("drop")},
        {FaultKind::Delay, QStringLiteral("delay")},
        {FaultKind::Empty, QStringLiteral("empty")},
        {FaultKind::Html, QStringLiteral("html")},
        {FaultKind::Unquoted, QStringLiteral("unquoted")},
        {FaultKind::Malformed, QStringLiteral("malformed")},
        {FaultKind::Custom, QStringLiteral("custom")},
        {FaultKind::BadPackage, QStringLiteral("badpackage")},
    };
    return names;
}

QByteArray littleEndianDouble(double value) {
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8); // the listener runs on little-endian machines only
    return bytes;
}

} // namespace

QString faultKindName(FaultKind kind) {
    for (const auto& [k, name] : kindNames())
        if (k == kind) return name;
    return {};
}

// The name must match in case too. On false, `kind` keeps its earlier value.
bool faultKindFromName(const QString& name, FaultKind& kind) {
    for (const auto& [k, n] : kindNames())
        if (n == name) {
            kind = k;
            return true;
        }
    return false;
}

// All the conditions given must hold; an absent listener, method or parameter list accepts any
// request. The path is searched, not matched whole: "/ped" also finds "/x/pedido", and an empty
// pattern fits every path.
bool FaultRule::matches(const HttpRequest& request) const {
    if (listener && *listener != request.listener) return false;
    if (!method.isEmpty() && method.compare(request.method, Qt::CaseInsensitive) != 0) return false;
    for (const auto& [name, value] : params)
        if (request.param(name) != value) return false;
    return QRegularExpression(pathPattern).match(request.path).hasMatch();
}

FaultRule FaultRule::fromJson(const QJsonObject& object) {
    FaultRule rule;
    if (object.contains(QLatin1String("listener"))) {
        Listener listener;
        if (!listenerFromName(object.value(QLatin1String("listener")).toString(), listener))
            throw HttpError(400, QStringLiteral("unknown listener"));
        rule.listener = listener;
    }
    if (!faultKindFromName(object.value(QLatin1String("kind")).toString(), rule.kind))
        throw HttpError(400, QStringLiteral("unknown fault kind"));
    rule.method = object.value(QLatin1String("method")).toString();
    rule.pathPattern = object.value(QLatin1String("path")).toString();
    const QJsonObject params = object.value(QLatin1String("params")).toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        rule.params.append({it.key(), it.value().toString()});
    // Checked on entry, so that a bad pattern is reported to whoever adds the rule instead of
    // silently matching nothing later.
    if (!QRegularExpression(rule.pathPattern).isValid())
        throw HttpError(400, QStringLiteral("invalid path pattern"));
    // A missing value means one use. Zero or less means no limit, since take() counts down only
    // positive values.
    rule.times = object.value(QLatin1String("times")).toInt(1);
    rule.chance = object.value(QLatin1String("chance")).toDouble(1);
    rule.status = object.value(QLatin1String("status")).toInt(rule.kind == FaultKind::Custom ? 200 : 500);
    rule.delayMs = object.value(QLatin1String("delayMs")).toInt(30000);
    rule.body = object.value(QLatin1String("body")).toString().toUtf8();
    rule.contentType = object.value(QLatin1String("contentType")).toString().toUtf8();
    return rule;
}

void FaultInjector::add(const FaultRule& rule) {
    std::lock_guard lock(FMutex);
    FRules.append(rule);
}

// The hit count restarts too, but the random generator keeps its state.
void FaultInjector::clear() {
    std::lock_guard lock(FMutex);
    FRules.clear();
    FHits = 0;
}

// With the same seed, rules and sequence of requests, the draws repeat.
void FaultInjector::seed(unsigned semente) {
    std::lock_guard lock(FMutex);
    FSorteio.seed(semente);
}

int FaultInjector::hits() const {
    std::lock_guard lock(FMutex);
    return FHits;
}

// The lock covers both the search and the countdown, so two simultaneous requests cannot both take
// the last use of a rule.
std::optional<FaultRule> FaultInjector::take(const HttpRequest& request) {
    std::lock_guard lock(FMutex);
    for (qsizetype i = 0; i < FRules.size(); ++i) {
        FaultRule& rule = FRules[i];
        if (!rule.matches(request)) continue;
        // The draw lies from 0 up to but not including 1, so a chance of 0 does not fire and 0.25
        // fires about one time in four. A failed draw uses up nothing and the search goes on to
        // later rules.
        if (rule.chance < 1 && std::uniform_real_distribution<double>(0, 1)(FSorteio) >= rule.chance)
            continue;
        ++FHits;
        // Copied first, because `rule` refers to the list element that the next line may remove.
        const FaultRule hit = rule;
        if (rule.times > 0 && --rule.times == 0) FRules.removeAt(i);
        return hit;
    }
    return std::nullopt;
}

// Drop, Delay, Malformed and BadPackage run the real handler, so its effects on the data happen
// even though the client gets a damaged or late answer. The other kinds leave it uncalled.
HttpReply applyFault(const FaultRule& rule, const std::function<HttpReply()>& realReply) {
    HttpReply reply;
    switch (rule.kind) {
    case FaultKind::Status:
        reply = HttpReply::error(rule.status,
                                 QString::fromUtf8(rule.body.isEmpty() ? "Injected failure" : rule.body));
        break;
    case FaultKind::Drop:
        reply = realReply();
        // The body stays whole and only the cut-off point is set, whereas Malformed shortens the
        // body itself.
        reply.dropAfterBytes = reply.body.size() / 2;
        break;
    case FaultKind::Delay:
        reply = realReply();
        reply.delayMs = rule.delayMs;
        break;
    case FaultKind::Empty:
        reply = HttpReply::text({});
        break;
    case FaultKind::Html:
        reply = HttpReply::bytes("<!DOCTYPE html><html><head><title>Acesso</title></head>"
                                 "<body><h1>Bem-vindo</h1><p>Fa\xc3\xa7"
                                 "a login para navegar.</p></body></html>",
                                 "text/html; charset=utf-8");
        break;
    case FaultKind::Unquoted:
        reply = HttpReply::text(rule.body.isEmpty() ? QByteArray("sessaoinvalida") : rule.body);
        break;
    case FaultKind::Malformed:
        reply = realReply();
        reply.body.truncate(reply.body.size() / 2);
        // Half of an empty or one-byte body is nothing, so an unfinished JSON text takes its
        // place.
        if (reply.body.isEmpty()) reply.body = "{\"";
        break;
    case FaultKind::Custom:
        reply = HttpReply::bytes(rule.body, rule.contentType.isEmpty()
                                                ? QByteArray("application/json; charset=utf-8")
                                                : rule.contentType);
        reply.status = rule.status;
        break;
    case FaultKind::BadPackage:
        reply = realReply();
        if (reply.body.size() >= 8)
            reply.body.replace(0, 8, littleEndianDouble(double(reply.body.size()) * 10));
        break;
    }
    return reply;
}

} // namespace servers
