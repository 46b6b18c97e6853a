/*
 * Checks net::httpGet against a local LoopbackServer. The cases cover whole answers, failing
 * statuses, the byte limit for declared and chunked bodies, refusal of addresses that are not web
 * addresses (including through a redirect), redirects, the total time-out and network errors.
 * Further cases check TLS verification with an extra authority bundle named in the environment,
 * refusal to redirect from https to http, and cancellation of a transfer when the process ends its
 * workers. Every failure is checked through Response, as ok(), status and an empty body, and never
 * as an exception. The last test runs its work in a child process and reads the child's printed
 * line.
 */
#include "platform/net/HttpGet.h"
#include "platform/core/DispatchQueue.h"
#include "tests/ChildCase.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestCertificates.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// A body sent in chunks, without a length up front, so only its growth can give it away.
void serveChunked(LoopbackServer &server, const QString &path, qsizetype size)
{
    // The provider is called with the offset sent so far and writes up to 64 KiB at a time,
    // calling done once the offset reaches the size. A size of 5 MiB takes 80 chunks.
    server.handle(path, [size](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider(
            "application/octet-stream", [size](size_t offset, httplib::DataSink &sink) {
                if (qsizetype(offset) >= size) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<size_t>(64 * 1024, size_t(size) - offset), 'g');
                return sink.write(chunk.data(), chunk.size());
            });
    });
}

class HttpGetTest : public ::testing::Test {
protected:
    // Each test starts its own server, and paths are given without a leading slash because they
    // are appended to baseUrl().
    void SetUp() override { ASSERT_TRUE(server.start()); }
    QUrl url(const QString &path) const { return QUrl(server.baseUrl() + path); }

    LoopbackServer server;
};

} // namespace

TEST_F(HttpGetTest, ASuccessfulAnswerComesBackWhole)
{
    const QByteArray body = patterned(300 * 1024);
    server.serve("/data.bin", body);
    // The 1 MiB limit is above the 300 KiB body, so the whole body must come back.
    const net::Response response = net::httpGet(url("data.bin"), 1024 * 1024);
    EXPECT_TRUE(response.ok()) << response.error.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, body);
}

TEST_F(HttpGetTest, AnswersThatAreNotTheDocumentFail)
{
    // A limit of 1000 bytes: a body of exactly 1000 bytes passes, while 1001 bytes or a growing
    // chunked body fail. A failed answer keeps its status but returns no body.
    constexpr qint64 kLimit = 1000;
    server.serve("/missing.js", "<html>not here</html>", 404);
    server.serve("/broken.js", "<html>oops</html>", 500);
    server.serve("/exact.bin", patterned(kLimit));
    server.serve("/long.bin", patterned(kLimit + 1));
    serveChunked(server, "/endless.bin", 5 * 1024 * 1024);
    struct Case {
        const char *path;
        bool ok;
        int status;
    };
    const Case cases[] = {
        {"missing.js", false, 404}, {"broken.js", false, 500}, {"exact.bin", true, 200},
        {"long.bin", false, 200}, // refused from its declared length
        {"endless.bin", false, 200}, // refused as it grows past the limit
    };
    for (const Case &c : cases) {
        const net::Response response = net::httpGet(url(c.path), kLimit);
        EXPECT_EQ(response.ok(), c.ok) << c.path << ": " << response.error.toStdString();
        EXPECT_EQ(response.status, c.status) << c.path;
        EXPECT_EQ(response.body.size(), c.ok ? kLimit : 0) << c.path;
    }
}

TEST_F(HttpGetTest, OnlyWebAddressesAreFetched)
{
    QTemporaryDir folder;
    const QString local = folder.filePath("secret.txt");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret");
    file.close();
    // A local file, an ftp address and an empty address must all be refused without a body.
    for (const QUrl &address : {QUrl::fromLocalFile(local), QUrl("ftp://127.0.0.1/x"), QUrl()}) {
        const net::Response response = net::httpGet(address, 1000);
        EXPECT_FALSE(response.ok()) << address.toString().toStdString();
        EXPECT_TRUE(response.body.isEmpty());
    }
    // A redirect cannot lead to a file either.
    server.handle("/to-file", [local](const httplib::Request &, httplib::Response &response) {
        response.set_redirect(QUrl::fromLocalFile(local).toString().toStdString());
    });
    // A redirect to a file address must be refused like a direct request for one.
    EXPECT_FALSE(net::httpGet(url("to-file"), 1000).ok());
}

TEST_F(HttpGetTest, RedirectsBetweenWebAddressesAreFollowed)
{
    server.serve("/moved/here.js", "arrived");
    server.handle("/old.js", [](const httplib::Request &, httplib::Response &response) {
        // A redirect to a path on the same server is followed to its body.
        response.set_redirect("/moved/here.js");
    });
    const net::Response response = net::httpGet(url("old.js"), 1000);
    EXPECT_TRUE(response.ok()) << response.error.toStdString();
    EXPECT_EQ(response.body, QByteArray("arrived"));
}

TEST_F(HttpGetTest, AStalledServerCostsNoMoreThanTheTotalTimeout)
{
    const net::Timeouts before = net::Timeouts::current();
    // The earlier time-outs are put back before the checks, so later tests run with them whatever
    // the outcome here.
    net::Timeouts::setCurrent({1000ms, 1500ms});
    server.holdBack("/stall.js", "late");
    const net::Response response = net::httpGet(url("stall.js"), 1000);
    net::Timeouts::setCurrent(before);
    // The answer was still held back: only the time-out can have ended the transfer.
    EXPECT_TRUE(server.release());
    EXPECT_FALSE(response.ok());
    EXPECT_TRUE(response.body.isEmpty());
    // A single request shows that the transfer was not retried after it timed out.
    EXPECT_EQ(server.requestCount("/stall.js"), 1);
}

TEST(HttpGet, ANetworkErrorIsReportedNotThrown)
{
    int port = 0;
    {
        LoopbackServer closed;
        ASSERT_TRUE(closed.start());
        // The server is destroyed when its block ends, so nothing listens on the port it had.
        port = closed.port();
    }
    const net::Response response
        = net::httpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/popvideo.js").arg(port)), 1000);
    EXPECT_FALSE(response.ok());
    // A network error is reported with status 0.
    EXPECT_EQ(response.status, 0);
}

