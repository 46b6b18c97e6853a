#include "editor/MainItemBar.h"
#include "editor/SLVideoView.h"
#include "editor/VScrubber.h"
#include "editor/VideoViewRules.h"
#include "platform/gpu/ImageView.h"
#include "platform/media/Player.h"
#include "platform/ui/Button.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/EditingSession.h"
#include "tests/tools/ToolInput.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// A clip whose frames carry their number, played and paused by a user: the paused screen shows
// the frame at the time where playback stopped from the moment it stops, the time label and
// the scrubber stand at that time, the colour tool's still is that frame, and the colour edit's
// Apply, its undo and its redo each show that same frame.

namespace {

using numberedclip::Input;

struct PauseCase {
    const char *device;
    Input input;
};

const char *inputName(Input input)
{
    return input == Input::Landscape ? "landscape"
        : input == Input::Upright    ? "upright"
                                     : "rotation-tagged";
}

void PrintTo(const PauseCase &c, std::ostream *out)
{
    *out << c.device << ", " << inputName(c.input);
}

std::string caseTitle(const ::testing::TestParamInfo<PauseCase> &info)
{
    return caseName(info.param.device, inputName(info.param.input));
}

// Where playback is paused: far enough in that the player has pictures made ahead of it, and
// well before the end of the shortest form of the clip.
constexpr double kPauseAfterSeconds = 0.3;

// The frame of the edited video at `seconds`.
int frameAt(double seconds)
{
    return int(std::floor(seconds * numberedclip::kFramesPerSecond + 0.01));
}

class PausedPicture : public ::testing::TestWithParam<PauseCase> {
protected:
    SLVideoView *player() const { return session.host.screen->vview(); }
    double position() const { return player()->player()->currentTime().seconds(); }
    // The clip's frame the model puts at the player's position.
    int frameAtPosition() const
    {
        const int index = session.playerFrame();
        return index >= 0 && index < int(session.model.frames.size())
            ? session.model.frames[size_t(index)]
            : -1;
    }

    // Plays the clip with a tap on its picture and, once it has played a while, pauses it with
    // `pause`, a user's tap. A clip that played to its end first (a loaded machine) is played
    // again from its start. Returns the numbers the window showed, one for each round of events,
    // from the pause until the player showed a picture again (the paused one, made again).
    std::vector<int> playThenPause(const std::function<void()> &pause)
    {
        constexpr int kTries = 3;
        for (int tried = 1;; ++tried) {
            if (!userinput::tap(player()))
                return {};
            testsupport::runEventsUntil(
                [this] { return !player()->isPlaying() || position() >= kPauseAfterSeconds; },
                testsupport::kFrameWaitMs);
            if (player()->isPlaying())
                break;
            if (tried == kTries) {
                ADD_FAILURE() << "the clip played to its end before it could be paused";
                return {};
            }
            // Playing to the end goes back to the start.
            testsupport::runEventsUntil([this] { return position() == 0; });
        }
        const long long shown = player()->player()->framesShown();
        pause();
        EXPECT_FALSE(player()->isPlaying());
        std::vector<int> numbers;
        testsupport::runEventsUntil(
            [&] {
                if (player()->isVisible())
                    numbers.push_back(session.readWindow().frame);
                return player()->player()->framesShown() > shown;
            },
            testsupport::kFrameWaitMs);
        return numbers;
    }

    // Waits until the window shows the paused picture in the model's colours at the frame of
    // the player's position, then checks that the picture, the time label and the scrubber all
    // stand at that frame; returns the number the window shows.
    int expectAtPosition(const char *when)
    {
        SCOPED_TRACE(when);
        Reading seen;
        testsupport::runEventsUntil(
            [&] {
                seen = session.readWindow();
                return mismatches(seen, session.model).isEmpty() && seen.frame == frameAtPosition();
            },
            testsupport::kFrameWaitMs);
        expectPlacedAsModelled(seen, session.model, QStringLiteral("the paused screen"));
        EXPECT_EQ(seen.frame, frameAtPosition())
            << "the paused screen shows another frame than the one at the player's position, "
            << position() << " s";
        EXPECT_EQ(player()->labelTime->text(), videoview::playTimeText(position()));
        EXPECT_EQ(frameAt(session.host.screen->sc()->curTime()), session.playerFrame())
            << "the scrubber stands at " << session.host.screen->sc()->curTime()
            << " s, the player at " << position() << " s";
        return seen.frame;
    }

