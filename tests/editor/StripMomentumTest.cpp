#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/platform/ui/RealAnimations.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSeconds = 16;

// The clock clip on the main screen, with the strip's time noted each time the finger lifts.
// The strip slows down as it does for a user, over time.
class StripMomentum : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.load(testsupport::clockClip(kSeconds)));
        QObject::connect(user.screen->sc(), &ui::ScrollView::didEndDragging,
            [this](bool) { atLift = user.stripTime(); });
    }

    // A finger on the strip's middle line from x `from` to x `to` in `steps` moves
    // `stepMs` apart, still for `holdMs` before it lifts. Without a hold it lifts with its last
    // move, by the times its events carry, however late a busy machine lets the test send the
    // lift; a hold only grows longer.
    void drag(int from, int to, int steps, int stepMs, int holdMs = 0)
    {
        VScrubber *strip = user.screen->sc();
        const int y = strip->height() / 2;
        if (holdMs == 0) {
            EXPECT_TRUE(userinput::drag(strip, QPoint(from, y), QPoint(to, y), steps, stepMs));
        } else {
            userinput::Finger finger(strip, QPoint(from, y));
            finger.moveBy(QPoint(to - from, 0), steps, stepMs);
            testsupport::runEventsFor(holdMs);
        }
        EXPECT_TRUE(testsupport::runEventsUntil([strip] { return !strip->isDecelerating(); }));
    }

    // The picture and the label both show the strip's time.
    void expectShowsStripTime()
    {
        const float at = user.stripTime();
        EXPECT_TRUE(user.showsClockTime(at))
            << "the screen shows " << testsupport::clockTime(user.shown()) << " s, the player "
            << testsupport::clockTime(user.played()) << " s, the strip says " << at;
        EXPECT_TRUE(user.labelReads(at))
            << user.timeLabel().toStdString() << ", the strip says " << at;
    }

    RealAnimations animations;
    MainScreenUser user;
    float atLift = -1;
};

} // namespace

// A fast drag ended by a second of stillness has no speed left when the finger lifts: the
// strip stays under the finger and the picture goes to that time.
TEST_F(StripMomentum, HoldingStillBeforeLiftingStopsTheStripUnderTheFinger)
{
    drag(360, 160, 10, 10, 1000);
    ASSERT_GT(atLift, 2.0f) << "the drag did not move the strip";
    EXPECT_FLOAT_EQ(user.stripTime(), atLift) << "the strip coasted on";
    expectShowsStripTime();
}

// A quick flick still throws the strip on, and the picture follows to where it stops.
TEST_F(StripMomentum, AFlickCoastsOnAndThePictureFollows)
{
    drag(300, 200, 5, 10);
    ASSERT_GT(atLift, 1.0f) << "the drag did not move the strip";
    EXPECT_GT(user.stripTime(), atLift + 1.0f) << "the strip stopped dead";
    EXPECT_LT(user.stripTime(), float(kSeconds));
    expectShowsStripTime();
}

// A flick that coasts into either end of the strip stops there like any other: the picture
// and the label go to the end's time.
TEST_F(StripMomentum, AFlickIntoAnEndOfTheStripShowsThatEnd)
{
    const struct {
        const char *name;
        int from, to;
        float end;
    } flicks[] = {{"last", 360, 60, float(kSeconds)}, {"first", 40, 360, 0.0f}};
    user.dragStripSlowly(360, 300);
    for (const auto &flick : flicks) {
        SCOPED_TRACE(flick.name);
        drag(flick.from, flick.to, 5, 10);
        ASSERT_NE(atLift, flick.end) << "the finger itself reached the end";
        EXPECT_EQ(user.stripTime(), flick.end);
        expectShowsStripTime();
    }
}
