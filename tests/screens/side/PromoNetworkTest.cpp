/*
 * Checks how the promotion list downloads from a loopback server named by REELHUE_PROMO_URL. One
 * test holds back the server's answer to show that the main thread keeps running and that the
 * time-out ends the download. The other serves the list and an icon over HTTPS with a generated
 * certificate, first with an unknown authority and then with a trusted one. Before each `initgift`
 * call, the Documents folder is cleared and the list is reset for launch.
 */
#include "PromoFixtures.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpGet.h"
#include "screens/side/PromoList.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestCertificates.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace promofixtures;
using namespace std::chrono_literals;

TEST(PromoNetwork, AStalledServerNeitherFreezesTheScreenNorOutlastsTheTimeouts)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    ScopedEnvironment promoUrl("REELHUE_PROMO_URL", server.baseUrl());
    // Saved so that the last step can put the timeouts back for later tests.
    const net::Timeouts before = net::Timeouts::current();
    // Long enough that the screen is seen going on while the download still waits.
    net::Timeouts::setCurrent({1000ms, 4000ms});
    server.holdBack("/popvideo.js", document(1, {entry("late")}));
    clearDocuments();
    PromoList::resetForLaunch();

    PromoList::initgift();
    // The main thread goes on: its timers fire while the server holds the answer back.
    bool ticked = false;
    // A zero-delay timer fires only when the event loop turns, so `ticked` proves that `initgift`
    // did not block the main thread.
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return ticked && server.requestCount("/popvideo.js") == 1; }, 30000));
    // The request has arrived but has no answer yet, so the live list still holds only the
    // built-in names.
    EXPECT_TRUE(PromoList::isDownloading());
    EXPECT_EQ(liveNames(), builtinNames());

    // The time-out ends the download while the answer is still held back.
    EXPECT_TRUE(testsupport::runEventsUntil([] { return !PromoList::isDownloading(); }, 30000));
    // The answer is let go only after the download has given up, so the late answer cannot be what
    // ended it.
    EXPECT_TRUE(server.release());
    net::Timeouts::setCurrent(before);
    EXPECT_EQ(liveNames(), builtinNames());
    // A download that timed out leaves no cached document behind.
    EXPECT_FALSE(readDocuments("gift.json").has_value());
}

TEST(PromoNetwork, TheListComesOverVerifiedHttps)
{
    QTemporaryDir folder;
    const auto certificates = TestCertificates::make(folder.path(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(certificates);
    LoopbackServer server(
        LoopbackServer::Tls{certificates->certificateFile, certificates->keyFile});
    ASSERT_TRUE(server.start());
    const QByteArray served
        = document(1, {entry("secure"), entry("icon fetched", "71", "tls_icon")});
    server.serve("/popvideo.js", served);
    server.serve("/tls_icon@2x.jpg", jpeg(Qt::yellow));
    ScopedEnvironment promoUrl("REELHUE_PROMO_URL", server.baseUrl());
    core::UserDefaults::standard().setStringList(QStringLiteral("AppleLanguages"), {"en"});

    // The unknown authority runs first. Each pass clears Documents and resets the list, so the
    // trusted pass does not see what the first one wrote.
    for (bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted authority" : "unknown authority");
        ScopedEnvironment authorities(
            "REELHUE_CA_BUNDLE", trusted ? certificates->authorityFile : QString());
        clearDocuments();
        PromoList::resetForLaunch();
        PromoList::initgift();
        ASSERT_TRUE(testsupport::runEventsUntil([] { return !PromoList::isDownloading(); }, 60000));
        // With a trusted authority, the served document becomes the live list and is cached byte
        // for byte, and the icon is fetched under its `@2x` name. Without one, the list stays
        // built-in and nothing is stored.
        EXPECT_EQ(liveNames(), trusted ? QStringList({"secure", "icon fetched"}) : builtinNames());
        EXPECT_EQ(readDocuments("gift.json"), trusted ? std::optional(served) : std::nullopt);
        EXPECT_EQ(readDocuments("tls_icon@2x.jpg").has_value(), trusted);
    }
    // Removed so that the English language setting does not carry over into later tests.
    core::UserDefaults::standard().removeKey(QStringLiteral("AppleLanguages"));
}
