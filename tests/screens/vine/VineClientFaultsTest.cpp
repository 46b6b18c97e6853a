/*
 * Drives vinePostVideo against a FakeVineServer, a RawServer or an untrusted certificate to fix
 * how each bad reply or broken step ends a post. Each case builds a fresh server, points the
 * client at it through useForVine and runs one post. It then compares the result code and the list
 * of method and path pairs the server saw. The kUntil lists are prefixes of kWhole, the exchange
 * for channel 0, so they show exactly where the client stopped.
 */
#include "screens/vine/VineClient.h"
#include "screens/vine/VineTransfer.h"

#include "tests/ScopedEnvironment.h"
#include "tests/screens/vine/FakeVineServer.h"
#include "tests/screens/vine/RawServer.h"
#include "tests/screens/vine/TestCertificates.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// count copies of c, used to build keys, URLs and padding right at a length limit.
std::string run(char c, std::size_t count)
{
    return std::string(count, c);
}

class VineClientFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        poster = write("output.jpg", 2000);
        video = write("out.mp4", 200000);
    }
    void TearDown() override
    {
        // Resets, with an empty value, the variables that single tests in this suite set.
        testenv::replace("REELHUE_VINE_TIMEOUT", {});
        testenv::replace("REELHUE_VINE_API", {});
        testenv::replace("REELHUE_VINE_MEDIA", {});
    }

    std::string write(const char *name, int size)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'v'));
        return dir.filePath(name).toStdString();
    }

    int post(int channel = 0)
    {
        // User ann, password secret, caption c; channel 0 does no channel lookup, other channels
        // may.
        return vinePostVideo("ann", "secret", "c", video.c_str(), poster.c_str(), channel);
    }

    static std::vector<std::string> paths(const FakeVineServer &server)
    {
        std::vector<std::string> out;
        for (const auto &request : server.requests())
            out.push_back(request.method + " " + request.path);
        return out;
    }

    QTemporaryDir dir;
    std::string poster;
    std::string video;
};

// Prefixes of kWhole, the five requests of a post without a channel lookup, each naming how far a
// failed post got.
const std::vector<std::string> kUntilLogin = {"POST /users/authenticate"};
const std::vector<std::string> kUntilPoster
    = {"POST /users/authenticate", "PUT /upload/thumbs/1.3.1.mp4.jpg"};
const std::vector<std::string> kUntilVideo = {
    "POST /users/authenticate", "PUT /upload/thumbs/1.3.1.mp4.jpg", "PUT /upload/videos/1.3.1.mp4"};
const std::vector<std::string> kUntilPost = {"POST /users/authenticate",
    "PUT /upload/thumbs/1.3.1.mp4.jpg", "PUT /upload/videos/1.3.1.mp4", "POST /posts"};
const std::vector<std::string> kWhole
    = {"POST /users/authenticate", "PUT /upload/thumbs/1.3.1.mp4.jpg",
        "PUT /upload/videos/1.3.1.mp4", "POST /posts", "DELETE /users/authenticate"};

TEST_F(VineClientFaults, TheLogInReplyDecidesWhetherThePostGoesOn)
{
    struct Case {
        FakeVineServer::Reply login;
        int result;
        std::string sessionHeader;
    };
    // A key of 200 characters is accepted and sent back as vine-session-id; at 201 the log-in is
    // unusable.
    const std::string key200 = run('k', 200);
    const Case cases[] = {
        {{200, R"({"data":{"key":")" + key200 + R"("}})"}, kVinePosted, key200},
        {{200, R"({"data":{"key":")" + run('k', 201) + R"("}})"}, kVineLoginUnusable, ""},
        {{200, R"({"key":"abc"})"}, kVineLoginUnusable, ""},
        {{200, R"({"data":{"key":42}})"}, kVineLoginUnusable, ""},
        {{200, "<html>wrong password</html>"}, kVineLoginUnusable, ""},
        // A refusal is a log-in that cannot be used, whatever its body says; a server fault
        // is a failed transfer, which may go through when tried again.
        {{401, R"({"code":"WrongPassword","error":"That username or password is incorrect."})"},
            kVineLoginUnusable, ""},
        {{401, R"({"data":{"key":"abc"}})"}, kVineLoginUnusable, ""},
        {{403, "<html>Forbidden</html>"}, kVineLoginUnusable, ""},
        {{500, R"({"data":{"key":"abc"}})"}, kVineTransferFailed, ""},
        {{503, ""}, kVineTransferFailed, ""},
        // A reply larger than the client keeps fails the transfer.
        {{200, R"({"data":{"key":"abc"},"pad":")" + run('p', 1100000) + "\"}"}, kVineTransferFailed,
            ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.body.substr(0, 40));
        // A fresh server per case, so requests() holds only this case's exchange.
        FakeVineServer server;
        server.useForVine();
        server.login = c.login;
        EXPECT_EQ(post(), c.result);
        const auto requests = server.requests();
        // Any result but a post stops right after the log-in: no upload goes out with a bad key.
        if (c.result != kVinePosted) {
            EXPECT_EQ(paths(server), kUntilLogin);
            continue;
        }
        ASSERT_EQ(paths(server), kWhole);
        // requests[1] is the poster upload, the first request that carries the session key.
        EXPECT_EQ(requests[1].header("vine-session-id"), c.sessionHeader);
    }
}

