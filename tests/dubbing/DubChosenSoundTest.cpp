/*
 * Drives the dub screen end to end. It picks a 30 s clip from the Videos folder in the picker,
 * keeps 5 to 25 s of its sound on the trim screen, and checks the sound handed back. That sound
 * must be cut to the 10 s working video and must begin where the clip's tone begins.
 */
#include "dubbing/DubViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/tools/TrimOnScreen.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// 30 s of pictures whose sound is silent for 5 s and then a 1000 Hz tone.
QString lateTone()
{
    // The second filter is a sine delayed by 5000 ms on both channels, so the first 5 s are
    // silent.
    return testsupport::ffmpegClip("late-tone.mp4",
        {"testsrc2=size=160x120:rate=30:duration=30",
            "sine=frequency=1000:sample_rate=44100:duration=25,adelay=5000|5000"},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-c:a", "aac", "-ac",
            "2", "-ar", "44100", "-t", "30"});
}

} // namespace

TEST(DubChosenSound, AVideosSoundKeptFrom5To25AgainstA10SecondVideoGives5To15)
{
    // The picker lists the user's Videos folder.
    const QString videos = qEnvironmentVariable("REELHUE_VIDEOS");
    // The clip must be in the folder before the picker opens, since the picker lists it on
    // opening.
    ASSERT_TRUE(QDir().mkpath(videos));
    ASSERT_TRUE(QFile::copy(lateTone(), QDir(videos).filePath("late-tone.mp4")));
    MainScreenHost host;
    // The 10 s clock clip is the video whose length limits the chosen sound.
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));

    ASSERT_TRUE(userinput::tap(user.dub->btnfilm()));
    ui::PhotoPickerController *picker = nullptr;
    ui::PhotoPickerCell *clip = nullptr;
    // The picker appears after events run, so this polls until its list is visible and the clip is
    // among the first four rows.
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        picker = qobject_cast<ui::PhotoPickerController *>(user.dub->presentedViewController());
        if (!picker || !picker->rootList()->isVisible())
            return false;
        for (int row = 0; !clip && row < 4; ++row) {
            ui::PhotoPickerCell *cell = picker->rootList()->cellForRow(row);
            // A non-matching cell resets clip to null, which keeps the row loop going.
            clip = cell && cell->title() == QStringLiteral("late-tone.mp4") ? cell : nullptr;
        }
        return clip != nullptr;
    }));
    ASSERT_TRUE(userinput::tap(clip));
    // Tapping the list's action item confirms the choice and pushes the trim screen onto the
    // picker.
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
    TrimViewController *trim = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        trim = qobject_cast<TrimViewController *>(picker->topViewController());
        return trim != nullptr;
    }));
    EXPECT_FLOAT_EQ(trim->et, 10.0f) << "the end is preset to the video's length";
    // Mode 0 keeps the range. Under a 10 s video, keeping 5 to 25 s is limited to 5 to 15 s.
    ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, 5, 25, 0));

    // Cutting and storing the sound can take a while, so the wait here is up to 30 s.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.dub->isdub == 1; }, 30000));
    EXPECT_EQ(user.dub->presentedViewController(), nullptr);
    const QString sound = DubViewController::oaname(1);
    // The probe's format duration comes back as a JSON string and is converted to a number.
    const double seconds = testsupport::probe(sound)
                               .value("format")
                               .toObject()
                               .value("duration")
                               .toString()
                               .toDouble();
    EXPECT_NEAR(seconds, 10, 0.2);
    // The piece starts where the tone does, at 5 s of the sound.
    EXPECT_NEAR(toneFrequency(decodedSound(sound, 1.0), 1, 44100), 1000, 10);
}
