/*
 * Runs an httplib server on loopback. Every request path is recorded before routing, and each GET
 * is answered by the handler stored for its exact path, or with 404 when there is none. All shared
 * state sits behind one mutex. Handlers are copied out and run without it, so a held-back handler
 * blocking in waitForRelease does not stop handle, forget, requests or release from another
 * thread.
 */
#include "tests/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>

LoopbackServer::LoopbackServer(const std::optional<Tls> &tls)
    : m_tls(tls.has_value())
{
    if (tls)
        m_server = std::make_unique<httplib::SSLServer>(
            tls->certificateFile.toLocal8Bit().constData(), tls->keyFile.toLocal8Bit().constData());
    else
        m_server = std::make_unique<httplib::Server>();
    m_server->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        std::lock_guard lock(m_mutex);
        m_requests.append(QString::fromStdString(request.path));
        // Unhandled lets routing go on to the GET route after the path is recorded.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            const auto found = m_handlers.find(request.path);
            if (found != m_handlers.end())
                handler = found->second;
        }
        if (handler)
            handler(request, response);
        else
            response.status = 404;
    });
}

LoopbackServer::~LoopbackServer()
{
    // Release comes first so that handlers blocked in waitForRelease return and the server thread
    // can be joined.
    release();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool LoopbackServer::start()
{
    if (!m_server->is_valid())
        return false;
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    // Waits up to about 10 s (10000 sleeps of 1 ms) for the loop to run.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Until the thread runs its loop, stop() could not end it.
    for (int waited = 0; !m_server->is_running() && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server->is_running();
}

QString LoopbackServer::baseUrl() const
{
    // Before start() the port is still -1.
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}

void LoopbackServer::serve(const QString &path, const QByteArray &body, int status)
{
    const std::string bytes = body.toStdString();
    handle(path, [bytes, status](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(bytes, "application/octet-stream");
    });
}

void LoopbackServer::handle(const QString &path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[path.toStdString()] = std::move(handler);
}

void LoopbackServer::forget(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase(path.toStdString());
}

void LoopbackServer::holdBack(const QString &path, const QByteArray &body, qsizetype sentAtOnce)
{
    const std::string bytes = body.toStdString();
    // sentAtOnce is clamped to the body size: a 100-byte body with 200 becomes 100.
    const std::size_t atOnce = std::min(std::size_t(sentAtOnce), bytes.size());
    handle(path, [this, bytes, atOnce](const httplib::Request &, httplib::Response &response) {
        // With nothing to send at once, the wait comes before the content is set, so the response
        // head does not go out either until release.
        if (atOnce == 0) {
            waitForRelease();
            response.set_content(bytes, "application/octet-stream");
            return;
        }
        response.set_content_provider(bytes.size(), "application/octet-stream",
            [this, bytes, atOnce](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                // For a 100-byte body and 30 at once: the call at offset 0 writes 30 bytes; the
                // call at offset 30 blocks until release, then writes the other 70.
                if (offset < atOnce)
                    return sink.write(bytes.data() + offset, atOnce - offset);
                waitForRelease();
                return sink.write(bytes.data() + offset, bytes.size() - offset);
            });
    });
}

void LoopbackServer::waitForRelease()
{
    std::unique_lock lock(m_mutex);
    m_released.wait(lock, [this] { return m_releasing; });
}

bool LoopbackServer::release()
{
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        // m_releasing is never set back, so once released, later held-back answers go straight
        // away.
        first = !m_releasing;
        m_releasing = true;
    }
    m_released.notify_all();
    return first;
}

QStringList LoopbackServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int LoopbackServer::requestCount(const QString &path) const
{
    // Counts exact matches against the recorded, decoded paths.
    return int(requests().count(path));
}
