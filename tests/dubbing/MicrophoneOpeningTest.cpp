#include "dubbing/DubViewController.h"
#include "platform/capture/Authorization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/editor/BusyWindow.h"
#include "tests/platform/capture/SilentServer.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

// The dubbing screen's record button with a microphone that does not open as it should.
class MicrophoneOpening : public ::testing::Test {
protected:
    MicrophoneOpening() { capture::forgetOpenResults(); }
    ~MicrophoneOpening() override { capture::forgetOpenResults(); }

    // Opens the dubbing screen on `microphone` and waits for its player.
    void openWith(const QString &microphone)
    {
        DubScreenUser::useMicrophone(microphone);
        ASSERT_NO_FATAL_FAILURE(user.open(0));
        ASSERT_TRUE(user.waitForPlayer());
    }

    // Opens the screen on a microphone that never answers, taps record and waits until the
    // microphone is asked.
    void tapRecordOverASilentMicrophone()
    {
        ASSERT_NO_FATAL_FAILURE(openWith(server.spec()));
        ASSERT_TRUE(userinput::tap(user.dub->btn()));
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return server.connections() > 0; }));
    }

    // The microphone is being opened and has not answered (the server still holds it, and no
    // answer was shown), and the window answers meanwhile: the main thread is not the one
    // waiting for it.
    void expectAnsweringWhileTheMicrophoneOpens()
    {
        EXPECT_EQ(server.holding(), 1) << "the microphone was let go before the window answered";
        EXPECT_EQ(user.alert(), nullptr);
        QWidget *window = windowOf(host);
        const QPoint record = user.dub->btn()->mapTo(window, user.dub->btn()->rect().center());
        EXPECT_TRUE(answersWhileBusy(window, record));
    }

    // After the alert: nothing records and the screen takes a new try.
    void expectNothingRecording()
    {
        EXPECT_EQ(user.dub->isdubbegin, 0);
        EXPECT_EQ(user.dub->audioRecorder(), nullptr);
        EXPECT_EQ(user.dub->isdub, 0);
        EXPECT_TRUE(user.dub->doneItem()->isEnabled());
        EXPECT_TRUE(userinput::reachable(user.dub->btn()));
    }

    testsupport::SilentServer server;
    MainScreenHost host;
    DubScreenUser user{host};
};

} // namespace

// A microphone that never answers (a stream server that takes the connection and sends
// nothing): the main thread never waits for it, a busy sign covers the screen's controls but
// not its navigation bar, and the screen then says the microphone is not answering.
TEST_F(MicrophoneOpening, AMicrophoneThatNeverAnswersIsToldWhileTheScreenKeepsAnswering)
{
    ASSERT_NO_FATAL_FAILURE(tapRecordOverASilentMicrophone());
    ASSERT_NO_FATAL_FAILURE(expectAnsweringWhileTheMicrophoneOpens());
    const auto *busy = user.dub->view()->findChild<ui::HudView *>();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FALSE(userinput::reachable(user.dub->btn())) << "the busy sign covers it";
    EXPECT_TRUE(user.dub->cancelItem()->isEnabled());
    EXPECT_FALSE(user.dub->doneItem()->isEnabled());

    ASSERT_TRUE(testsupport::runEventsUntil([this] { return user.alert() != nullptr; }, 30000));
    EXPECT_EQ(user.alert()->title(), QStringLiteral("Microphone not answering"));
    EXPECT_EQ(user.alert()->message(),
        QStringLiteral("The microphone is not answering: nothing came from it within 6 "
                       "seconds."));
    ASSERT_TRUE(userinput::tap(user.alert()->button(0)));
    ASSERT_NO_FATAL_FAILURE(expectNothingRecording());
    ASSERT_NO_FATAL_FAILURE(user.tapCancel());
    EXPECT_TRUE(user.closed());
}

// Cancel taken while the microphone is still being opened closes the screen at once, and no
// recording starts behind it.
TEST_F(MicrophoneOpening, CancelClosesTheScreenWhileTheMicrophoneIsStillOpening)
{
    ASSERT_NO_FATAL_FAILURE(tapRecordOverASilentMicrophone());
    ASSERT_NO_FATAL_FAILURE(expectAnsweringWhileTheMicrophoneOpens());
    ASSERT_NO_FATAL_FAILURE(user.tapCancel());
    EXPECT_TRUE(user.closed());
    EXPECT_EQ(user.alert(), nullptr);
    EXPECT_TRUE(!user.dub || !user.dub->audioRecorder());
}

// A microphone that cannot be opened is named with the reason.
TEST_F(MicrophoneOpening, AMicrophoneThatCannotBeOpenedIsNamedWithItsReason)
{
    struct Case {
        QString microphone;
        QString why;
    } cases[] = {
        {"alsa:hw:77,0", "cannot open alsa:hw:77,0: Input/output error"},
        {"lavfi:nosuchgenerator", "cannot open lavfi:nosuchgenerator: Invalid argument"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.microphone.toStdString());
        ASSERT_NO_FATAL_FAILURE(openWith(c.microphone));
        ASSERT_TRUE(userinput::tap(user.dub->btn()));
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return user.alert() != nullptr; }, 30000));
        EXPECT_EQ(user.alert()->title(), QStringLiteral("Microphone unavailable"));
        EXPECT_EQ(user.alert()->message(), "The microphone could not be opened: " + c.why + ".");
        ASSERT_TRUE(userinput::tap(user.alert()->button(0)));
        ASSERT_NO_FATAL_FAILURE(expectNothingRecording());
        ASSERT_NO_FATAL_FAILURE(user.tapCancel());
        ASSERT_TRUE(user.closed());
    }
}
