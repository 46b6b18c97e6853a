#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// A web server on 127.0.0.1 at a free port, in a thread of its own, for tests that talk HTTP or
// HTTPS. It answers the paths it was given, anything else with 404, and keeps the list of paths
// asked for. Answers may be changed while it runs. Stops when destroyed.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    struct Tls {
        QString certificateFile;
        QString keyFile;
    };

    // Plain HTTP, or HTTPS with the certificate and key given.
    explicit LoopbackServer(const std::optional<Tls> &tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Binds and starts answering; false when it could not.
    bool start();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/" (or https).
    QString baseUrl() const;

    // Answers GET `path` ("/a.js") with `body` and `status`.
    void serve(const QString &path, const QByteArray &body, int status = 200);
    // Answers GET `path` through `handler`.
    void handle(const QString &path, Handler handler);
    void forget(const QString &path);
    // Answers GET `path` with `body` only once release() is called (or the server stops): a
    // stalled server. With `sentAtOnce`, the answer's head (the body's length) and that many
    // bytes of the body go at once, the rest on release: a server stalled in mid-answer.
    void holdBack(const QString &path, const QByteArray &body, qsizetype sentAtOnce = 0);
    // Lets held-back answers go; true when none had been let go before.
    bool release();

    // The paths asked for so far, in order, decoded ("/a b.jpg").
    QStringList requests() const;
    int requestCount(const QString &path) const;

private:
    // Blocks until release() (or the server stops).
    void waitForRelease();

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
    bool m_tls = false;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_handlers;
    QStringList m_requests;
    std::condition_variable m_released;
    bool m_releasing = false;
};
