/*
 * Runs a loopback HTTPS server on its own thread in place of the Vine service, recording each
 * request and answering from the public reply fields. Handlers run on the server thread and append
 * to m_requests under m_mutex, then notify m_changed; requests() and waitForRequest() read that
 * list from the test's thread. The video upload can be held on the same condition until release(),
 * which the destructor calls before stopping the server.
 */
#include "tests/screens/vine/FakeVineServer.h"

#include "tests/ScopedEnvironment.h"
#include "tests/screens/vine/TestCertificates.h"

#include <httplib.h>

#include <QFile>
#include <gtest/gtest.h>
#include <strings.h>

namespace {

// Copies what the route handlers see into a Request; the multipart fields are filled in by the
// /posts handler instead.
FakeVineServer::Request requestOf(const httplib::Request &in)
{
    FakeVineServer::Request out;
    out.method = in.method;
    out.path = in.path;
    for (const auto &[name, value] : in.headers)
        out.headers.emplace(name, value);
    out.body = in.body;
    for (const auto &[name, value] : in.params)
        out.form.emplace(name, value);
    return out;
}

} // namespace

std::string FakeVineServer::Request::header(const std::string &name) const
{
    // Header names are compared without regard to case, as HTTP header names are case-insensitive;
    // the first match wins, and an absent header gives an empty string.
    for (const auto &[key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return {};
}

bool FakeVineServer::Request::hasField(const std::string &name) const
{
    for (const auto &[key, value] : fields)
        if (key == name)
            return true;
    return false;
}

// Returns the first field of that name, or empty when none came; hasField tells an absent field
// from an empty one.
std::string FakeVineServer::Request::field(const std::string &name) const
{
    for (const auto &[key, value] : fields)
        if (key == name)
            return value;
    return {};
}

FakeVineServer::FakeVineServer()
    : FakeVineServer(TestCertificates::get().serverCertificate, TestCertificates::get().serverKey)
{
}

FakeVineServer::FakeVineServer(const QString &certificate, const QString &key)
    : m_server(std::make_unique<httplib::SSLServer>(
        QFile::encodeName(certificate).constData(), QFile::encodeName(key).constData()))
{
    // A certificate or key that fails to load marks the test as failed, but the constructor still
    // goes on to bind.
    EXPECT_TRUE(m_server->is_valid());
    // Routes are set before listening starts, so no request reaches a server that has no handlers.
    route();
    // Binding to any port lets the system pick a free one, which baseUrl reports.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The constructor returns only once the listening thread is running.
    while (!m_server->is_running())
        std::this_thread::yield();
}

FakeVineServer::~FakeVineServer()
{
    // Releasing first wakes a video upload held by holdVideoUpload; without it that handler could
    // keep waiting, and join might not return.
    release();
    m_server->stop();
    m_thread.join();
}

std::string FakeVineServer::baseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_port);
}

void FakeVineServer::useForVine() const
{
    testenv::replace("REELHUE_VINE_API", QByteArray::fromStdString(baseUrl()));
    testenv::replace("REELHUE_VINE_MEDIA", QByteArray::fromStdString(baseUrl()));
    testenv::replace("REELHUE_CA_BUNDLE", QFile::encodeName(TestCertificates::get().authority));
}

std::vector<FakeVineServer::Request> FakeVineServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool FakeVineServer::waitForRequest(const std::string &path, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked under the lock first and again on each notify from record or
    // release; the result is false on timeout.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const Request &request : m_requests)
            if (request.path == path)
                return true;
        return false;
    });
}

void FakeVineServer::release()
{
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

void FakeVineServer::record(Request request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
    m_changed.notify_all();
}

void FakeVineServer::route()
{
    auto answer = [](httplib::Response &res, const Reply &reply) {
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    m_server->Post("/users/authenticate", [this, answer](const auto &req, auto &res) {
        record(requestOf(req));
        answer(res, login);
    });
    m_server->Delete("/users/authenticate", [this, answer](const auto &req, auto &res) {
        record(requestOf(req));
        answer(res, logout);
    });
    m_server->Get("/channels/featured", [this, answer](const auto &req, auto &res) {
        record(requestOf(req));
        answer(res, channels);
    });
    auto upload = [this](const httplib::Request &req, httplib::Response &res, bool video) {
        record(requestOf(req));
        // The request is recorded before the hold, so waitForRequest on the video path returns
        // while its answer is still held. m_released stays true, so later held uploads answer at
        // once.
        if (video && holdVideoUpload) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_released; });
        }
        res.status = uploadStatus;
        const std::string &key = video ? videoKey : posterKey;
        if (!key.empty())
            res.set_header("X-Upload-Key", key);
    };
    m_server->Put("/upload/thumbs/1.3.1.mp4.jpg",
        [upload](const auto &req, auto &res) { upload(req, res, false); });
    m_server->Put("/upload/videos/1.3.1.mp4",
        [upload](const auto &req, auto &res) { upload(req, res, true); });
    m_server->Post("/posts",
        [this, answer](const httplib::Request &req, httplib::Response &res,
            const httplib::ContentReader &reader) {
            Request request = requestOf(req);
            // Each part's header adds a field with an empty value, and the data after it is
            // appended to the last field, so values end up in arrival order.
            if (req.is_multipart_form_data()) {
                reader(
                    [&](const httplib::MultipartFormData &file) {
                        request.fields.emplace_back(file.name, std::string());
                        return true;
                    },
                    [&](const char *data, size_t size) {
                        request.fields.back().second.append(data, size);
                        return true;
                    });
            } else {
                // Any other body is gathered from reader into body, chunk by chunk.
                reader([&](const char *data, size_t size) {
                    request.body.append(data, size);
                    return true;
                });
            }
            record(std::move(request));
            answer(res, post);
        });
}
