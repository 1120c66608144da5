/*
 * Tries the routes in the order they were added; the first whose pattern and method both fit gives
 * the answer.
 */
#include "http/Router.h"

namespace servers {

void Router::add(const QStringList& methods, const QString& pattern, Handler handler) {
    FRoutes.push_back(
        {methods, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), std::move(handler)});
}

HttpReply Router::dispatch(HttpRequest& request) const {
    bool pathKnown = false;
    for (const Route& route : FRoutes) {
        const QRegularExpressionMatch match = route.pattern.match(request.path);
        if (!match.hasMatch()) continue;
        pathKnown = true;
        // The search goes on, since another route may take the same path with this method.
        if (!route.methods.contains(request.method)) continue;
        // Entry 0 is the whole match and is dropped: "/a/(\d+)" on "/a/7" leaves just "7".
        request.captures = match.capturedTexts().mid(1);
        try {
            return route.handler(request);
        } catch (const HttpError& e) {
            return HttpReply::error(e.status(), QString::fromStdString(e.what()));
        } catch (const std::exception& e) {
            return HttpReply::error(500, QString::fromStdString(e.what()));
        }
    }
    if (pathKnown) return HttpReply::error(405, QStringLiteral("Method not allowed"));
    return HttpReply::error(404, QStringLiteral("Not found"));
}

} // namespace servers