TEST_F(VineClientFaults, ThePostReplyDecidesTheResult)
{
    struct Case {
        FakeVineServer::Reply post;
        int result;
    };
    // An explicit success false, a JSON object without success, or a 4xx refuses; a 200 whose body
    // is not JSON still counts as posted, and a 5xx fails the transfer whatever its body says.
    const Case cases[] = {
        {{200, R"({"success":true})"}, kVinePosted},
        {{200, R"({"success":false})"}, kVineRefused},
        {{200, R"({"data":{}})"}, kVineRefused},
        {{200, "posted, thanks"}, kVinePosted},
        {{400, R"({"success":false,"error":"no"})"}, kVineRefused},
        {{500, "internal error"}, kVineTransferFailed},
        {{503, R"({"success":true})"}, kVineTransferFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.post.body);
        FakeVineServer server;
        server.useForVine();
        server.post = c.post;
        EXPECT_EQ(post(), c.result);
        // A failed post transfer ends the exchange without logging out.
        EXPECT_EQ(paths(server), c.result == kVineTransferFailed ? kUntilPost : kWhole);
    }
}

TEST_F(VineClientFaults, TheUploadKeyHeaderGivesTheFileUrl)
{
    struct Case {
        std::string videoKey;
        int result;
        std::string posted;
    };
    const std::string url299 = "https://m/" + run('u', 289);
    // Leading spaces and tabs are stripped before the key is used as the video URL; an empty key
    // fails.
    const Case cases[] = {
        {" \t  https://m/v.mp4", kVinePosted, "https://m/v.mp4"},
        {url299, kVinePosted, url299},
        {url299 + "u", kVineTransferFailed, ""},
        {"", kVineTransferFailed, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.videoKey.substr(0, 20));
        FakeVineServer server;
        server.useForVine();
        server.videoKey = c.videoKey;
        EXPECT_EQ(post(), c.result);
        if (c.result == kVineTransferFailed) {
            // No post names an empty video URL.
            EXPECT_EQ(paths(server), kUntilVideo);
            continue;
        }
        ASSERT_EQ(paths(server), kWhole);
        // requests[3] is POST /posts, whose videoUrl field carries the trimmed key.
        EXPECT_EQ(server.requests()[3].field("videoUrl"), c.posted);
    }
}

TEST_F(VineClientFaults, ReadsTheUploadKeyFromRawHeaders)
{
    struct Case {
        std::string headers;
        std::string url;
    };
    // vineUploadKey matches the header name case-sensitively, trims spaces and tabs after the
    // colon, takes LF or CRLF line ends, returns the first of repeated headers, and returns empty
    // for a 300-character value while 299 is kept.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nX-Upload-Key:  \thttps://m/a.jpg\r\nServer: x\r\n\r\n",
            "https://m/a.jpg"},
        {"HTTP/1.1 200 OK\nX-Upload-Key:https://m/b.jpg\nServer: x\n", "https://m/b.jpg"},
        {"x-upload-key: https://m/c.jpg\r\n", ""},
        {"X-Upload-Key: " + run('u', 300) + "\r\n", ""},
        {"X-Upload-Key: " + run('u', 299) + "\r\n", run('u', 299)},
        {"X-Upload-Key: https://m/first\r\nX-Upload-Key: https://m/second\r\n", "https://m/first"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vineUploadKey(c.headers), c.url) << c.headers;
}

TEST_F(VineClientFaults, AMissingPosterSendsNothingAndFails)
{
    FakeVineServer server;
    server.useForVine();
    // A bare handle with no options: a missing file makes vineUploadFile return 81 before anything
    // is sent, and url keeps its value.
    CURL *handle = curl_easy_init();
    std::string url = "untouched";
    EXPECT_EQ(
        vineUploadFile(handle, dir.filePath("none.jpg").toUtf8().constData(), false, "key", url),
        81);
    EXPECT_EQ(url, "untouched");
    curl_easy_cleanup(handle);
    EXPECT_TRUE(server.requests().empty());

    // The same missing poster in a full post: the log-in still goes out, then the post fails
    // before the poster upload.
    poster = dir.filePath("none.jpg").toStdString();
    EXPECT_EQ(post(), kVineTransferFailed);
    EXPECT_EQ(paths(server), kUntilLogin);
}

