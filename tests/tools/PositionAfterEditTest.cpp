#include "app/AppFactories.h"
#include "tests/ClipFixtures.h"
#include "tests/editor/MainScreenUser.h"

#include <functional>
#include <gtest/gtest.h>

// Applying a tool, undoing and redoing rebuild what the player plays; the user's place in the
// video must survive each: the paused picture, the time label and where Play starts all stay
// at the strip's time.
TEST(PositionAfterEdit, ApplyUndoAndRedoKeepThePictureTheLabelAndPlayAtTheStripsTime)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::clockClip(16)));
    user.dragStripSlowly(360, 300);
    ASSERT_GT(user.stripTime(), 4.0f) << "the drag did not move the strip";
    ASSERT_TRUE(user.showsClockTime(user.stripTime()));

    const struct {
        const char *name;
        std::function<bool()> act;
    } edits[] = {
        {"apply", [&] { return user.tapItem(kBrightnessItem) && user.tapApply(); }},
        {"undo", [&] { return user.tapUndo(); }},
        {"redo", [&] { return user.tapRedo(); }},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        const float at = user.stripTime();
        ASSERT_TRUE(edit.act());
        EXPECT_FLOAT_EQ(user.stripTime(), at);
        EXPECT_TRUE(user.showsClockTime(at))
            << "the screen shows " << testsupport::clockTime(user.shown()) << " s, the player "
            << testsupport::clockTime(user.played()) << " s, the strip says " << at;
        EXPECT_TRUE(user.labelReads(at))
            << user.timeLabel().toStdString() << ", the strip says " << at;
        const QImage first = user.playBriefly();
        ASSERT_FALSE(first.isNull()) << "nothing played";
        EXPECT_NEAR(testsupport::clockTime(first), at, 0.5) << "Play started elsewhere";
    }
}
