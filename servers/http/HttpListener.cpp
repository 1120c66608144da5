#include "http/HttpListener.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace servers {

namespace {

constexpr int ThreadsPerListener = 24; // delayed answers hold a thread each; keep-alive holds more
constexpr size_t MaxPayload = 512u * 1024 * 1024;
constexpr size_t KeepAliveRequests = 10000;

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void writeReply(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    const std::string contentType = reply.contentType.toStdString();
    if (reply.dropAfterBytes < 0) {
        response.set_content(reply.body.constData(), size_t(reply.body.size()), contentType);
        return;
    }
    // Announce the whole body, send part of it, then give up: the client sees the connection close mid-body.
    auto body = std::make_shared<std::string>(reply.body.toStdString());
    if (body->size() < 16) body->resize(16, ' ');
    const size_t cut = size_t(std::min<qint64>(reply.dropAfterBytes, qint64(body->size()) - 1));
    response.set_content_provider(body->size(), contentType,
                                  [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                      if (offset >= cut) return false;
                                      sink.write(body->data() + offset, std::min(length, cut - offset));
                                      return true;
                                  });
}

} // namespace

HttpListener::HttpListener(Listener kind, RequestHandler handler)
    : FKind(kind)
    , FHandler(std::move(handler)) {}

HttpListener::~HttpListener() {
    stop();
}

void HttpListener::start(int port) {
    if (FServer) return;
    {
        std::lock_guard lock(FWaitMutex);
        FStopping = false;
    }
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(ThreadsPerListener); };
    server->set_keep_alive_timeout(2);
    // The library's default closes a connection after five requests: a catalogue's thousands of files would
    // pay a new connection every fifth one.
    server->set_keep_alive_max_count(KeepAliveRequests);
    // Headers and body leave in separate writes: without this every answer on a kept-alive connection
    // waits for the client's delayed acknowledgement (~40 ms), which dominates thousands of small files.
    server->set_tcp_nodelay(true);
    server->set_payload_max_length(MaxPayload);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        HttpRequest ours = toRequest(request);
        const HttpReply reply = FHandler(ours);
        if (reply.delayMs > 0) waitInterruptibly(reply.delayMs);
        writeReply(reply, response);
    };
    const std::string any = ".*";
    server->Get(any, handle);
    server->Post(any, handle);
    server->Put(any, handle);
    server->Delete(any, handle);
    server->Patch(any, handle);
    server->Options(any, handle);

    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                                : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + " (" +
                                 listenerName(FKind).toStdString() + ")");
    FPort = bound;
    FServer = std::move(server);
    FThread = std::thread([s = FServer.get()] { s->listen_after_bind(); });
    // A stop() that comes before the accept loop runs is lost and the loop never ends: return only once it
    // runs (a short test may stop the servers a few milliseconds after starting them).
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!FServer->is_running() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpListener::stop() {
    if (!FServer) return;
    {
        std::lock_guard lock(FWaitMutex);
        FStopping = true;
    }
    FWaitCondition.notify_all();
    FServer->stop();
    if (FThread.joinable()) FThread.join();
    FServer.reset();
}

void HttpListener::waitInterruptibly(int milliseconds) {
    std::unique_lock lock(FWaitMutex);
    FWaitCondition.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return FStopping; });
}

HttpRequest HttpListener::toRequest(const httplib::Request& request) const {
    HttpRequest ours;
    ours.listener = FKind;
    ours.method = fromStd(request.method);
    ours.path = fromStd(request.path);
    const size_t question = request.target.find('?');
    if (question != std::string::npos)
        ours.query = parseUrlEncoded(QByteArray::fromStdString(request.target.substr(question + 1)));
    ours.body = QByteArray::fromStdString(request.body);
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        ours.form = parseUrlEncoded(ours.body);
    for (const auto& [name, file] : request.files)
        ours.parts.append(
            {fromStd(file.name), fromStd(file.filename), QByteArray::fromStdString(file.content)});
    ours.remoteAddress = fromStd(request.remote_addr);
    return ours;
}

} // namespace servers