    // The number the open colour tool's still shows.
    int stillNumber()
    {
        session.checkStill = true;
        const SeenPicture still = session.grabStill(
            EditingSession::inWindow(session.host.screen->previewGPU()), session.model.size());
        return readPicture(still, session.model).frame;
    }

    // Raises the red of the open RGB tool and applies it.
    void applyRed(SliderColorTool *rgb)
    {
        auto *redPage = qobject_cast<SlidePanel *>(rgb->dp.value(0));
        ASSERT_NE(redPage, nullptr);
        ASSERT_TRUE(dragSlider(redPage->slider(), 0.8f));
        session.host.apply();
        session.model.colourChanged = true;
    }

    DeviceScope m_device{GetParam().device};
    EditingSession session{GetParam().input};
};

TEST_P(PausedPicture, ShowsTheFrameAtThePositionThroughApplyUndoAndRedo)
{
    ASSERT_FALSE(HasFailure());
    const std::vector<int> atPause
        = playThenPause([this] { ASSERT_TRUE(userinput::tap(player())); });
    ASSERT_FALSE(HasFailure());
    const int paused = expectAtPosition("paused");
    ASSERT_GT(paused, 0) << "the clip was paused before it played";
    EXPECT_TRUE(std::all_of(atPause.begin(), atPause.end(), [&](int n) { return n == paused; }))
        << "the picture moved after the pause: " << ::testing::PrintToString(atPause);

    auto *rgb = dynamic_cast<SliderColorTool *>(session.host.open(MainItemTag::kRgb));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(stillNumber(), paused) << "the tool's still is of another frame";
    ASSERT_NO_FATAL_FAILURE(applyRed(rgb));
    EXPECT_EQ(expectAtPosition("after Apply"), paused);

    ASSERT_TRUE(userinput::tap(session.host.screen->undobtn()));
    session.model.colourChanged = false;
    EXPECT_EQ(expectAtPosition("after undo"), paused);

    ASSERT_TRUE(userinput::tap(session.host.screen->redobtn()));
    session.model.colourChanged = true;
    EXPECT_EQ(expectAtPosition("after redo"), paused);
}

// The item bar pauses the player as it opens a tool: the tool works on the frame the player
// stopped at, and Apply shows that frame.
TEST_P(PausedPicture, AToolOpenedWhilePlayingWorksOnTheFrameAtThePosition)
{
    ASSERT_FALSE(HasFailure());
    SliderColorTool *rgb = nullptr;
    playThenPause(
        [&] { rgb = dynamic_cast<SliderColorTool *>(session.host.open(MainItemTag::kRgb)); });
    ASSERT_NE(rgb, nullptr);
    const int position = frameAtPosition();
    ASSERT_GT(position, 0) << "the clip was paused before it played";
    EXPECT_EQ(stillNumber(), position) << "the tool's still is of another frame";
    ASSERT_NO_FATAL_FAILURE(applyRed(rgb));
    EXPECT_EQ(expectAtPosition("after Apply"), position);
}

std::vector<PauseCase> pauseCases()
{
    std::vector<PauseCase> cases;
    for (const char *device : kDevices)
        cases.push_back({device, Input::Landscape});
    // The clips that show upright, on the largest and the smallest screens.
    for (const char *device : {"pad", "small-phone"}) {
        cases.push_back({device, Input::Upright});
        cases.push_back({device, Input::RotationTagged});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Devices, PausedPicture, ::testing::ValuesIn(pauseCases()), caseTitle);

} // namespace
