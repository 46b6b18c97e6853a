#pragma once

#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
}

// The Vine service's two hosts played by one HTTPS server on 127.0.0.1. It records every
// request it receives and answers each step with a reply the test chose; by default it answers
// as a working service would.
class FakeVineServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;
        std::string body;
        // A form-encoded body as the server decoded it.
        std::multimap<std::string, std::string> form;
        // The fields of a multipart form, in the order they came.
        std::vector<std::pair<std::string, std::string>> fields;
        std::string header(const std::string &name) const;
        bool hasField(const std::string &name) const;
        std::string field(const std::string &name) const;
    };

    // Serves with the certificate and key given (the test authority's by default).
    FakeVineServer();
    FakeVineServer(const QString &certificate, const QString &key);
    ~FakeVineServer();

    // "https://127.0.0.1:<port>".
    std::string baseUrl() const;
    // Points REELHUE_VINE_API and REELHUE_VINE_MEDIA at this server and REELHUE_CA_BUNDLE at
    // the test authority.
    void useForVine() const;

    Reply login{200, R"({"data":{"key":"session-1234"}})"};
    Reply channels{200, R"({"data":{"records":[]}})"};
    Reply post{200, R"({"success":true})"};
    Reply logout{200, "{}"};
    int uploadStatus = 200;
    // The value after "X-Upload-Key:" for each upload; empty sends no such header.
    std::string posterKey = "https://media.test/poster.jpg";
    std::string videoKey = "https://media.test/video.mp4";
    // When set, the video upload's answer waits until release() (or the server stops).
    bool holdVideoUpload = false;

    std::vector<Request> requests() const;
    // Waits until a request for `path` came; true when one did.
    bool waitForRequest(const std::string &path, int timeoutMs = 30000) const;
    void release();

private:
    void record(Request request);
    void route();

    std::unique_ptr<httplib::SSLServer> m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Request> m_requests;
    bool m_released = false;
};
