/*
 * Checks a successful vinePostVideo exchange in detail against a FakeVineServer made per test. It
 * covers request order, headers, both upload bodies, the posted form fields, progress reports,
 * channel choice and how the log-in form is encoded. The fixture writes two files of patterned
 * bytes and keeps their contents, so uploads can be compared byte for byte. It installs
 * recordProgress as the client's progress callback and removes it in TearDown. find copies the
 * server's requests into seen, so the pointer it returns stays valid until the next call.
 */
#include "screens/vine/VineClient.h"

#include "tests/ScopedEnvironment.h"
#include "tests/screens/vine/FakeVineServer.h"
#include "tests/screens/vine/RawServer.h"
#include "tests/screens/vine/TestCertificates.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <mutex>

namespace {

// Every fraction the client reports during a post; each access takes g_progressMutex.
std::mutex g_progressMutex;
std::vector<float> g_progress;

void recordProgress(float fraction)
{
    std::lock_guard lock(g_progressMutex);
    g_progress.push_back(fraction);
}

class VineClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.useForVine();
        poster = write("output.jpg", 3000);
        video = write("out.mp4", 400000);
        vineSetProgressCallback(recordProgress);
        std::lock_guard lock(g_progressMutex);
        g_progress.clear();
    }
    void TearDown() override
    {
        vineSetProgressCallback(nullptr);
        testenv::replace("REELHUE_VINE_TIMEOUT", {});
    }

    std::string write(const char *name, int size)
    {
        std::string bytes;
        for (int i = 0; i < size; ++i)
            bytes += char((i * 31 + size) & 0xFF);
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        contents[dir.filePath(name).toStdString()] = bytes;
        return dir.filePath(name).toStdString();
    }

    int postWith(const char *caption, int channel, const char *password = "secret")
    {
        return vinePostVideo("ann", password, caption, video.c_str(), poster.c_str(), channel);
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const auto &request : server.requests())
            out.push_back(request.method + " " + request.path);
        return out;
    }

    const FakeVineServer::Request *find(const std::string &method, const std::string &path) const
    {
        seen = server.requests();
        for (const auto &request : seen)
            if (request.method == method && request.path == path)
                return &request;
        // First request with that method and path, or null when none matches.
        return nullptr;
    }

    QTemporaryDir dir;
    FakeVineServer server;
    std::string poster;
    std::string video;
    std::map<std::string, std::string> contents;
    mutable std::vector<FakeVineServer::Request> seen;
};

TEST_F(VineClient, PostsTheWholeExchangeInOrder)
{
    // OMG's identifier has 19 digits, and the post's channelId below must show it digit for digit.
    server.channels.body = R"({"data":{"records":[{"channel":"Art","channelId":5},)"
                           R"({"channel":"OMG","channelId":1231421516693540999}]}})";
    ASSERT_EQ(postWith("my clip", 6), kVinePosted);

    const std::vector<std::string> expected
        = {"POST /users/authenticate", "GET /channels/featured", "PUT /upload/thumbs/1.3.1.mp4.jpg",
            "PUT /upload/videos/1.3.1.mp4", "POST /posts", "DELETE /users/authenticate"};
    EXPECT_EQ(paths(), expected);
    const std::vector<FakeVineServer::Request> requests = server.requests();
    for (const auto &request : requests)
        EXPECT_EQ(request.header("User-Agent"), "iphone/1.3.1 (iPad; iOS 6.1.3; Scale/1.00)");

    const auto &login = requests[0];
    EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(login.body, "username=ann&password=secret");
    // No session key exists before the log-in answers, so neither the log-in nor the channel
    // lookup carries one; every later request carries the key the fake server hands out.
    EXPECT_EQ(login.header("vine-session-id"), "");
    EXPECT_EQ(requests[1].header("vine-session-id"), "");

    const auto &posterPut = requests[2];
    EXPECT_EQ(posterPut.header("Content-Type"), "image/jpeg");
    EXPECT_EQ(posterPut.header("vine-session-id"), "session-1234");
    // Compared byte for byte with what write stored, and a mismatch is reported without printing
    // the bodies.
    EXPECT_TRUE(posterPut.body == contents[poster]);
    const auto &videoPut = requests[3];
    EXPECT_EQ(videoPut.header("Content-Type"), "video/mp4");
    EXPECT_EQ(videoPut.header("vine-session-id"), "session-1234");
    EXPECT_TRUE(videoPut.body == contents[video]);

    const auto &post = requests[4];
    EXPECT_EQ(post.header("vine-session-id"), "session-1234");
    const std::vector<std::pair<std::string, std::string>> fields
        = {{"videoUrl", "https://media.test/video.mp4"},
            {"thumbnailUrl", "https://media.test/poster.jpg"}, {"description", "my clip"},
            {"entities", ""}, {"channelId", "1231421516693540999"}};
    // Fields are compared in order, with entities empty.
    EXPECT_EQ(post.fields, fields);
    EXPECT_EQ(requests[5].header("vine-session-id"), "session-1234");

    // Progress runs from 0.1 to just under 0.9 and never goes back.
    std::lock_guard lock(g_progressMutex);
    // At least two reports are needed to check both ends.
    ASSERT_GE(g_progress.size(), 2u);
    EXPECT_NEAR(g_progress.front(), 0.1, 1e-6);
    EXPECT_TRUE(std::is_sorted(g_progress.begin(), g_progress.end()));
    EXPECT_LT(g_progress.back(), 0.9f);
    EXPECT_GT(g_progress.back(), 0.89f);
}

TEST_F(VineClient, ChoosesTheChannelIdentifier)
{
    struct Case {
        int channel;
        std::string featured;
        bool looksUp;
        std::string sent; // empty: no "channelId" part
        bool findIdPrinted;
    };
    const std::string art = R"({"data":{"records":[{"channel":"Art","channelId":)";
    const std::string kDigits59 = "12554203470773361527671578846415332832204710888928069025792";
    const std::string kDigits60 = "100433627766186892221372630771322662657637687111424552206336";
    // Channels 0, 15 and 99 skip the lookup and send no channelId. For channel 2 the identifier
    // comes from the record named Art: it is kept exactly up to 59 digits, while at 60 digits it
    // falls back to 2 and find id is printed to stderr. A list without Art also gives 2, and an
    // unreadable reply or one without records gives the channel's built-in identifier, as for 9
    // and 13.
    const Case cases[] = {
        {0, "", false, "", false},
        {15, "", false, "", false},
        {99, "", false, "", false},
        {2, art + "77}]}}", true, "77", false},
        // Powers of two, which a JSON reader holds exactly: 59 and 60 digits.
        {2, art + kDigits59 + "}]}}", true, kDigits59, false},
        {2, art + kDigits60 + "}]}}", true, "2", true},
        {2, R"({"data":{"records":[{"channel":"Food","channelId":3}]}})", true, "2", false},
        {9, "not json", true, "1070175184667013120", false},
        {13, R"({"data":{}})", true, "5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        FakeVineServer fresh;
        fresh.useForVine();
        fresh.channels.body = c.featured;
        testing::internal::CaptureStderr();
        EXPECT_EQ(postWith("x", c.channel), kVinePosted);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("find id") != std::string::npos, c.findIdPrinted);
        const auto requests = fresh.requests();
        // With the lookup a post makes six requests and without it five; the post is second to
        // last either way.
        ASSERT_EQ(requests.size(), c.looksUp ? 6u : 5u);
        EXPECT_EQ(requests[1].path == "/channels/featured", c.looksUp);
        const auto &post = requests[requests.size() - 2];
        EXPECT_EQ(post.hasField("channelId"), !c.sent.empty());
        EXPECT_EQ(post.field("channelId"), c.sent);
    }
}

TEST_F(VineClient, AnEmptyCaptionPostsTheHashtag)
{
    ASSERT_EQ(postWith("", 0), kVinePosted);
    const auto *post = find("POST", "/posts");
    ASSERT_NE(post, nullptr);
    // An empty caption is replaced by this fixed hashtag.
    EXPECT_EQ(post->field("description"), "#pelltarrow");
}

TEST_F(VineClient, APasswordWithFormCharactersReachesTheServiceUnchanged)
{
    // Holds characters that have a meaning in form encoding, plus a non-ASCII letter.
    const char *password = "a&b=c%d+e f/ü";
    ASSERT_EQ(postWith("x", 0, password), kVinePosted);
    const auto *login = find("POST", "/users/authenticate");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->form.find("password")->second, password);
    EXPECT_EQ(login->form.find("username")->second, "ann");
    // Neither a raw space nor a plus may appear: both travel percent-encoded, so the server's
    // decoding cannot confuse them.
    EXPECT_EQ(login->body.find(' '), std::string::npos);
    EXPECT_EQ(login->body.find('+'), std::string::npos);
}

} // namespace