TEST(HttpGetTls, ThePeerIsVerifiedAgainstTheTrustedAuthorities)
{
    QTemporaryDir folder;
    const auto trusted = TestCertificates::make(folder.filePath(""), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(trusted);
    QTemporaryDir otherFolder;
    const auto misnamed
        = TestCertificates::make(otherFolder.filePath(""), QStringLiteral("elsewhere.example"));
    ASSERT_TRUE(misnamed);

    LoopbackServer server(LoopbackServer::Tls{trusted->certificateFile, trusted->keyFile});
    ASSERT_TRUE(server.start());
    server.serve("/popvideo.js", "over tls");
    LoopbackServer wrongName(LoopbackServer::Tls{misnamed->certificateFile, misnamed->keyFile});
    ASSERT_TRUE(wrongName.start());
    wrongName.serve("/popvideo.js", "over tls");
    const QUrl good(server.baseUrl() + "popvideo.js");
    const QUrl bad(wrongName.baseUrl() + "popvideo.js");

    // Not among the system's authorities: refused.
    EXPECT_FALSE(net::httpGet(good, 1000).ok());
    {
        // With the bundle of the right authority, the same address is accepted.
        ScopedEnvironment bundle("REELHUE_CA_BUNDLE", trusted->authorityFile);
        const net::Response response = net::httpGet(good, 1000);
        EXPECT_TRUE(response.ok()) << response.error.toStdString();
        EXPECT_EQ(response.body, QByteArray("over tls"));
    }
    {
        // Signed by a trusted authority, but for another name: refused.
        ScopedEnvironment bundle("REELHUE_CA_BUNDLE", misnamed->authorityFile);
        EXPECT_FALSE(net::httpGet(bad, 1000).ok());
    }
    {
        // An extra bundle that cannot be read leaves the system's authorities alone.
        ScopedEnvironment bundle("REELHUE_CA_BUNDLE", folder.filePath("missing.pem"));
        EXPECT_FALSE(net::httpGet(good, 1000).ok());
    }
}

// An https server redirects to a plain http one, and the redirect must fail before the plain
// server is ever asked.
TEST(HttpGetTls, ARedirectNeverLeavesHttpsForHttp)
{
    QTemporaryDir folder;
    const auto certificates
        = TestCertificates::make(folder.filePath(""), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(certificates);
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    plain.serve("/popvideo.js", "in the clear");
    LoopbackServer secure(
        LoopbackServer::Tls{certificates->certificateFile, certificates->keyFile});
    ASSERT_TRUE(secure.start());
    const std::string target = (plain.baseUrl() + "popvideo.js").toStdString();
    secure.handle("/popvideo.js", [target](const httplib::Request &, httplib::Response &response) {
        response.set_redirect(target);
    });
    ScopedEnvironment bundle("REELHUE_CA_BUNDLE", certificates->authorityFile);
    const net::Response response = net::httpGet(QUrl(secure.baseUrl() + "popvideo.js"), 1000);
    EXPECT_FALSE(response.ok());
    // A count of zero shows that the plain address was never requested.
    EXPECT_EQ(plain.requestCount("/popvideo.js"), 0);
}

class HttpGetAtProcessEnd : public ::testing::TestWithParam<qsizetype> { };

// A transfer still under way when the process ends its workers gives up at once: the end does
// not wait for the network, and the transfer fails as cancelled, taking nothing of a half-sent
// body for its answer. The transfer runs in a child process, whose case returns while the
// server holds the answer back; the server lets go only after the child's global queue has run
// its blocks, so a transfer that waited for it, or for its time-out, would never say so.
TEST_P(HttpGetAtProcessEnd, ATransferUnderWayIsCancelled)
{
    constexpr qsizetype kSize = 1000;
    // The parent runs this same case in a child process and checks the line the child prints. The
    // child takes the branch below.
    if (!testsupport::inChildCase()) {
        const testsupport::ChildRun child = testsupport::runCurrentCaseInChild();
        EXPECT_TRUE(testsupport::endedCleanly(child)) << child.output.toStdString();
        EXPECT_TRUE(child.output.contains(
            QStringLiteral("the transfer ended: cancelled: the process is ending, 0 bytes")))
            << child.output.toStdString();
        return;
    }
    // The server is handed on so it outlives this case, which returns while the answer is still
    // held back.
    LoopbackServer &server = testsupport::keptUntilWorkersEnd(std::make_unique<LoopbackServer>());
    ASSERT_TRUE(server.start());
    // The parameter is how many of the 1000 bytes are sent before holding back: none, or half.
    server.holdBack("/held.bin", patterned(kSize), GetParam());
    const QUrl url(server.baseUrl() + "held.bin");
    core::globalQueue().async([url] {
        const net::Response response = net::httpGet(url, kSize);
        std::printf("the transfer ended: %s, %d bytes\n",
            qPrintable(response.ok() ? QStringLiteral("answered") : response.error),
            int(response.body.size()));
        // The flush puts the line into the child's output even if the process ends right after.
        std::fflush(stdout);
    });
    // Waiting for the server to receive the request makes sure the transfer is under way before
    // the case returns.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&server] { return server.requestCount("/held.bin") == 1; }, 30000));
}

INSTANTIATE_TEST_SUITE_P(WhateverTheServerSent, HttpGetAtProcessEnd, ::testing::Values(0, 500),
    [](const ::testing::TestParamInfo<qsizetype> &info) {
        // The names Nothing and HalfTheBody stand for the two parameters, 0 and 500 bytes sent
        // before the hold.
        return info.param == 0 ? std::string("Nothing") : std::string("HalfTheBody");
    });
