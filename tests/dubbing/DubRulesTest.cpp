#include "dubbing/DubRules.h"

#include <gtest/gtest.h>

TEST(DubRules, AChosenSoundIsLimitedToTheVideosLength)
{
    struct Case {
        float start, end;
        int mode;
        float video, sound;
        dubrules::SoundRange limited;
    } cases[] = {
        // Keeping 5 to 25 s of a 30 s song under a 10 s video keeps 5 to 15 s.
        {5, 25, 0, 10, 30, {5, 15}},
        // A kept piece shorter than the video stays.
        {5, 12, 0, 10, 30, {5, 12}},
        // Cutting 5 to 25 s out leaves 10 s: the range stays.
        {5, 25, 1, 10, 30, {5, 25}},
        // Cutting 5 to 12 s out would leave 23 s: the cut runs on to 25 s.
        {5, 12, 1, 10, 30, {5, 25}},
        // A cut starting after the video's length keeps the song's first 10 s.
        {12, 20, 1, 10, 30, {10, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dubrules::limitedRange(c.start, c.end, c.mode, c.video, c.sound), c.limited)
            << c.start << " to " << c.end << ", mode " << c.mode;
}

TEST(DubRules, APhotoShowsForWhatTheRangeLeavesOfTheSound)
{
    struct Case {
        float start, end;
        int mode;
        double sound;
        double kept;
    } cases[] = {
        // Keeping 3 to 8 s of a 20 s song leaves 5 s; cutting it out leaves 15 s.
        {3, 8, 0, 20, 5},
        {3, 8, 1, 20, 15},
        // Nothing limits it: the whole of a long song stays.
        {0, 600, 0, 600, 600},
        {0, 0, 1, 600, 600},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(dubrules::keptLength(c.start, c.end, c.mode, c.sound), c.kept)
            << c.start << " to " << c.end << ", mode " << c.mode;
}

TEST(DubRules, ASoundTooShortToTimeShowsThePhotoForATenth)
{
    const std::pair<double, double> cases[]
        = {{4.2, 4.2}, {0.001, 0.001}, {0.0009, 0.1}, {0, 0.1}, {-1, 0.1}};
    for (const auto &[seconds, shown] : cases)
        EXPECT_DOUBLE_EQ(dubrules::pictureSeconds(seconds), shown) << seconds;
}
