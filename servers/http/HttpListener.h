#pragma once

#include "http/HttpTypes.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
struct Request;
} // namespace httplib

namespace servers {

using RequestHandler = std::function<HttpReply(HttpRequest&)>;

// One threaded HTTP/1.1 listener on 127.0.0.1. Every request, whatever its method, goes to `handler`;
// the reply's fault fields (delay, drop) are carried out here.
class HttpListener {
public:
    HttpListener(Listener kind, RequestHandler handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds (port 0: any free port) and serves on a thread of its own. Throws std::runtime_error when the
    // port cannot be bound.
    void start(int port);
    // Stops serving; waits cut short by a stop end at once.
    void stop();
    bool running() const { return FServer != nullptr; }
    int port() const { return FPort; }

private:
    HttpRequest toRequest(const httplib::Request& request) const;
    void waitInterruptibly(int milliseconds);

    Listener FKind;
    RequestHandler FHandler;
    std::unique_ptr<httplib::Server> FServer;
    std::thread FThread;
    int FPort = 0;
    std::mutex FWaitMutex;
    std::condition_variable FWaitCondition;
    bool FStopping = false;
};

} // namespace servers
