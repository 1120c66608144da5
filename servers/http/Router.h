#pragma once

#include "http/HttpTypes.h"

#include <QRegularExpression>
#include <functional>
#include <vector>

namespace servers {

using Handler = std::function<HttpReply(const HttpRequest&)>;

// Exact routes and methods: a path no route knows is 404, a known path with another method is 405.
class Router {
public:
    // `pattern` is matched against the whole path; its capture groups reach the handler as `captures`.
    void add(const QStringList& methods, const QString& pattern, Handler handler);
    void get(const QString& pattern, Handler handler) {
        add({QStringLiteral("GET")}, pattern, std::move(handler));
    }
    void post(const QString& pattern, Handler handler) {
        add({QStringLiteral("POST")}, pattern, std::move(handler));
    }

    // Runs the matching handler; an HttpError becomes its status, any other exception a 500.
    HttpReply dispatch(HttpRequest& request) const;

private:
    struct Route {
        QStringList methods;
        QRegularExpression pattern;
        Handler handler;
    };
    std::vector<Route> FRoutes;
};

} // namespace servers
