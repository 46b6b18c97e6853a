/*
 * Checks three pure helpers of the video view: the m:ss play-time label, the per-track audio gains
 * chosen by track count, and how a source string becomes a QUrl.
 */
#include "editor/VideoViewRules.h"

#include <gtest/gtest.h>

using namespace videoview;

TEST(VideoViewRules, TimeLabelTruncatesToWholeSeconds)
{
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {0.0, "0:00"},
        {9.99, "0:09"},
        {59.999, "0:59"},
        {60.0, "1:00"},
        {75.9, "1:15"},
        {600.0, "10:00"},
        {3661.2, "61:01"},
    };
    // Seconds are truncated, not rounded (59.999 gives 0:59), and minutes are not folded into
    // hours, so 3661.2 is 61 minutes and 1 second.
    for (const auto &c : cases)
        EXPECT_EQ(playTimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(VideoViewRules, GainsForOneTwoAndOtherTrackCounts)
{
    const float v = 0.5f;
    // Zero tracks get no gains, one track gets the fourth argument, two get the third and fourth
    // in order, and three or more all get v.
    EXPECT_EQ(trackGains(0, v, 0.2f, 0.8f), std::vector<float>{});
    EXPECT_EQ(trackGains(1, v, 0.2f, 0.8f), (std::vector<float>{0.8f}));
    EXPECT_EQ(trackGains(2, v, 0.2f, 0.8f), (std::vector<float>{0.2f, 0.8f}));
    EXPECT_EQ(trackGains(3, v, 0.2f, 0.8f), (std::vector<float>{v, v, v}));
}

TEST(VideoViewRules, SourceStringWithSchemeIsAUrlOtherwiseAFile)
{
    EXPECT_EQ(sourceUrl("http://127.0.0.1:8080/clip.mp4"), QUrl("http://127.0.0.1:8080/clip.mp4"));
    EXPECT_EQ(sourceUrl("file:///tmp/a.mp4").toLocalFile(), "/tmp/a.mp4");
    // A string without a scheme becomes a local-file URL kept verbatim, spaces and '#' included; a
    // relative name stays relative, and an empty string gives an empty URL.
    const QUrl plain = sourceUrl("/tmp/my clip #1.mp4");
    EXPECT_TRUE(plain.isLocalFile());
    EXPECT_EQ(plain.toLocalFile(), "/tmp/my clip #1.mp4");
    EXPECT_EQ(sourceUrl("clip.mp4").toLocalFile(), "clip.mp4");
    EXPECT_TRUE(sourceUrl("").isEmpty());
}
