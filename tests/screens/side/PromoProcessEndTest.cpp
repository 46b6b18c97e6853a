#include "PromoFixtures.h"
#include "platform/core/UserDefaults.h"
#include "screens/side/PromoList.h"
#include "tests/ChildCase.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

using namespace promofixtures;

namespace {

// The Documents folder the child works in, kept by the parent to look into after.
const char kDocumentsVariable[] = "REELHUE_TEST_CHILD_DOCUMENTS";
const QString kCacheName = QStringLiteral("gift.json");

struct EndCase {
    const char *name;
    const char *heldPath; // the answer the server holds back when the process ends
    bool halfSent; // its head and half its body were sent
};

void PrintTo(const EndCase &c, std::ostream *out)
{
    *out << c.name;
}

// In the child: launches the list against a server that holds back the case's answer, and
// returns once the download has asked for it.
void downloadUntilHeld(const EndCase &c, const QString &documents)
{
    // Not put back: the download still runs after the case has returned, until the process ends.
    testenv::replace("REELHUE_DOCUMENTS", QFile::encodeName(documents));
    core::UserDefaults::standard().setStringList(
        QStringLiteral("AppleLanguages"), {QStringLiteral("en")});
    LoopbackServer &server = testsupport::keptUntilWorkersEnd(std::make_unique<LoopbackServer>());
    ASSERT_TRUE(server.start());
    testenv::replace("REELHUE_PROMO_URL", server.baseUrl().toUtf8());

    const QByteArray served = document(2, {entry("fresh", "3000", "fresh_icon")});
    const QString held = QString::fromLatin1(c.heldPath);
    const QByteArray heldBody = held == QLatin1String("/popvideo.js") ? served : jpeg(Qt::green);
    if (held != QLatin1String("/popvideo.js"))
        server.serve(QStringLiteral("/popvideo.js"), served);
    server.holdBack(held, heldBody, c.halfSent ? heldBody.size() / 2 : 0);

    PromoList::initgift();
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&server, &held] { return server.requestCount(held) == 1; }, 30000));
}

} // namespace

class PromoAtProcessEnd : public ::testing::TestWithParam<EndCase> { };

// The program may end while the promotion list is still downloading from a server that has
// not answered in full. The download gives up at once: the process ends with status 0 without
// waiting for the network (the server lets go only after the process has run its global
// queue's blocks, so a download that waited would end at its time-out, not as cancelled), and
// the cache in Documents is left as it was, with no part of the answer or of an icon written.
TEST_P(PromoAtProcessEnd, TheDownloadIsCancelledAndTheCacheKept)
{
    const EndCase &c = GetParam();
    if (testsupport::inChildCase()) {
        downloadUntilHeld(c, qEnvironmentVariable(kDocumentsVariable));
        return;
    }
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    const QByteArray cached = document(1, {entry("cached")});
    QFile cache(documents.filePath(kCacheName));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    ASSERT_EQ(cache.write(cached), cached.size());
    cache.close();

    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kDocumentsVariable), documents.path());
    // The failed transfer is told at info level.
    extra.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("reelhue.net.info=true"));
    const testsupport::ChildRun child = testsupport::runCurrentCaseInChild(extra);
    EXPECT_TRUE(testsupport::endedCleanly(child)) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains(
        QStringLiteral("%1\" failed: \"cancelled: the process is ending\"").arg(c.heldPath)))
        << child.output.toStdString();

    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList({kCacheName}));
    QFile kept(documents.filePath(kCacheName));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cached);
}

INSTANTIATE_TEST_SUITE_P(WhileTheServerHoldsItsAnswer, PromoAtProcessEnd,
    ::testing::Values(EndCase{"DocumentUnanswered", "/popvideo.js", false},
        EndCase{"DocumentHalfSent", "/popvideo.js", true},
        EndCase{"IconHalfSent", "/fresh_icon@2x.jpg", true}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });
