#pragma once

#include "http/HttpTypes.h"

#include <QRegularExpression>
#include <functional>
#include <mutex>
#include <optional>
#include <random>

namespace servers {

enum class FaultKind {
    Status,     // answer `status` (default 500) with `body`
    Drop,       // send the headers and half of the real body, then close the connection
    Delay,      // wait `delayMs` before the real answer (past a client's time-out: a hung server)
    Empty,      // 200 with an empty body
    Html,       // 200 with an HTML page, as a captive portal or a web server's error page would
    Unquoted,   // 200 with a bare text (an unquoted session)
    Malformed,  // the real answer cut in half: JSON that does not parse
    Custom,     // 200 (or `status`) with `body` and `contentType`
    BadPackage, // the real picture package with a first length that does not fit the body
};
QString faultKindName(FaultKind kind);
bool faultKindFromName(const QString& name, FaultKind& kind);

// One fault: which requests it hits (listener, method, a pattern searched in the path) and how many times.
struct FaultRule {
    std::optional<Listener> listener;
    QString method;       // empty: any
    QString pathPattern;  // regular expression searched in the path
    NameValueList params; // parameters the request must carry with these values (one file of many)
    int times = 1;        // negative: until cleared
    double chance = 1;    // of hitting a matching request (below 1: drawn from the injector's seeded draw)
    FaultKind kind = FaultKind::Status;
    int status = 500;
    int delayMs = 30000;
    QByteArray body;
    QByteArray contentType;

    bool matches(const HttpRequest& request) const;
    static FaultRule fromJson(const QJsonObject& object); // throws HttpError(400) on an unknown kind/listener
};

class FaultInjector {
public:
    void add(const FaultRule& rule);
    void clear();
    // The draw of the rules with a chance below 1, so a randomized run can be repeated.
    void seed(unsigned semente);
    // The first rule that hits this request, counted down (and dropped once spent).
    std::optional<FaultRule> take(const HttpRequest& request);
    // Requests a rule has hit since the last clear.
    int hits() const;

private:
    mutable std::mutex FMutex;
    QList<FaultRule> FRules;
    std::mt19937 FSorteio{1};
    int FHits = 0;
};

// The answer under a fault. `realReply` runs the handler; replacing faults never call it, so a refused
// request leaves no trace in the servers' state.
HttpReply applyFault(const FaultRule& rule, const std::function<HttpReply()>& realReply);

} // namespace servers