TEST_F(VineClientFaults, AServerAnswering500AtEachStep)
{
    struct Case {
        int failingStep; // 0 log-in, 1 channels, 2 uploads, 3 post, 4 log-out
        int result;
        std::vector<std::string> paths;
    };
    // Channel 3 adds GET /channels/featured as the second request; this is the whole exchange with
    // that lookup.
    const std::vector<std::string> withChannel
        = {"POST /users/authenticate", "GET /channels/featured", "PUT /upload/thumbs/1.3.1.mp4.jpg",
            "PUT /upload/videos/1.3.1.mp4", "POST /posts", "DELETE /users/authenticate"};
    // A failed channel lookup or log-out still posts; a failing upload stops after the poster PUT;
    // a failing post skips the log-out.
    const Case cases[] = {
        {0, kVineTransferFailed, {"POST /users/authenticate"}},
        {1, kVinePosted, withChannel},
        {2, kVineTransferFailed,
            {"POST /users/authenticate", "GET /channels/featured",
                "PUT /upload/thumbs/1.3.1.mp4.jpg"}},
        {3, kVineTransferFailed,
            std::vector<std::string>(withChannel.begin(), withChannel.end() - 1)},
        {4, kVinePosted, withChannel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failingStep);
        FakeVineServer server;
        server.useForVine();
        const FakeVineServer::Reply broken{500, "<h1>Internal Server Error</h1>"};
        if (c.failingStep == 0)
            server.login = broken;
        if (c.failingStep == 1)
            server.channels = broken;
        // Uploads are broken through a status number rather than a Reply.
        if (c.failingStep == 2)
            server.uploadStatus = 500;
        if (c.failingStep == 3)
            server.post = broken;
        if (c.failingStep == 4)
            server.logout = broken;
        EXPECT_EQ(post(3), c.result);
        EXPECT_EQ(paths(server), c.paths);
        // A broken channel lookup falls back to the built-in identifier.
        if (c.failingStep == 1) {
            // requests[4] is POST /posts here, since the lookup shifts it one place.
            EXPECT_EQ(server.requests()[4].field("channelId"), "1");
        }
    }
}

TEST_F(VineClientFaults, CancellingDuringTheVideoUploadEndsThePost)
{
    FakeVineServer server;
    server.useForVine();
    // Holding the video reply keeps the post blocked until vineCancel, so the cancel lands
    // mid-transfer and does not race the end of the post.
    server.holdVideoUpload = true;
    std::thread canceller([&] {
        // The video has reached the server; the client waits for its answer.
        if (server.waitForRequest("/upload/videos/1.3.1.mp4"))
            vineCancel();
    });
    EXPECT_EQ(post(), kVineTransferFailed);
    // The flag stays set after the post returns; only the next post clears it.
    EXPECT_TRUE(vineIsCancelled());
    // The canceller has returned once it called vineCancel or its wait gave up, so releasing the
    // held upload first and then joining cannot block.
    server.release();
    canceller.join();
    // Only log-in, poster and video reached the server: no post and no log-out follow a cancel.
    EXPECT_EQ(paths(server), kUntilVideo);
    // The next post starts with the flag cleared.
    FakeVineServer next;
    next.useForVine();
    EXPECT_EQ(post(), kVinePosted);
    EXPECT_FALSE(vineIsCancelled());
}

TEST_F(VineClientFaults, AnUntrustedCertificateSendsNothing)
{
    const TestCertificates &certificates = TestCertificates::get();
    // The impostor's certificate is self-signed, so the handshake fails and the server records no
    // request.
    FakeVineServer impostor(certificates.untrustedCertificate, certificates.untrustedKey);
    impostor.useForVine();
    EXPECT_EQ(post(), kVineTransferFailed);
    EXPECT_TRUE(impostor.requests().empty());
}

TEST_F(VineClientFaults, ServersThatDoNotSpeakHttpsFailThePost)
{
    testenv::replace("REELHUE_CA_BUNDLE", QFile::encodeName(TestCertificates::get().authority));
    struct Case {
        RawServer::Behaviour behaviour;
        std::string scheme;
        int connections;
    };
    // The silent server is bounded by the time-outs, shortened here to a second.
    testenv::replace("REELHUE_VINE_TIMEOUT", "1");
    // One connection for each https server shows the client connects once per post; zero for http
    // shows the refusal comes before any connect.
    const Case cases[] = {
        {RawServer::Behaviour::Garbage, "https", 1},
        {RawServer::Behaviour::Silent, "https", 1},
        // The password never leaves in clear: a plain address is refused before connecting.
        {RawServer::Behaviour::Garbage, "http", 0},
    };
    for (const Case &c : cases) {
        RawServer server(c.behaviour);
        testenv::replace("REELHUE_VINE_API", QByteArray::fromStdString(server.baseUrl(c.scheme)));
        testenv::replace("REELHUE_VINE_MEDIA", QByteArray::fromStdString(server.baseUrl(c.scheme)));
        EXPECT_EQ(post(), kVineTransferFailed);
        EXPECT_EQ(server.connections(), c.connections);
    }
}

TEST_F(VineClientFaults, NoServerConfiguredFailsThePost)
{
    // Empty API and media addresses fail the post with no server started.
    testenv::replace("REELHUE_VINE_API", "");
    testenv::replace("REELHUE_VINE_MEDIA", "");
    EXPECT_EQ(post(), kVineTransferFailed);
}

} // namespace
