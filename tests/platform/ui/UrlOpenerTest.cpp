/*
 * Checks that a replaced URL opener receives every URL and decides the result. Clearing it with an
 * empty function falls back to the default opener, which the test expects to fail for an
 * unregistered scheme.
 */
#include "platform/ui/UrlOpener.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(UrlOpener, AReplacedOpenerGetsEveryUrlUntilItIsCleared)
{
    QList<QUrl> opened;
    UrlOpener::setOpener([&opened](const QUrl &url) {
        opened << url;
        return url.scheme() == QLatin1String("known");
    });
    EXPECT_TRUE(UrlOpener::openURL(QUrl(QStringLiteral("known://a?b=c"))));
    EXPECT_FALSE(UrlOpener::openURL(QUrl(QStringLiteral("unknown://x"))));
    UrlOpener::setOpener({});
    // The desktop has nothing registered for a made-up scheme.
    EXPECT_FALSE(UrlOpener::openURL(QUrl(QStringLiteral("reelhue-no-such-scheme://x"))));
    EXPECT_EQ(opened,
        QList<QUrl>({QUrl(QStringLiteral("known://a?b=c")), QUrl(QStringLiteral("unknown://x"))}));
}
