#include "screens/vine/VineClient.h"

#include "platform/core/DispatchQueue.h"
#include "tests/ChildCase.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/screens/vine/FakeVineServer.h"
#include "tests/screens/vine/RawServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace {

enum class Stall {
    LogIn, // the server takes the connection and never answers its TLS greeting
    VideoUpload, // the server has the whole video and holds its answer back
};

struct StallCase {
    const char *name;
    Stall stall;
};

void PrintTo(const StallCase &c, std::ostream *out)
{
    *out << c.name;
}

// A file of `size` bytes in `folder`; its path.
std::string writeFile(const QTemporaryDir &folder, const char *name, int size)
{
    QFile file(folder.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'v'));
    return file.fileName().toStdString();
}

// In the child: posts on the global queue, as the Vine screen does, to a server that stalls at
// the case's step, and returns once the post has reached it.
void postUntilStalled(Stall stall)
{
    const QTemporaryDir &folder
        = testsupport::keptUntilWorkersEnd(std::make_unique<QTemporaryDir>());
    const std::string poster = writeFile(folder, "output.jpg", 2000);
    const std::string video = writeFile(folder, "out.mp4", 200000);
    std::function<bool()> stalled;
    if (stall == Stall::LogIn) {
        RawServer &server = testsupport::keptUntilWorkersEnd(
            std::make_unique<RawServer>(RawServer::Behaviour::Silent));
        testenv::replace("REELHUE_VINE_API", QByteArray::fromStdString(server.baseUrl()));
        testenv::replace("REELHUE_VINE_MEDIA", QByteArray::fromStdString(server.baseUrl()));
        stalled = [&server] { return server.connections() >= 1; };
    } else {
        FakeVineServer &server
            = testsupport::keptUntilWorkersEnd(std::make_unique<FakeVineServer>());
        server.holdVideoUpload = true;
        server.useForVine();
        stalled = [&server] { return server.waitForRequest("/upload/videos/1.3.1.mp4", 0); };
    }
    core::globalQueue().async([poster, video] {
        const int result = vinePostVideo("ann", "secret", "c", video.c_str(), poster.c_str(), 0);
        std::printf("the post ended: %d\n", result);
        std::fflush(stdout);
    });
    ASSERT_TRUE(testsupport::runEventsUntil(stalled, 30000));
}

} // namespace

class VinePostAtProcessEnd : public ::testing::TestWithParam<StallCase> { };

// The program may end while a post waits on a server that does not answer. The post stops at
// once as a failed transfer, and the process ends with status 0 without waiting for the
// network: the server lets go only after the process has run its global queue's blocks, so a
// post that waited for it would end at its time-out, without saying the process was ending.
TEST_P(VinePostAtProcessEnd, StopsAtOnceAsAFailedTransfer)
{
    if (testsupport::inChildCase()) {
        postUntilStalled(GetParam().stall);
        return;
    }
    const testsupport::ChildRun child = testsupport::runCurrentCaseInChild();
    EXPECT_TRUE(testsupport::endedCleanly(child)) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains(QStringLiteral("cancelled: the process is ending")))
        << child.output.toStdString();
    EXPECT_TRUE(
        child.output.contains(QStringLiteral("the post ended: %1").arg(kVineTransferFailed)))
        << child.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WhileTheServerStalls, VinePostAtProcessEnd,
    ::testing::Values(
        StallCase{"AtLogIn", Stall::LogIn}, StallCase{"AtTheVideoUpload", Stall::VideoUpload}),
    [](const ::testing::TestParamInfo<StallCase> &info) { return std::string(info.param.name); });
