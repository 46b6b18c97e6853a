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
#include <future>
#include <gtest/gtest.h>

// A clip whose frames carry their number, played and paused by a user: the paused screen shows
// the frame at the time where playback stopped from the moment it stops, the time label and
// the scrubber stand at that time, the colour tool's still is that frame (never another, even
// when the tool opens before the paused picture is made again), and the colour edit's Apply,
// its undo and its redo each show that same frame.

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

// Holds the player's picture thread from its making until release() or its end: meanwhile no
// picture the player asks for is made.
class HeldPictureThread {
public:
    explicit HeldPictureThread(media::Player &player)
    {
        player.runOnPictureThreadForTesting(
            [released = m_released.get_future().share()] { released.wait(); });
    }
    ~HeldPictureThread() { release(); }
    HeldPictureThread(const HeldPictureThread &) = delete;
    HeldPictureThread &operator=(const HeldPictureThread &) = delete;

    void release()
    {
        if (m_held)
            m_released.set_value();
        m_held = false;
    }

private:
    std::promise<void> m_released;
    bool m_held = true;
};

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

    // Plays the clip with a tap on its picture until it has played a while. A clip that played
    // to its end first (a loaded machine) is played again from its start. False, with the
    // failure, when it could not be.
    bool playAWhile()
    {
        constexpr int kTries = 3;
        for (int tried = 1;; ++tried) {
            if (!userinput::tap(player()))
                return false;
            testsupport::runEventsUntil(
                [this] { return !player()->isPlaying() || position() >= kPauseAfterSeconds; },
                testsupport::kFrameWaitMs);
            if (player()->isPlaying())
                return true;
            if (tried == kTries) {
                ADD_FAILURE() << "the clip played to its end before it could be paused";
                return false;
            }
            // Playing to the end goes back to the start.
            testsupport::runEventsUntil([this] { return position() == 0; });
        }
    }

    // Plays the clip a while and pauses it with `pause`, a user's tap. Returns the numbers the
    // window showed, one for each round of events, from the pause until the player showed a
    // picture again (the paused one, made again).
    std::vector<int> playThenPause(const std::function<void()> &pause)
    {
        if (!playAWhile())
            return {};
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

    // The number the open colour tool's still shows once it shows a picture of the clip.
    int stillNumber() { return stillReading(true).frame; }

    // What the open colour tool's still shows once it stands still, read at the model's points;
    // with `aPicture`, once it shows a picture of the clip (a still on its way shows none).
    Reading stillReading(bool aPicture)
    {
        QWidget *window = session.host.screen->view()->window();
        const QRect area = EditingSession::inWindow(session.host.screen->previewGPU());
        QImage before;
        Reading reading;
        testsupport::runEventsUntil(
            [&] {
                const SeenPicture seen = seenOnWindow(
                    QStringLiteral("the tool's still"), window, area, session.model.size());
                const QImage part = seen.image.copy(area);
                const bool steady = part == before;
                before = part;
                reading = readPicture(seen, session.model);
                return steady && (!aPicture || mismatches(reading, session.model).isEmpty());
            },
            testsupport::kFrameWaitMs);
        return reading;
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

    // Plays the clip a while and opens the colour tool while the paused picture is still on its
    // way (the player's picture thread is held), after a tap on the picture paused it or with
    // the item bar pausing it: the tool's still never shows a frame the run made ahead, and
    // once the picture comes it is the frame at the position; Apply shows that frame.
    void openBeforeThePausedPictureIsMade(bool pausedByTap)
    {
        ASSERT_TRUE(playAWhile());
        media::Player &playing = *player()->player();
        HeldPictureThread held(playing);
        if (pausedByTap) {
            ASSERT_TRUE(userinput::tap(player()));
        }
        auto *rgb = dynamic_cast<SliderColorTool *>(session.host.open(MainItemTag::kRgb));
        ASSERT_NE(rgb, nullptr);
        ASSERT_TRUE(playing.isSettling()) << "the paused picture came before the tool opened";
        const int position = frameAtPosition();
        ASSERT_GT(position, 0) << "the clip was paused before it played";
        // Until the paused picture comes the still may show no picture, but no other frame.
        const Reading waiting = stillReading(false);
        if (mismatches(waiting, session.model).isEmpty()) {
            EXPECT_EQ(waiting.frame, position) << "the tool's still is of another frame";
        }

        const long long shown = playing.framesShown();
        held.release();
        testsupport::runEventsUntil(
            [&] { return playing.framesShown() > shown; }, testsupport::kFrameWaitMs);
        EXPECT_EQ(stillNumber(), position)
            << "the tool's still is of another frame once the paused picture came";
        ASSERT_NO_FATAL_FAILURE(applyRed(rgb));
        EXPECT_EQ(expectAtPosition("after Apply"), position);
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

TEST_P(PausedPicture, AToolOpenedWhilePlayingStartsOnTheFrameAtThePositionBeforeItsPictureIsMade)
{
    ASSERT_FALSE(HasFailure());
    openBeforeThePausedPictureIsMade(false);
}

TEST_P(PausedPicture, AToolOpenedJustAfterAPauseStartsOnTheFrameAtThePositionBeforeItsPictureIsMade)
{
    ASSERT_FALSE(HasFailure());
    openBeforeThePausedPictureIsMade(true);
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
